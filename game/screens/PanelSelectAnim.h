#pragma once
// A panel that plays its entry whenever it becomes visible: each activation enables its animator
// and fires "show" (without restarting the animator from its default state), in the frame it
// opens.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

class PanelSelectAnim : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> anim;

    void awake() override;
    void onEnable() override;
    void update() override;
    void show();

private:
    bool pending_ = false;
};

#pragma once
// The pause panel's own behaviour: marks the panel the HUD shows and hides, and carries the
// handlers its buttons bind to (resume, retry, settings, menu), which act through the HUD and the
// scene's settings controller. Retry is hidden during a try of a locked map: a try is one attempt.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

class PauseManager : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "ui/PausePanel";

    engine::Ref<engine::GameObject> btnRetry;

    void onEnable() override;

    void Resume();
    void Retry();
    void Settings();
    void Menu();
};

#pragma once
// Re-arms the loaded level's hazards for a new attempt: every gun that was active at start is
// switched off (stopping its bursts and rocket steering), loses every fired child, and is switched
// back on 0.5 s of real time later, which re-arms it; every crate that went off is rebuilt and
// every tweened prop plays its entrance again from its start.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"

class BomGun;
class MoveTween;
class RocketGun;
class TNTScript;
namespace engine {
class GameObject;
}

class GunManager : public engine::Behaviour {
public:
    static inline engine::SceneSingleton<GunManager> instance;

    std::vector<engine::Ref<BomGun>> bomGuns;
    std::vector<engine::Ref<RocketGun>> rocketGuns;
    std::vector<engine::Ref<TNTScript>> crates;
    std::vector<engine::Ref<MoveTween>> props;
    /// Real seconds a gun stays off while it resets.
    static constexpr float kResetPause = 0.5f;

    void awake() override;
    void start() override;
    void onDestroy() override;

    /// Called by the attempt reset.
    void OnEndGame();
    engine::Routine _reset(engine::Ref<engine::GameObject> g);
};

#pragma once
// The scene's gear-spark effects: vehicle wheels ask for one burst of sparks at a point, taken
// from a fixed pool.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"

class CreateObjectPooling;

class GearEffectMan : public engine::Behaviour {
public:
    static inline engine::SceneSingleton<GearEffectMan> Instance;
    engine::Ref<CreateObjectPooling> Ob;

    void awake() override;
    void onDestroy() override;

    /// One spark burst at `pos`; nothing when the pool is busy or missing.
    void play(engine::Vector3 pos);
};

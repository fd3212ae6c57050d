#pragma once
// The scene's two effect pools: dust puffs where a bone hits the ground, blood splashes on hard hits.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"

class CreateObjectPooling;

class DustManager : public engine::Behaviour {
public:
    static inline engine::SceneSingleton<DustManager> Instance;

    engine::Ref<CreateObjectPooling> obs;
    engine::Ref<CreateObjectPooling> Bloods;

    void awake() override;
    void onDestroy() override;

    void play(engine::Vector3 pos);
    void playBlood(engine::Vector3 pos);
};

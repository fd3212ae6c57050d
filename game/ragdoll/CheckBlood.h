#pragma once
// The show-blood switch. The settings panel keeps `blood` equal to the saved setting; the
// component placed in a scene reads the saved setting when it is created.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"

class CheckBlood : public engine::Behaviour {
public:
    static inline bool blood = true;
    static inline engine::SceneSingleton<CheckBlood> instance;

    void awake() override;
    void onDestroy() override;
};

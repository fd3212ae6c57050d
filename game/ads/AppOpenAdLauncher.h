#pragma once
// Starts the app-open ads: initialises the network and loads the first ad, and shows one when
// the game returns to the foreground (unless it returns from one of our own full-screen ads).
// Lives across scene loads; a second copy destroys itself.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"

class AppOpenAdLauncher : public engine::Behaviour {
public:
    static inline engine::LongLivedSingleton<AppOpenAdLauncher> instance;

    std::string ID1_ANDROID, ID2_ANDROID, ID3_ANDROID;
    std::string ID1_IOS, ID2_IOS, ID3_IOS;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;

    /// The tier ids from content/ads.json ("appOpen" section).
    void configure();
};

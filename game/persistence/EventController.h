#pragma once
// The game's only door to analytics and attribution, and the start-up of remote configuration:
// registers the built-in defaults, fetches the remote values once per process and turns the
// first default's key into the interstitial interval (DataParam::timeDelayShowAds). Every event
// name and parameter name the game sends is spelt here. Lives across scene loads; a second copy
// destroys itself.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"
#include "services/config/RemoteConfig.h"

struct RemoteDefaultInfo {
    std::string key;
    std::string value;
};

class EventController : public engine::Behaviour {
public:
    static inline engine::LongLivedSingleton<EventController> instance;

    /// Built-in defaults of the remote configuration, in order; the first names the interstitial
    /// interval (seconds, as text) and holds its default.
    std::vector<RemoteDefaultInfo> remoteDefault;
    /// The analytics service is ready; analytics events are dropped while false.
    static inline bool fireBaseInitDone = false;
    static inline std::string nameTempParam;

    /// Longest interval taken from remote configuration; larger values are refused.
    static constexpr float kMaxIntervalSeconds = 24 * 3600;

    void awake() override;
    void onDestroy() override;

    // Analytics events: dropped unless fireBaseInitDone.
    static void INTER_SHOW(const std::string& value);
    static void SUM_INTER_ALL_GAME();
    static void SUM_VIDEO_SHOW_NAME(const std::string& value);
    static void PLAY_LEVEL_EVENT(int value);
    static void REPLAY_LEVEL_EVENT(int value);
    static void UNLOCK_VEHICLE(const std::string& value);
    static void UNLOCK_CHACTER(const std::string& value);
    static void UNLOCK_LEVEL(const std::string& value);

    // Attribution events: always sent.
    static void AF_INTERS_AD_ELIGIBLE();
    static void AF_INTERS_API_CALLED();
    static void AF_INTERS_DISPLAYED();
    static void AF_VIDEO_AD_ELIGIBLE();
    static void AF_VIDEO_API_CALLED();
    static void AF_VIDEO_DISPLAYED();
    static void SHOW_INTER_APPFLYER(int value);
    static void SHOW_VIDEO_APPFLYER(int value);

    /// An item's display name as an event parameter: spaces removed ("SHOPPING CART" → "SHOPPINGCART").
    static std::string paramName(std::string name);
    /// n with two leading zeros below 10, one below 100: 5 → "005", 42 → "042", 123 → "123".
    static std::string levelNumber(int n);
    /// The interval in `text` when it is a finite number from 0 to kMaxIntervalSeconds, read in
    /// the invariant (en-US) format; nothing otherwise.
    static std::optional<float> parseInterval(const std::string& text);

    /// The remote-configuration defaults from content/services.json.
    void configure();

    /// The static flags back to their start values (the slot empties itself).
    static void reset();

private:
    void ready();
    void fetchComplete(services::TaskEnd end);
};

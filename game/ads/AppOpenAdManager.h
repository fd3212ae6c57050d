#pragma once
// App-open ads: one ad loaded at a time through a waterfall of three ad units (tiers), shown at
// the first successful load after start and on every return to the foreground that does not come
// from closing one of our own full-screen ads. No app-open ad covers a loading screen: a start-up
// ad loaded while one is up waits until it has gone. A plain object reached through Instance().
#include <optional>
#include <string>

#include "game/persistence/DataParam.h"

class AppOpenAdManager {
public:
    static AppOpenAdManager& Instance();
    /// The manager if it has been created, else null (creating it starts listening to the network).
    static AppOpenAdManager* existing();

    std::string ID_TIER_1 = "TIER_1_HERE", ID_TIER_2 = "TIER_2_HERE", ID_TIER_3 = "TIER_3_HERE";
    int tierIndex = 1;
    /// The loaded ad (its unit id), if any.
    std::optional<std::string> ad;
    /// When `ad` was loaded, on the data controller's monotonic clock.
    DataParam::Clock::time_point loadTime{};
    bool isShowingAd = false;
    bool showFirstOpen = false;

    static inline bool ConfigOpenApp = true;
    static inline bool ConfigResumeApp = true;
    /// Set while one of the ad controller's full-screen ads is out; cleared when it closes.
    static inline bool ResumeFromAds = false;
    /// Set while a loading screen is up (its progress bar must stay in view).
    static inline bool heldByLoading = false;
    /// The start-up ad has loaded while a loading screen was up and waits to be shown.
    bool startupWaiting = false;

    /// How long a loaded ad may wait to be shown.
    static constexpr int kValidHours = 4;

    /// Takes the tier ids from the launcher and loads the ad of the current tier.
    void LoadAd();
    bool IsAdAvailable() const;
    /// Shows the ad when one is available, none is on screen and no loading screen is up.
    void ShowAdIfAvailable();
    /// Shows the waiting start-up ad once no loading screen holds it back (every frame, from the
    /// launcher, so it comes over the first frames of the next scene, not during its switch).
    void showWaitingStartupAd();

    /// Drops the instance and the static switches (tests).
    static void reset();

private:
    AppOpenAdManager();
    void loadCurrentTier();
    const std::string& currentUnit() const;
    void listen();
    bool frozen_ = false;
};

#pragma once
// App-open ads: one ad loaded at a time through a waterfall of three ad units (tiers), shown at
// the first successful load after start and on every return to the foreground that does not come
// from closing one of our own full-screen ads. A plain object reached through Instance().
#include <optional>
#include <string>

#include "game/persistence/DataParam.h"

class AppOpenAdManager {
public:
    static AppOpenAdManager& Instance();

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

    /// How long a loaded ad may wait to be shown.
    static constexpr int kValidHours = 4;

    /// Takes the tier ids from the launcher and loads the ad of the current tier.
    void LoadAd();
    bool IsAdAvailable() const;
    void ShowAdIfAvailable();

    /// Drops the instance and the static switches (tests).
    static void reset();

private:
    AppOpenAdManager();
    void loadCurrentTier();
    const std::string& currentUnit() const;
    void listen();
    bool frozen_ = false;
};

#pragma once
// What the local ad network shows and how it behaves (content/ads.json): load delay, fill rate
// and on-screen time per run mode, and the house ads drawn with the game's own sprites.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace services {

/// How the local network behaves.
struct AdTiming {
    /// Real seconds from a load request to its result.
    double loadDelaySeconds = 1.5;
    /// Share of loads that fill, 0..1.
    double fillRate = 0.9;
    /// Seconds before an interstitial or app-open ad may be closed, and before a rewarded video
    /// pays its reward.
    double interstitialSeconds = 5;
    double rewardedSeconds = 10;
    double appOpenSeconds = 3;
    /// Full-screen ads close themselves once their time is up (headless runs never wait on a player).
    bool autoClose = false;
};

/// One sprite of a house ad's picture, in canvas units inside the picture area (540 × 300,
/// origin at its centre, y up).
struct HouseAdSprite {
    std::string sprite;
    engine::Vector2 position{};
    engine::Vector2 size{60, 60};
    float rotation = 0;
    engine::Color color = engine::Color::white();
};

struct HouseAd {
    std::string title;
    std::string subtitle;
    std::string action = "PLAY NOW";
    engine::Color background = engine::Color::rgba8(30, 44, 86);
    std::vector<HouseAdSprite> sprites;
};

struct AdContent {
    AdTiming window;
    AdTiming headless{0, 1, 3, 3, 2, true};
    std::vector<HouseAd> houseAds;
    std::string bannerText = "New levels every week";
    std::string bannerSprite = "coin";

    static constexpr const char* kFile = "ads.json";
    /// Reads the file; what is missing or unusable keeps its built-in value (with a log line).
    static AdContent load(const std::string& path);
    static AdContent parse(const std::string& text, const std::string& where);
};

} // namespace services

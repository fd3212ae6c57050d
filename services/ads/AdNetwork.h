#pragma once
// The ad network as the game sees it: loads and shows banner, interstitial, rewarded-video and
// app-open ads and reports what happened through per-format listeners. Every notification is
// delivered on the main thread, from tick() or from the call that caused it.
#include <functional>
#include <string>
#include <string_view>

namespace services {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };
constexpr int kAdFormatCount = 4;

std::string_view adFormatName(AdFormat format);

/// Notifications of one format; any may be left empty.
struct AdListener {
    std::function<void()> loaded;
    std::function<void(const std::string& error)> loadFailed;
    std::function<void()> displayed;
    std::function<void(const std::string& error)> failedToDisplay;
    /// Rewarded videos only: the ad was watched to its reward.
    std::function<void()> rewarded;
    std::function<void()> closed;
    std::function<void()> impression;
    /// Revenue of an impression, in micros of `currency`.
    std::function<void(const std::string& currency, long micros)> paid;
};

/// Look of the banner view.
struct BannerStyle {
    float width = 320;
    float r = 0, g = 0, b = 0, a = 1;
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    /// Name shown in logs ("local", "scripted", "off").
    virtual std::string_view name() const = 0;
    /// Starts the network with its key and user id; `done` runs once it can load ads.
    virtual void initialize(const std::string& sdkKey, const std::string& userId, std::function<void()> done) = 0;
    virtual void setListener(AdFormat format, AdListener listener) = 0;
    /// Sets up the banner view of `unitId` at the top centre of the screen (hidden until show).
    virtual void createBanner(const std::string& unitId, const BannerStyle& style) = 0;
    /// Starts loading one ad of the format; the listener hears loaded or loadFailed.
    virtual void load(AdFormat format, const std::string& unitId) = 0;
    virtual bool isReady(AdFormat format) const = 0;
    /// Shows the loaded ad (the banner: makes its view visible). Showing with nothing loaded
    /// reports failedToDisplay.
    virtual void show(AdFormat format) = 0;
    /// Hides the banner view; full-screen ads close only through the player (or their timer).
    virtual void hideBanner() = 0;
    /// Whether an interstitial, rewarded or app-open ad covers the screen now.
    virtual bool fullScreenShowing() const = 0;
    /// Advances load delays and on-screen timers to `realSeconds` (a monotonic clock).
    virtual void tick(double realSeconds) = 0;
};

} // namespace services

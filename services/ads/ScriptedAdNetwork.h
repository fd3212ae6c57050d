#pragma once
// An ad network driven by its caller, for tests and scripted runs: loads succeed or fail as
// queued (then as the default), and a shown full-screen ad stays up until the caller earns its
// reward, closes it, or lets autoFinish close it (earned) at the next tick.
#include <array>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "services/ads/AdNetwork.h"

namespace services {

class ScriptedAdNetwork final : public AdNetwork {
public:
    std::string_view name() const override { return "scripted"; }
    void initialize(const std::string& sdkKey, const std::string& userId, std::function<void()> done) override;
    void setListener(AdFormat format, AdListener listener) override;
    void createBanner(const std::string& unitId, const BannerStyle& style) override;
    void load(AdFormat format, const std::string& unitId) override;
    bool isReady(AdFormat format) const override;
    void show(AdFormat format) override;
    void hideBanner() override;
    bool fullScreenShowing() const override { return showing_.has_value(); }
    void tick(double realSeconds) override;

    // The script. Load results are handed out at the next tick in request order.
    /// Outcome of the next loads of `format` (true fills, false fails); later loads use loadsFill.
    void queueLoads(AdFormat format, std::vector<bool> outcomes);
    bool loadsFill = true;
    /// The next show of `format` reports failedToDisplay with this error instead of showing.
    void failNextShow(AdFormat format, std::string error);
    /// A shown full-screen ad earns its reward and closes at the next tick.
    bool autoFinish = false;

    // Driving the ad on screen.
    /// Reports the reward of the rewarded video on screen (callable more than once).
    void earnReward();
    /// Closes the full-screen ad on screen.
    void closeAd();

    // What the caller asked for.
    int loadCount(AdFormat format) const { return loads_[index(format)]; }
    int showCount(AdFormat format) const { return shows_[index(format)]; }
    const std::vector<std::string>& loadedUnits() const { return units_; }
    bool bannerVisible() const { return bannerVisible_; }
    std::optional<AdFormat> showing() const { return showing_; }
    bool initialized() const { return initialized_; }

private:
    static std::size_t index(AdFormat f) { return static_cast<std::size_t>(f); }
    struct Pending {
        AdFormat format;
        bool fills;
    };
    std::array<AdListener, kAdFormatCount> listeners_{};
    std::array<std::deque<bool>, kAdFormatCount> queued_{};
    std::array<std::optional<std::string>, kAdFormatCount> failShow_{};
    std::array<bool, kAdFormatCount> ready_{};
    std::array<bool, kAdFormatCount> loading_{};
    std::array<int, kAdFormatCount> loads_{};
    std::array<int, kAdFormatCount> shows_{};
    std::vector<Pending> pending_;
    std::vector<std::function<void()>> initWaiting_;
    std::vector<std::string> units_;
    std::optional<AdFormat> showing_;
    bool bannerVisible_ = false;
    bool initialized_ = false;
};

/// `--ads off`: the network never fills, so every request turns into a logged load failure.
class DisabledAdNetwork final : public AdNetwork {
public:
    std::string_view name() const override { return "off"; }
    void initialize(const std::string&, const std::string&, std::function<void()> done) override;
    void setListener(AdFormat format, AdListener listener) override;
    void createBanner(const std::string& unitId, const BannerStyle&) override { load(AdFormat::Banner, unitId); }
    void load(AdFormat format, const std::string& unitId) override;
    bool isReady(AdFormat) const override { return false; }
    void show(AdFormat format) override;
    void hideBanner() override {}
    bool fullScreenShowing() const override { return false; }
    void tick(double realSeconds) override;

private:
    std::array<AdListener, kAdFormatCount> listeners_{};
    std::vector<AdFormat> failing_;
    std::vector<std::function<void()>> initWaiting_;
};

} // namespace services

#pragma once
// The ad network of a desktop build: loads take the configured real-time delay and fill at the
// configured rate; a shown full-screen ad is one of our house ads with a countdown and a close
// control (a rewarded video pays only once its time has run out); the banner is a strip at the
// top centre. Its random draws are its own, so ads never change the game's random numbers.
#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "engine/core/Object.h"
#include "services/ads/AdContent.h"
#include "services/ads/AdNetwork.h"

namespace engine {
class World;
}

namespace services {

class AdBanner;
class AdOverlay;

class LocalAdNetwork final : public AdNetwork {
public:
    LocalAdNetwork(AdTiming timing, AdContent content, std::uint64_t seed);
    ~LocalAdNetwork() override;

    std::string_view name() const override { return "local"; }
    void initialize(const std::string& sdkKey, const std::string& userId, std::function<void()> done) override;
    void setListener(AdFormat format, AdListener listener) override;
    void createBanner(const std::string& unitId, const BannerStyle& style) override;
    void load(AdFormat format, const std::string& unitId) override;
    bool isReady(AdFormat format) const override;
    void show(AdFormat format) override;
    void hideBanner() override;
    bool fullScreenShowing() const override;
    void tick(double realSeconds) override;

    const AdTiming& timing() const { return timing_; }
    /// The overlay on screen now, if any (tests press its close control).
    AdOverlay* overlay() const { return overlay_.get(); }
    AdBanner* banner() const { return banner_.get(); }

private:
    enum class State { Empty, Loading, Ready, Showing };
    struct Slot {
        State state = State::Empty;
        double readyAt = 0;
        bool fills = false;
        std::string unitId;
        double shownAt = 0;
        bool earned = false;
        std::size_t creative = 0;
    };
    Slot& slot(AdFormat format) { return slots_[static_cast<std::size_t>(format)]; }
    const Slot& slot(AdFormat format) const { return slots_[static_cast<std::size_t>(format)]; }
    AdListener& listener(AdFormat format) { return listeners_[static_cast<std::size_t>(format)]; }
    double secondsOnScreen(AdFormat format) const;
    void showFullScreen(AdFormat format);
    void close(AdFormat format);
    void finishLoads();
    void advanceShown();

    AdTiming timing_;
    AdContent content_;
    std::mt19937_64 random_;
    std::array<Slot, kAdFormatCount> slots_{};
    std::array<AdListener, kAdFormatCount> listeners_{};
    std::vector<std::function<void()>> initWaiting_;
    std::unique_ptr<AdOverlay> overlay_;
    std::unique_ptr<AdBanner> banner_;
    BannerStyle bannerStyle_;
    bool bannerWanted_ = false;
    double now_ = 0;
    std::size_t nextCreative_ = 0;
    bool closing_ = false;
};

} // namespace services

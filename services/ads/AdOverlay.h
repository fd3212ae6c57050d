#pragma once
// What the local ad network draws: a full-screen house ad (picture from the game's sprites,
// countdown, close control, reward progress) and the banner strip at the top centre. Both are UI
// canvases above every game screen, kept across scene loads, destroyed with this object.
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "services/ads/AdContent.h"
#include "services/ads/AdNetwork.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class World;
}

namespace services {

class AdOverlay {
public:
    /// Builds the overlay for a full-screen `format` in `world`; `onClose` runs when the close
    /// control is pressed while it is shown.
    AdOverlay(engine::World& world, AdFormat format, const HouseAd& ad, std::function<void()> onClose);
    ~AdOverlay();
    AdOverlay(const AdOverlay&) = delete;
    AdOverlay& operator=(const AdOverlay&) = delete;

    /// `secondsLeft` of the ad's time; `canClose` shows the close control; `earned` marks a
    /// rewarded video watched to its reward.
    void update(double secondsLeft, double totalSeconds, bool canClose, bool earned);

    engine::GameObject* root() const { return root_.get(); }
    engine::Button* closeControl() const { return close_.get(); }

    static constexpr int kSortingOrder = 1000;

private:
    AdFormat format_;
    engine::Ref<engine::GameObject> root_;
    engine::Ref<engine::Button> close_;
    engine::Ref<engine::Text> countdown_;
    engine::Ref<engine::Text> closeHint_;
    engine::Ref<engine::Image> progress_;
};

class AdBanner {
public:
    AdBanner(engine::World& world, const BannerStyle& style, const std::string& text, const std::string& sprite);
    ~AdBanner();
    AdBanner(const AdBanner&) = delete;
    AdBanner& operator=(const AdBanner&) = delete;

    void setVisible(bool visible);
    bool visible() const;
    engine::GameObject* root() const { return root_.get(); }

    static constexpr int kSortingOrder = 900;
    static constexpr float kHeight = 50;

private:
    engine::Ref<engine::GameObject> root_;
};

} // namespace services

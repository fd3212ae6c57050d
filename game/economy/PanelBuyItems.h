#pragma once
// The attempt scene's booster panel: one booster of the kind the HUD asked for (its typeItem),
// bought for coins through the panel's price button or for a rewarded video that was watched to
// its reward. Opening freezes the attempt; closing puts back what was in force before. Without a
// booster kind chosen nothing is granted and nothing is paid. Template: "ui/PanelBuyItems".
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Image;
class Text;
}
class PanelAnimator;
class PriceButton;

class PanelBuyItems : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "ui/PanelBuyItems";
    static constexpr int kPrice = 1000;

    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Text> txtContent;
    engine::Ref<engine::Button> BtnBuyByCoin;
    engine::Ref<engine::Button> BtnBuyByVideo;
    engine::Ref<engine::Button> btnClose;
    /// The booster's picture and how many the player holds.
    engine::Ref<engine::Image> imgItem;
    engine::Ref<engine::Text> txtStock;
    /// Per kind (magnet, flyer, double coins): the title, the line that says what it does, the
    /// picture's sprite.
    std::string titleMagnet = "MAGNET", titleFlyer = "FLYER", titleX2 = "DOUBLE COINS";
    std::string textMagnet, textFlyer, textX2;
    std::string spriteMagnet, spriteFlyer, spriteX2;
    /// The kind of the last grant (1 magnet, 2 flyer, 3 double coins).
    int type = 0;

    void awake() override;
    void start() override;
    void onDestroy() override;

    /// Shows the panel for the HUD's current typeItem and freezes the attempt.
    void Open();
    /// Pays the price when the balance covers it and a booster kind is chosen, then GetItems.
    void BuyByCoin();
    /// A rewarded video ("getItem"); GetItems only once it was watched to its reward.
    void WatchVideoToGetItems();
    /// One booster of the HUD's typeItem; refreshes the HUD's booster labels.
    void GetItems();
    /// Hides the panel and puts back the pause flag and time scale it found.
    void Close();

private:
    PriceButton* priceButton() const;
    void wire();
    void refresh();
    static int chosenKind();

    bool wired_ = false;
    bool open_ = false;
    float timeScaleBefore_ = 1;
    bool pauseBefore_ = false;
};

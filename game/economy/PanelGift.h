#pragma once
// The gift panel that the end of an attempt opens when a gift box was collected: a coin gift
// taken with its button, or doubled by a rewarded video watched to its reward. It pays once per
// opening whatever is pressed: the first claim disables both buttons. It closes itself one real
// second after the gift is taken. Its texts are written from `gift`, so they always name what is
// paid. Template: "ui/PanelGift".
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class Button;
class Text;
}

class PanelGift : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "ui/PanelGift";

    /// The gift box's animator, off until the gift is taken (its trigger "open" then plays).
    engine::Ref<engine::Animator> animatorGift;
    engine::Ref<engine::Button> btnGift;
    engine::Ref<engine::Button> btnGiftVideo;
    /// The gift's amount as a title, and the labels of the two buttons.
    engine::Ref<engine::Text> txtGift, txtTake, txtTakeDouble;
    int gift = 500;

    void awake() override;
    void start() override;

    /// Shows the panel with both buttons ready.
    void Open();
    /// Takes the gift: `gift` coins.
    void SetGift();
    /// A rewarded video ("x2giftpanelgift"); twice the gift once it was watched to its reward.
    void VideoGift();
    void SetGiftX2();
    /// Paid in this opening.
    bool paid() const { return paid_; }

private:
    void showAmounts();
    void pay(int coins);
    engine::Routine closeSoon();
    bool paid_ = false;
};

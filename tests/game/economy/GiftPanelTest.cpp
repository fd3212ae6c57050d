// The gift panel and the reward popup from their templates, on a real settings file and a scripted
// ad network: one payment per gift whatever is pressed, the video doubling only when watched, the
// panel closing itself a real second later, and the popup's "+ n".
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinManager.h"
#include "game/economy/EffectAddCoin.h"
#include "game/economy/PanelGift.h"
#include "game/economy/EconomyFixture.h"
#include "game/screens/PanelAnimator.h"

using economytest::EconomyFixture;

namespace {

// Each test starts with the gift panel already open for half a second, over a HUD built without an
// attempt controller. Clicks go to the panel's own buttons, the scripted network plays the part of
// the video, and the result is read back from the settings file, so a payment counts only once it
// is saved. The time scale stays at 0 throughout, so whatever still moves or closes here does so
// on real time. The base SetUp has to come first, because it spawns the ads controller and gives
// the first video time to load.
struct GiftPanelTest : EconomyFixture {
    void SetUp() override {
        EconomyFixture::SetUp();
        buildHud(false);
        gift = gui->PanelGift.get();
        popup = EffectAddCoin::Instance.get();
        // A fatal failure here makes gtest skip the test body, so the tests use both pointers
        // unchecked.
        ASSERT_TRUE(gift && popup);
        engine::Time::setTimeScale(0);  // the end-of-attempt freeze the panel opens over
        gift->Open();
        w.run(0.5);
    }
    PanelGift* gift = nullptr;
    EffectAddCoin* popup = nullptr;
};

TEST_F(GiftPanelTest, EitherButtonPaysOnceAndThePanelClosesASecondLater) {
    struct Case {
        const char* name;
        bool videoFirst;
        int paid;
    };
    for (const Case& c : {Case{"gift button, then the video button", false, 500},
                          Case{"video watched, then the gift button", true, 1000}}) {
        SCOPED_TRACE(c.name);
        // The balance is static and outlives a pass. Without this reset the second case would end
        // at 500 + 1000 = 1500 instead of 1000.
        CoinManager::coin = 0;
        CoinManager::UpCoin();
        // Reopening has to make both buttons usable again, since the previous pass left them not
        // interactable.
        gift->Open();
        w.run(0.5);
        if (c.videoFirst) {
            gift->btnGiftVideo->click();
            ASSERT_TRUE(net->showing());
            net->earnReward();
            net->closeAd();
            w.run(0.2);
            // The video has already paid 1000 by now, so a second payment from this click would
            // show as 1500 in the file.
            gift->btnGift->click();
        } else {
            gift->btnGift->click();
            gift->btnGiftVideo->click();
            EXPECT_FALSE(net->showing()) << "no video is offered for a gift already taken";
        }
        EXPECT_EQ(stored("COIN"), c.paid);
        EXPECT_FALSE(gift->btnGift->interactable);
        EXPECT_FALSE(gift->btnGiftVideo->interactable);
        EXPECT_TRUE(gift->animatorGift->enabled()) << "the box opens";
        // The two waits bracket the one-second close. After a plain gift the checks fall 0.5 s and
        // 1.7 s after the payment; after a video, up to 0.2 s later.
        w.run(0.5);
        EXPECT_TRUE(gift->gameObject().activeSelf());
        w.run(1.2);
        EXPECT_FALSE(gift->gameObject().activeSelf()) << "closed on real time over the frozen end screen";
        EXPECT_EQ(stored("COIN"), c.paid);
        w.run(0.5);  // the next video loads
    }
}

TEST_F(GiftPanelTest, AVideoClosedEarlyPaysNothingAndLeavesTheGiftToTake) {
    gift->btnGiftVideo->click();
    ASSERT_TRUE(net->showing());
    net->closeAd();
    w.run(0.3);
    // -1 means the key is missing: the abandoned video wrote no balance at all, not even 0.
    EXPECT_EQ(stored("COIN"), -1);
    EXPECT_TRUE(gift->btnGift->interactable);
    gift->btnGift->click();
    EXPECT_EQ(stored("COIN"), 500);
}

TEST_F(GiftPanelTest, ItsTextsNameTheAmountsItPays) {
    EXPECT_EQ(gift->txtGift->text(), "500 COINS") << "the template's gift";
    EXPECT_EQ(gift->txtTake->text(), "TAKE 500");
    EXPECT_EQ(gift->txtTakeDouble->text(), "▶  TAKE 1000");
    struct Case {
        int gift;
        bool video;
        int paid;
        const char* title;
        const char* label;
    };
    // The title keeps the single amount even when the video is taken: a gift of 750 reads "750
    // COINS" while its video button offers 1500. The million case checks that large amounts are
    // written in full, without separators.
    for (const Case& c : {Case{750, false, 750, "750 COINS", "TAKE 750"},
                          Case{750, true, 1500, "750 COINS", "▶  TAKE 1500"},
                          Case{1'000'000, true, 2'000'000, "1000000 COINS", "▶  TAKE 2000000"}}) {
        SCOPED_TRACE(c.label);
        CoinManager::coin = 0;
        CoinManager::UpCoin();
        w.run(0.5);  // the panel has closed and the next video has loaded
        // The amount must be set before Open, which writes the texts itself: they are checked
        // straight afterwards, with no frame in between.
        gift->gift = c.gift;
        gift->Open();
        EXPECT_EQ(gift->txtGift->text(), c.title);
        EXPECT_EQ((c.video ? gift->txtTakeDouble : gift->txtTake)->text(), c.label);
        if (c.video) {
            gift->btnGiftVideo->click();
            ASSERT_TRUE(net->showing());
            net->earnReward();
            net->closeAd();
            w.run(0.2);
        } else {
            gift->btnGift->click();
        }
        EXPECT_EQ(stored("COIN"), c.paid);
        w.run(1.2);
    }
}

TEST_F(GiftPanelTest, ThePopupShowsTheGainAfterItsDelayAndGoesAway) {
    // The checks fall 0.5, 0.9, 2.3 and 3.3 s after the payment. The popup hangs on the canvas
    // rather than under the panel, so it can finish after the panel has closed.
    gift->btnGift->click();
    w.run(0.5);
    EXPECT_FALSE(popup->anim->gameObject().activeSelf()) << "the text waits 0.7 s";
    w.run(0.4);
    EXPECT_TRUE(popup->anim->gameObject().activeSelf());
    EXPECT_EQ(popup->textCoin->text(), "+ 500");
    EXPECT_TRUE(popup->AnimCoin->activeSelf());
    w.run(1.4);
    EXPECT_FALSE(popup->AnimCoin->activeSelf());
    w.run(1);
    EXPECT_FALSE(popup->anim->gameObject().activeSelf());

    popup->ShowItems(2, 3);
    w.run(0.8);
    EXPECT_TRUE(popup->anim->gameObject().activeSelf());
    EXPECT_TRUE(popup->imgItem->gameObject().activeSelf()) << "the booster's picture is shown";
    EXPECT_EQ(popup->textCoin->text(), "+ 3");
    EXPECT_EQ(popup->imgItem->sprite(), popup->itemSprites[2]);
    // Called while "+ 3" is still up, so the new text has to replace the old one and also hide the
    // picture left by ShowItems.
    popup->ShowText("FULL!");
    w.run(0.8);
    EXPECT_EQ(popup->textCoin->text(), "FULL!");
    EXPECT_FALSE(popup->imgItem->gameObject().activeSelf()) << "a text comes without a picture";
}

} // namespace

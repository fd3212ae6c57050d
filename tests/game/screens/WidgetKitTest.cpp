// The game's widget kit as screens will use it, built from its shipped templates: the coin pill,
// the reward row, the price button and the animated panel, and their template fields.
#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Statics.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/store/Prefs.h"
#include "engine/store/SettingsStore.h"
#include "engine/store/StoreTestSupport.h"
#include "engine/time/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/GameComponents.h"
#include "game/economy/CoinManager.h"
#include "game/screens/CoinPill.h"
#include "game/screens/PanelAnimator.h"
#include "game/screens/PriceButton.h"
#include "game/screens/RewardRow.h"
#include "game/screens/WidgetKit.h"

using namespace engine;

namespace {

// The component types are registered first because templates name them by text. The preferences
// are then pointed at a store in a temporary folder, so coins are really written to a file. The
// surface renderer gives the canvas a fixed 1280 × 720 size, which makes the pixel positions in
// the tests repeatable.
struct WidgetKitTest : ::testing::Test {
    void SetUp() override {
        registerGameComponents(ComponentRegistry::instance());
        Statics::resetAll();
        Statics::resetAll();
        Prefs::use(&store);
        world.system<RenderSystem>().setRenderer(createSurfaceRenderer(1280, 720));
        canvas = UiBuilder::canvas(world, "Canvas");
    }
    void TearDown() override {
        // Detaches the preferences from the store, which is a member of this fixture and is about
        // to be destroyed.
        Prefs::use(nullptr);
        Statics::resetAll();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(1.0f / 60.0f);
    }
    // Reads the laid-out rectangle of the object that carries the component. Tests run a frame
    // after changing content and before calling this, so that they measure the new layout.
    static RectF rectOf(const Component& c) { return c.gameObject().getComponent<RectTransform>()->worldRect(); }
    // Opens the file a second time instead of asking the live store, so it reports what has been
    // written. The default of -1 separates a missing balance from a saved 0.
    int savedCoins() const { return SettingsStore(dir / "settings.db").GetInt("COIN", -1); }

    // Members are destroyed in reverse order, so the world goes first, then the store, then the
    // folder. The store needs the folder for as long as it has its file open.
    storetest::TempDir dir;
    SettingsStore store{dir / "settings.db"};
    World world;
    GameObject* canvas = nullptr;
};

// Two pills are compared: one follows the balance, the other keeps the 250 it was given. The
// second is the control that shows a coin change reaches a pill by choice and not by default.
TEST_F(WidgetKitTest, ACoinPillFollowsTheBalanceAndGrowsFromItsLeftEdge) {
    CoinPill* pill = WidgetKit::add<CoinPill>(*canvas, "Pill", {"top-left", {0, 0}, {28, -24}});
    ASSERT_NE(pill, nullptr);
    ASSERT_TRUE(pill->txtAmount);
    pill->followsBalance = true;
    CoinPill* reward = WidgetKit::add<CoinPill>(*canvas, "Reward", {"center", {0, 0}, {0, 0}});
    reward->setAmount(250);
    frames(1);
    RectF small = rectOf(*pill);
    EXPECT_NEAR(small.x, 28, 0.01f);
    // Placed at -24 from the top, the pill reads back as 24, because the rectangle counts y
    // downward from the top edge while the placement counts upward.
    EXPECT_NEAR(small.y, 24, 0.01f) << "top-left corner where it was placed";

    CoinManager::add(1234567);
    frames(1);
    EXPECT_EQ(pill->txtAmount->text(), "1234567");
    EXPECT_EQ(reward->txtAmount->text(), "250") << "a pill that does not follow the balance keeps its amount";
    RectF wide = rectOf(*pill);
    // The text goes from one digit to seven, so a growth of more than 60 pixels asks for over 10
    // per added digit. The left edge must not move, which leaves the right edge to take the whole
    // change.
    EXPECT_GT(wide.w, small.w + 60) << "six more digits";
    EXPECT_NEAR(wide.x, small.x, 0.01f);
    RectF amount = rectOf(*pill->txtAmount);
    EXPECT_LE(amount.x + amount.w, wide.x + wide.w) << "the digits stay on the pill";

    // The frame after the destroy lets the removal complete before the next coin change is sent
    // out.
    world.destroy(&pill->gameObject());
    frames(1);
    CoinManager::add(1);  // a destroyed pill is no longer told
    EXPECT_EQ(reward->txtAmount->text(), "250");
}

// Starts from 300 coins with a price of 200. The first click leaves 100, and the second finds 100
// against 200 and pays nothing. The callbacks are counted so that each click is seen to fire one
// of them and not both.
TEST_F(WidgetKitTest, APriceButtonPaysThroughTheCoinRuleOrSaysTheBalanceIsShort) {
    CoinManager::add(300);
    PriceButton* buy = WidgetKit::add<PriceButton>(*canvas, "Buy", {"center", {0, 0}, {0, 0}});
    ASSERT_NE(buy, nullptr);
    buy->setPrice(200);
    int bought = 0, poor = 0;
    buy->onBought.addListener([&] { ++bought; });
    buy->onTooPoor.addListener([&] { ++poor; });
    frames(1);
    EXPECT_EQ(buy->txtPrice->text(), "200");

    buy->button->click();
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(CoinManager::coin, 100);
    EXPECT_EQ(savedCoins(), 100) << "the payment is saved";
    buy->button->click();
    EXPECT_EQ(poor, 1);
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(savedCoins(), 100) << "nothing is paid without the coins";

    // At a price of 150 the remaining 100 coins dim the button. Adding 50 brings the balance to
    // exactly 150, which is enough, and the button recovers without another call on it.
    buy->dimWhenTooPoor = true;
    buy->setPrice(150);
    EXPECT_FALSE(buy->button->interactable);
    CoinManager::add(50);
    EXPECT_TRUE(buy->button->interactable) << "refreshed by the coin change";
}

TEST_F(WidgetKitTest, RewardRowsPutTheNameLeftTheValueRightAndMakeRoomForAnIcon) {
    RewardRow* row = WidgetKit::add<RewardRow>(*canvas, "Row", {"center", {0, 0}, {0, 0}});
    ASSERT_NE(row, nullptr);
    row->set("BROKEN BONES", "1800 (12 TIMES)");
    frames(1);
    // All three rectangles are taken before the icon is added, so the later checks can compare the
    // new layout with the old one.
    RectF r = rectOf(*row), name = rectOf(*row->txtName), value = rectOf(*row->txtValue);
    EXPECT_NEAR(r.w, 536, 0.01f);
    EXPECT_NEAR(name.x, r.x + 18, 0.01f);
    EXPECT_NEAR(value.x + value.w, r.x + r.w - 18, 0.01f) << "flush with the right padding";
    EXPECT_LT(name.x + name.w, value.x) << "they do not overlap";

    row->setIcon(true, Color::rgba8(255, 0, 0));
    frames(1);
    // The name moves right by the icon's 24 plus a gap of 10, counted from the left padding of 18.
    // The value is anchored to the other side and must not move with it.
    EXPECT_NEAR(rectOf(*row->txtName).x, r.x + 18 + 24 + 10, 0.01f) << "the icon comes first";
    EXPECT_NEAR(rectOf(*row->txtValue).x, value.x, 0.01f) << "the value keeps its place";
}

// Walks the panel through idle, show, showend and hide, then opens it again to prove that the exit
// leaves nothing behind that blocks a new entry.
TEST_F(WidgetKitTest, AnAnimatedPanelShowsRestsInShowendAndHidesItselfAfterItsExit) {
    GameObject& panel = UiBuilder::card(*canvas, "Panel", {"center", {400, 300}, {0, 0}})->gameObject();
    panel.setActive(false);
    auto* p = panel.addComponent<PanelAnimator>();
    EXPECT_EQ(p->state(), "idle");
    p->show();
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(p->state(), "show");
    frames(60);
    EXPECT_EQ(p->state(), "showend") << "at rest once the entry has played";
    EXPECT_NEAR(panel.transform().localScale().x, 1, 1e-4f);

    // With the time scale at 0 the 60 frames carry no scaled time, so the exit can finish only if
    // the panel runs on unscaled time. The second opening is played under the same freeze.
    Time::setTimeScale(0);  // panels animate behind a frozen game
    p->hide();
    EXPECT_EQ(p->state(), "hide");
    frames(60);
    EXPECT_FALSE(panel.activeSelf()) << "the exit's end hides the panel";
    p->show();
    frames(60);
    EXPECT_EQ(p->state(), "showend") << "and it opens again";
}

TEST_F(WidgetKitTest, WidgetTemplatesRefuseUnknownFieldsAndPathsThatLeadNowhere) {
    // The children carry one or two wrong fields each: an unknown name, a wrong type, a path to
    // nothing, a path to an object without the needed component, and a number out of range. The
    // text itself is well formed, so parsing succeeds and the faults are reported one by one in
    // the log.
    constexpr const char* kBad = R"({
      "version": 1, "name": "Shop", "components": [{"type": "RectTransform"}],
      "children": [
        {"name": "Pill", "components": [{"type": "CoinPill", "txtAmont": "Amount", "followsBalance": "yes"}]},
        {"name": "Row", "components": [{"type": "RewardRow", "txtName": "Missing", "icon": "."}]},
        {"name": "Buy", "components": [{"type": "PriceButton", "price": -5}]},
        {"name": "Card", "components": [{"type": "PanelAnimator", "anim": "/Pill"}]}
      ]
    })";
    LogCapture log;
    std::string error;
    auto t = Template::fromText(kBad, "shop.json", &error);
    ASSERT_TRUE(t) << error;
    GameObject* root = world.instantiate(*t, {}, {}, &canvas->transform());
    // Each expected message names the file, the object and the component, with the field where one
    // is at fault, so the author of a template can find the spot from the log line alone.
    for (const char* line : {"shop.json: Pill: CoinPill: unknown field \"txtAmont\"",
                             "shop.json: Pill: CoinPill.followsBalance: expected true or false",
                             "shop.json: Row: RewardRow.txtName: no object at \"Missing\"",
                             "shop.json: Row: RewardRow.icon: \".\" has no Image",
                             "shop.json: Buy: PriceButton.price: -5 is outside",
                             "shop.json: Card: PanelAnimator.anim: \"/Pill\" has no Animator"})
        EXPECT_TRUE(log.contains(line)) << line;
    auto* row = root->transform().find("Row")->gameObject().getComponent<RewardRow>();
    // The path "." leads to the row itself, which has no image, so the reference stays empty.
    EXPECT_FALSE(row->icon);
    // The refused -5 is not stored, and the price keeps 0.
    EXPECT_EQ(root->transform().find("Buy")->gameObject().getComponent<PriceButton>()->price, 0);

    // The shipped widgets load clean.
    LogCapture clean;
    for (const char* name : {CoinPill::kTemplate, RewardRow::kTemplate, PriceButton::kTemplate})
        EXPECT_NE(WidgetKit::place(*canvas, name, name, {"center", {0, 0}, {0, 0}}), nullptr) << name;
    // A shipped template that logged a warning or an error would still be placed, so the levels of
    // all captured lines are checked as well.
    for (const LogLine& line : clean.lines()) EXPECT_EQ(line.level, LogLevel::Info) << line.text;
}

} // namespace

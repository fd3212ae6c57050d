/*
 * Sends presses, moves and releases at output positions and counts which buttons react. Most tests
 * stack buttons of the same size at the canvas centre, so the counters show which one took the
 * pointer and whether it was passed on. Checks after a separate down or up come after a frame()
 * call. The last test finds its widget by name and drives it from a script.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

class PointerRoutingTest : public uitest::UiFixture {
protected:
    /// A counting button at the canvas centre.
    Button* counted(GameObject& parent, const std::string& name, int& clicks, Vector2 size = {200, 100}) {
        Button* b = UiBuilder::button(parent, name, name, {"center", size, {0, 0}});
        // Holds the counter by reference, so the int must outlive any click on the button.
        b->onClick.addListener([&clicks] { ++clicks; });
        return b;
    }
    // The middle of a 1280×720 output, where the widgets anchored to "center" lie.
    const Vector2 centre{640, 360};
};

TEST_F(PointerRoutingTest, AClickReachesOnlyTheTopWidget) {
    int below = 0, above = 0;
    counted(*canvas, "Below", below);
    counted(*canvas, "Above", above);  // the later sibling draws on top
    click(centre);
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);

    // A canvas with a higher sorting order covers this one, whatever the creation order.
    int popup = 0;
    GameObject* top = UiBuilder::canvas(world, "Popup", 10);
    counted(*top, "Popup", popup);
    top->getComponent<Canvas>()->sortingOrder = 10;
    // The popup canvas was created later, yet 20 beats its 10. Dropping this canvas to 0 further
    // down hands the same point to the popup.
    canvas->getComponent<Canvas>()->sortingOrder = 20;
    click(centre);
    EXPECT_EQ(above, 2) << "sorting order 20 is above 10";
    EXPECT_EQ(popup, 0);
    canvas->getComponent<Canvas>()->sortingOrder = 0;
    click(centre);
    EXPECT_EQ(popup, 1);
    EXPECT_EQ(above, 2);
}

TEST_F(PointerRoutingTest, NonInteractableWidgetsIgnoreClicksAndStillBlock) {
    int below = 0, above = 0;
    counted(*canvas, "Below", below);
    Button* top = counted(*canvas, "Above", above);
    top->interactable = false;
    // The pointer stops at the topmost widget even though that widget refuses the click, so
    // neither counter moves.
    click(centre);
    EXPECT_EQ(above, 0);
    EXPECT_EQ(below, 0) << "the disabled button still covers the one behind";
    top->click();
    EXPECT_EQ(above, 0) << "not even a click from code";

    top->interactable = true;
    // The button itself is switched on again first, so only the group can be what refuses the next
    // click.
    auto* group = top->gameObject().addComponent<CanvasGroup>();
    group->interactable = false;
    click(centre);
    EXPECT_EQ(above, 0) << "a non-interactable group switches its widgets off";
    EXPECT_EQ(below, 0);

    group->interactable = true;
    group->blocksRaycasts = false;
    click(centre);
    EXPECT_EQ(above, 0);
    EXPECT_EQ(below, 1) << "a group that does not block lets the pointer through";

    // Restored so that being inactive is the sole reason the next click reaches the button behind.
    group->blocksRaycasts = true;
    top->gameObject().setActive(false);
    click(centre);
    EXPECT_EQ(below, 2) << "an inactive widget is not there";
}

TEST_F(PointerRoutingTest, HoldControlsSeeDownAndUpEvenWhenReleasedElsewhere) {
    int clicks = 0;
    Button* hold = counted(*canvas, "Hold", clicks);
    std::vector<std::string> seen;
    hold->onPointerDown.addListener([&] { seen.push_back("down"); });
    hold->onPointerUp.addListener([&] { seen.push_back("up"); });

    down(centre);
    frame();
    EXPECT_EQ(seen, std::vector<std::string>{"down"});
    EXPECT_TRUE(hold->isPressed());
    // Holding adds no further events: seen still has one "down" when the release comes, and the
    // long press still counts as a click.
    for (int i = 0; i < 30; ++i) frame();  // held for half a second
    up(centre);
    frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(clicks, 1);

    down(centre);
    // (100, 100) is outside the button, which spans 540 to 740 by 310 to 410. Press, move and
    // release all come before a single frame, and both the down and the up must still be seen,
    // making four entries.
    move({100, 100});
    up({100, 100});
    frame();
    EXPECT_EQ(seen.size(), 4u) << "the up reaches the pressed control off its rect";
    EXPECT_EQ(clicks, 1) << "but down here and up elsewhere is no click";
    EXPECT_FALSE(hold->isPressed());
}

TEST_F(PointerRoutingTest, PointersAreTrackedApart) {
    int left = 0, right = 0;
    Button* a = UiBuilder::button(*canvas, "Left", "L", {"left", {200, 200}, {50, 0}});
    Button* b = UiBuilder::button(*canvas, "Right", "R", {"right", {200, 200}, {-50, 0}});
    a->onClick.addListener([&] { ++left; });
    b->onClick.addListener([&] { ++right; });
    Vector2 pa = centerOf(*a), pb = centerOf(*b);
    // The second pointer presses and releases while the first is still down. Its release must
    // click only the right button and leave the left one pressed.
    down(pa, 0);
    down(pb, 1);
    up(pb, 1);
    frame();
    EXPECT_EQ(right, 1);
    EXPECT_TRUE(a->isPressed()) << "the first finger still holds its button";
    up(pa, 0);
    frame();
    EXPECT_EQ(left, 1);
}

TEST_F(PointerRoutingTest, ScriptsNameWidgetsAsTargets) {
    int buys = 0;
    GameObject& shop = UiBuilder::rect(*canvas, "Shop", {"top-right", {300, 200}, {-20, -20}})->gameObject();
    Button* buy = UiBuilder::button(shop, "Buy", "BUY", {"center", {120, 50}, {0, 0}});
    buy->onClick.addListener([&] { ++buys; });
    auto where = world.system<EventSystem>().targetPosition("Shop/Buy");
    ASSERT_TRUE(where.has_value());
    // The shop's right edge is at 1260 and its top at 20. Being 300×200, its centre is (1110,
    // 120), and the button is centred in it.
    EXPECT_NEAR(where->x, 1280 - 20 - 150, 0.01f);
    EXPECT_NEAR(where->y, 20 + 100, 0.01f);
    // The parent part of the path has to match too: a "Buy" exists, but not under "Nope".
    EXPECT_FALSE(world.system<EventSystem>().targetPosition("Nope/Buy").has_value());

    auto script = std::make_unique<ScriptedInput>();
    // A bare name is enough here, without the parent path.
    script->click(0.0, "Buy");
    input().setScript(std::move(script));
    // Several frames give the script room to play its click. The count of 1 also shows that it is
    // not repeated.
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(buys, 1);
}

} // namespace

/*
 * Places rects on a canvas through anchor presets, sizes and positions, then compares the
 * resulting pixel rects with hand-worked numbers. Positions count upwards while output pixels
 * count downwards, so a position of -30 under a top anchor lands 30 pixels below the edge. The
 * expected values rest on a 1280×720 reference, which is scaled to the output by the smaller of
 * the two axis ratios.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace engine;

namespace {

struct Placement {
    const char* anchor;
    Vector2 pivot;  // (-1, -1): the preset's own
    // Size is added to the parent's size along a stretching axis: -40 under "stretch" gives 1280 -
    // 40 = 1240. Along other axes it is the size itself.
    Vector2 size, position;
    RectF at1280, at1920, at1024;  // expected output pixels at 1280×720, 1920×1080, 1024×768
};

const Placement kPlacements[] = {
    {"center", {-1, -1}, {200, 100}, {0, 0}, {540, 310, 200, 100}, {810, 465, 300, 150}, {432, 344, 160, 80}},
    {"top-left", {-1, -1}, {100, 50}, {20, -30}, {20, 30, 100, 50}, {30, 45, 150, 75}, {16, 24, 80, 40}},
    {"bottom-right", {-1, -1}, {100, 50}, {-10, 10}, {1170, 660, 100, 50}, {1755, 990, 150, 75}, {936, 720, 80, 40}},
    {"stretch", {-1, -1}, {-40, -20}, {0, 0}, {20, 10, 1240, 700}, {30, 15, 1860, 1050}, {16, 8, 992, 752}},
    {"stretch-top", {-1, -1}, {0, 64}, {0, 0}, {0, 0, 1280, 64}, {0, 0, 1920, 96}, {0, 0, 1024, 51.2f}},
    {"center", {0, 0}, {100, 100}, {0, 0}, {640, 260, 100, 100}, {960, 390, 150, 150}, {512, 304, 80, 80}},
};

void expectRect(const RectF& got, const RectF& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
    EXPECT_NEAR(got.w, want.w, 0.01f) << what;
    EXPECT_NEAR(got.h, want.h, 0.01f) << what;
}

class LayoutTest : public uitest::UiFixture {};

TEST_F(LayoutTest, AnchorsAndPivotPlaceRectsAtEveryOutputSize) {
    struct Size {
        float w, h;
        // Selects the column of expected rects that belongs to this output size.
        RectF Placement::*expected;
    };
    const Size sizes[] = {{1280, 720, &Placement::at1280}, {1920, 1080, &Placement::at1920}, {1024, 768, &Placement::at1024}};
    std::vector<RectTransform*> rects;
    for (const Placement& p : kPlacements) {
        RectTransform* r = UiBuilder::rect(*canvas, p.anchor, {p.anchor, p.size, p.position});
        // A negative x keeps the preset's pivot. With pivot (0, 0) the lower-left corner sits on
        // the anchor, so a 100-high rect at centre starts at y = 360 - 100 = 260.
        if (p.pivot.x >= 0) r->setPivot(p.pivot);
        rects.push_back(r);
    }
    for (const Size& s : sizes) {
        world.system<UiSystem>().setOutputSize({s.w, s.h});
        // rects and kPlacements share their index. It also goes into the message, because two
        // entries are named "center".
        for (std::size_t i = 0; i < rects.size(); ++i)
            expectRect(rects[i]->worldRect(), kPlacements[i].*(s.expected),
                       std::string(kPlacements[i].anchor) + " #" + std::to_string(i) + " at " +
                           std::to_string(static_cast<int>(s.w)));
    }
}

TEST_F(LayoutTest, CanvasFitsTheReferenceInsideAnyAspect) {
    Canvas* c = canvas->getComponent<Canvas>();
    world.system<UiSystem>().setOutputSize({1024, 768});
    // min(1024 / 1280, 768 / 720) = 0.8, so the canvas is 1280 wide and 768 / 0.8 = 960 high.
    EXPECT_FLOAT_EQ(c->scaleFactor(), 0.8f);
    EXPECT_NEAR(c->size().x, 1280, 1e-3);
    EXPECT_NEAR(c->size().y, 960, 1e-3) << "the taller output gives the stretching anchors more height";
    world.system<UiSystem>().setOutputSize({2560, 720});
    EXPECT_FLOAT_EQ(c->scaleFactor(), 1.0f);
    EXPECT_NEAR(c->size().x, 2560, 1e-3);
}

TEST_F(LayoutTest, ChildrenLayOutInsideTheirParentWithScaleAndRotation) {
    RectTransform* panel = UiBuilder::rect(*canvas, "Panel", {"top-left", {300, 200}, {20, -20}});
    RectTransform* inner = UiBuilder::rect(panel->gameObject(), "Inner", {"stretch", {-20, -20}, {0, 0}});
    RectTransform* corner = UiBuilder::rect(panel->gameObject(), "Corner", {"bottom-right", {40, 30}, {0, 0}});
    expectRect(inner->worldRect(), {30, 30, 280, 180}, "padded stretch");
    expectRect(corner->worldRect(), {280, 190, 40, 30}, "bottom-right corner of the panel");

    inner->setSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_FLOAT_EQ(inner->rect().w, 100);
    // The delta is relative to the 300-wide parent: 100 - 300 = -200. The centre stays at x = 170,
    // which puts the left edge at 120.
    EXPECT_FLOAT_EQ(inner->sizeDelta().x, -200);
    expectRect(inner->worldRect(), {120, 30, 100, 180}, "resized about its centred pivot");

    // Scale and rotation act about the pivot (the panel's top-left corner).
    panel->transform().setLocalScale({2, 2, 1});
    // The corner starts (260, 170) from the pivot at (20, 20). Doubled, that is (520, 340), hence
    // (540, 360).
    expectRect(corner->worldRect(), {540, 360, 80, 60}, "scaled with its parent");
    panel->transform().setLocalScale({1, 1, 1});
    panel->transform().setLocalEulerAngles({0, 0, 90});  // counter-clockwise on screen
    expectRect(panel->worldRect(), {20, -280, 200, 300}, "turned a quarter about its top-left pivot");
}

TEST_F(LayoutTest, HitTestsFollowRotation) {
    RectTransform* diamond = UiBuilder::rect(*canvas, "Diamond", {"center", {100, 100}, {0, 0}});
    diamond->transform().setLocalEulerAngles({0, 0, 45});
    EXPECT_TRUE(diamond->containsScreenPoint({640, 360}));
    // The half diagonal is 50 × √2 = 70.7, so 68 straight up is inside, though the unturned square
    // would end at 50. The next point is 45 + 45 = 90 away along the axes, beyond 70.7, though the
    // unturned square would contain it.
    EXPECT_TRUE(diamond->containsScreenPoint({640, 360 - 68}));  // the top tip reaches 70.7
    EXPECT_FALSE(diamond->containsScreenPoint({640 - 45, 360 - 45})) << "inside the bounds, outside the diamond";
}

} // namespace

// UI images replay their last drawing while nothing that shapes it changes: the frames must be
// the very pixels a fresh drawing gives, on the frame a field changes and through an animation.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/DrawingCache.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/gallery/GalleryScene.h"

using namespace engine;

namespace {

// Compares exactly, without a tolerance. A frame that could not be read makes the answer false, so
// two failed captures do not pass for equal pictures.
bool samePixels(const rendertest::Frame& a, const rendertest::Frame& b) {
    return a.ok() && b.ok() && a.picture().pixels == b.picture().pixels;
}

class DrawingCacheTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        useRenderer();
    }
    // The switch is static and outlives the fixture, so it is put back on here whatever state a
    // test leaves it in.
    void TearDown() override {
        DrawingCaches::setEnabled(true);
        UiFixture::TearDown();
    }
    /// The frame drawn from scratch, nothing replayed (the reference).
    rendertest::Frame freshFrame() {
        // Replaying is off for this one drawing only. It is on again before the return, so the
        // frames a test draws next may be replayed.
        DrawingCaches::setEnabled(false);
        rendertest::Frame f = drawFrame();
        DrawingCaches::setEnabled(true);
        return f;
    }
    /// A rounded card with everything that can shape it: a gradient, a border, a soft shadow and
    /// a partial fill, inside a group that tints it.
    Image* richImage() {
        GameObject* group = &UiBuilder::rect(*canvas, "Group", {"center", {600, 400}, {0, 0}})->gameObject();
        // The group sits on the card's parent. The tests below reach it through the card's
        // transform, and destroying the parent removes the card with it.
        group->addComponent<CanvasGroup>();
        Image* img = UiBuilder::image(*group, "Card", {"center", {300, 160}, {-40, 20}}, Color::rgba8(70, 120, 220), 24);
        img->topColor = Color::rgba8(120, 170, 255);
        img->borderWidth = 4;
        img->borderColor = Color::rgba8(20, 30, 60);
        img->shadowColor = Color(0, 0, 0, 0.5f);
        img->shadowSoftness = 10;
        return img;
    }
};

TEST_F(DrawingCacheTest, AStillImageIsReplayedFromItsThirdFrameWithTheSamePixels) {
    richImage();
    const rendertest::Frame reference = freshFrame();
    // replays() is a running total, so it is compared with a value read beforehand and not with
    // zero. The reference frame is drawn before this reading and cannot add to the difference.
    const long before = DrawingCaches::replays();
    drawFrame();  // the look is seen
    drawFrame();  // the look held: recorded while drawn
    EXPECT_EQ(DrawingCaches::replays(), before) << "nothing is replayed before the look has held";
    const rendertest::Frame replayed = drawFrame();
    EXPECT_GT(DrawingCaches::replays(), before) << "a look that held is replayed, not scan-converted again";
    EXPECT_TRUE(samePixels(replayed, reference));
}

TEST_F(DrawingCacheTest, ChangingAnythingThatShapesAnImageRedrawsItOnThatFrame) {
    // `prepare` runs before the look has settled and `change` after it. By default it does
    // nothing, so only a case that needs another starting look gives one.
    struct Case {
        const char* what;
        std::function<void(Image&)> change;
        std::function<void(Image&)> prepare = [](Image&) {};
    };
    // The alpha belongs to the parent, not to the image: no field of the image changes, yet its
    // drawing must.
    auto groupAlpha = [](Image& i) { i.transform().parent()->gameObject().getComponent<CanvasGroup>()->alpha = 0.4f; };
    const std::vector<Case> cases = {
        {"colour", [](Image& i) { i.color = Color::rgba8(220, 60, 60); }},
        {"top colour", [](Image& i) { i.topColor = Color::rgba8(255, 255, 255); }},
        {"no top colour", [](Image& i) { i.topColor.reset(); }},
        {"corner radius", [](Image& i) { i.cornerRadius = 4; }},
        {"border width", [](Image& i) { i.borderWidth = 10; }},
        {"border colour", [](Image& i) { i.borderColor = Color::rgba8(250, 200, 0); }},
        {"shadow colour", [](Image& i) { i.shadowColor = Color(0.8f, 0, 0, 0.9f); }},
        {"shadow offset", [](Image& i) { i.shadowOffset = {12, -14}; }},
        {"shadow softness", [](Image& i) { i.shadowSoftness = 1; }},
        {"fill centre", [](Image& i) { i.fillCenter = false; }},
        {"horizontal fill", [](Image& i) {
             i.fillMethod = Image::FillMethod::Horizontal;
             i.setFillAmount(0.6f);
         }},
        {"radial fill", [](Image& i) {
             i.fillMethod = Image::FillMethod::Radial360;
             i.setFillAmount(0.3f);
         }},
        {"sprite", [](Image& i) { i.setSprite("crate"); }},
        {"size", [](Image& i) { i.rectTransform()->setSizeDelta({340, 120}); }},
        {"position by a fraction of a pixel", [](Image& i) {
             // So small a shift alters little more than how the edges cover their pixels. A cache
             // that compared whole pixel positions would replay the old drawing.
             i.rectTransform()->setAnchoredPosition(i.rectTransform()->anchoredPosition() + Vector2{0.37f, 0});
         }},
        {"rotation", [](Image& i) { i.transform().setLocalEulerAngles({0, 0, 12}); }},
        {"scale", [](Image& i) { i.transform().setLocalScale({1.2f, 0.9f, 1}); }},
        {"group alpha", groupAlpha},
        // A clear fill: the drawing colour stays clear, only the border and shadow fade.
        {"group alpha over a border alone", groupAlpha, [](Image& i) { i.color = Color::clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image* img = richImage();
        c.prepare(*img);
        // Three draws take the card through seen, recorded and replayed. The fourth, below, must
        // then raise the counter; if it did not, the case would pass without a cached drawing ever
        // being at stake.
        for (int i = 0; i < 3; ++i) drawFrame();
        const long replays = DrawingCaches::replays();
        const rendertest::Frame before = drawFrame();
        ASSERT_GT(DrawingCaches::replays(), replays) << "the unchanged image was being replayed";
        c.change(*img);
        const rendertest::Frame changed = drawFrame();
        // Needed beside the next check: if the change left no mark on the picture, a stale replay
        // would also equal a fresh drawing.
        EXPECT_FALSE(samePixels(changed, before)) << "the change shows";
        EXPECT_TRUE(samePixels(changed, freshFrame())) << "and the frame is what a fresh drawing gives";
        // The new look was first seen in `changed`. Leaving the fresh frame aside, this is its
        // second draw and the one compared below its third, the first that can be a replay.
        drawFrame();
        EXPECT_TRUE(samePixels(drawFrame(), changed)) << "the new look is replayed as drawn";
        // Takes the group and its card away and runs a frame, so the next case starts without the
        // old card on the canvas.
        world.destroy(&img->transform().parent()->gameObject());
        frame();
    }
}

TEST_F(DrawingCacheTest, ASpriteImageSwitchesBetweenSpriteAndShapeWhenTheNameChanges) {
    // An unknown name draws nothing and no name draws the shape: both have no sprite behind them.
    Image* img = UiBuilder::image(*canvas, "Icon", {"center", {200, 200}, {0, 0}}, Color::rgba8(240, 200, 40), 30);
    img->setSprite("no-such-sprite");
    // Lets the empty look settle first, so that going from the unknown name to no name has to be
    // noticed as a change even though no sprite is found in either state.
    for (int i = 0; i < 3; ++i) drawFrame();
    img->setSprite("");
    const rendertest::Frame shape = drawFrame();
    EXPECT_TRUE(samePixels(shape, freshFrame()));
    // The rect holds 200 × 200 = 40000 pixels, and the limit leaves room for the rounded corners.
    // Without this check two empty frames would satisfy the comparison above.
    EXPECT_GT(freshFrame().countColor(Color::rgba8(240, 200, 40)), 30000) << "the shape is drawn";
}

TEST_F(DrawingCacheTest, AClippedImageFollowsItsScrollingClip) {
    GameObject* viewport = &UiBuilder::rect(*canvas, "Viewport", {"center", {400, 200}, {0, 0}})->gameObject();
    viewport->addComponent<RectMask>();
    Image* bar = UiBuilder::image(*viewport, "Bar", {"center", {600, 120}, {0, 0}}, Color::rgba8(60, 200, 120), 20);
    // The bar is 600 wide and 80 % filled, so 480 units are drawn. Filled from the left, they run
    // from -300 to 180 about the centre, and the viewport of -200 to 200 shows 380 of them.
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->setFillAmount(0.8f);
    for (int i = 0; i < 3; ++i) drawFrame();
    const long replays = DrawingCaches::replays();
    const Color green = Color::rgba8(60, 200, 120);
    const int wide = drawFrame().countColor(green);
    EXPECT_GT(DrawingCaches::replays(), replays);
    // Only the viewport changes, none of the bar's own fields. It now shows -150 to 150, all
    // within the fill: 300 units instead of 380, a ratio of 0.79 and so just under the 0.8 tested
    // below.
    viewport->getComponent<RectTransform>()->setSizeDelta({300, 200});
    const rendertest::Frame narrowed = drawFrame();
    EXPECT_TRUE(samePixels(narrowed, freshFrame()));
    EXPECT_LT(narrowed.countColor(green), wide * 0.8) << "the clip cuts the bar shorter";
}

// A plain TEST, because it builds a world of its own for each of the two runs.
TEST(DrawingCacheSequenceTest, AnAnimatedSceneDrawsTheSameFramesWithAndWithoutReplaying) {
    // The gallery eases, spins and emits particles: frame by frame, replays must not show.
    auto frames = [](bool replay) {
        // Both runs must start from the same static state, or the animation could differ for
        // reasons that have nothing to do with replaying. The switch is set after the reset, so
        // the reset cannot undo it.
        Statics::resetAll();
        DrawingCaches::setEnabled(replay);
        World world;
        world.system<RenderSystem>().setRenderer(createSurfaceRenderer(1280, 720));
        buildGalleryScene(world);
        std::vector<std::vector<std::uint8_t>> out;
        for (int i = 0; i < 90; ++i) {
            world.frame(1.0f / 60.0f);
            // All 90 frames are drawn, 1.5 s of animation, but the pixels of every third only are
            // kept: 30 pictures per run. That is why the message below multiplies the index by 3.
            if (i % 3 == 0) out.push_back(rendertest::Frame(*world.system<RenderSystem>().renderer()).picture().pixels);
        }
        DrawingCaches::setEnabled(true);
        Statics::resetAll();
        return out;
    };
    const long before = DrawingCaches::replays();
    const auto replayed = frames(true);
    // Checked before the second run, and needed: if nothing had been replayed, the two runs would
    // agree without proving anything.
    EXPECT_GT(DrawingCaches::replays(), before);
    const auto fresh = frames(false);
    ASSERT_EQ(replayed.size(), fresh.size());
    for (std::size_t i = 0; i < fresh.size(); ++i) EXPECT_TRUE(replayed[i] == fresh[i]) << "frame " << i * 3;
}

} // namespace

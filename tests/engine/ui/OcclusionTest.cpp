// A UI graphic that paints the whole output opaquely hides the world and whatever UI came before
// it: those are not drawn, and the frame is the same pixels as when everything is drawn.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelProbe.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteParser.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiPainter.h"

using namespace engine;

namespace {

// Counts its draws and paints a small square, so a skipped draw shows both ways.
class DrawProbe final : public Graphic {
public:
    int draws = 0;
    // Paints at fixed output pixels whatever the node's rect is. The square lies within the
    // "Below" image, so the backdrop covers it completely.
    void draw(UiPainter& painter, const UiNode&) override {
        ++draws;
        painter.renderer().fillRect({600, 300, 80, 80}, Color::rgba8(250, 60, 60));
    }
};

// Just under 1: the same alpha byte on screen, but no longer provably opaque, so the frame is
// drawn in full — the reference a covered frame must equal.
constexpr float kOpaqueLooking = 0.99999f;

// A world sprite, an image with a probe, a full-screen backdrop, and a label over it.
struct CoveredScreen {
    // Must stay declared before render, whose initializer takes the system from it.
    World world;
    RenderSystem& render = world.system<RenderSystem>();
    GameObject* canvas = nullptr;
    Image* backdrop = nullptr;
    DrawProbe* probe = nullptr;

    // Creation order is drawing order among siblings: "Below", "Backdrop", then "Above". The tests
    // depend on it, since the backdrop may hide only what comes before it.
    CoveredScreen() {
        render.setRenderer(createSurfaceRenderer(1280, 720));
        GameObject* cam = world.createGameObject("Main Camera");
        cam->tag = "MainCamera";
        cam->addComponent<Camera>()->backgroundColor = Color::rgba8(30, 34, 50);
        std::string error;
        auto square = parseSprite(
            "test", nlohmann::json::parse(R"({"shape": "roundedRect", "size": [3, 3], "fill": "#40c860"})"), error);
        // A fatal ASSERT cannot be used in a constructor because it returns a value-less result
        // from a void function, so this only records the failure.
        EXPECT_TRUE(square) << error;
        // Gives the world something to draw, so that lastWorldItems() is above zero whenever the
        // world is not hidden.
        world.createGameObject("Block")->addComponent<SpriteRenderer>()->setSprite(square);
        canvas = UiBuilder::canvas(world, "Canvas");
        Image* below = UiBuilder::image(*canvas, "Below", {"center", {400, 200}}, Color::rgba8(60, 90, 220), 20);
        // Sits on the same object as the "Below" image, so it is drawn or skipped along with the
        // UI under the backdrop.
        probe = below->gameObject().addComponent<DrawProbe>();
        // Stretching with a zero size delta makes the image exactly as large as the output,
        // 1280×720 here.
        backdrop = UiBuilder::image(*canvas, "Backdrop", {"stretch", {0, 0}}, Color::rgba8(20, 25, 44));
        backdrop->topColor = Color::rgba8(34, 42, 74);
        UiBuilder::label(*canvas, "Above", "ON TOP", {"center", {400, 80}}, 40, Color::white());
    }

    // Runs one whole frame of the world first and only then captures what the renderer holds, so
    // changes made to the scene beforehand are in the picture.
    rendertest::Frame draw() {
        world.frame(1.0f / 60.0f);
        return rendertest::Frame(*render.renderer());
    }
};

class Occlusion : public ::testing::Test {
protected:
    // Static state is reset on both sides of a test. Each scene is a local of the test body, so it
    // is built after this reset and destroyed before the one in TearDown.
    void SetUp() override { Statics::resetAll(); }
    void TearDown() override { Statics::resetAll(); }
};

} // namespace

TEST_F(Occlusion, AFullScreenOpaqueBackdropHidesTheWorldAndTheUiBeforeItInTheSamePixels) {
    const struct Case {
        const char* name;
        // Reshapes the backdrop in a way that must still leave it covering the output. The
        // colour's alpha is not touched here, because the loop below sets it.
        std::function<void(Image&)> shape;
    } cases[] = {
        {"gradient", [](Image&) {}},
        {"flat", [](Image& b) { b.topColor.reset(); }},
        {"rounded corners beyond the output",
         [](Image& b) {
             b.cornerRadius = 30;
             // The image grows by 40 pixels on each side. With a radius of 30 the curved corners
             // stay wholly outside the output, and every visible pixel is still filled.
             b.rectTransform()->setSizeDelta({80, 80});
         }},
        {"with a border and a shadow",
         [](Image& b) {
             b.borderWidth = 6;
             b.borderColor = Color::rgba8(200, 200, 40);
             b.shadowColor = Color(0, 0, 0, 0.5f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoveredScreen scene;
        c.shape(*scene.backdrop);
        // Twice each: the second frame replays what the first recorded.
        for (int pass = 0; pass < 2; ++pass) {
            // 0.99999 × 255 rounds to 255, so alpha is the only thing that differs between the two
            // frames and it does not show in the pixels.
            scene.backdrop->color.a = kOpaqueLooking;
            // The counter runs on across passes, so it is compared with its value at the start of
            // each: 0 to 1 in the first pass, 1 to 2 in the second.
            const int drawsBefore = scene.probe->draws;
            const rendertest::Frame everything = scene.draw();
            // Fatal, because if the reference frame had skipped these draws too, comparing the
            // pixels would prove nothing about occlusion.
            ASSERT_EQ(scene.probe->draws, drawsBefore + 1) << "the reference draws what is under the backdrop";
            ASSERT_GT(scene.render.lastWorldItems(), 0);

            scene.backdrop->color.a = 1;
            const rendertest::Frame covered = scene.draw();
            EXPECT_EQ(scene.probe->draws, drawsBefore + 1) << "UI under the backdrop is not drawn";
            EXPECT_EQ(scene.render.lastWorldItems(), 0) << "nor is the world";
            EXPECT_TRUE(covered.picture().pixels == everything.picture().pixels) << "the same pixels";
            EXPECT_GT(covered.countColor(Color::white()), 100) << "what comes after the backdrop is drawn";
        }
    }
}

TEST_F(Occlusion, ABackdropThatMightLetTheFrameBelowShowHidesNothing) {
    const struct Case {
        const char* name;
        // Each change leaves some of the output possibly uncovered: by alpha, by shape or by
        // clipping. A size delta of -1, for instance, gives a width of 1279 against 1280, and a
        // radius of 12 opens the output's own corners.
        std::function<void(CoveredScreen&, Image&)> change;
    } cases[] = {
        {"translucent", [](CoveredScreen&, Image& b) { b.color.a = 0.9f; }},
        {"translucent top colour", [](CoveredScreen&, Image& b) { b.topColor = Color(0.2f, 0.2f, 0.3f, 0.5f); }},
        {"faded by a look tint", [](CoveredScreen&, Image& b) { b.rectTransform()->lookTint = Color(1, 1, 1, 0.5f); }},
        {"a pixel short of the right edge", [](CoveredScreen&, Image& b) { b.rectTransform()->setSizeDelta({-1, 0}); }},
        {"rounded corners inside the output", [](CoveredScreen&, Image& b) { b.cornerRadius = 12; }},
        {"turned", [](CoveredScreen&, Image& b) { b.transform().setLocalEulerAngles({0, 0, 0.5f}); }},
        {"only its border",
         [](CoveredScreen&, Image& b) {
             // Without the centre only the 8-pixel border band is painted, and the rest of the
             // output shows through.
             b.fillCenter = false;
             b.borderWidth = 8;
         }},
        {"partly filled",
         [](CoveredScreen&, Image& b) {
             b.fillMethod = Image::FillMethod::Horizontal;
             b.setFillAmount(0.5f);
         }},
        {"inside a mask smaller than the output",
         [](CoveredScreen& s, Image& b) {
             GameObject& mask = UiBuilder::image(*s.canvas, "Mask", {"center", {600, 400}}, Color::clear())->gameObject();
             mask.addComponent<RectMask>();
             b.transform().setParent(&mask.transform(), false);
             // The delta adds to the 600×400 mask, giving 2600×2400. The rect alone would cover
             // the output, but the mask cuts it down to 600×400.
             b.rectTransform()->setSizeDelta({2000, 2000});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoveredScreen scene;
        c.change(scene, *scene.backdrop);
        scene.draw();
        // Exactly one, since the scene is new for each case and draws a single frame.
        EXPECT_EQ(scene.probe->draws, 1);
        EXPECT_GT(scene.render.lastWorldItems(), 0);
    }
}

TEST_F(Occlusion, OnlyTheTopmostCoveringBackdropCounts) {
    CoveredScreen scene;
    // A second screen over the first: everything up to it is hidden, the first backdrop too.
    Image* second = UiBuilder::image(*scene.canvas, "Second", {"stretch", {0, 0}}, Color::rgba8(90, 20, 20));
    // Added after the backdrop's Image on the same object, so it is drawn on top of the first
    // backdrop but still beneath the second.
    DrawProbe* overFirst = scene.backdrop->gameObject().addComponent<DrawProbe>();
    scene.draw();
    EXPECT_EQ(scene.probe->draws, 0);
    EXPECT_EQ(overFirst->draws, 0);
    // The first backdrop is now the topmost cover. It hides the original probe, whose count stays
    // at 0 over both frames, but not the probe lying on it.
    second->gameObject().setActive(false);
    scene.draw();
    EXPECT_EQ(overFirst->draws, 1) << "with the second screen gone, what lies on the first is drawn again";
    EXPECT_EQ(scene.probe->draws, 0);
}

/*
 * Builds the whole widget gallery in a world with a 1280 × 720 software surface and checks it from
 * the outside, by pixels and by input. Static state is reset before the scene is built and again
 * after the test, so input left by one test does not reach the next. One test draws a few frames
 * and counts what stands out on each card; the other drags the joystick through pointer events,
 * then reads the axis and the label showing it.
 */
#include <gtest/gtest.h>

#include "engine/core/Statics.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Debug.h"
#include "engine/render/PixelProbe.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTheme.h"
#include "engine/ui/gallery/GalleryScene.h"

using namespace engine;

namespace {

class GalleryTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Statics::resetAll();
        world.system<RenderSystem>().setRenderer(createSurfaceRenderer(1280, 720));
        buildGalleryScene(world);
    }
    void TearDown() override { engine::Statics::resetAll(); }
    void frame() { world.frame(1.0f / 60.0f); }
    Vector2 centreOf(const std::string& path) {
        auto p = world.system<EventSystem>().targetPosition(path);
        EXPECT_TRUE(p.has_value()) << path;
        // A missing target fails the test but does not stop it; the caller goes on with the
        // origin.
        return p.value_or(Vector2{});
    }
    World world;
};

TEST_F(GalleryTest, EveryCardDrawsWithoutErrors) {
    LogCapture log;
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
    rendertest::Frame f(*world.system<RenderSystem>().renderer());
    ASSERT_TRUE(f.ok());
    // The cards' faces run from theme::card to theme::cardTop; content is whatever stands out.
    rendertest::Rgba face = rendertest::Rgba::of(Color::lerp(theme::card, theme::cardTop, 0.5f));
    for (const char* card : {"Buttons", "Typography", "Fills", "Levels", "Shapes", "Easing", "Inputs"}) {
        RectF r = world.find(card)->getComponent<RectTransform>()->worldRect();
        // The area is drawn in from the card's edges, most of all at the top, so the border does
        // not count as content.
        int content = f.count(int(r.x) + 10, int(r.y) + 40, int(r.x + r.w) - 10, int(r.y + r.h) - 10,
                              [&](rendertest::Rgba p) { return !p.near(face, 20); });
        EXPECT_GT(content, 5000) << card << " shows its widgets";
    }
}

TEST_F(GalleryTest, TheJoystickDrivesTheAxesShownUnderIt) {
    frame();
    Vector2 stick = centreOf("Inputs/Body/Joystick");
    InputSystem& input = world.system<InputSystem>();
    input.pushPointer({PointerEvent::Type::Down, stick, 0});
    // 200 pixels is meant to push the stick to its limit, so the axis must read exactly 1 and not
    // a fraction.
    input.pushPointer({PointerEvent::Type::Move, stick + Vector2{200, 0}, 0});
    frame();
    frame();
    EXPECT_EQ(Input::getAxisRaw("Horizontal"), 1);
    EXPECT_EQ(world.find("Axes")->getComponent<Text>()->text(), "H +1.00   V +0.00");
    input.pushPointer({PointerEvent::Type::Up, stick + Vector2{200, 0}, 0});
    frame();
    frame();
    EXPECT_EQ(Input::getAxisRaw("Horizontal"), 0);
}

} // namespace

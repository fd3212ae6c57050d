// World sprites replay their last drawing while sprite, placement, colour and camera stay put.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "RenderWorld.h"
#include "engine/render/DrawingCache.h"

using namespace engine;

namespace {

// Compares replayed frames with frames drawn while the drawing caches are switched off.
class SpriteReplayTest : public rendertest::RenderWorld {
protected:
    // The switch is static and shared by all tests in the process, so it is turned back on
    // whatever the test did.
    void TearDown() override { DrawingCaches::setEnabled(true); }
    // Draws the world as it stands without any replay, giving the reference picture, and leaves
    // the caches on.
    rendertest::Frame freshFrame() {
        DrawingCaches::setEnabled(false);
        rendertest::Frame f = draw();
        DrawingCaches::setEnabled(true);
        return f;
    }
};

// Two frames that could not be read do not count as equal.
bool samePixels(const rendertest::Frame& a, const rendertest::Frame& b) {
    return a.ok() && b.ok() && a.picture().pixels == b.picture().pixels;
}

TEST_F(SpriteReplayTest, ChangingASpriteItsPlacementOrTheCameraRedrawsItOnThatFrame) {
    const auto outlined = sprite(R"({"shape": "polygon", "points": [[-1.5, -0.5], [1.5, -0.5], [1.5, 0.5]], "fill": "#e0a030", "outline": {"width": 0.12, "color": "#202020"}})");
    struct Case {
        const char* what;
        std::function<void(SpriteRenderer&, Camera&)> change;
    };
    const std::vector<Case> cases = {
        {"moved by a fraction of a pixel", [](SpriteRenderer& s, Camera&) { s.transform().setPosition({0.51f, 0.2f}); }},
        {"turned", [](SpriteRenderer& s, Camera&) { s.transform().setLocalEulerAngles({0, 0, 33}); }},
        {"flipped", [](SpriteRenderer& s, Camera&) { s.flipY = true; }},
        {"recoloured", [](SpriteRenderer& s, Camera&) { s.color = Color(0.3f, 0.8f, 1, 0.7f); }},
        {"another sprite", [](SpriteRenderer& s, Camera&) { s.setSprite(square("#40c060", 2)); }},
        {"the camera moved", [](SpriteRenderer&, Camera& c) { c.transform().setPosition({0.7f, -0.3f, -10}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteRenderer* s = place(outlined, {0.5f, 0.2f}, 10);
        // The last case moves the camera, so each round begins by putting it back.
        camera->transform().setPosition({0, 0, -10});
        // Lets the still sprite settle into being replayed. The counter is read after these draws,
        // so the check below is about the fourth one alone.
        for (int i = 0; i < 3; ++i) draw();
        const long replays = DrawingCaches::replays();
        const rendertest::Frame before = draw();
        ASSERT_GT(DrawingCaches::replays(), replays) << "the still sprite was being replayed";
        c.change(*s, *camera);
        const rendertest::Frame changed = draw();
        // Without this, a change that has no visible effect would pass the comparison with the
        // fresh frame.
        EXPECT_FALSE(samePixels(changed, before)) << "the change shows";
        EXPECT_TRUE(samePixels(changed, freshFrame())) << "and the frame is what a fresh drawing gives";
        // The world then runs a frame so that the destruction takes effect before the next case
        // places its own sprite.
        world.destroy(&s->gameObject());
        world.frame(1.0f / 60.0f);
    }
}

} // namespace

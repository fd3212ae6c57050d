/*
 * Renders small worlds of sprites and cameras into a 640 × 360 frame and checks single pixels or
 * pixel counts. The tests put sprites down with place() and change them or the camera through
 * their public fields. They then call draw() for a fresh frame, since a Frame taken earlier keeps
 * the old picture. World positions are turned into pixels by at(), while f.at() and f.count() take
 * pixel coordinates directly.
 */
#include "RenderWorld.h"

#include <cmath>

#include "engine/log/Debug.h"
#include "engine/render/Shapes.h"

using namespace engine;
using rendertest::Frame;
using rendertest::Rgba;

namespace {

// These must match the fill strings the tests use: "#e62828" is 230, 40, 40, "#2850e6" is 40, 80,
// 230 and "#28c85a" is 40, 200, 90.
const Rgba kRed = Rgba::of(Color::rgba8(230, 40, 40));
const Rgba kBlue = Rgba::of(Color::rgba8(40, 80, 230));
const Rgba kGreen = Rgba::of(Color::rgba8(40, 200, 90));
const Rgba kSkyPixel = Rgba::of(rendertest::kSky);

} // namespace

class WorldDrawing : public rendertest::RenderWorld {};

// The 360 pixel rows show 10 units at first, so a unit is 36 pixels and (1, 2) lands at 320 + 36 =
// 356 and 180 − 72 = 108.
TEST_F(WorldDrawing, TheCameraMapsWorldToScreenByItsOrthographicSize) {
    EXPECT_EQ(camera->pixelWidth(), 640) << "cameras take the renderer's size";
    EXPECT_FLOAT_EQ(camera->pixelsPerUnit(), 36);
    EXPECT_EQ(camera->worldToScreen({0, 0}), Vector2(320, 180));
    EXPECT_EQ(camera->worldToScreen({1, 2}), Vector2(356, 108)) << "y up in the world, down on screen";
    const Vector3 back = camera->screenToWorld({356, 108});
    EXPECT_NEAR(back.x, 1, 1e-5);
    EXPECT_NEAR(back.y, 2, 1e-5);

    // Halving the visible height to 5 units doubles the scale to 72 pixels a unit, so a point one
    // unit right of the camera moves from 320 to 392.
    camera->orthographicSize = 2.5f;
    camera->transform().setPosition({3, 1, -10});
    EXPECT_EQ(camera->worldToScreen({3, 1}), Vector2(320, 180)) << "the camera looks at its position";
    EXPECT_EQ(camera->worldToScreen({4, 1}), Vector2(392, 180));
    camera->transform().setLocalEulerAngles({0, 0, 90});
    const Vector2 turned = camera->worldToScreen({4, 1});
    EXPECT_NEAR(turned.x, 320, 1e-3) << "a camera turned left sees the world's +x below";
    EXPECT_NEAR(turned.y, 252, 1e-3);
    // The turn must be undone before drawing, or the square would not cover the upright pixel
    // block counted below.
    camera->transform().setLocalEulerAngles({0, 0, 0});

    // A unit square at (4, 2) covers its 72 × 72 pixels there and nowhere else.
    place(square("#e62828"), {4, 2});
    Frame f = draw();
    // The camera is at (3, 1), so the square's centre is at pixel (392, 108) and its edges 36
    // pixels away: columns 356 to 427, rows 72 to 143. The equal counts for the whole frame and
    // for that block rule out stray red elsewhere.
    EXPECT_EQ(f.countColor(Color::rgba8(230, 40, 40)), 72 * 72);
    EXPECT_EQ(f.count(356, 72, 428, 144, [](Rgba p) { return p.near(kRed); }), 72 * 72);
}

TEST_F(WorldDrawing, SortingOrderDecidesWhichSpriteIsOnTop) {
    SpriteRenderer* red = place(square("#e62828"), {0, 0}, 0, 1);
    SpriteRenderer* blue = place(square("#2850e6"), {0.5f, 0}, 0, 0);
    // Red spans x from −0.5 to 0.5 and blue from 0 to 1, so 0.25 lies in both, while −0.25 and
    // 0.75, used at the end, lie in one square each.
    const Vector2 overlap{0.25f, 0};
    EXPECT_TRUE(at(draw(), overlap).near(kRed)) << "higher order on top, though created first";
    blue->sortingOrder = 2;
    EXPECT_TRUE(at(draw(), overlap).near(kBlue));
    // Both now have order 2, which leaves creation order to decide, and blue was placed second.
    red->sortingOrder = blue->sortingOrder;
    EXPECT_TRUE(at(draw(), overlap).near(kBlue)) << "equal orders: the one created later on top";
    Frame f = draw();
    EXPECT_TRUE(at(f, {-0.25f, 0}).near(kRed));
    EXPECT_TRUE(at(f, {0.75f, 0}).near(kBlue));
}

TEST_F(WorldDrawing, ARotatedCapsuleLandsWhereItsTransformSays) {
    // 2 units long, 0.4 wide, its length along the local y axis.
    auto capsule = sprite(R"({"shape": "capsule", "size": [0.4, 2], "fill": "#28c85a"})");
    for (float degrees : {0.0f, 30.0f, 90.0f, 135.0f}) {
        SCOPED_TRACE(degrees);
        const Vector2 centre{2, -1};
        SpriteRenderer* bone = place(capsule, centre, degrees);
        Frame f = draw();
        const float r = degrees * kDeg2Rad;
        // The local y and x axes after a counter-clockwise turn by r: at 0 degrees along is (0,
        // 1), at 90 degrees it is (−1, 0).
        const Vector2 along{-std::sin(r), std::cos(r)}, across{std::cos(r), std::sin(r)};
        // The capsule ends 1 unit from its centre and is 0.2 wide to either side, so 0.85 along is
        // inside, while 1.15 along and 0.35 across are outside. Both signs of s are tried to cover
        // both halves.
        for (float s : {-1.0f, 1.0f}) {
            EXPECT_TRUE(at(f, centre + along * (0.85f * s)).near(kGreen)) << "near the end";
            EXPECT_TRUE(at(f, centre + along * (1.15f * s)).near(kSkyPixel)) << "past the end";
            EXPECT_TRUE(at(f, centre + across * (0.35f * s)).near(kSkyPixel)) << "beside the middle";
        }
        EXPECT_TRUE(at(f, centre).near(kGreen));
        // The old capsule must be gone before the next angle is drawn. Left in place, the upright
        // one from 0 degrees would cover the points 0.35 beside the middle at 90 degrees, where
        // sky is expected.
        world.destroy(&bone->gameObject());
        world.frame(0);
    }
}

TEST_F(WorldDrawing, FlipXMirrorsTheSpriteAboutItsPosition) {
    auto arrow = sprite(R"({"shape": "polygon", "points": [[-1, -0.5], [1, 0], [-1, 0.8]], "fill": "#e62828"})");
    SpriteRenderer* r = place(arrow, {0, 0});
    Frame plain = draw();
    r->flipX = true;
    Frame flipped = draw();
    int mirrored = 0, differs = 0;
    for (int y = 100; y < 260; ++y)
        for (int x = 240; x < 400; ++x) {
            // With 640 columns the mirror axis runs between columns 319 and 320, so x pairs with
            // 639 − x, and the window 240 to 399 maps onto itself.
            mirrored += plain.at(x, y).near(flipped.at(639 - x, y), 17) ? 1 : 0;
            differs += plain.at(x, y).near(flipped.at(x, y), 17) ? 0 : 1;
        }
    EXPECT_EQ(mirrored, 160 * 160) << "column x shows what column 639 − x showed";
    EXPECT_GT(differs, 1000) << "the arrow is not symmetric";
    // At x = 0.7 the arrow has narrowed to y between −0.075 and 0.12, so this point is red only if
    // the tip is on the right.
    EXPECT_TRUE(at(plain, {0.7f, 0.05f}).near(kRed)) << "points right unflipped";
    EXPECT_TRUE(at(flipped, {-0.7f, 0.05f}).near(kRed));
}

TEST_F(WorldDrawing, HiddenOrUnknownSpritesDrawNothingAndUnknownNamesLog) {
    // The capture must exist before setSprite(), which is the call that logs.
    LogCapture log;
    GameObject* go = world.createGameObject("Ghost");
    auto* unknown = go->addComponent<SpriteRenderer>();
    unknown->setSprite("no_such_sprite");
    EXPECT_TRUE(log.contains("SpriteRenderer on \"Ghost\": no sprite \"no_such_sprite\""));
    EXPECT_EQ(unknown->sprite(), nullptr);

    SpriteRenderer* red = place(square("#e62828"), {0, 0});
    red->setEnabled(false);
    SpriteRenderer* blue = place(square("#2850e6"), {2, 0});
    blue->gameObject().setActive(false);
    Frame f = draw();
    // Three ways of being hidden are in the world at once: a sprite name that was not found, a
    // disabled component and an inactive object. One visible pixel from any of them fails the
    // count.
    EXPECT_EQ(f.countNot(rendertest::kSky, 0, 0, 640, 360), 0);
    red->setEnabled(true);
    blue->gameObject().setActive(true);
    f = draw();
    EXPECT_TRUE(at(f, {0, 0}).near(kRed));
    EXPECT_TRUE(at(f, {2, 0}).near(kBlue));
}

TEST_F(WorldDrawing, TheMainCameraIsTheTaggedOneAndScreenLayersDrawOnTopInOrder) {
    GameObject* other = world.createGameObject("Second Camera");
    auto* second = other->addComponent<Camera>();
    second->backgroundColor = Color::rgba8(200, 200, 0);
    EXPECT_EQ(Camera::main(), camera) << "tagged MainCamera wins over creation order";
    // With the tagged camera's object inactive, the other camera takes over, and its own
    // background colour fills the frame.
    camera->gameObject().setActive(false);
    EXPECT_EQ(Camera::main(), second);
    EXPECT_TRUE(draw().at(5, 5).near(Rgba::of(second->backgroundColor)));
    other->setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);

    render.clearColor = Color::rgba8(10, 10, 10);
    // The higher order is added first, so layers drawn in the order they were added would leave
    // red on top at (75, 75). The rectangles overlap from 50 to 100, and (125, 125) is in the red
    // one alone.
    const int top = render.addScreenLayer(10, [](Renderer& r) { r.fillRect({0, 0, 100, 100}, Color::rgba8(40, 80, 230)); });
    render.addScreenLayer(0, [](Renderer& r) { r.fillRect({50, 50, 100, 100}, Color::rgba8(230, 40, 40)); });
    Frame f = draw();
    EXPECT_TRUE(f.at(300, 300).near(Rgba::of(render.clearColor))) << "no camera: the clear colour";
    EXPECT_TRUE(f.at(75, 75).near(kBlue)) << "order 10 over order 0";
    EXPECT_TRUE(f.at(125, 125).near(kRed));
    render.removeScreenLayer(top);
    EXPECT_TRUE(draw().at(75, 75).near(kRed));
}

/*
 * Draws straight through the Renderer interface, without a world, and judges the result by reading
 * pixels back. Shapes are checked by area, text by its measured box, and the text cache by the
 * renderer's counters. A shared sample frame serves to compare the window with the offscreen
 * surface and a saved PNG with the frame it came from. Drawing calls go between beginFrame() and
 * endFrame(), and pixels are read after that.
 */
#include <gtest/gtest.h>

#include <functional>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stb_image.h>

#include "PixelProbe.h"
#include "engine/log/Debug.h"
#include "engine/render/FontFiles.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"

using namespace engine;
using rendertest::Frame;
using rendertest::Rgba;

namespace {

const Color kBackground = Color::rgba8(20, 24, 36);
const Color kCard = Color::rgba8(246, 247, 251);

std::unique_ptr<Renderer> surface(int w = 320, int h = 200) {
    auto r = createSurfaceRenderer(w, h);
    EXPECT_TRUE(r);
    return r;
}

// A frame that uses every kind of call, for comparing backends and screenshots.
void drawSampleFrame(Renderer& r) {
    r.beginFrame(kBackground);
    fillRoundedRect(r, {20, 20, 180, 110}, 18, kCard);
    strokeRoundedRect(r, {210, 20, 90, 90}, 14, 3, Color::rgba8(255, 190, 60));
    fillCircle(r, {250, 150}, 30, Color::rgba8(80, 170, 255));
    fillCapsule(r, {40, 160}, {150, 185}, 10, Color::rgba8(200, 120, 255));
    r.fillRect({0, 190, 320, 10}, Color(1, 1, 1, 0.5f));
    const ColorVertex tri[3] = {{{170, 140}, Color::rgba8(255, 90, 80)}, {{200, 190}, Color::rgba8(255, 90, 80)},
                                {{140, 190}, Color::rgba8(255, 90, 80)}};
    const int idx[3] = {0, 1, 2};
    r.drawTriangles(tri, 3, idx, 3);
    TextStyle style;
    style.pixelSize = 22;
    style.bold = true;
    style.color = Color::rgba8(30, 34, 48);
    r.drawText("Ragfall 42", {34, 40}, style);
    r.endFrame();
}

} // namespace

TEST(Renderer, FilledRectAndRoundedCardCoverTheirPixels) {
    auto r = surface();
    r->beginFrame(kBackground);
    // The edges at 10.2 and 50.2 round to 10 and 50, those at 10.4 and 40.4 to 10 and 40, so the
    // card covers columns 10 to 49 and rows 10 to 39: exactly 40 × 30 pixels.
    r->fillRect({10.2f, 10.4f, 40, 30}, kCard);  // edges round to whole pixels
    fillRoundedRect(*r, {100, 20, 160, 120}, 24, kCard);
    r->endFrame();
    Frame f(*r);
    ASSERT_TRUE(f.ok());

    auto isCard = [&](Rgba p) { return p.near(Rgba::of(kCard)); };
    EXPECT_EQ(f.count(0, 0, 80, 200, isCard), 40 * 30);
    EXPECT_TRUE(f.at(10, 10).near(Rgba::of(kCard)));
    EXPECT_TRUE(f.at(49, 39).near(Rgba::of(kCard)));
    EXPECT_TRUE(f.at(50, 40).near(Rgba::of(kBackground)));

    // Area of the card minus its four rounded corners; edge pixels are blends, not either colour.
    const double area = 160.0 * 120.0 - (4.0 - kPi) * 24.0 * 24.0;
    // The area is about 18,706. Pixels of the full card colour must number fewer and pixels
    // touched at all must number more, as the blended rim counts only among the latter. The slack
    // of 560 is the rectangle's perimeter, a rim one pixel wide.
    const int solid = f.count(90, 0, 320, 200, isCard);
    const int touched = f.countNot(kBackground, 90, 0, 320, 200);
    EXPECT_LT(solid, area);
    EXPECT_GT(solid, area - 2 * (160 + 120));
    EXPECT_GT(touched, area);
    EXPECT_LT(touched, area + 2 * (160 + 120));
    EXPECT_TRUE(f.at(100, 20).near(Rgba::of(kBackground))) << "the corner is cut off";
    EXPECT_TRUE(f.at(180, 20).near(Rgba::of(kCard))) << "the straight top edge is solid";
    EXPECT_TRUE(f.at(100, 80).near(Rgba::of(kCard)));
    EXPECT_TRUE(f.at(259, 80).near(Rgba::of(kCard)));
    // The card spans 100 + 160 columns, so 259 is its last and 260 is background again.
    EXPECT_TRUE(f.at(260, 80).near(Rgba::of(kBackground)));
}

TEST(Renderer, TrianglesFillTheirAreaTranslucentOnesBlendAndBadIndicesAreRefused) {
    auto r = surface();
    const Color red = Color::rgba8(230, 40, 40), half = Color(1, 1, 1, 0.5f);
    const ColorVertex v[6] = {{{10, 10}, red}, {{110, 10}, red}, {{10, 90}, red},
                              {{200, 20}, half}, {{300, 20}, half}, {{200, 120}, half}};
    const int idx[6] = {0, 1, 2, 3, 4, 5};
    LogCapture log;
    r->beginFrame(Color::black());
    r->drawTriangles(v, 6, idx, 6);
    // Index 7 is past the 6 vertices passed in. The call must be refused with a message, and the
    // areas counted below must stay those of the two good triangles.
    const int bad[3] = {0, 1, 7};
    r->drawTriangles(v, 6, bad, 3);
    r->endFrame();
    Frame f(*r);
    // Half of width times height gives 4000 red pixels and 5000 grey ones; the slack allows for
    // how pixels on the slanted edge are assigned. White at half alpha over black is 127.5, so
    // grey 128 is looked for with a tolerance of 2.
    EXPECT_NEAR(f.countColor(red), 100 * 80 / 2, 100);
    EXPECT_NEAR(f.countColor(Color::rgba8(128, 128, 128), 2), 100 * 100 / 2, 120) << "white at half alpha over black";
    EXPECT_TRUE(log.contains("triangle index out of range"));
}

TEST(Renderer, TextDrawsGlyphsInsideItsMeasuredBoxOnly) {
    auto r = surface();
    TextStyle style;
    style.pixelSize = 28;
    style.color = Color::white();
    const Vector2 at{40, 50};
    const Vector2 box = r->measureText("Hello, world", style);
    ASSERT_GT(box.x, 100);
    ASSERT_GT(box.y, 20);
    r->beginFrame(kBackground);
    r->drawText("Hello, world", at, style);
    r->endFrame();
    Frame f(*r);
    const int x1 = static_cast<int>(at.x + box.x), y1 = static_cast<int>(at.y + box.y);
    // countNot() accepts no deviation from the background, so even a faint antialiased pixel
    // outside the box would make the two counts differ.
    const int inside = f.countNot(kBackground, 40, 50, x1, y1);
    const int everywhere = f.countNot(kBackground, 0, 0, 320, 200);
    EXPECT_GT(inside, 300) << "glyphs are visible";
    EXPECT_EQ(everywhere, inside) << "nothing outside the measured box";
    EXPECT_GT(f.count(40, 50, x1, y1, [](Rgba p) { return p.r > 240 && p.g > 240; }), 80) << "solid glyph cores";
}

// Seven draws in all. The first style is rasterised once and hit twice; the new colour, then bold,
// then size 30 each cost one more, since the style changes build on each other. The last draw
// differs only in position, which is not part of the key, so it is the third hit.
TEST(Renderer, TextIsRasterisedOncePerLineSizeWeightAndColour) {
    auto r = surface();
    TextStyle style;
    r->beginFrame(kBackground);
    for (int frame = 0; frame < 3; ++frame) r->drawText("Score", {10, 10}, style);
    style.color = Color::rgba8(255, 200, 40);
    r->drawText("Score", {10, 40}, style);
    style.bold = true;
    r->drawText("Score", {10, 70}, style);
    style.pixelSize = 30;
    r->drawText("Score", {10, 100}, style);
    r->drawText("Score", {10, 140}, style);
    r->endFrame();
    EXPECT_EQ(r->stats().textRasterised, 4);
    EXPECT_EQ(r->stats().textCacheHits, 3);
}

TEST(Renderer, LinesDrawnInOneFrameOnlyDoNotPushAStillScreensTextOut) {
    auto r = surface();
    TextStyle style;
    auto frame = [&](const std::function<void()>& draw) {
        r->beginFrame(kBackground);
        draw();
        r->endFrame();
    };
    const char* screen[] = {"PLAY", "SHOP", "RANKING", "LUCKY COINS", "MORE GAMES", "EXIT"};
    auto drawScreen = [&] {
        for (int i = 0; i < 6; ++i) r->drawText(screen[i], {10, 10.0f + 30 * i}, style);
    };
    // Two frames are needed before the numbers start: the second one draws each line again, which
    // marks it as text that stays.
    frame(drawScreen);
    frame(drawScreen);
    EXPECT_EQ(r->stats().textRasterised, 6) << "a line drawn again in a later frame is not rasterised again";
    // A big score counting up over two seconds: a new line every frame, each drawn once.
    TextStyle big{120, true, Color::white()};
    for (int n = 0; n < 120; ++n)
        frame([&] {
            drawScreen();
            r->drawText(std::to_string(1000 + n * 37), {10, 200}, big);
        });
    EXPECT_EQ(r->stats().textRasterised, 6 + 120) << "the still screen's lines stayed cached throughout";
    EXPECT_LT(r->stats().textPixelsCached, 300'000) << "the spent numbers were let go, not kept up to the cache's bound";
}

// The other side of the previous test: these lines are all new in the first frame and must not
// push each other out before a second frame can reuse them. Otherwise later frames would rasterise
// again, up to 48 times for the 48 draws.
TEST(Renderer, AStillScreenWithMoreTextThanNewLinesMayHoldIsRasterisedOnce) {
    auto r = surface();
    const TextStyle big{120, true, Color::white()};
    for (int frame = 0; frame < 4; ++frame) {
        r->beginFrame(kBackground);
        for (int i = 0; i < 12; ++i) r->drawText("TITLE " + std::to_string(i), {0, 10.0f * i}, big);
        r->endFrame();
    }
    EXPECT_EQ(r->stats().textRasterised, 12);
}

TEST(Renderer, WindowAndSurfaceBackendsDrawTheSameFrame) {
    // The last argument, 0, keeps a driver already set in the environment. The variable has to be
    // set before the window is created, or a machine without a display could not open one.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    auto window = createWindowRenderer("test", 320, 200);
    ASSERT_TRUE(window) << "the dummy video driver gives a software window";
    EXPECT_TRUE(window->hasWindow());
    auto offscreen = surface();
    EXPECT_FALSE(offscreen->hasWindow());
    drawSampleFrame(*window);
    drawSampleFrame(*offscreen);
    Frame a(*window), b(*offscreen);
    ASSERT_TRUE(a.ok() && b.ok());
    int different = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) different += a.at(x, y).near(b.at(x, y), 0) ? 0 : 1;
    EXPECT_EQ(different, 0);
    // Guards against two blank frames passing as equal. The card alone covers about 19,500 pixels,
    // so the bound also needs some of the other shapes.
    EXPECT_GT(b.countNot(kBackground, 0, 0, 320, 200), 20000) << "the sample frame drew something";
}

TEST(Renderer, ScreenshotWritesAPngThatReadsBackWithTheSamePixels) {
    auto r = surface();
    drawSampleFrame(*r);
    const std::string path = (std::filesystem::temp_directory_path() / "ragfall-render-shot.png").string();
    ASSERT_TRUE(r->saveScreenshot(path));
    Frame f(*r);
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels gives RGBA bytes whatever the file stores, the same layout as the
    // frame's pixels, so the two buffers can be compared byte for byte, alpha included.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 200);
    EXPECT_EQ(0, std::memcmp(data, f.picture().pixels.data(), f.picture().pixels.size()));
    stbi_image_free(data);
    std::filesystem::remove(path);

    LogCapture log;
    EXPECT_FALSE(r->saveScreenshot("/nonexistent-folder/shot.png"));
    EXPECT_TRUE(log.contains("cannot write"));
}

TEST(Renderer, MissingFontLogsOnceAndDrawsNoText) {
    LogCapture log;
    // Font paths are shared by all renderers, so they are set before the surface is created and
    // reset afterwards; without the reset, later tests would draw no text. The reset has to bring
    // back the system directory too, because the fallback case below expects to find its font
    // there.
    FontFiles::configure("/nonexistent/Regular.ttf", "/nonexistent/Bold.ttf");
    FontFiles::setSystemDirectory("/nonexistent-fonts");
    auto r = surface();
    TextStyle style;
    r->beginFrame(kBackground);
    r->drawText("no font", {10, 10}, style);
    r->drawText("still none", {10, 60}, style);
    const Vector2 estimate = r->measureText("abc", style);
    r->endFrame();
    FontFiles::reset();
    Frame f(*r);
    EXPECT_EQ(f.countNot(kBackground, 0, 0, 320, 200), 0);
    EXPECT_GT(estimate.x, 0) << "layouts still get a size";
    // Two draws and one measurement went without a font, yet the message may appear only once.
    EXPECT_EQ(log.count("no font"), 1);
    EXPECT_TRUE(log.contains("/nonexistent/Regular.ttf cannot be read"));

    // A configured file that is missing falls back to the system font.
    LogCapture fallback;
    // This time the system directory is left alone, so the missing file is replaced and text
    // appears, with a message that names the font used.
    FontFiles::configure("/nonexistent/Regular.ttf", "");
    auto again = surface();
    again->beginFrame(kBackground);
    again->drawText("fallback", {10, 10}, style);
    again->endFrame();
    FontFiles::reset();
    EXPECT_GT(Frame(*again).countNot(kBackground, 0, 0, 320, 200), 100);
    EXPECT_TRUE(fallback.contains("using /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
}

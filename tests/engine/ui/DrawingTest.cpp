// Pixel checks on the software surface: fills, text placement, the pressed look, sprites read
// when first drawn.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "UiFixture.h"
#include "engine/log/Debug.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;
using rendertest::Rgba;

namespace {

// The same colour as "#e62828", the fill of the sprite file in the last test (0xe6 is 230, 0x28 is
// 40), so countOf() can look for that sprite too.
const Color kRed = Color::rgba8(230, 40, 40);

class DrawingTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        useRenderer();
    }
    /// Pixels of `c` (allowing for antialiased edges not to count) in [x0, x1) × [y0, y1).
    static int countOf(const rendertest::Frame& f, Color c, int x0, int y0, int x1, int y1) {
        // The tolerance of 3 absorbs rounding but leaves out pixels blended with the background,
        // so a count comes out slightly below the geometric area.
        Rgba want = Rgba::of(c);
        return f.count(x0, y0, x1, y1, [&](Rgba p) { return p.near(want, 3); });
    }
    // Starts inside out, so the first pixel found sets all four bounds through min and max. If
    // none is found it stays that way, and the bounds mean nothing while count is 0.
    struct Box {
        int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
        int count = 0;
    };
    /// Bounds of the pixels brighter than the background in the given area.
    static Box litPixels(const rendertest::Frame& f, int x0, int y0, int x1, int y1) {
        // Brightness is judged by the green channel alone. That suits the labels here, whose
        // colour has full green; a red shape would go unseen.
        Box b;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (f.at(x, y).g > 150) {
                    b.x0 = std::min(b.x0, x);
                    b.y0 = std::min(b.y0, y);
                    // One past the pixel, so the box is half-open like the search area and x1 - x0
                    // is its width.
                    b.x1 = std::max(b.x1, x + 1);
                    b.y1 = std::max(b.y1, y + 1);
                    ++b.count;
                }
        return b;
    }
};

TEST_F(DrawingTest, AFillAmountCoversThatShareOfTheRect) {
    // A 200 × 200 image at (540, 260)–(740, 460); each case names where the filled part must be.
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        RectF filled;  // a region wholly inside the filled part
        RectF empty;   // and one wholly outside it
    };
    // The regions keep 5 pixels away from the image's border and from the edge of the fill. In the
    // first case the fill covers x 540 to 640: 545 to 635 lies inside it and 645 to 735 outside.
    // Radial fills run clockwise from their origin, so a quarter from the top is the upper right
    // one.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, Image::Left, 0.5f, {545, 265, 90, 190}, {645, 265, 90, 190}},
        {Image::FillMethod::Horizontal, Image::Right, 0.25f, {695, 265, 40, 190}, {545, 265, 140, 190}},
        {Image::FillMethod::Vertical, Image::Bottom, 0.5f, {545, 365, 190, 90}, {545, 265, 190, 90}},
        {Image::FillMethod::Radial360, Image::RadialTop, 0.25f, {645, 265, 90, 90}, {545, 265, 90, 190}},
        {Image::FillMethod::Radial360, Image::RadialBottom, 0.5f, {545, 265, 90, 190}, {645, 265, 90, 190}},
        {Image::FillMethod::Radial360, Image::RadialTop, 0.75f, {645, 265, 90, 190}, {545, 265, 90, 90}},
    };
    Image* img = UiBuilder::image(*canvas, "Fill", {"center", {200, 200}, {0, 0}}, kRed);
    for (const Case& c : cases) {
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->setFillAmount(c.amount);
        rendertest::Frame f = drawFrame();
        ASSERT_TRUE(f.ok());
        // Searched 10 pixels beyond the image on each side, so a fill that spills over its rect
        // raises the count.
        int covered = countOf(f, kRed, 530, 250, 750, 470);
        std::string what = "method " + std::to_string(static_cast<int>(c.method)) + " amount " + std::to_string(c.amount);
        // 420 pixels are about two columns of the 200-pixel image, the allowance for blended
        // pixels along the edge of the fill.
        EXPECT_NEAR(covered, c.amount * 40000, 420) << what;
        auto area = [](const RectF& r) { return static_cast<int>(r.w * r.h); };
        auto in = [&](const RectF& r) {
            return countOf(f, kRed, int(r.x), int(r.y), int(r.x + r.w), int(r.y + r.h));
        };
        // Exact, because no edge crosses these regions: in the first case 90 × 190 = 17100 pixels
        // must all be red.
        EXPECT_EQ(in(c.filled), area(c.filled)) << what;
        EXPECT_EQ(in(c.empty), 0) << what;
    }

    // An amount outside 0 to 1 is clamped when it is set: -3 is stored as 0, and 7 further down as
    // 1.
    img->setFillAmount(-3);
    EXPECT_EQ(img->fillAmount(), 0);
    EXPECT_EQ(countOf(drawFrame(), kRed, 530, 250, 750, 470), 0) << "nothing at fill 0";
    img->setFillAmount(7);
    EXPECT_EQ(img->fillAmount(), 1);
    EXPECT_NEAR(countOf(drawFrame(), kRed, 530, 250, 750, 470), 40000, 10) << "the whole rect at fill 1";
}

TEST_F(DrawingTest, TextDrawsGlyphsWhereItsAlignmentPutsThem) {
    // Three labels in 400 × 60 rects stacked from y = 100; green text on the dark clear colour.
    const Text::HAlign aligns[3] = {Text::HAlign::Left, Text::HAlign::Center, Text::HAlign::Right};
    for (int i = 0; i < 3; ++i) {
        // Anchored positions grow upward while pixels count downward, so label i, placed at -100 -
        // 80i, has its top at pixel row 100 + 80i. Its rect covers x 100 to 500.
        Text* t = UiBuilder::label(*canvas, "Label " + std::to_string(i), "Hello", {"top-left", {400, 60}, {100, -100.0f - 80 * i}},
                                   32, Color(0.2f, 1, 0.3f), aligns[i], true);
        t->vAlign = Text::VAlign::Middle;
    }
    rendertest::Frame f = drawFrame();
    ASSERT_TRUE(f.ok());
    for (int i = 0; i < 3; ++i) {
        int top = 100 + 80 * i;
        // The band spans the full width and reaches 10 pixels above and below the 60-pixel rect,
        // so stray glyphs would widen the box. Bands are 80 high, the same as the step between
        // labels, and so do not overlap.
        Box b = litPixels(f, 0, top - 10, 1280, top + 70);
        // Must come before the bounds are read, as an empty box has none.
        ASSERT_GT(b.count, 150) << "label " << i << " drew glyphs";
        EXPECT_GE(b.x0, 100);
        EXPECT_LE(b.x1, 500);
        EXPECT_GT(b.y0, top + 5) << "centred vertically in its rect";
        EXPECT_LT(b.y1, top + 55);
        float centre = 0.5f * static_cast<float>(b.x0 + b.x1);
        if (aligns[i] == Text::HAlign::Left) {
            // The glyphs must begin within 6 pixels of the rect's left edge. The right-aligned
            // label is held to the same margin at 500, and the centred one to the middle of the
            // rect, x = 300.
            EXPECT_LT(b.x0, 106);
        } else if (aligns[i] == Text::HAlign::Center) {
            EXPECT_NEAR(centre, 300, 4);
        } else {
            EXPECT_GT(b.x1, 494);
        }
    }
    EXPECT_EQ(litPixels(f, 0, 330, 1280, 720).count, 0) << "nothing below the labels";

    // Wrapping breaks a long line into several inside the same width.
    Text* para = UiBuilder::label(*canvas, "Para", "one two three four five six seven eight", {"top-left", {160, 200}, {700, -100}},
                                  24, Color(0.2f, 1, 0.3f));
    para->vAlign = Text::VAlign::Top;
    // The search starts at x = 690, to the right of the three labels that end by 500, so only the
    // paragraph is measured. Its rect ends at 700 + 160 = 860.
    Box w = litPixels(drawFrame(), 690, 90, 1280, 320);
    EXPECT_LE(w.x1, 860);
    EXPECT_GT(w.y1 - w.y0, 3 * 24) << "at least three lines";
}

TEST_F(DrawingTest, APressedButtonLooksDarkerAndSmaller) {
    Image* face = UiBuilder::image(*canvas, "Face", {"center", {240, 80}, {0, 0}}, kRed, 12);
    Button* b = face->gameObject().addComponent<Button>();
    const Vector2 centre{640, 360};
    rendertest::Frame before = drawFrame();
    int normalArea = countOf(before, kRed, 500, 300, 780, 420);
    // The face covers 240 × 80 = 19200 pixels; 300 are allowed for its corners and blended edges.
    EXPECT_GT(normalArea, 240 * 80 - 300);

    down(centre);
    rendertest::Frame pressed = drawFrame();
    EXPECT_TRUE(b->isPressed());
    Rgba c = pressed.at(640, 360);
    Rgba expect = Rgba::of(kRed * b->pressedColor);
    EXPECT_TRUE(c.near(expect, 3)) << c.r << "," << c.g << "," << c.b;
    Rgba shade = Rgba::of(kRed * b->pressedColor);
    int pressedArea = pressed.count(500, 300, 780, 420, [&](Rgba p) { return p.near(shade, 3); });
    // Width and height both shrink by pressedScale, so the area shrinks by its square.
    EXPECT_NEAR(pressedArea, normalArea * b->pressedScale * b->pressedScale, 400) << "drawn a little smaller";

    up(centre);
    EXPECT_EQ(countOf(drawFrame(), kRed, 500, 300, 780, 420), normalArea) << "back to normal on release";

    b->interactable = false;
    Rgba disabled = drawFrame().at(640, 360);
    // The wide tolerance asks for a difference that can be seen, not one of a few colour steps.
    EXPECT_FALSE(disabled.near(Rgba::of(kRed), 20)) << "the disabled look differs too";
}

} // namespace

TEST_F(DrawingTest, AnImageBuiltWhileASpriteFileWaitsReadsItAtItsFirstDraw) {
    // Building a panel reads no sprite file: a run that never draws it never pays for one.
    const auto path = std::filesystem::temp_directory_path() / ("ragfall-ui-sprites-" + std::to_string(::getpid()) + ".json");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the library can be asked to read it.
    std::ofstream(path) << R"({"version": 1, "sprites": {"waiting_disc": {"shape": "circle", "radius": 0.5, "fill": "#e62828"}}})";
    SpriteLibrary::shared().addFileWhenNeeded(path.string());
    LogCapture log;
    UiBuilder::image(*canvas, "Good", {"center", {200, 200}, {-300, 0}}, Color::white())->setSprite("waiting_disc");
    // The name differs from the file's sprite by its last letter. While the file is unread nobody
    // can tell that it is wrong, which is why no error may be logged yet.
    UiBuilder::image(*canvas, "Bad", {"center", {200, 200}, {300, 0}}, Color::white())->setSprite("waiting_disk");
    EXPECT_TRUE(SpriteLibrary::shared().hasPending()) << "building reads no sprite file";
    EXPECT_TRUE(log.errors().empty());

    const rendertest::Frame f = drawFrame();
    // The file may go only after the drawing, which is what reads it.
    std::filesystem::remove(path);
    EXPECT_FALSE(SpriteLibrary::shared().hasPending());
    // A disc filling the 200 × 200 rect covers about 31400 pixels. The image is white and so
    // leaves the sprite's red as it is.
    EXPECT_GT(countOf(f, kRed, 240, 260, 440, 460), 20000) << "the waiting file's sprite is drawn";
    EXPECT_TRUE(log.contains("UI image 'Bad': no sprite named \"waiting_disk\"")) << "a wrong name is reported when drawn";
}

/*
 * Draws shapes into offscreen renderers and judges the resulting pixels. White on black makes the
 * red channel a coverage value, so summing it over the frame gives an area that can be compared
 * with plain geometry. The first test does this for a table of shapes through measure(); the
 * others probe chosen pixels, count colours or add up rows. Every test follows the same path:
 * create a surface renderer, beginFrame with a background, draw, endFrame, then read the pixels
 * back through a Frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "PixelProbe.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"

using namespace engine;
using rendertest::Frame;

namespace {

struct Coverage {
    double area = 0;  // sum of covered fractions
    int partial = 0;  // pixels neither empty nor full
};

// White on black: a pixel's red channel is its coverage.
Coverage measure(const std::function<void(Renderer&)>& draw) {
    // 400 by 300 holds every shape in the table completely, so no area is lost at the border; a
    // new case has to fit too.
    auto r = createSurfaceRenderer(400, 300);
    r->beginFrame(Color::black());
    draw(*r);
    r->endFrame();
    Frame f(*r);
    Coverage c;
    for (int y = 0; y < f.height(); ++y)
        for (int x = 0; x < f.width(); ++x) {
            const int v = f.at(x, y).r;
            // A pixel of 255 adds 1 and one of 51 adds 0.2, so the sum is an area in pixels.
            c.area += v / 255.0;
            c.partial += (v > 0 && v < 255) ? 1 : 0;
        }
    return c;
}

} // namespace

TEST(Shapes, EachShapeCoversItsAreaWithOnlyItsEdgePixelsBlended) {
    const Color white = Color::white();
    const Vector2 star[] = {{200, 40}, {223, 110}, {296, 110}, {237, 153}, {259, 222},
                            {200, 180}, {141, 222}, {163, 153}, {104, 110}, {177, 110}};
    // Shoelace formula: each edge adds half the cross product of its two ends, and the modulo
    // closes the outline from point 9 back to point 0. The sign of the sum depends on the winding,
    // which is why the table takes its absolute value.
    double starArea = 0;
    for (int i = 0; i < 10; ++i) {
        const Vector2 a = star[i], b = star[(i + 1) % 10];
        starArea += 0.5 * (a.x * b.y - b.x * a.y);
    }
    // Rounded corners remove (4 - pi) * r * r in total, 343 pixels for radius 20. The stroke lies
    // inside its rectangle, so its area is the outer shape minus one of 192 by 92 with radius 16.
    // The last angle of fillArc is a sweep and not an end: -90 with 180 has to give half a ring.
    // The capsule's axis is 100 long, from 60 across and 80 down.
    struct Case {
        const char* name;
        std::function<void(Renderer&)> draw;
        double area;
        // Rounded, because it only bounds the number of blended pixels. Shapes with a hole count
        // both outlines: the ring has 2 * pi * (30 + 50).
        double perimeter;
    } cases[] = {
        {"rounded rect", [&](Renderer& r) { fillRoundedRect(r, {50.3f, 40.6f, 200, 100}, 20, white); },
         200.0 * 100 - (4 - kPi) * 400, 600},
        {"stroke", [&](Renderer& r) { strokeRoundedRect(r, {50.5f, 40.5f, 200, 100}, 20, 4, white); },
         (200.0 * 100 - (4 - kPi) * 400) - (192.0 * 92 - (4 - kPi) * 256), 1150},
        {"circle", [&](Renderer& r) { fillCircle(r, {150.4f, 120.7f}, 50, white); }, kPi * 2500, 2 * kPi * 50},
        {"ring", [&](Renderer& r) { fillRing(r, {150, 120}, 30, 50, white); }, kPi * (2500 - 900), 2 * kPi * 80},
        {"quarter pie", [&](Renderer& r) { fillArc(r, {150, 150}, 0, 50, 0, 90, white); }, kPi * 2500 / 4, 180},
        {"half ring", [&](Renderer& r) { fillArc(r, {150, 150}, 30, 50, -90, 180, white); }, kPi * 1600 / 2, 300},
        {"triangle", [&](Renderer& r) {
             // Half of 100 by 80 gives the 4000 expected. The half-pixel corners put the two
             // straight sides through the middle of pixels, so these are blended as well.
             const Vector2 t[] = {{20.5f, 20.5f}, {120.5f, 20.5f}, {20.5f, 100.5f}};
             fillPolygon(r, t, 3, white);
         }, 4000, 310},
        {"star", [&](Renderer& r) { fillPolygon(r, star, 10, white); }, std::fabs(starArea), 800},
        {"slanted capsule", [&](Renderer& r) { fillCapsule(r, {100, 100}, {160, 180}, 15, white); },
         100.0 * 30 + kPi * 225, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Coverage got = measure(c.draw);
        // One percent plus two pixels: the circle of 7854 may be off by about 80.
        EXPECT_NEAR(got.area, c.area, c.area * 0.01 + 2);
        EXPECT_GT(got.partial, 0) << "edges are antialiased";
        // A slanted edge can touch more than one pixel per unit of length, hence the factor. The
        // circle's outline of 314 allows about 502 partial pixels; a blurred or badly filled
        // interior would go far beyond that.
        EXPECT_LT(got.partial, 1.6 * c.perimeter) << "only edge pixels are partial";
    }
}

TEST(Shapes, ArcsStartAtTheTopAndTurnClockwise) {
    auto r = createSurfaceRenderer(200, 200);
    r->beginFrame(Color::black());
    fillArc(*r, {100, 100}, 0, 80, 0, 90, Color::white());  // from 12 to 3 o'clock
    r->endFrame();
    Frame f(*r);
    // The probe is 30 right of and 50 above the centre, about 58 away and so well within the
    // radius of 80. The other two probes mirror it into neighbouring quarters.
    EXPECT_EQ(f.at(130, 50).r, 255) << "upper right";
    EXPECT_EQ(f.at(70, 50).r, 0) << "upper left";
    EXPECT_EQ(f.at(130, 150).r, 0) << "lower right";
}

TEST(Shapes, DrawingRespectsTheClipRectangle) {
    auto r = createSurfaceRenderer(200, 200);
    r->beginFrame(Color::black());
    // The clip stays clear of the rectangle's corners of radius 30, so all 100 by 100 pixels
    // inside it must be fully white.
    const RectF clip{50, 50, 100, 100};
    r->setClip(&clip);
    fillRoundedRect(*r, {0, 0, 200, 200}, 30, Color::white());
    // An empty clip must hide everything and not count as no clip. The circle spans 5 to 35,
    // outside the first clip, so any pixel of it would push the white count above 10000.
    const RectF nothing{10, 10, 0, 0};
    r->setClip(&nothing);
    fillCircle(*r, {20, 20}, 15, Color::white());
    r->setClip(nullptr);
    r->endFrame();
    Frame f(*r);
    EXPECT_EQ(f.countColor(Color::white(), 0), 100 * 100);
    // Columns 50 to 149 are inside the clip, so 49 and 150 are the nearest ones outside.
    EXPECT_EQ(f.at(49, 100).r, 0);
    EXPECT_EQ(f.at(150, 100).r, 0);
}

TEST(Shapes, ACardShadowIsDrawnOnlyWhereItShowsAroundTheCard) {
    auto r = createSurfaceRenderer(300, 200);
    r->beginFrame(Color::white());
    const RectF card{50, 40, 200, 100};
    // The card spans y 40 to 140 and its shadow, moved down by 8, spans 48 to 148 before blurring.
    // The card itself is not painted here, so the white left in its place shows that the shadow
    // was cut out there.
    fillRoundedRectShadow(*r, card, 16, {0, 8}, 10, Color(0, 0, 0, 0.4f));
    r->endFrame();
    Frame f(*r);
    EXPECT_EQ(f.at(150, 90).r, 255) << "nothing under the card itself";
    EXPECT_EQ(f.at(150, 60).r, 255);
    // Black at 0.4 over white gives 153 at full strength; 180 leaves room for the blur.
    EXPECT_LT(f.at(150, 141).r, 180) << "darkest just below the card";
    EXPECT_GT(f.at(150, 146).r, f.at(150, 141).r) << "fading with the blur";
    EXPECT_GT(f.at(150, 150).r, f.at(150, 146).r);
    // The shadow's edge at 148 plus the blur of 10 ends at 158.
    EXPECT_EQ(f.at(150, 160).r, 255) << "gone past the blur";
    EXPECT_LT(f.at(47, 90).r, 255) << "a little on the sides";
    EXPECT_GT(f.at(47, 90).r, f.at(150, 141).r);
    EXPECT_EQ(f.at(150, 30).r, 255) << "moved down: nothing above";
}

TEST(Shapes, AShapeTallerThanTheOutputCoversEveryRowByItsArea) {
    // Full width, every row, slanted sides crossing the top and bottom borders: the scan
    // converter takes such a shape in bands of rows, and no row may be lost, doubled or
    // carry coverage over from another band.
    auto r = createSurfaceRenderer(1280, 720);
    r->beginFrame(Color::black());
    const Vector2 quad[] = {{-40, -30}, {1330, -30}, {1000, 760}, {260, 760}};
    fillPolygon(*r, quad, 4, Color::white());
    r->endFrame();
    Frame f(*r);
    // The x of each slanted side at height y. A straight side's mean position over a row is its
    // position at the row's middle, so sampling at y + 0.5 gives the exact area, apart from the
    // rows where a side crosses the frame's border.
    auto left = [](double y) { return -40 + 300 * (y + 30) / 790; };
    auto right = [](double y) { return 1330 - 330 * (y + 30) / 790; };
    int worstRow = -1;
    double worst = 0;
    for (int y = 0; y < f.height(); ++y) {
        double covered = 0;
        for (int x = 0; x < f.width(); ++x) covered += f.at(x, y).r / 255.0;
        const double mid = y + 0.5;
        // Clamped to the frame: row 0 runs from about -28 to 1317 and wants 1280, while row 719
        // wants about 772.
        const double want = std::min(right(mid), 1280.0) - std::max(left(mid), 0.0);
        if (std::fabs(covered - want) > worst) {
            worst = std::fabs(covered - want);
            worstRow = y;
        }
    }
    EXPECT_LT(worst, 0.05) << "row " << worstRow;
}

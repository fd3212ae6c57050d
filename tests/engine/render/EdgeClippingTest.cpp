// Shapes that run off the output are cut at its border: every visible pixel matches the same
// shape drawn wholly inside a larger output, and a slanted edge keeps its slope.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "PixelProbe.h"
#include "engine/render/Affine2.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "engine/render/SpriteParser.h"
#include "engine/render/SpritePainter.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiShape.h"

using namespace engine;
using rendertest::Frame;

namespace {

constexpr int kW = 160, kH = 120;          // the small output under test
constexpr int kMargin = 400;               // where it sits inside the reference output
const Color kBackground = Color::rgba8(20, 30, 50);

using Draw = std::function<void(Renderer&, Vector2 at)>;

Frame render(int width, int height, const Draw& draw, Vector2 at) {
    auto r = createSurfaceRenderer(width, height);
    r->beginFrame(kBackground);
    draw(*r, at);
    r->endFrame();
    return Frame(*r);
}

std::shared_ptr<Sprite> sprite(const char* json) {
    std::string error;
    auto s = parseSprite("test", nlohmann::json::parse(json), error);
    EXPECT_TRUE(s) << error;
    return s;
}

// Largest per-channel difference between the small frame and its window in the reference.
int worstDifference(const Draw& draw, Vector2 at, int& firstX, int& firstY) {
    const Frame small = render(kW, kH, draw, at);
    const Frame big = render(kW + 2 * kMargin, kH + 2 * kMargin, draw,
                             at + Vector2{static_cast<float>(kMargin), static_cast<float>(kMargin)});
    int worst = 0;
    firstX = firstY = -1;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const auto a = small.at(x, y), b = big.at(x + kMargin, y + kMargin);
            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            if (d > worst && firstX < 0) {
                firstX = x;
                firstY = y;
            }
            worst = std::max(worst, d);
        }
    return worst;
}

} // namespace

TEST(EdgeClipping, ShapesCutByEachBorderMatchTheUnclippedRenderPixelForPixel) {
    const Color paint = Color::rgba8(240, 200, 90);
    const Color see = Color(0.5f, 0.9f, 1.0f, 0.6f);
    // A long slanted bar and a spiky polygon whose edges cross the border at shallow and steep angles.
    const Vector2 bar[] = {{-150, -30}, {140, 40}, {150, 62}, {-140, -8}};
    const Vector2 spike[] = {{-90, 10}, {-20, -70}, {0, -5}, {85, -60}, {30, 30}, {70, 90}, {-60, 45}};
    auto outlined = sprite(R"({"shape": "polygon", "points": [[-3, -1], [3, -2], [2.5, 1.5], [-2, 2]],
                               "fill": "#4ea0ff", "outline": {"width": 0.3, "color": "#102040"}})");
    auto translucentRing = sprite(R"({"shape": "roundedRect", "size": [5, 3], "cornerRadius": 1,
                                      "fill": "#ff000080", "outline": {"width": 0.4, "color": "#ffffffa0"}})");
    const struct Shape {
        const char* name;
        Draw draw;
    } shapes[] = {
        {"slanted bar", [&](Renderer& r, Vector2 at) {
             Vector2 p[4];
             for (int i = 0; i < 4; ++i) p[i] = bar[i] + at;
             fillPolygon(r, p, 4, paint);
         }},
        {"concave spikes, translucent", [&](Renderer& r, Vector2 at) {
             Vector2 p[7];
             for (int i = 0; i < 7; ++i) p[i] = spike[i] + at;
             fillPolygon(r, p, 7, see);
         }},
        {"slanted capsule", [&](Renderer& r, Vector2 at) { fillCapsule(r, at - Vector2{70, 25}, at + Vector2{60, 30}, 14, paint); }},
        {"rounded rect", [&](Renderer& r, Vector2 at) { fillRoundedRect(r, {at.x - 50, at.y - 30, 100, 60}, 18, paint); }},
        {"stroke", [&](Renderer& r, Vector2 at) { strokeRoundedRect(r, {at.x - 50, at.y - 30, 100, 60}, 18, 5, see); }},
        {"circle", [&](Renderer& r, Vector2 at) { fillCircle(r, at + Vector2{0.3f, 0.6f}, 33.5f, paint); }},
        {"turned outlined sprite", [&](Renderer& r, Vector2 at) {
             drawSprite(r, *outlined, Affine2::trs(at, 23, {22, -22}), Color::white());
         }},
        {"translucent outline band", [&](Renderer& r, Vector2 at) {
             drawSprite(r, *translucentRing, Affine2::trs(at, -37, {20, -20}), Color::white());
         }},
        {"turned UI border", [&](Renderer& r, Vector2 at) {
             UiShape shape;
             shape.addRoundedRing({-45, -25, 90, 50}, 12, 6, 6);
             UiPainter painter;
             painter.begin(r);
             painter.fill(shape, Affine2::trs(at, 15, {1, -1}), UiPainter::Paint::flat(paint));
         }},
        {"upright UI card with a gradient", [&](Renderer& r, Vector2 at) {
             UiShape shape;
             shape.addRoundedRect({-60, -35, 120, 70}, 14, 6);
             UiPainter painter;
             painter.begin(r);
             painter.fill(shape, Affine2::trs(at, 0, {1, -1}), {paint, Color::rgba8(90, 60, 200), -35, 35});
         }},
    };
    const struct Side {
        const char* name;
        Vector2 at;
    } sides[] = {
        {"left", {0, kH / 2.0f}},           {"right", {kW, kH / 2.0f}},  {"top", {kW / 2.0f, 0}},
        {"bottom", {kW / 2.0f, kH}},        {"top left", {5, 3}},        {"bottom right", {kW - 4.0f, kH - 6.0f}},
        {"all four", {kW / 2.0f, kH / 2.0f}},
    };
    for (const Shape& shape : shapes)
        for (const Side& side : sides) {
            SCOPED_TRACE(std::string(shape.name) + " across the " + side.name + " border");
            int x = 0, y = 0;
            // One step of rounding where a cut point lands: never a visible change.
            EXPECT_LE(worstDifference(shape.draw, side.at, x, y), 1) << "first difference at " << x << ", " << y;
        }
}

// The exact area of pixel (px, py) below the line y = y0 + slope · x (y down: the filled side).
double coveredBelow(int px, int py, double y0, double slope) {
    double area = 0;
    constexpr int kSteps = 2000;
    for (int i = 0; i < kSteps; ++i) {
        const double x = px + (i + 0.5) / kSteps;
        area += std::clamp(py + 1 - (y0 + slope * x), 0.0, 1.0);
    }
    return area / kSteps;
}

TEST(EdgeClipping, AnEdgeFromFarOffScreenKeepsItsSlope) {
    // A triangle with corners tens of thousands of pixels away, its top edge crossing the whole
    // frame at a 31° slope: every pixel's coverage is the exact area under that line.
    const double slope = std::tan(31.0 * kDeg2Rad), y0 = 20.25;
    for (float far : {600.0f, 40000.0f}) {
        SCOPED_TRACE(far);
        const Vector2 tri[] = {{-far, static_cast<float>(y0 - slope * far)},
                               {kW + far, static_cast<float>(y0 + slope * (kW + far))},
                               {-far, static_cast<float>(y0 + slope * (kW + far))}};
        auto r = createSurfaceRenderer(kW, kH);
        r->beginFrame(Color::black());
        fillPolygon(*r, tri, 3, Color::white());
        r->endFrame();
        const Frame f(*r);
        int worst = 0, worstX = 0, worstY = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const int want = static_cast<int>(std::lround(coveredBelow(x, y, y0, slope) * 255));
                const int d = std::abs(f.at(x, y).r - want);
                if (d > worst) {
                    worst = d;
                    worstX = x;
                    worstY = y;
                }
            }
        EXPECT_LE(worst, 1) << "at " << worstX << ", " << worstY;
    }
}

TEST(EdgeClipping, TrianglesWithCornersPastTheRasterisersRangeKeepTheirEdges) {
    // Flat triangles are not antialiased: away from the true edge by more than a pixel, every
    // pixel must be on its own side. The far corners lie beyond what SDL's rasteriser takes.
    const double slope = std::tan(31.0 * kDeg2Rad), y0 = 20.25;
    const float far = 50000;
    const Color white = Color::white();
    const ColorVertex v[] = {{{-far, static_cast<float>(y0 - slope * far)}, white},
                             {{kW + far, static_cast<float>(y0 + slope * (kW + far))}, white},
                             {{-far, static_cast<float>(y0 + slope * (kW + far))}, white},
                             {{0, 0}, white},
                             {{NAN, 5}, white},
                             {{5, 5}, white}};
    const int indices[] = {0, 1, 2, 3, 4, 5};
    auto r = createSurfaceRenderer(kW, kH);
    r->beginFrame(Color::black());
    r->drawTriangles(v, 6, indices, 6);
    r->endFrame();
    const Frame f(*r);
    int wrong = 0, inside = 0;
    const double cosine = std::cos(31.0 * kDeg2Rad);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const double below = (y + 0.5 - (y0 + slope * (x + 0.5))) * cosine;  // distance under the edge
            const bool lit = f.at(x, y).r > 128;
            if (below > 1) wrong += lit ? 0 : 1;
            if (below < -1) wrong += lit ? 1 : 0;
            inside += lit ? 1 : 0;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(inside, kW * kH / 3) << "a good part of the frame lies under the edge";
}

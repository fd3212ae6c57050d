#pragma once
// Draws one frame of pixels. Two backends draw the same frame: an SDL window (presented by the
// GPU, or copied into the window's surface where the GPU would be software OpenGL) and a
// software surface for headless runs and screenshots.
// Coordinates are output pixels, origin top-left, y down. Everything above this (sprites, the
// camera, UI) turns its shapes into these calls.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/net/Picture.h"
#include "engine/render/WindowPresentation.h"

namespace engine {

struct RectF {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    Vector2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

/// Pixels [x0, x1) of a row, covered by coverage / 255 (255: whole pixels).
struct CoverageSpan {
    int x0, x1;
    std::uint8_t coverage;
};

struct ColorVertex {
    Vector2 position;
    Color color;
};

struct TextStyle {
    float pixelSize = 24;
    bool bold = false;
    Color color = Color::white();
};

/// Counters since the renderer was created (tests and benchmarks read them).
struct RenderStats {
    long textRasterised = 0;  // text lines turned into glyph bitmaps (cache misses)
    long textCacheHits = 0;
    long textPixelsCached = 0;  // pixels of the text lines held now (4 bytes each)
    long frames = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    /// True for the window backend (pointer input and frame pacing come from the window).
    virtual bool hasWindow() const = 0;

    virtual void beginFrame(Color clear) = 0;
    /// Filled triangles, three indices each, colours interpolated, not antialiased (Shapes.h has
    /// antialiased shapes). Vertices with alpha < 1 blend; opaque ones do not.
    virtual void drawTriangles(const ColorVertex* vertices, int vertexCount, const int* indices, int indexCount) = 0;
    /// Edges round to the nearest pixel; alpha < 1 blends.
    virtual void fillRect(const RectF& rect, Color color) = 0;
    /// Many rects of one colour in one call.
    virtual void fillRects(const RectF* rects, int count, Color color) = 0;
    /// One row of an antialiased shape: spans left to right, each a run of pixels covered by
    /// coverage / 255 of `color`; fully covered pixels of an opaque colour do not blend.
    virtual void fillSpans(int y, const CoverageSpan* spans, int count, Color color) = 0;
    /// One line of UTF-8 text; the glyphs are rasterised once per (text, size, weight, colour)
    /// and cached (least recently used lines are dropped past a bound). Without a usable font it
    /// draws nothing (one log line says why).
    virtual void drawText(std::string_view utf8, Vector2 topLeft, const TextStyle& style) = 0;
    /// The box drawText fills: advance width × line height. Without a font, an estimate.
    virtual Vector2 measureText(std::string_view utf8, const TextStyle& style) = 0;
    /// A picture scaled into `dest`, multiplied by `tint`. The picture's pixels are uploaded once
    /// per `cacheKey` (empty: not cached).
    virtual void drawPicture(const Picture& picture, const RectF& dest, Color tint, const std::string& cacheKey) = 0;
    /// Restricts drawing to `rect` (nullptr: the whole output). Scroll views use it.
    virtual void setClip(const RectF* rect) = 0;
    virtual void endFrame() = 0;

    /// The last frame drawn, as RGBA8 (what a screenshot writes).
    virtual bool readPixels(Picture& out) = 0;
    virtual RenderStats stats() const = 0;
    /// Writes the last frame as PNG; false and a log line on failure.
    bool saveScreenshot(const std::string& path);
};

/// A window of `width` × `height` pixels, its frames shown as `presentation` says (one log line
/// tells how); nullptr and a log line when no display is available.
std::unique_ptr<Renderer> createWindowRenderer(const std::string& title, int width, int height,
                                               WindowPresentation presentation = WindowPresentation::Auto);
/// A software surface (works with SDL_VIDEODRIVER=dummy, no display).
std::unique_ptr<Renderer> createSurfaceRenderer(int width, int height);

} // namespace engine

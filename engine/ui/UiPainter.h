#pragma once
// Paints UI shapes in output pixels through the render module's antialiased scan converter:
// interiors are opaque runs, only edge pixels blend; a vertical gradient colours each pixel row.
// Keeps its buffers between frames.
#include <vector>

#include "engine/render/Affine2.h"
#include "engine/render/PolygonRaster.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiShape.h"

namespace engine {

struct UiNode;

class UiPainter {
public:
    /// Colours for a fill: `bottom` at local y = yBottom, `top` at yTop (the same for a flat fill).
    struct Paint {
        Color bottom = Color::white();
        Color top = Color::white();
        float yBottom = 0;
        float yTop = 1;
        static Paint flat(Color c) { return {c, c, 0, 1}; }
    };

    void begin(Renderer& renderer);
    Renderer& renderer() const { return *renderer_; }
    /// Sends the painter's drawing to another renderer while it lives (a recorder that passes it
    /// on); the clip state stays the painter's.
    class Redirect {
    public:
        Redirect(UiPainter& painter, Renderer& to) : painter_(painter), previous_(painter.renderer_) {
            painter.renderer_ = &to;
        }
        ~Redirect() { painter_.renderer_ = previous_; }
        Redirect(const Redirect&) = delete;
        Redirect& operator=(const Redirect&) = delete;

    private:
        UiPainter& painter_;
        Renderer* previous_;
    };
    float outputWidth() const { return static_cast<float>(renderer_->width()); }
    float outputHeight() const { return static_cast<float>(renderer_->height()); }

    /// Applies the node's clip (restricts the following draws to it, or lifts it).
    void useClip(const UiNode& node);
    void resetClip();
    /// The node clip in force (what narrowClip narrows): none when `clipped()` is false.
    bool clipped() const { return clipOn_; }
    const RectF& clip() const { return clip_; }
    /// Restricts the following draws further, to `screen` within the node's clip (fill amounts).
    void narrowClip(const RectF& screen);
    /// Back to the node's clip after narrowClip.
    void restoreClip();

    void fill(const UiShape& shape, const Affine2& toScreen, const Paint& paint);

    /// A shape each graphic may clear and fill while it draws (keeps its capacity).
    UiShape& shape() { return shape_; }

private:
    /// Scan-converts the shape, only rows [rowFrom, rowTo) (INT32_MIN / INT32_MAX: unbounded).
    void rasteriseRows(const UiShape& shape, const Affine2& m, Renderer& target, Color color, int rowFrom, int rowTo);
    bool fillStraightRows(const UiShape& shape, const Affine2& m, Renderer& target, Color color);

    Renderer* renderer_ = nullptr;
    bool clipOn_ = false;
    RectF clip_;
    UiShape shape_;
    PolygonRaster raster_;
    std::vector<Vector2> contour_, clipped_;
    std::vector<CoverageSpan> spans_;
};

} // namespace engine

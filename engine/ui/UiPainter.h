#pragma once
// Paints UI geometry in output pixels. Shapes (UiShape) go through the render module's
// antialiased scan converter: interiors are opaque runs, only edge pixels blend; a vertical
// gradient is painted as bands of whole pixel rows. Meshes (UiMesh) become triangles with an
// alpha feather of any width along their edges (soft shadows, strokes). Keeps its buffers
// between frames.
#include <vector>

#include "engine/render/CoverageSpans.h"
#include "engine/render/PolygonRaster.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/UiMesh.h"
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
        /// Meshes only: width of the edge feather in output pixels (a soft shadow uses a wide one).
        float feather = 1.0f;
        /// Meshes only: draw the feather alone (the inside is covered by what comes next).
        bool featherOnly = false;
        static Paint flat(Color c) { return {c, c, 0, 1, 1.0f, false}; }
    };

    void begin(Renderer& renderer);
    Renderer& renderer() const { return *renderer_; }

    /// Applies the node's clip (restricts the following draws to it, or lifts it).
    void useClip(const UiNode& node);
    void resetClip();
    /// Restricts the following draws further, to `screen` within the node's clip (fill amounts).
    void narrowClip(const RectF& screen);
    /// Back to the node's clip after narrowClip.
    void restoreClip();

    void fill(const UiShape& shape, const Affine2& toScreen, const Paint& paint);
    void fill(const UiMesh& mesh, const Affine2& toScreen, const Paint& paint);

    /// Geometry each graphic may clear and fill while it draws (keeps its capacity).
    UiShape& shape() { return shape_; }
    UiMesh& mesh() { return mesh_; }

private:
    Renderer* renderer_ = nullptr;
    bool clipOn_ = false;
    RectF clip_;
    UiShape shape_;
    UiMesh mesh_;
    PolygonRaster raster_;
    CoverageSpans spans_;
    std::vector<Vector2> contour_, clipped_;
    std::vector<Vector2> screen_;
    std::vector<Color> colors_;
    std::vector<Vector2> offsets_;
    std::vector<ColorVertex> bodyVerts_, featherVerts_;
    std::vector<int> bodyIdx_, featherIdx_;
};

} // namespace engine

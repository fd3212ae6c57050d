#pragma once
// Turns UI meshes into renderer triangles: transforms them to output pixels, colours them (flat or
// a vertical gradient), and adds a thin alpha feather along their visible edges so rounded
// corners read smooth at 720p. Opaque bodies and blended feathers go out as separate calls, so
// the software backend fills the bodies without blending. Keeps its buffers between frames.
#include <string_view>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/UiMesh.h"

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
        /// Width of the anti-aliasing feather in output pixels; a soft shadow uses a wide one.
        float feather = 1.0f;
        static Paint flat(Color c) { return {c, c, 0, 1, 1.0f}; }
    };

    void begin(Renderer& renderer);
    Renderer& renderer() const { return *renderer_; }

    /// Applies the node's clip (restricts the following draws to it, or lifts it).
    void useClip(const UiNode& node);
    void resetClip();

    void fill(const UiMesh& mesh, const Affine2& toScreen, const Paint& paint);

    /// A mesh each graphic may clear and fill while it draws (keeps its capacity).
    UiMesh& scratch() { return scratch_; }

private:
    Renderer* renderer_ = nullptr;
    bool clipOn_ = false;
    RectF clip_;
    UiMesh scratch_;
    std::vector<Vector2> screen_;
    std::vector<Color> colors_;
    std::vector<Vector2> offsets_;
    std::vector<ColorVertex> bodyVerts_, featherVerts_;
    std::vector<int> bodyIdx_, featherIdx_;
};

} // namespace engine

// Gallery card for shapes: the UI's own shapes (rects, rounded rects, pills, circles, borders).
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/gallery/GallerySections.h"

namespace engine::gallery {
namespace {

UiPlace at(float x, float y, float w, float h) { return {"top-left", {w, h}, {x, -y}}; }

} // namespace

void buildShapes(GameObject& body) {
    struct Shape {
        float w, h, radius, border;
        const theme::Accent* accent;
        bool hollow;
    };
    const Shape shapes[5] = {{44, 44, 0, 0, &theme::red, false},
                             {44, 44, 12, 0, &theme::yellow, false},
                             {44, 44, 22, 0, &theme::green, false},
                             {44, 44, 22, 4, &theme::blue, true},
                             {44, 44, 10, 3, &theme::purple, true}};
    for (int i = 0; i < 5; ++i) {
        const Shape& s = shapes[i];
        Image* img = UiBuilder::image(body, "Shape " + std::to_string(i), at(static_cast<float>(i) * 56, 0, s.w, s.h),
                                      s.accent->face, s.radius);
        img->topColor = s.accent->top;
        img->fillCenter = !s.hollow;
        img->borderWidth = s.border;
        img->borderColor = s.accent->top;
    }
}

} // namespace engine::gallery

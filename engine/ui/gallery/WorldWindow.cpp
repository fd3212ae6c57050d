/*
 * Projects the rect's centre through the main camera and rewrites position and scale from scratch,
 * so repeated calls never accumulate.
 */
#include "engine/ui/gallery/WorldWindow.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {

void WorldWindow::follow() {
    Camera* camera = Camera::main();
    RectTransform* r = window.get();
    if (!camera || !r || unitsHigh <= 0) return;
    RectF px = r->worldRect();
    Vector3 centre = camera->screenToWorld(px.center());
    // A 200 px rect, 50 px per unit and unitsHigh 2 give 200 / (50 * 2) = 2.
    float s = px.h / (camera->pixelsPerUnit() * unitsHigh);
    transform().setPosition({centre.x, centre.y, 0});
    transform().setLocalScale({s, s, 1});
}

} // namespace engine

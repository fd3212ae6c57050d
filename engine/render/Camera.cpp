/*
 * Maps points between world units and output pixels through a single affine matrix, rebuilt from
 * the transform and pixel size on each call, so a moved or resized camera needs no refresh. A
 * camera joins its world's render system in awake and leaves it in onDestroy; the main camera is
 * looked up there.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Camera* Camera::main() {
    if (!World::exists()) return nullptr;
    RenderSystem* system = World::current().findSystem<RenderSystem>();
    return system ? system->mainCamera() : nullptr;
}

void Camera::setPixelSize(int width, int height) {
    pixelWidth_ = std::max(1, width);
    pixelHeight_ = std::max(1, height);
}

float Camera::pixelsPerUnit() const {
    return static_cast<float>(pixelHeight_) / (2.0f * std::max(orthographicSize, 1e-4f));
}

Vector2 Camera::halfExtents() const {
    const float halfHeight = std::max(orthographicSize, 1e-4f);
    return {halfHeight * aspect(), halfHeight};
}

Affine2 Camera::worldToScreenMatrix() const {
    const Transform& t = transform();
    const Vector3 p = t.position();
    const float ppu = pixelsPerUnit();
    // Applied right to left: camera to the origin, its rotation undone, units to pixels with y
    // flipped, origin to the screen centre. At size 5 and height 720 a unit is 72 pixels, so a
    // point one unit above an unrotated camera lands at y = 288.
    return Affine2::translation({pixelWidth_ * 0.5f, pixelHeight_ * 0.5f}) * Affine2::scale({ppu, -ppu}) *
           Affine2::rotation(-t.rotation().zAngle()) * Affine2::translation({-p.x, -p.y});
}

Vector2 Camera::worldToScreen(Vector3 world) const { return worldToScreenMatrix().apply(world); }

Vector3 Camera::screenToWorld(Vector2 screen) const { return worldToScreenMatrix().inverse().apply(screen); }

void Camera::awake() { gameObject().world().system<RenderSystem>().addCamera(this); }

void Camera::onDestroy() {
    if (RenderSystem* system = gameObject().world().findSystem<RenderSystem>()) system->removeCamera(this);
}

} // namespace engine

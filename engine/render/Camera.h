#pragma once
// An orthographic 2D camera: it looks down -z at its transform's position (and z rotation);
// `orthographicSize` is half the visible height in world units. Screen points are output pixels,
// origin top-left, y down (as Input and the UI use them).
#include "engine/core/Math.h"
#include "engine/render/Affine2.h"
#include "engine/render/RenderComponent.h"

namespace engine {

class Camera final : public RenderComponent {
public:
    float orthographicSize = 5;
    Color backgroundColor = Color::rgba8(24, 28, 40);

    /// The camera the world is drawn through: the first active, enabled camera tagged
    /// "MainCamera", else the first active, enabled one; nullptr when there is none.
    static Camera* main();

    /// The output the camera maps onto; the render system keeps it equal to the renderer's size
    /// (1280 × 720 until a renderer is installed, so headless runs map pointers the same way).
    void setPixelSize(int width, int height);
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    float aspect() const { return static_cast<float>(pixelWidth_) / static_cast<float>(pixelHeight_); }
    float pixelsPerUnit() const;
    /// Half the visible width and height in world units.
    Vector2 halfExtents() const;

    Vector2 worldToScreen(Vector3 world) const;
    /// The world point under a screen point, at z = 0.
    Vector3 screenToWorld(Vector2 screen) const;
    Affine2 worldToScreenMatrix() const;

    void awake() override;
    void onDestroy() override;

private:
    int pixelWidth_ = 1280;
    int pixelHeight_ = 720;
};

} // namespace engine

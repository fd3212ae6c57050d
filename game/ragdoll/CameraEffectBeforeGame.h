#pragma once
// The level overview before a launch: the view-level control glides the camera out to frame the
// whole level, the back control glides it back to where it was and brings the play control back.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Camera;
class CameraFollow;
}

class CameraEffectBeforeGame : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> cameraMain;
    float sizeCamOut = 12;
    float sizeCamIn = 5;
    engine::Vector3 posZoomOut;
    engine::Vector3 posZoomIn;
    bool zoomOut = false, zoomIn = false;
    float speedZoom = 100;
    engine::Ref<engine::CameraFollow> procam;
    engine::Ref<engine::Button> btnZoomOut;
    engine::Ref<engine::Button> btnDone;
    bool fake = false;

    void awake() override;
    void update() override;

    /// Where the overview looks (x, y; the camera keeps its own z) and its orthographic size.
    void setInfo(engine::Vector2 posZoomOut, float size);
    void StartZoomOut();
    void StartZoomIn();
    /// Gliding out, looking at the whole level, or gliding back.
    bool inOverview() const;

private:
    /// One blend step toward the target; true once within 0.5 units of it.
    bool glide(engine::Vector3 target, float size);
};

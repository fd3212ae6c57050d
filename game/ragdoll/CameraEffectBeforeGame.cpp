/*
 * Moves the camera between play view and overview with two flags that update() acts on.
 * StartZoomOut() records the camera's place and size and raises zoomOut; on arrival the done
 * button appears. StartZoomIn() then raises zoomIn, and the recorded values become the target, so
 * it relies on StartZoomOut() having run first. The GUI panel and play controls go off at the
 * start and come back when the return glide ends.
 */
#include "game/ragdoll/CameraEffectBeforeGame.h"

#include "engine/camera/CameraFollow.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/ragdoll/BadLogic.h"
#include "game/ragdoll/PlayerControlManager.h"
#include "game/screens/GUIManager.h"

using engine::Vector3;

namespace {
constexpr float kArrivedDistance = 0.5f;

void show(const engine::Ref<engine::Button>& b, bool on) {
    if (b) b->gameObject().setActive(on);
}
} // namespace

void CameraEffectBeforeGame::awake() {
    zoomOut = zoomIn = false;
    show(btnDone, false);
    fake = BadLogic::fake;
}

void CameraEffectBeforeGame::setInfo(engine::Vector2 pos, float size) {
    float z = cameraMain ? cameraMain->transform().position().z : posZoomOut.z;
    posZoomOut = {pos.x, pos.y, z};
    sizeCamOut = size;
}

void CameraEffectBeforeGame::StartZoomOut() {
    if (GUIManager::Instance) GUIManager::Instance->_PanelUIGPLStatus(false);
    if (PlayerControlManager::Instance) PlayerControlManager::Instance->ModeReivew(false);
    show(btnZoomOut, false);
    if (cameraMain) {
        sizeCamIn = cameraMain->orthographicSize;
        posZoomIn = cameraMain->transform().position();
    }
    // The follow component would compete with glide() for the camera's position.
    if (procam) procam->setEnabled(false);
    zoomOut = true;
}

void CameraEffectBeforeGame::StartZoomIn() {
    show(btnDone, false);
    zoomOut = false;
    zoomIn = true;
}

bool CameraEffectBeforeGame::inOverview() const {
    // Between the two glides both flags are false, and the visible done button is what marks the
    // overview.
    return zoomOut || zoomIn || (btnDone && btnDone->gameObject().activeSelf());
}

bool CameraEffectBeforeGame::glide(Vector3 target, float size) {
    // A missing camera counts as arrived, so update() still finishes the glide and brings the
    // controls back.
    if (!cameraMain) return true;
    // With speedZoom at 100, a frame of 0.004 s covers 40% of the remaining way, and one of 0.01 s
    // or longer covers all of it.
    float t = engine::Mathf::clamp01(engine::Time::deltaTime() * speedZoom);
    engine::Transform& cam = cameraMain->transform();
    Vector3 p = Vector3::lerp(cam.position(), target, t);
    cam.setPosition(p);
    cameraMain->orthographicSize = engine::Mathf::lerp(cameraMain->orthographicSize, size, t);
    return Vector3::distance(p, target) < kArrivedDistance;
}

void CameraEffectBeforeGame::update() {
    if (zoomOut && glide(posZoomOut, sizeCamOut)) {
        zoomOut = false;
        show(btnDone, true);
    }
    if (zoomIn && glide(posZoomIn, sizeCamIn)) {
        zoomIn = false;
        show(btnZoomOut, false);
        show(btnDone, false);
        if (GUIManager::Instance) GUIManager::Instance->_PanelUIGPLStatus(true);
        if (PlayerControlManager::Instance) PlayerControlManager::Instance->ModeReivew(true);
    }
}

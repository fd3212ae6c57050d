/*
 * Owns the body of the current attempt and turns the player's input into its launch. start() and
 * click_Reset() go through createBody(), which picks the vehicle or the ragdoll; OnStartPress()
 * sets pressing, and update() then runs charge() until OnFinishPress() hands the clamped ratio to
 * whichever body exists. A set vehiclesMovement sends pose changes and the launch to the vehicle
 * rather than to playerMovement, so click_Reset() clears it before rebuilding. panelPending_ holds
 * the pose panel back while the camera blends.
 */
#include "game/ragdoll/PlayerControlManager.h"

#include <algorithm>

#include "engine/camera/CameraFollow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/physics/Physics2D.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/persistence/Datacontroller.h"
#include "game/persistence/EventController.h"
#include "game/hazards/ArrowManager.h"
#include "game/hazards/GunManager.h"
#include "game/hazards/MeteorScript.h"
#include "game/ragdoll/BadLogic.h"
#include "game/ragdoll/DirectionAddForce.h"
#include "game/ragdoll/PlayerMovement.h"
#include "game/ragdoll/RagdollSprites.h"
#include "game/screens/GUIManager.h"
#include "game/scoring/ScoreManager.h"
#include "game/vehicles/VehicleSprites.h"
#include "game/vehicles/VehiclesMovement.h"

using engine::Input;
using engine::Key;
using engine::Vector3;

namespace {

constexpr float kLaunchPower = 5500;
constexpr float kScalePerSecond = 1.0f / 1500.0f;
// How far past either end the bar's value runs before turning. With durationClick 1 it climbs to
// 1.15, then restarts at 1 on the way down, so a release in the 0.15 s after the top still gives
// full power.
constexpr float kOvershoot = 0.15f;
// Units between the camera and the body's view at which the glide after a reset counts as done.
constexpr float kCameraSettledDistance = 0.25f;

void setActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->setActive(active);
}

} // namespace

void PlayerControlManager::awake() {
    Instance.claim(*this);
    engine::Physics2D::ignoreLayerCollision(engine::Layers::Default, engine::Layers::Default, false);
    // The bones of one body never collide with each other; their joints keep them apart.
    engine::Physics2D::ignoreLayerCollision(engine::Layers::Player, engine::Layers::Player, true);
    // Replaces the field's own value, so BadLogic::fake has to be set before this object awakes;
    // createOnFoot() then uses posFake whatever pose is asked for.
    fake = BadLogic::fake;
    RagdollSprites::ensureLoaded();
    VehicleSprites::ensureLoaded();
}

void PlayerControlManager::onDestroy() {
    Instance.release(*this);
}

void PlayerControlManager::start() {
    currentIndexPose = 0;
    maxIndexPose = static_cast<int>(POSE.size());
    if (!POSE.empty() || fake || (isVehicles && vehiclePref))
        createBody(0);
    else
        engine::Debug::logError("PlayerControlManager: no poses to build the ragdoll from");
    // The scene opens on the body, not on a glide in from wherever the camera was placed.
    if (procamera) procamera->snapToTargets();
    offDirection();
}

// A vehicle takes precedence over poses. With an empty POSE the index test 0 < 0 fails, and
// posFake is built only in fake mode; otherwise nothing is created.
void PlayerControlManager::createBody(float blendDuration) {
    if (isVehicles && vehiclePref)
        createWithVehicle(blendDuration);
    else if (currentIndexPose < maxIndexPose)
        createOnFoot(POSE[static_cast<size_t>(currentIndexPose)], blendDuration);
    else if (fake)
        createOnFoot(posFake, blendDuration);
}

void PlayerControlManager::createWithVehicle(float blendDuration) {
    pressing = false;
    if (progressBar) progressBar->setFillAmount(0);
    // The vehicle stands where the first pose's body would: on the start platform.
    Vector3 at = vehiclePref->position();
    if (!POSE.empty() && POSE[0].directionAddForce && POSE[0].directionAddForce->PosStart)
        at = POSE[0].directionAddForce->PosStart->position();
    engine::GameObject* go = gameObject().world().instantiate(*vehiclePref, at, vehiclePref->rotation());
    vehiclesMovement = go->getComponent<VehiclesMovement>();
    if (!vehiclesMovement) {
        engine::Debug::logError(vehiclePref->source() + ": the vehicle root has no VehiclesMovement");
        engine::destroy(go);
        return;
    }
    vehiclesMovement->_Start();
    if (procamera && vehiclesMovement->playerMovenent)
        procamera->addTarget(vehiclesMovement->playerMovenent->transform(), 1, 1, blendDuration, {});
    // A blend of 0, as in start(), shows the panel at once; the 0.3 from click_Reset() leaves it
    // to update(), provided there is a camera to wait for.
    panelPending_ = blendDuration > 0 && procamera;
    if (GUIManager::Instance) GUIManager::Instance->_PanelUIGPLStatus(!panelPending_);
}

void PlayerControlManager::createOnFoot(PoseType& requested, float blendDuration) {
    // In fake mode the requested pose is ignored, marker included, so changing the index does not
    // change the body.
    PoseType& pose = fake ? posFake : requested;
    curDirection = pose.directionAddForce;
    curPlayerPref = pose.ragdoll();
    pressing = false;
    if (progressBar) progressBar->setFillAmount(0);
    if (!curPlayerPref) {
        engine::Debug::logError("PlayerControlManager: the pose has no ragdoll template");
        return;
    }
    engine::GameObject* go = gameObject().world().instantiate(*curPlayerPref);
    playerMovement = go->getComponent<PlayerMovement>();
    if (!playerMovement) {
        engine::Debug::logError(curPlayerPref->source() + ": the ragdoll root has no PlayerMovement");
        return;
    }
    playerMovement->_Start();
    playerMovement->directionI = curDirection;
    // _Start() may move the body to its own pointStart, so the marker's PosStart is applied
    // afterwards to take precedence.
    if (curDirection && curDirection->PosStart) go->transform().setPosition(curDirection->PosStart->position());
    playerMovement->power = kLaunchPower;
    playerMovement->CheckFlyer();
    playerMovement->CheckMagnet();
    if (procamera) procamera->addTarget(go->transform(), 1, 1, blendDuration, {});
    // After a reset the camera glides back to the start; the pose panel waits for it (update).
    panelPending_ = blendDuration > 0 && procamera;
    if (GUIManager::Instance) GUIManager::Instance->_PanelUIGPLStatus(!panelPending_);
}

// Keys are handled first, so a reset by R clears pressing before charge() could add another step.
// If the camera has gone, a waiting panel is shown without it.
void PlayerControlManager::update() {
    keyboard();
    if (panelPending_ && (!procamera || procamera->settled(kCameraSettledDistance))) {
        panelPending_ = false;
        if (GUIManager::Instance) GUIManager::Instance->_PanelUIGPLStatus(true);
    }
    if (pressing) charge();
}

void PlayerControlManager::keyboard() {
    // Most frames have no key to act on: the panels and shops are not looked at for those.
    const bool resetDown = Input::getKeyDown(Key::R);
    const bool spaceDown = Input::getKeyDown(Key::Space);
    if (!resetDown && !spaceDown && !spaceHeld_) return;
    // Keys never act through an open panel (end screen, pause, a shop) or a full-screen ad:
    // time is frozen behind them, or the shop has the player's attention.
    if (BadLogic::pause || engine::Time::frozen() || (GUIManager::Instance && GUIManager::Instance->shopOpen())) {
        spaceHeld_ = false;
        return;
    }
    // R wins when both keys go down in one frame; creating the new body clears pressing, which
    // also ends a charge in progress.
    if (resetDown) {
        spaceHeld_ = false;
        click_Reset(false);
        return;
    }
    // Space presses the play control itself, so it charges and throws exactly as a held pointer.
    auto* play = btnPlay ? btnPlay->getComponent<engine::Button>() : nullptr;
    if (!play || !play->isActiveAndEnabled() || !play->isInteractable()) {
        spaceHeld_ = false;
        return;
    }
    if (spaceDown) {
        spaceHeld_ = true;
        play->pointerDown({});
    } else if (spaceHeld_ && Input::getKeyUp(Key::Space)) {
        spaceHeld_ = false;
        play->pointerUp({});
    }
}

// Swings value up and down between the ends, with timer counting the seconds since the last turn.
// With durationClick 2, 0.5 s gives 0.25 on the way up and 0.75 on the way down. The button's
// scale starts from last frame's scaleBtn, so its changes accumulate over the press.
void PlayerControlManager::charge() {
    timer += engine::Time::deltaTime();
    float s = scaleBtn.y;
    if (isUp) {
        value = timer / durationClick;
        s = scaleBtn.y + timer * kScalePerSecond;
    }
    if (isDown) {
        value = (durationClick - timer) / durationClick;
        s = scaleBtn.y - timer * kScalePerSecond;
    }
    if (value > 1 + kOvershoot) {
        timer = 0;
        isUp = false;
        isDown = true;
    }
    if (value < -kOvershoot) {
        timer = 0;
        isUp = true;
        isDown = false;
    }
    if (progressBar) progressBar->setFillAmount(value);
    scaleBtn = {s, s};
    if (btnPlay) btnPlay->transform().setLocalScale({s, s, 1});
}

// Each press charges from empty: timer 0 with isUp makes the first value close to 0. Clearing
// panelPending_ keeps update() from opening the pose panel in the middle of the charge.
void PlayerControlManager::OnStartPress() {
    panelPending_ = false;
    if (GUIManager::Instance) GUIManager::Instance->_PanelUIGPLStatus(false);
    if (btnView && btnView->activeSelf()) btnView->setActive(false);
    pressing = true;
    isUp = true;
    isDown = false;
    timer = 0;
    if (btnPlay) {
        Vector3 sc = btnPlay->transform().localScale();
        scaleBtn = {sc.x, sc.y};
    }
    engine::Debug::log("Event click start");
}

void PlayerControlManager::OnFinishPress() {
    pressing = false;
    // The overshoot is cut off here: a value of 1.1 launches with 1, and -0.1 with 0. The bar's
    // fill is preferred, with value as the source when there is no bar.
    float ratio = std::clamp(progressBar ? progressBar->fillAmount() : value, 0.0f, 1.0f);
    BadLogic::playing = true;
    setActive(btnPlay, false);
    setActive(btnReset, true);
    if (vehiclesMovement) {
        vehiclesMovement->_MoveVehicles(ratio);
    } else if (playerMovement) {
        playerMovement->ratio = ratio;
        playerMovement->_AddForceAtPosition();
    }
}

// Expects currentIndexPose to be set already. The camera lets go of the old body before it is
// destroyed, and the blend of 0 lets the pose panel show without waiting.
void PlayerControlManager::rebuildPose() {
    if (procamera) procamera->removeAllTargets();
    if (playerMovement) engine::destroy(&playerMovement->gameObject());
    if (currentIndexPose < maxIndexPose) createOnFoot(POSE[static_cast<size_t>(currentIndexPose)], 0);
    offDirection();
}

void PlayerControlManager::PrevPose() {
    engine::Debug::log("Event click_prev");
    if (vehiclesMovement) {
        vehiclesMovement->PrevPose();
        return;
    }
    if (maxIndexPose <= 0) return;
    // Wraps backwards: with 5 poses, index 0 becomes 5 - 1 = 4, and index 3 becomes 2.
    currentIndexPose = (currentIndexPose < 1 ? maxIndexPose : currentIndexPose) - 1;
    rebuildPose();
}

void PlayerControlManager::NextPose() {
    engine::Debug::log("Event click_next");
    if (vehiclesMovement) {
        vehiclesMovement->NextPose();
        return;
    }
    if (maxIndexPose <= 0) return;
    // Wraps forwards: with 5 poses, 4 + 1 is not below 5, so index 4 goes to 0.
    currentIndexPose = currentIndexPose + 1 < maxIndexPose ? currentIndexPose + 1 : 0;
    rebuildPose();
}

// Puts the level back to its state before the launch and builds a fresh body, keeping
// currentIndexPose and so the chosen on-foot pose. The old body has to be dropped by the camera
// and removed before createBody() overwrites the references to it.
void PlayerControlManager::click_Reset(bool showads) {
    if (btnPlay) btnPlay->transform().setLocalScale({1, 1, 1});
    scaleBtn = {1, 1};
    BadLogic::playing = false;
    // Rest detection may have switched the camera off, and _OnEndGame() hides the bar; both have
    // to be back for the next attempt.
    if (procamera) procamera->setEnabled(true);
    if (progressBar) progressBar->gameObject().setActive(true);
    if (GUIManager::Instance) GUIManager::Instance->disable_txtCountdown();
    if (ScoreManager::Instance) ScoreManager::Instance->_resetScore();
    if (procamera) procamera->removeAllTargets();
    if (GunManager::instance) GunManager::instance->OnEndGame();
    if (MeteorScript::Instance) {
        MeteorScript::Instance->RemoveMetes();
        MeteorScript::Instance->_Start();
    }
    if (ArrowManager::Instance) ArrowManager::Instance->RessetArrow();
    if (vehiclesMovement) {
        vehiclesMovement->RemoveOb();
        // PrevPose(), NextPose() and OnFinishPress() choose by this reference, so it must not
        // outlive the vehicle it pointed to.
        vehiclesMovement = nullptr;
    } else if (playerMovement) {
        engine::destroy(&playerMovement->gameObject());
    }
    playerMovement = nullptr;
    createBody(0.3f);
    setActive(btnPlay, true);
    setActive(btnReset, false);
    if (GUIManager::Instance) GUIManager::Instance->hideButtonEject();
    if (showads && Datacontroller::instance) Datacontroller::instance->ShowInter("click_reset");
    EventController::REPLAY_LEVEL_EVENT(BadLogic::nameMap + 1);
}

void PlayerControlManager::_OnEndGame() {
    setActive(btnReset, false);
    // A rider who came to rest still seated cannot be thrown any more.
    if (GUIManager::Instance) GUIManager::Instance->hideButtonEject();
    if (progressBar) progressBar->gameObject().setActive(false);
}

void PlayerControlManager::ModeReivew(bool status) {
    // Dropping the pending panel keeps update() from opening it over the overview once the camera
    // settles.
    panelPending_ = false;
    setActive(btnPlay, status);
    setActive(btnReset, false);
    // The power bar belongs to the play control: an empty bar over the overview only hides the level.
    if (progressBar) progressBar->gameObject().setActive(status);
}

void PlayerControlManager::StatusCam(bool status) {
    if (procamera) procamera->setEnabled(status);
}

void PlayerControlManager::addTargetToCamera(engine::Transform& target) {
    if (!procamera) return;
    procamera->removeAllTargets();
    procamera->addTarget(target, 1, 1, 0, {});
}

// Leaves the marker of currentIndexPose as the only active one, so it has to run after each change
// of the index.
void PlayerControlManager::offDirection() {
    for (size_t i = 0; i < POSE.size(); ++i)
        if (POSE[i].directionAddForce)
            POSE[i].directionAddForce->gameObject().setActive(static_cast<int>(i) == currentIndexPose);
}

void PlayerControlManager::__OnClickEject() {
    if (vehiclesMovement) vehiclesMovement->_Eject();
    if (GUIManager::Instance) GUIManager::Instance->hideButtonEject();
}

void PlayerControlManager::OutVehicle() {
    if (vehiclesMovement) vehiclesMovement->OutVehicle();
}

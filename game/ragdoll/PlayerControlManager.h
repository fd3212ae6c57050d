#pragma once
// Runs one attempt: builds the ragdoll in the chosen pose, cycles poses, charges the power bar
// while the play control is held, releases the launch, and rebuilds everything on reset.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"
#include "game/ragdoll/PoseType.h"
#include "game/ragdoll/Skins.h"

namespace engine {
class CameraFollow;
class GameObject;
class Image;
class Transform;
}
class DirectionAddForce;
class PlayerMovement;
class VehiclesMovement;

class PlayerControlManager : public engine::Behaviour {
public:
    static inline engine::SceneSingleton<PlayerControlManager> Instance;

    engine::Ref<engine::Image> progressBar;
    float durationClick = 1;
    bool pressing = true;
    float timer = 0;
    bool isUp = false, isDown = false;
    engine::Ref<PlayerMovement> playerMovement;
    engine::Ref<engine::GameObject> btnPlay, btnReset, btnView;
    std::shared_ptr<engine::Template> curPlayerPref;
    engine::Ref<engine::CameraFollow> procamera;
    int currentIndexPose = 0, maxIndexPose = 0;
    engine::Ref<DirectionAddForce> curDirection;
    std::vector<PoseType> POSE;
    bool isVehicles = false;
    /// The vehicle ridden when isVehicles is set; its rider replaces the on-foot ragdoll.
    std::shared_ptr<engine::Template> vehiclePref;
    engine::Ref<VehiclesMovement> vehiclesMovement;
    bool fake = false;
    PoseType posFake;
    std::vector<Skins> skins;
    float value = 0;
    engine::Vector2 scaleBtn{1, 1};

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void OnStartPress();
    void OnFinishPress();
    void PrevPose();
    void NextPose();
    void click_Reset(bool showads);
    void _OnEndGame();
    void ModeReivew(bool status);
    void StatusCam(bool status);
    void addTargetToCamera(engine::Transform& target);
    void offDirection();
    void __OnClickEject();
    void OutVehicle();

private:
    void createOnFoot(PoseType& pose, float blendDuration);
    void createWithVehicle(float blendDuration);
    /// Builds the attempt's body: the vehicle with its rider, or the ragdoll of the current pose.
    void createBody(float blendDuration);
    void rebuildPose();
    void charge();
    /// Space holds the play control, R resets: the desktop player's keys.
    void keyboard();

    bool spaceHeld_ = false;
    bool panelPending_ = false;
};

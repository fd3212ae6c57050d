#pragma once
// Keeps the camera it sits on over its targets. The follow point is, per axis, the
// influence-weighted centre of the targets (each with its own offset) plus `offset`; an axis
// whose influences are all zero is left alone. A target added with a blend time eases in: its
// share of the view moves linearly from where the camera was to the target over that time, so
// the camera glides instead of jumping. Disabling the behaviour stops following (the camera
// stays where it is); shakes still play. Runs in phase 5, after LateUpdate and the tweens. In a
// world that is never drawn shakes run their course without moving the camera.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/camera/CameraShake.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class ComponentRegistry;
class Transform;

class CameraFollow final : public Behaviour {
public:
    struct Target {
        Ref<Transform> transform;
        float horizontalInfluence = 1;
        float verticalInfluence = 1;
        float blendDuration = 0;
        Vector2 offset;
        float blend = 1;  // 0..1 progress of the blend-in
        Vector2 from;     // the view this target's share blends in from
    };

    /// Added to the weighted centre.
    Vector2 offset;
    bool followHorizontally = true;
    bool followVertically = true;
    /// Seconds for the camera to close about 63% of the gap to the follow point; 0 snaps to it.
    float smoothness = 0;
    /// Follow (blends and smoothing) on real time instead of scaled time. Shakes always use real time.
    bool unscaledTime = false;

    /// Follows `target`; adding one already followed updates its influences and offset.
    void addTarget(Transform& target, float horizontalInfluence = 1, float verticalInfluence = 1,
                   float blendDuration = 0, Vector2 targetOffset = {});
    bool removeTarget(const Transform& target);
    void removeAllTargets();
    const std::vector<Target>& targets() const { return targets_; }

    /// Puts the camera on its follow point at once: blends complete, no smoothing (a scene's
    /// first frame starts on its subject instead of gliding in).
    void snapToTargets();
    /// True once every blend-in is done and the camera is within `tolerance` units of its follow
    /// point on each followed axis. A camera that is not following is settled where it is.
    bool settled(float tolerance) const;

    /// Keeps the camera's centre inside [min, max].
    void setBounds(Vector2 min, Vector2 max);
    void clearBounds() { hasBounds_ = false; }

    /// A decaying shake on real time; it ends exactly at the rest position.
    void shake(float duration, float amplitude);
    void setShakeSeed(std::uint64_t seed) { shake_.reseed(seed); }
    bool shaking() const { return shake_.active(); }
    /// Where the camera is without the shake offset.
    Vector3 restPosition() const;

    /// How zoom reads and writes the orthographic size of the camera on this object.
    void bindOrthographicSize(std::function<float()> get, std::function<void(float)> set);
    /// Eases the orthographic size to `size` (in-out quad, real time); the tween can be restyled.
    /// Logs and returns an empty tween when no size is bound.
    Tween zoom(float size, float duration);

    /// One step: follow by `dt`, shake by `realDt` (called by CameraFollowSystem).
    void advance(float dt, float realDt);

    /// The "CameraFollow" template reader (fields: smoothness, offset, followHorizontally,
    /// followVertically, unscaledTime, bounds {min, max}, targets [{path, horizontal, vertical,
    /// blend, offset}]).
    static void registerTemplateReader(ComponentRegistry& registry);

    void awake() override;

private:
    bool followPoint(Vector2 rest, Vector2& out, bool& hasX, bool& hasY) const;
    Vector2 clampToBounds(Vector2 p) const;

    std::vector<Target> targets_;
    CameraShake shake_;
    Vector2 shakeOffset_;
    Vector3 rest_;     // where the last write put the camera before the shake
    Vector3 written_;
    bool hasWritten_ = false;
    bool hasBounds_ = false;
    Vector2 boundsMin_, boundsMax_;
    std::function<float()> sizeGet_;
    std::function<void(float)> sizeSet_;
    Tween zoom_;
};

} // namespace engine

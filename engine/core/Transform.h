#pragma once
// Position, rotation and scale of a game object relative to its parent, and its place in the
// hierarchy. World values are cached and recomputed only after a change up the tree.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// A body's world poses after the last two physics steps (angles in radians, unwrapped).
struct StepPoses {
    Vector2 previous, current;
    float previousAngle = 0, currentAngle = 0;
};

/// A rigid motion of the plane, p' = R(p - from) + to: where a point left by the last physics
/// step is drawn this frame.
struct DrawOffset {
    Vector2 from, to;
    float cos = 1, sin = 0;
    bool identity() const { return cos == 1 && sin == 0 && from == to; }
    Vector2 apply(Vector2 p) const {
        const Vector2 d = p - from;
        return {cos * d.x - sin * d.y + to.x, sin * d.x + cos * d.y + to.y};
    }
};

class Transform final : public Component {
public:
    Vector3 localPosition() const { return localPos(); }
    void setLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRot(); }
    void setLocalRotation(Quaternion q);
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s);
    Vector3 localEulerAngles() const { return localRot().eulerAngles(); }
    void setLocalEulerAngles(Vector3 e) { setLocalRotation(Quaternion::euler(e)); }

    Vector3 position() const;
    void setPosition(Vector3 p);
    Quaternion rotation() const;
    void setRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vector3 e) { setRotation(Quaternion::euler(e)); }
    /// World scale, ignoring rotation of the parents (as a 2D game uses it).
    Vector3 lossyScale() const;
    /// World position and z rotation in one call (used by physics to write a body's pose). In the
    /// physics write-back pass (`inStepPass`), children whose bodies the pass writes next get
    /// their own pose flags raised but mark their subtrees themselves when written; the other
    /// children take the mark when next used.
    void setPositionAndZAngle(Vector2 p, float zDegrees, bool inStepPass = false);
    /// Held around the physics write-back pass (bodies in depth order, parents first): a
    /// transform then looks above itself for marks once in the pass, and once after it.
    class WritePass {
    public:
        WritePass() {
            ++markEpoch_;
            ++writePasses_;
        }
        ~WritePass() {
            ++markEpoch_;
            --writePasses_;
        }
        WritePass(const WritePass&) = delete;
        WritePass& operator=(const WritePass&) = delete;
    };

    Vector3 right() const { return rotation() * Vector3{1, 0, 0}; }
    Vector3 up() const { return rotation() * Vector3{0, 1, 0}; }
    void translate(Vector3 delta) { setPosition(position() + delta); }
    void rotate(Vector3 eulerDegrees) { setLocalRotation(localRot() * Quaternion::euler(eulerDegrees)); }

    Vector3 transformPoint(Vector3 local) const;
    Vector3 inverseTransformPoint(Vector3 world) const;
    Vector3 transformDirection(Vector3 local) const { return rotation() * local; }

    Transform* parent() const { return parent_; }
    /// Re-parent; by default the world pose is kept (a part that breaks off flies on).
    void setParent(Transform* newParent, bool worldPositionStays = true);
    Transform& root();
    const Transform& root() const { return const_cast<Transform*>(this)->root(); }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* getChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    /// Finds a descendant by name, or by a path of names separated by '/'.
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform& ancestor) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling() { setSiblingIndex(1 << 30); }

    /// True after any change of this transform's world pose (own or inherited) not yet consumed by
    /// physics; physics reads and clears it to teleport bodies moved by code.
    bool poseChangedByCode() const {
        catchUp();
        return poseChanged_;
    }
    void clearPoseChanged() {
        catchUp();
        poseChanged_ = false;
    }
    /// Static colliders and pickups watch the transform they stand on: watchedMoves() bumps
    /// whenever a watched transform's pose changes, so physics and the pickup field look at them
    /// only then. The physics pass marks a subtree that holds a watched transform at once.
    void watchMoves(bool on);
    static std::uint64_t watchedMoves() { return watchedMoves_; }
    /// Bumps whenever the world pose changes; renderers use it to cache.
    std::uint32_t poseVersion() const {
        catchUp();
        return poseVersion_;
    }
    /// Counts every change of the local position into `*counter` from now on (null: stop). The UI
    /// layout watches the rects it places this way, so it need not compare positions each frame.
    void countMovesIn(std::uint64_t* counter) { moveCounter_ = counter; }

    /// Physics steps at a fixed rate that frames do not match, so bodies are drawn between their
    /// last two steps, by the step time left over. This is the offset of the nearest body at or
    /// above this transform; identity when it did not move, or when code moved it since the step
    /// (a teleport is drawn where it lands, never smeared). Drawing only: the pose stays as stepped.
    DrawOffset drawOffset() const;
    Vector3 drawnPosition() const;
    /// Set by the body that drives this transform (null: none).
    void setStepPoses(const StepPoses* poses) { stepPoses_ = poses; }
    /// Set while the body on this object writes its pose in every step's write-back pass, after
    /// the bodies above it.
    void setWrittenEachStep(bool written);

private:
    friend class GameObject;
    friend class World;
    void invalidate();
    void invalidateInStepPass();
    /// A write in the physics pass marks only the children written later in the pass; the others
    /// (a limb's sprites, seldom read while flying) take the mark on their next use, as if it had
    /// been made then. Nothing reads or clears a mark without coming through here first.
    void catchUp() const {
        if (epochSeen_ == markEpoch_) return;
        epochSeen_ = markEpoch_;
        if (!parent_) return;
        parent_->catchUp();
        if (parentPassWritesSeen_ != parent_->passWrites_) const_cast<Transform*>(this)->takeParentsMark();
    }
    void takeParentsMark();
    /// The parent changed: what this transform saw of the old one's pass writes means nothing.
    void adoptedBy(Transform* parent);
    void markChanged();
    void updateWorld() const;
    /// The local position, worked out from the pose physics wrote under a turned parent on first
    /// use: limbs are written every step under their turning root and seldom read between steps.
    const Vector3& localPos() const {
        if (positionPending_) resolveLocalPosition();
        return localPosition_;
    }
    void resolveLocalPosition() const;
    /// A written pose whose local position needs no turning back: set now, the angle later.
    void writeLocal(Vector3 local, float zDegrees);
    void writeUnderParent(Vector2 p, float zDegrees, const Vector3& at, const Quaternion& turn, const Vector3& scale);
    /// The local rotation, made from a pending z angle (turned back by the parent's rotation as it
    /// was when the angle was written) on first use: physics writes every body's angle after
    /// every step, and most are never read back as a quaternion.
    const Quaternion& localRot() const {
        if (zPending_) {
            const Quaternion z = Quaternion::zRotation(pendingZDegrees_);
            localRotation_ = pendingTurned_ ? pendingUnturn_ * z : z;
            zPending_ = false;
        }
        return localRotation_;
    }
    void setLocalZAngleLater(float zDegrees) {
        pendingZDegrees_ = zDegrees;
        pendingTurned_ = false;
        zPending_ = true;
    }
    void setLocalZAngleLater(float zDegrees, Quaternion unturn) {
        pendingZDegrees_ = zDegrees;
        pendingUnturn_ = unturn;
        pendingTurned_ = true;
        zPending_ = true;
    }
    void detachFromParent();

    // What the physics passes touch for every body each step comes first, packed, so that a
    // write reads and dirties as few cache lines as it can; the world cache and the rest follow.
    Transform* parent_ = nullptr;
    mutable std::uint64_t epochSeen_ = 0;
    mutable std::uint32_t parentPassWritesSeen_ = 0;  // the parent's passWrites_ as of this one's last mark
    std::uint32_t passWrites_ = 0;                    // writes of this transform in the physics pass
    int writtenChildren_ = 0;                         // children with writtenEachStep_
    std::uint32_t poseVersion_ = 0;
    int watchers_ = 0;
    int watchedInSubtree_ = 0;  // watchers_ of this transform and all below it
    bool poseChanged_ = true;
    bool writtenEachStep_ = false;
    mutable bool worldDirty_ = true;
    bool pendingTurned_ = false;
    mutable bool zPending_ = false;
    // While positionPending_, x and y of localPosition_ are the parent's world scale divided into
    // pendingUnturn_ applied to pendingOffset_ (the written point less the parent's position); z is
    // always current.
    mutable bool positionPending_ = false;
    mutable Vector3 localPosition_{};
    float pendingZDegrees_ = 0;
    // The parent's rotation undone, as of the last write under a turned parent; the pending
    // position shares it with the pending angle (the same write sets both).
    Quaternion pendingUnturn_{};
    Vector3 pendingOffset_{};
    Vector2 pendingScale_{1, 1};
    std::uint64_t* moveCounter_ = nullptr;
    std::vector<Transform*> children_;

    mutable Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    const StepPoses* stepPoses_ = nullptr;
    mutable Vector3 worldPosition_{};
    mutable Quaternion worldRotation_{};
    mutable Vector3 worldScale_{1, 1, 1};
    // Bumps around each write pass (with every pass write outside one) and with every change of
    // parent: while a transform's epochSeen_ matches it, no mark is pending anywhere above it.
    static inline std::uint64_t markEpoch_ = 1;
    static inline int writePasses_ = 0;
    static inline std::uint64_t watchedMoves_ = 0;
};

} // namespace engine

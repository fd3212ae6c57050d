#pragma once
// Position, rotation and scale of a game object relative to its parent, and its place in the
// hierarchy. World values are cached and recomputed only after a change up the tree.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform final : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(Quaternion q);
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vector3 e) { setLocalRotation(Quaternion::euler(e)); }

    Vector3 position() const;
    void setPosition(Vector3 p);
    Quaternion rotation() const;
    void setRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vector3 e) { setRotation(Quaternion::euler(e)); }
    /// World scale, ignoring rotation of the parents (as a 2D game uses it).
    Vector3 lossyScale() const;
    /// World position and z rotation in one call (used by physics to write a body's pose).
    void setPositionAndZAngle(Vector2 p, float zDegrees);

    Vector3 right() const { return rotation() * Vector3{1, 0, 0}; }
    Vector3 up() const { return rotation() * Vector3{0, 1, 0}; }
    void translate(Vector3 delta) { setPosition(position() + delta); }
    void rotate(Vector3 eulerDegrees) { setLocalRotation(localRotation_ * Quaternion::euler(eulerDegrees)); }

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
    bool poseChangedByCode() const { return poseChanged_; }
    void clearPoseChanged() { poseChanged_ = false; }
    /// Bumps whenever the world pose changes; renderers use it to cache.
    std::uint32_t poseVersion() const { return poseVersion_; }

private:
    friend class GameObject;
    friend class World;
    void invalidate();
    void updateWorld() const;
    void detachFromParent();

    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    mutable bool worldDirty_ = true;
    mutable Vector3 worldPosition_{};
    mutable Quaternion worldRotation_{};
    mutable Vector3 worldScale_{1, 1, 1};
    bool poseChanged_ = true;
    std::uint32_t poseVersion_ = 0;
};

} // namespace engine

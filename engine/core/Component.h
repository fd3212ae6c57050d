#pragma once
// A part attached to a game object. Engine modules (physics, rendering) derive from Component
// and use the lifecycle hooks; game logic derives from Behaviour.
#include "engine/core/Object.h"

namespace engine {

class Behaviour;
class GameObject;
class Transform;

class Component : public Object {
public:
    GameObject& gameObject() const { return *gameObject_; }
    /// The owner's transform (kept here: physics and drawing read it for every body every step).
    Transform& transform() const { return *transform_; }

    /// Called once, when the owning object is first active in the hierarchy (after a template's whole
    /// tree is built, so references inside it can be followed).
    virtual void awake() {}
    /// The component became active and enabled (object activated, or component enabled).
    virtual void onEnable() {}
    virtual void onDisable() {}
    /// Destroy was requested: the component must go inert now (it is deleted at the end of frame).
    virtual void onDestroyRequested() {}
    /// Last call before deletion, at the end of the frame of the destroy.
    virtual void onDestroy() {}

    /// Components without an enabled switch (transforms, bodies) are always enabled. A plain
    /// field: per-frame paths ask it of every component they meet.
    bool enabled() const { return enabled_; }
    /// Defined with GameObject (GameObject.h), which every caller includes.
    inline bool isActiveAndEnabled() const;
    /// This component as a Behaviour, or null: the frame loop asks on every activation.
    Behaviour* asBehaviour() const { return behaviour_; }

protected:
    Component() = default;
    explicit Component(Behaviour* self) : behaviour_(self) {}
    /// The switch of the components that have one (behaviours, colliders, sprites).
    void setEnabledFlag(bool enabled) { enabled_ = enabled; }

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;
    Behaviour* behaviour_ = nullptr;
    bool awoken_ = false;
    bool enabledInHierarchy_ = false;
    bool enabled_ = true;
};

} // namespace engine

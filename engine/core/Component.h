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

    /// Components without an enabled switch (transforms, bodies) are always enabled.
    virtual bool enabled() const { return true; }
    bool isActiveAndEnabled() const;
    /// This component as a Behaviour, or null: the frame loop asks on every activation.
    Behaviour* asBehaviour() const { return behaviour_; }

protected:
    Component() = default;
    explicit Component(Behaviour* self) : behaviour_(self) {}

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;
    Behaviour* behaviour_ = nullptr;
    bool awoken_ = false;
    bool enabledInHierarchy_ = false;
};

} // namespace engine

#pragma once
// A part attached to a game object. Engine modules (physics, rendering) derive from Component
// and use the lifecycle hooks; game logic derives from Behaviour.
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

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

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    bool awoken_ = false;
    bool enabledInHierarchy_ = false;
};

} // namespace engine

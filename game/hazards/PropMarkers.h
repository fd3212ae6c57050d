#pragma once
// Level-content components with no behaviour of their own: they mark objects (saws), hold
// numbers nothing reads yet (patrol waypoints), or give animation events a target.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

/// Marks a saw blade in level content.
class SawScripts : public engine::Behaviour {};

/// Empty animation-event hooks.
class AnimatorEvent : public engine::Behaviour {};

class PatrolWaypoint : public engine::Behaviour {
public:
    float StopProbability = 0.5f;
    float StopDuration = 3.0f;
    float StopDurationVariation = 2.0f;
};

/// Invoked by name from the end of an animation clip.
class AutoDisableObject : public engine::Behaviour {
public:
    void disableGameObjectParent() {
        if (engine::Transform* p = transform().parent()) p->gameObject().setActive(false);
    }
};

#pragma once
// On every level template: the box a thrown body must stay inside (in the level's own frame).
// A body outside it has left the level; the content checker reports that as a fault.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

class LevelBounds : public engine::Behaviour {
public:
    engine::Vector2 min{-10, -10};
    engine::Vector2 max{10, 10};

    /// The box in world units (the level's position applied).
    engine::Bounds2D worldBounds() const;
    bool contains(engine::Vector2 worldPoint) const { return worldBounds().contains(worldPoint); }
};

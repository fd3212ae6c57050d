#pragma once
// One physics scenario for the tests and the benchmark: a 14-bone stick-figure ragdoll joined by
// 13 limited hinges, dropped with a push onto a staircase of 30 static boxes. It can be built
// through the engine's components or straight into a b2World; both get the same bodies,
// fixtures and joints in the same order, so the two simulations match step for step.
#include <functional>
#include <vector>

#include "engine/core/Math.h"

class b2Body;
class b2World;

namespace engine {
class GameObject;
class HingeJoint2D;
class Rigidbody2D;
class World;
} // namespace engine

namespace scenario {

struct Bone {
    const char* name;
    engine::Vector2 position;  // centre, relative to the ragdoll's origin
    engine::Vector2 size;      // box size; unused for a circle
    float radius;              // > 0: a circle
    int parent;                // bone the hinge connects to; -1 for the root bone
    engine::Vector2 anchor;    // hinge pin in the bone's own frame
    float lower, upper;        // hinge limits, degrees
};

struct Scenario {
    std::vector<Bone> bones;
    engine::Vector2 origin;          // where the ragdoll's root object stands
    engine::Vector2 launchVelocity;  // given to every bone
    int stairCount = 30;
    engine::Vector2 stairSize;
    engine::Vector2 firstStair;      // centre of the top stair
    engine::Vector2 stairStep;       // from one stair's centre to the next
    float density = 1;
    float friction = 0.4f;
    float angularDrag = 0.05f;
    float maxMotorTorque = 10000;    // the hinges' (unused) motor budget, as the engine defaults it

    engine::Vector2 stairCenter(int i) const;
    engine::Vector2 boneCenter(int i) const;
};

Scenario ragdollOnStairs();

struct EngineScene {
    engine::GameObject* stairs = nullptr;
    engine::GameObject* ragdoll = nullptr;
    std::vector<engine::Rigidbody2D*> bodies;
    std::vector<engine::HingeJoint2D*> hinges;
};

/// Builds a "Stairs" object (one BoxCollider2D child per stair) and a "Ragdoll" root (one child
/// per bone: Rigidbody2D, collider, HingeJoint2D). `decorate` runs on each bone after its
/// components are added and before it awakes.
EngineScene buildInEngine(engine::World& world, const Scenario& s,
                          const std::function<void(engine::GameObject&)>& decorate = {});

/// The same scene straight into Box2D; returns the bone bodies in bone order.
std::vector<b2Body*> buildRaw(b2World& world, const Scenario& s);

} // namespace scenario

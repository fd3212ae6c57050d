/*
 * Describes one physics scene as plain data, then builds it twice: through engine components and
 * straight in Box2D. ragdollOnStairs fills a Scenario; both builders read it without changing it,
 * and take sizes, limits and material values from it, so a change to the data reaches both. Each
 * builder makes the stairs first, then the bones in list order, joining a bone to its parent as
 * soon as it exists. A bone's parent must therefore stand earlier in the list. Any change to the
 * building steps or their order has to be made in both builders, or the two simulations drift
 * apart.
 */
#include "bench/physics/RagdollScenario.h"

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"

using engine::Vector2;

namespace scenario {

// Stair 0 is centred at (0.2, 0), stair 1 at (1.0, -0.6) and stair 29 at (23.4, -17.4).
Vector2 Scenario::stairCenter(int i) const { return firstStair + stairStep * static_cast<float>(i); }

// The engine places a bone at its root's position plus its local position: the same sum here.
Vector2 Scenario::boneCenter(int i) const { return origin + bones[static_cast<size_t>(i)].position; }

// Each row's centre is relative to the origin, while its anchor is relative to that bone's own
// centre. The head, centred at y 0.88 with anchor -0.15, pivots at 0.73, which is 0.17 above the
// centre of its parent, row 2. Parent numbers are row indices, so inserting or moving a row means
// renumbering them.
Scenario ragdollOnStairs() {
    Scenario s;
    // name, centre, size, radius, parent, anchor, lower, upper
    s.bones = {
        {"spine", {0, 0}, {0.30f, 0.25f}, 0, -1, {}, 0, 0},
        {"spine (1)", {0, 0.27f}, {0.28f, 0.28f}, 0, 0, {0, -0.13f}, -20, 20},
        {"spine (2)", {0, 0.56f}, {0.32f, 0.30f}, 0, 1, {0, -0.14f}, -20, 20},
        {"head", {0, 0.88f}, {}, 0.13f, 2, {0, -0.15f}, -40, 40},
        {"arm_A", {-0.24f, 0.52f}, {0.09f, 0.30f}, 0, 2, {0, 0.14f}, -160, 60},
        {"arm_A (1)", {-0.24f, 0.22f}, {0.08f, 0.28f}, 0, 4, {0, 0.13f}, 0, 150},
        {"arm_B", {0.24f, 0.52f}, {0.09f, 0.30f}, 0, 2, {0, 0.14f}, -160, 60},
        {"arm_B (1)", {0.24f, 0.22f}, {0.08f, 0.28f}, 0, 6, {0, 0.13f}, 0, 150},
        {"leg_A", {-0.12f, -0.32f}, {0.12f, 0.40f}, 0, 0, {0, 0.19f}, -100, 30},
        {"leg_A (1)", {-0.12f, -0.74f}, {0.10f, 0.40f}, 0, 8, {0, 0.19f}, -140, 0},
        {"leg_B", {0.12f, -0.32f}, {0.12f, 0.40f}, 0, 0, {0, 0.19f}, -100, 30},
        {"leg_B (1)", {0.12f, -0.74f}, {0.10f, 0.40f}, 0, 10, {0, 0.19f}, -140, 0},
        {"foot_A", {-0.06f, -0.97f}, {0.22f, 0.06f}, 0, 9, {-0.06f, 0.03f}, -30, 30},
        {"foot_B", {0.18f, -0.97f}, {0.22f, 0.06f}, 0, 11, {-0.06f, 0.03f}, -30, 30},
    };
    // The soles start 1.0 below the origin, at y 1.2, and the top stair's surface is at 0.3, so
    // the ragdoll falls 0.9 before it can land.
    s.origin = {0, 2.2f};
    s.launchVelocity = {3, 1};
    s.stairSize = {0.8f, 0.6f};
    s.firstStair = {0.2f, 0};
    // The step equals the stair size, so neighbours meet without gap or overlap: stair 0 spans x
    // -0.2 to 0.6, and stair 1 begins at 0.6 with its top level with stair 0's bottom, at -0.3.
    s.stairStep = {0.8f, -0.6f};
    return s;
}

EngineScene buildInEngine(engine::World& world, const Scenario& s, const std::function<void(engine::GameObject&)>& decorate) {
    using namespace engine;
    EngineScene out;
    // Objects are filled while inactive and then activated, so each awakes fully configured.
    out.stairs = world.createGameObject("Stairs");
    out.stairs->setActive(false);
    for (int i = 0; i < s.stairCount; ++i) {
        GameObject* stair = world.createGameObject("stair", &out.stairs->transform());
        stair->transform().setLocalPosition(Vector3(s.stairCenter(i)));
        auto* box = stair->addComponent<BoxCollider2D>();
        box->setSize(s.stairSize);
        box->setDensity(s.density);
        box->setFriction(s.friction);
    }
    out.stairs->setActive(true);

    out.ragdoll = world.createGameObject("Ragdoll");
    out.ragdoll->setActive(false);
    out.ragdoll->transform().setLocalPosition(Vector3(s.origin));
    for (size_t i = 0; i < s.bones.size(); ++i) {
        const Bone& b = s.bones[i];
        GameObject* bone = world.createGameObject(b.name, &out.ragdoll->transform());
        bone->transform().setLocalPosition(Vector3(b.position));
        auto* rb = bone->addComponent<Rigidbody2D>();
        // One shared velocity moves the whole figure as a unit, so the hinges start without
        // strain.
        rb->setVelocity(s.launchVelocity);
        rb->setAngularDrag(s.angularDrag);
        // One entry per bone, the root included, keeps bodies indexed like s.bones; the hinge
        // lookup below relies on it.
        out.bodies.push_back(rb);
        Collider2D* collider = nullptr;
        if (b.radius > 0) {
            auto* circle = bone->addComponent<CircleCollider2D>();
            circle->setRadius(b.radius);
            collider = circle;
        } else {
            auto* box = bone->addComponent<BoxCollider2D>();
            box->setSize(b.size);
            collider = box;
        }
        collider->setDensity(s.density);
        collider->setFriction(s.friction);
        if (b.parent >= 0) {
            auto* hinge = bone->addComponent<HingeJoint2D>();
            hinge->setConnectedBody(out.bodies[static_cast<size_t>(b.parent)]);
            hinge->setAnchor(b.anchor);
            hinge->setUseLimits(true);
            hinge->setLimits(b.lower, b.upper);
            // Changes the torque alone and writes the motor back, leaving its other settings as
            // they were.
            JointMotor2D motor = hinge->motor();
            motor.maxMotorTorque = s.maxMotorTorque;
            hinge->setMotor(motor);
            // The root adds no hinge, so the hinge of bone i is at hinges[i - 1].
            out.hinges.push_back(hinge);
        }
        // The default argument is an empty function, and calling that would throw.
        if (decorate) decorate(*bone);
    }
    out.ragdoll->setActive(true);
    return out;
}

// The world owns the returned bodies, so the pointers die with it. The stairs' bodies are not in
// the list.
std::vector<b2Body*> buildRaw(b2World& world, const Scenario& s) {
    for (int i = 0; i < s.stairCount; ++i) {
        Vector2 c = s.stairCenter(i);
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(c.x, c.y);
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape box;
        // SetAsBox takes half extents: a 0.8 by 0.6 stair passes 0.4 and 0.3.
        box.SetAsBox(s.stairSize.x * 0.5f, s.stairSize.y * 0.5f, b2Vec2(0, 0), 0);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.density = s.density;
        fd.friction = s.friction;
        body->CreateFixture(&fd);
    }

    std::vector<b2Body*> bodies;
    for (size_t i = 0; i < s.bones.size(); ++i) {
        const Bone& b = s.bones[i];
        Vector2 c = s.boneCenter(static_cast<int>(i));
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(c.x, c.y);
        def.linearVelocity.Set(s.launchVelocity.x, s.launchVelocity.y);
        def.angularDamping = s.angularDrag;
        b2Body* body = world.CreateBody(&def);
        bodies.push_back(body);

        // Both shapes are declared outside the branch because fd.shape points at one of them until
        // CreateFixture, which makes its own copy.
        b2CircleShape circle;
        b2PolygonShape box;
        b2FixtureDef fd;
        if (b.radius > 0) {
            circle.m_radius = b.radius;
            fd.shape = &circle;
        } else {
            box.SetAsBox(b.size.x * 0.5f, b.size.y * 0.5f, b2Vec2(0, 0), 0);
            fd.shape = &box;
        }
        fd.density = s.density;
        fd.friction = s.friction;
        body->CreateFixture(&fd);

        if (b.parent < 0) continue;
        b2Body* parent = bodies[static_cast<size_t>(b.parent)];
        b2RevoluteJointDef jd;
        jd.bodyA = parent;
        jd.bodyB = body;
        jd.localAnchorB.Set(b.anchor.x, b.anchor.y);
        // Carries the child's pin through world space into the parent's frame, so both anchors
        // name the same point at the start. For the head this gives (0, 0.17) on its parent.
        jd.localAnchorA = parent->GetLocalPoint(body->GetWorldPoint(jd.localAnchorB));
        // Limits count from the starting pose, in which all angles are zero; Box2D wants them in
        // radians, so 20 degrees becomes about 0.349.
        jd.referenceAngle = body->GetAngle() - parent->GetAngle();
        jd.enableLimit = true;
        jd.lowerAngle = b.lower * engine::kDeg2Rad;
        jd.upperAngle = b.upper * engine::kDeg2Rad;
        // Box2D leaves a joint's motor off unless enableMotor is set, so this torque has no effect
        // on the motion.
        jd.maxMotorTorque = s.maxMotorTorque;
        world.CreateJoint(&jd);
    }
    return bodies;
}

} // namespace scenario

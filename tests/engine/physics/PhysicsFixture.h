/*
 * Ties frames to physics steps, so that a test can say exactly how long something has run, and
 * keeps tests apart by giving each its own world and resetting the engine's statics around it. The
 * builders place an object, add its components and return a raw pointer that the test does not
 * free. A ContactLog on such an object turns callbacks into records stamped with the step number,
 * which the test counts or searches afterwards.
 */
#pragma once
// Shared set-up of the physics tests: a fresh World stepped one fixed step per frame, helpers
// that build bodies, and a behaviour that logs every contact callback it receives.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"

namespace physics_test {

using namespace engine;

// Expected values are worked out with this, while steps() takes its length from
// Time::fixedDeltaTime(). The two must agree.
constexpr float kStep = 0.02f;
constexpr float kG = 9.81f;

struct ContactEvent {
    std::string kind;   // "enter", "stay", "exit", "trigger-enter", "trigger-stay", "trigger-exit"
    std::string other;  // the other collider's object
    long step;
    // This and the fields below are filled for collisions only; trigger events leave them at their
    // defaults.
    int contactCount = 0;
    Vector2 point, normal, relativeVelocity;
    const Collider2D* own = nullptr;
};

class ContactLog : public Behaviour {
public:
    std::vector<ContactEvent> events;

    void onCollisionEnter2D(const Collision2D& c) override { add("enter", c); }
    void onCollisionStay2D(const Collision2D& c) override { add("stay", c); }
    void onCollisionExit2D(const Collision2D& c) override { add("exit", c); }
    void onTriggerEnter2D(Collider2D& other) override { addTrigger("trigger-enter", other); }
    void onTriggerStay2D(Collider2D& other) override { addTrigger("trigger-stay", other); }
    void onTriggerExit2D(Collider2D& other) override { addTrigger("trigger-exit", other); }

    int count(const std::string& kind) const {
        int n = 0;
        for (const auto& e : events) n += e.kind == kind;
        return n;
    }
    // The result points into `events`, so a later callback that grows the vector can leave it
    // dangling: fetch it again after more steps. Null when no event of that kind was logged.
    const ContactEvent* first(const std::string& kind) const {
        for (const auto& e : events)
            if (e.kind == kind) return &e;
        return nullptr;
    }

private:
    long step() const { return gameObject().world().system<PhysicsWorld>().stepCount(); }
    void add(const char* kind, const Collision2D& c) {
        ContactEvent e{kind, c.gameObject->name, step()};
        e.contactCount = c.contactCount;
        // Only the first contact is kept. Without contacts there is no contacts[0] to read, and
        // point and normal stay at their defaults.
        if (c.contactCount > 0) {
            e.point = c.contacts[0].point;
            e.normal = c.contacts[0].normal;
        }
        e.relativeVelocity = c.relativeVelocity;
        // The names are seen from the opposite side: c.gameObject is the object that was hit, and
        // c.otherCollider is the collider on the logging object.
        e.own = c.otherCollider;
        events.push_back(e);
    }
    void addTrigger(const char* kind, Collider2D& other) { events.push_back({kind, other.gameObject().name, step()}); }
};

struct PhysicsTest : ::testing::Test {
    // gtest constructs the fixture before SetUp and destroys it after TearDown, so `world` is
    // alive during both resets.
    void SetUp() override { Statics::resetAll(); }
    void TearDown() override { Statics::resetAll(); }

    World world;

    PhysicsWorld& physics() { return world.system<PhysicsWorld>(); }
    /// Frames of exactly one fixed step each.
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.frame(Time::fixedDeltaTime());
    }

    GameObject* object(const std::string& name, Vector2 at, Transform* parent = nullptr) {
        GameObject* go = world.createGameObject(name, parent);
        go->transform().setPosition({at.x, at.y, 0});
        return go;
    }
    /// A static box with its own static body (no Rigidbody2D).
    BoxCollider2D* ground(Vector2 center = {0, -0.5f}, Vector2 size = {20, 1}, const std::string& name = "ground") {
        auto* box = object(name, center)->addComponent<BoxCollider2D>();
        box->setSize(size);
        return box;
    }
    Rigidbody2D* ball(Vector2 at, float radius = 0.25f, const std::string& name = "ball") {
        GameObject* go = object(name, at);
        auto* rb = go->addComponent<Rigidbody2D>();
        go->addComponent<CircleCollider2D>()->setRadius(radius);
        return rb;
    }
    Rigidbody2D* box(Vector2 at, Vector2 size, const std::string& name = "box") {
        GameObject* go = object(name, at);
        auto* rb = go->addComponent<Rigidbody2D>();
        go->addComponent<BoxCollider2D>()->setSize(size);
        return rb;
    }
};

} // namespace physics_test

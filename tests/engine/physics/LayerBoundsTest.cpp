// Overlap tests turn areas down early when nothing on their layers is near (pickups test their
// area every step). These tests hold them to a plain search of every shape after each kind of
// change made between two tests of the same step, so that a stale box shows as a missed overlap.
#include <functional>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "PhysicsFixture.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"

using namespace physics_test;

namespace {

constexpr int kPlayer = 8;
constexpr std::uint32_t kPlayerMask = 1u << kPlayer;

struct LayerBoundsTest : PhysicsTest {
    /// Every enabled shape on the mask against the circle, without the broad phase.
    bool searchAll(Vector2 center, float radius, std::uint32_t mask) {
        b2CircleShape circle;
        circle.m_radius = radius;
        b2Transform at(b2Vec2(center.x, center.y), b2Rot(0));
        const bool triggers = Physics2D::queriesHitTriggers();
        for (b2Body* b = physics().b2().GetBodyList(); b; b = b->GetNext()) {
            if (!b->IsEnabled()) continue;
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
                if (!c || (!triggers && f->IsSensor()) || !((mask >> c->gameObject().layer()) & 1u)) continue;
                for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child)
                    if (b2TestOverlap(&circle, 0, f->GetShape(), child, at, b->GetTransform())) return true;
            }
        }
        return false;
    }

    /// Around `x0`, the overlap tests agree with the plain search.
    void expectSameAround(float x0, std::uint32_t mask) {
        int differences = 0;
        for (float x = x0 - 4; x <= x0 + 4; x += 0.5f)
            for (float y = -3; y <= 4; y += 0.5f)
                for (std::uint32_t m : {mask, Physics2D::kAllLayers}) {
                    const bool expected = searchAll({x, y}, 0.35f, m);
                    if (Physics2D::overlapCircleAny({x, y}, 0.35f, m) != expected ||
                        Physics2D::overlapCircleAll({x, y}, 0.35f, m).empty() == expected)
                        ++differences;
                }
        EXPECT_EQ(differences, 0);
    }

    /// A weightless ball on `layer`.
    Rigidbody2D* part(Vector2 at, int layer, float radius = 0.25f) {
        Rigidbody2D* rb = ball(at, radius, "part");
        rb->gameObject().setLayer(layer);
        rb->setGravityScale(0);
        return rb;
    }
};

TEST_F(LayerBoundsTest, OverlapTestsSeeEveryChangeMadeBetweenThemInTheSameStep) {
    // Each case has a layer of its own, so that what it builds is all its mask can find, and its
    // probe starts outside everything on that layer.
    using Change = std::function<void()>;
    struct Case {
        const char* what;
        std::function<Change(float x0, int layer)> build;
        Vector2 probe;  // from x0
        float radius;
    };
    const std::vector<Case> cases = {
        {"a body teleported by code",
         [&](float x0, int l) -> Change {
             Rigidbody2D* rb = part({x0, 0}, l);
             return [=] { rb->setPosition({x0 + 3, 0}); };
         },
         {3, 0}, 0.35f},
        {"a body turned by code",
         [&](float x0, int l) -> Change {
             Rigidbody2D* plank = box({x0, 0}, {2, 0.2f}, "plank");
             plank->gameObject().setLayer(l);
             plank->setGravityScale(0);
             return [=] { plank->setRotation(90); };
         },
         {0, 0.9f}, 0.3f},
        {"a collider switched on (the magnet field)",
         [&](float x0, int l) -> Change {
             auto* field = part({x0, 0}, l)->gameObject().addComponent<CircleCollider2D>();
             field->setRadius(1.5f);
             field->setIsTrigger(true);
             field->setEnabled(false);
             return [=] { field->setEnabled(true); };
         },
         {1.2f, 0}, 0.2f},
        {"a body's circle grown in place",
         [&](float x0, int l) -> Change {
             auto* circle = part({x0, 0}, l)->gameObject().getComponent<CircleCollider2D>();
             return [=] { circle->setRadius(0.7f); };
         },
         {0.8f, 0}, 0.2f},
        {"a static circle grown in place",
         [&](float x0, int l) -> Change {
             GameObject* post = object("post", {x0, 0});
             post->setLayer(l);
             auto* circle = post->addComponent<CircleCollider2D>();
             circle->setRadius(0.25f);
             return [=] { circle->setRadius(0.7f); };
         },
         {0.8f, 0}, 0.2f},
        {"a shape offset",
         [&](float x0, int l) -> Change {
             auto* circle = part({x0, 0}, l)->gameObject().getComponent<CircleCollider2D>();
             return [=] { circle->setOffset({1, 0}); };
         },
         {1, 0}, 0.2f},
        {"an object put on the layer",
         [&](float x0, int l) -> Change {
             part({x0, 0}, l);
             BoxCollider2D* crate = ground({x0 + 3, 0}, {1, 1}, "crate");
             return [=] { crate->gameObject().setLayer(l); };
         },
         {3, 0}, 0.2f},
        {"a body created",
         [&](float x0, int l) -> Change {
             part({x0, 0}, l);
             return [=, this] { part({x0 + 3, 0}, l); };
         },
         {3, 0}, 0.2f},
        {"a body simulated again",
         [&](float x0, int l) -> Change {
             part({x0, 0}, l);
             Rigidbody2D* parked = part({x0 + 3, 0}, l);
             parked->setSimulated(false);
             return [=] { parked->setSimulated(true); };
         },
         {3, 0}, 0.2f},
        {"a trigger made solid while triggers are not seen",
         [&](float x0, int l) -> Change {
             auto* field = part({x0, 0}, l)->gameObject().addComponent<CircleCollider2D>();
             field->setRadius(1.5f);
             field->setIsTrigger(true);
             Physics2D::setQueriesHitTriggers(false);
             return [=] { field->setIsTrigger(false); };
         },
         {1.2f, 0}, 0.2f},
        {"physics steps, the layer asked between them",
         [&](float x0, int l) -> Change {
             ground({x0, -0.5f}, {4, 1}, "floor");
             part({x0, 2}, l)->setGravityScale(1);
             return [this, l] {
                 for (int i = 0; i < 40; ++i) {
                     steps(1);
                     Physics2D::overlapCircleAny({0, 100}, 0.1f, 1u << l);
                 }
             };
         },
         {0, 0.5f}, 0.3f},
        // A body is boxed by a circle around its origin: it must hold the far ends of its
        // shapes whichever way the body turns.
        {"a long plank spinning through steps",
         [&](float x0, int l) -> Change {
             Rigidbody2D* plank = box({x0, 0}, {3, 0.2f}, "plank");
             plank->gameObject().setLayer(l);
             plank->setGravityScale(0);
             plank->setAngularDrag(0);
             plank->setAngularVelocity(450);
             return [this] { steps(10); };
         },
         {0, 1.3f}, 0.25f},
        {"an edge on a body, off its origin, turned by code",
         [&](float x0, int l) -> Change {
             GameObject* go = object("rail", {x0, 0});
             go->setLayer(l);
             auto* rb = go->addComponent<Rigidbody2D>();
             rb->setGravityScale(0);
             go->addComponent<EdgeCollider2D>()->setPoints({{0.5f, 0}, {2, 0}});
             return [=] { rb->setRotation(90); };
         },
         {0, 1.9f}, 0.2f},
        {"a static collider moved by code, then a step",
         [&](float x0, int l) -> Change {
             BoxCollider2D* sign = ground({x0, 0}, {1, 1}, "sign");
             sign->gameObject().setLayer(l);
             return [=, this] {
                 sign->transform().setPosition({x0, 3, 0});
                 steps(1);
             };
         },
         {0, 3}, 0.2f},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const float x0 = 30.0f * static_cast<float>(i);
        const int layer = 9 + static_cast<int>(i);
        const std::uint32_t mask = 1u << layer;
        const Vector2 probe{x0 + c.probe.x, c.probe.y};
        const Change change = c.build(x0, layer);
        // Asked first, so that whatever the tests keep is measured before the change.
        EXPECT_FALSE(Physics2D::overlapCircleAny(probe, c.radius, mask)) << "before";
        change();
        EXPECT_TRUE(searchAll(probe, c.radius, mask));
        EXPECT_TRUE(Physics2D::overlapCircleAny(probe, c.radius, mask)) << "after";
        expectSameAround(x0, mask);
        Physics2D::setQueriesHitTriggers(true);
    }
}

TEST_F(LayerBoundsTest, ShapesOfRemovedBodiesAreNeverReadAgain) {
    // The boxes keep Box2D's fixtures between tests; a body that goes must take its fixtures out
    // of them (the sanitizer run catches a read of a freed fixture).
    Rigidbody2D* arm = part({0, 0}, kPlayer);
    Rigidbody2D* leg = part({1, 0}, kPlayer);
    EXPECT_TRUE(Physics2D::overlapCircleAny({0, 0}, 0.2f, kPlayerMask));
    world.destroy(&arm->gameObject());
    steps(1);  // removed at the end of the frame
    EXPECT_FALSE(Physics2D::overlapCircleAny({0, 0}, 0.2f, kPlayerMask));
    leg->setSimulated(false);  // out of the broad phase: destroying it switches nothing off
    EXPECT_FALSE(Physics2D::overlapCircleAny({1, 0}, 0.2f, kPlayerMask));
    world.destroy(&leg->gameObject());
    steps(1);
    EXPECT_FALSE(Physics2D::overlapCircleAny({1, 0}, 0.2f, kPlayerMask));
}

TEST_F(LayerBoundsTest, ABodyMadeOutsideTheEngineIsStillFound) {
    // Box2D bodies the physics components do not know of are not measured: the areas go to the
    // full search instead of being turned down.
    part({0, 0}, kPlayer);
    EXPECT_FALSE(Physics2D::overlapCircleAny({5, 0}, 0.5f, kPlayerMask));
    GameObject* owner = object("raw", {5, 0});
    owner->setLayer(kPlayer);
    auto* collider = owner->addComponent<CircleCollider2D>();
    b2BodyDef def;
    def.position.Set(5, 0);
    b2Body* raw = physics().b2().CreateBody(&def);
    b2CircleShape shape;
    shape.m_radius = 0.25f;
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.userData.pointer = reinterpret_cast<uintptr_t>(collider);
    raw->CreateFixture(&fixture);
    owner->setActive(false);  // its own collider leaves; the raw body stays
    EXPECT_TRUE(Physics2D::overlapCircleAny({5, 0}, 0.5f, kPlayerMask));
    physics().b2().DestroyBody(raw);
}

} // namespace

// The shared ragdoll-on-stairs scenario: the engine layer must not change the simulation it wraps.
#include <box2d/box2d.h>

#include "PhysicsFixture.h"
#include "bench/physics/RagdollScenario.h"
#include "engine/physics/HingeJoint2D.h"

using namespace physics_test;

namespace {

class EnterCounter : public Behaviour {
public:
    int enters = 0;
    void onCollisionEnter2D(const Collision2D&) override { ++enters; }
};

// Runs the same scenario through the engine and directly in Box2D, side by side. The comparison
// holds only while gravity, step length and iteration counts are equal on both sides.
TEST_F(PhysicsTest, RagdollOnStairsMatchesRawBox2DStepForStep) {
    const scenario::Scenario s = scenario::ragdollOnStairs();
    std::vector<EnterCounter*> counters;
    scenario::EngineScene scene = scenario::buildInEngine(world, s, [&](GameObject& bone) {
        counters.push_back(bone.addComponent<EnterCounter>());
    });
    // The later loops index these bodies by the raw list's size, so a wrong count has to end the
    // test here.
    ASSERT_EQ(scene.bodies.size(), 14u);
    ASSERT_EQ(scene.hinges.size(), 13u);

    b2World raw(b2Vec2(0, -9.81f));
    std::vector<b2Body*> rawBodies = scenario::buildRaw(raw, s);

    for (int step = 0; step < 300; ++step) {
        world.frame(kStep);
        raw.Step(kStep, 8, 3);
        for (size_t i = 0; i < rawBodies.size(); ++i) {
            Vector2 p = scene.bodies[i]->position();
            // Exact equality is intended: the same operations in the same order give the same
            // floats, so even a changed creation order could show up. ASSERT stops at the first
            // step that differs, before the error spreads.
            ASSERT_EQ(p.x, rawBodies[i]->GetPosition().x) << s.bones[i].name << " at step " << step;
            ASSERT_EQ(p.y, rawBodies[i]->GetPosition().y) << s.bones[i].name << " at step " << step;
            ASSERT_EQ(scene.bodies[i]->body()->GetAngle(), rawBodies[i]->GetAngle());
        }
    }
    EXPECT_LT(scene.bodies[0]->position().y, s.origin.y - 3) << "the ragdoll went down the stairs";
    int bonesHit = 0;
    // Adds 1 for a bone that was hit at all, however many enters it counted.
    for (EnterCounter* c : counters) bonesHit += c->enters > 0;
    EXPECT_GE(bonesHit, 8) << "most bones hit a stair";
    for (size_t i = 0; i < rawBodies.size(); ++i) {
        Vector3 t = scene.bodies[i]->transform().position();
        EXPECT_NEAR(t.x, rawBodies[i]->GetPosition().x, 1e-4f) << "transforms follow the bodies";
        EXPECT_NEAR(t.y, rawBodies[i]->GetPosition().y, 1e-4f);
    }
}

} // namespace

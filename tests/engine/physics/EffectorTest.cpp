/*
 * Surrounds a trigger circle that has a point effector with three weightless 1 kg balls and judges
 * from their velocities which of them it pulls. Only the ball that is both inside the circle and
 * on a layer in the mask may gain speed, and once the effector is off that speed must stay as it
 * was.
 */
#include "PhysicsFixture.h"
#include "engine/physics/PointEffector2D.h"

using namespace physics_test;

namespace {

TEST_F(PhysicsTest, PointEffectorPullsTheBodiesInsideItsArea) {
    GameObject* magnet = object("magnet", {0, 0});
    auto* area = magnet->addComponent<CircleCollider2D>();
    area->setRadius(3);
    area->setIsTrigger(true);
    area->setUsedByEffector(true);
    auto* effector = magnet->addComponent<PointEffector2D>();
    effector->forceMagnitude = -20;
    // Every layer but 9, the one the masked ball is put on.
    effector->colliderMask = ~(1u << 9);

    Rigidbody2D* inside = ball({2, 0}, 0.2f, "inside");
    Rigidbody2D* outside = ball({0, 5}, 0.2f, "outside");
    Rigidbody2D* masked = ball({-2, 0}, 0.2f, "masked");
    masked->gameObject().setLayer(9);
    for (Rigidbody2D* rb : {inside, outside, masked}) {
        rb->setGravityScale(0);
        rb->setMass(1);
    }

    steps(11);  // the first step finds the overlap; ten steps of pull follow
    // -20 N on 1 kg for 10 steps of 0.02 s gives -4 m/s.
    EXPECT_NEAR(inside->velocity().x, -20 * 10 * kStep, 0.05f) << "toward the centre, F/m per second";
    EXPECT_NEAR(inside->velocity().y, 0, 1e-4f);
    EXPECT_EQ(outside->velocity().x, 0);
    EXPECT_EQ(outside->velocity().y, 0);
    EXPECT_EQ(masked->velocity().x, 0) << "its layer is not in the effector's mask";

    effector->setEnabled(false);
    Vector2 v = inside->velocity();
    steps(5);
    EXPECT_NEAR(inside->velocity().x, v.x, 1e-4f) << "a disabled effector does nothing";
}

} // namespace

// Bodies are drawn between their last two physics steps (50 Hz steps under 60 Hz frames), and a
// body that code moves is drawn where it lands.
#include <gtest/gtest.h>

#include <cmath>

#include "RenderWorld.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class InterpolationTest : public rendertest::RenderWorld {
protected:
    Rigidbody2D* body = nullptr;

    /// A body drifting right and turning, with no gravity.
    void launch(Vector2 at, Vector2 velocity, float degreesPerSecond = 0) {
        world.system<PhysicsWorld>().setGravity({0, 0});
        GameObject* go = world.createGameObject("body");
        go->transform().setPosition(at);
        body = go->addComponent<Rigidbody2D>();
        go->addComponent<BoxCollider2D>()->setSize({0.4f, 0.4f});
        body->setVelocity(velocity);
        body->setAngularVelocity(degreesPerSecond);
    }
    long steps() { return world.system<PhysicsWorld>().stepCount(); }
    float offsetDegrees() const {
        const DrawOffset o = body->transform().drawOffset();
        return std::atan2(o.sin, o.cos) * kRad2Deg;
    }
};

TEST_F(InterpolationTest, DrawnPoseLiesBetweenTheLastTwoSteps) {
    launch({-3, 0}, {6, 1.5f}, 90);
    Vector3 previous = body->transform().position(), current = previous;
    float previousAngle = body->rotation(), currentAngle = previousAngle;
    int framesWithoutStep = 0;
    for (int i = 0; i < 24; ++i) {
        const long before = steps();
        world.frame(kFrame);
        ASSERT_LE(steps() - before, 1);
        if (steps() > before) {
            previous = current;
            previousAngle = currentAngle;
            current = body->transform().position();
            currentAngle = body->rotation();
        } else {
            ++framesWithoutStep;
        }
        const float f = world.stepFraction();
        const Vector3 drawn = body->transform().drawnPosition();
        EXPECT_NEAR(drawn.x, previous.x + (current.x - previous.x) * f, 1e-4f) << "frame " << i;
        EXPECT_NEAR(drawn.y, previous.y + (current.y - previous.y) * f, 1e-4f) << "frame " << i;
        EXPECT_GE(drawn.x, previous.x - 1e-5f);
        EXPECT_LE(drawn.x, current.x + 1e-5f);
        EXPECT_NEAR(offsetDegrees(), (previousAngle - currentAngle) * (1 - f), 1e-3f) << "frame " << i;
    }
    EXPECT_EQ(framesWithoutStep, 4) << "one frame in six has no step";
    EXPECT_EQ(body->transform().position().x, current.x) << "the transform keeps the stepped pose";
}

TEST_F(InterpolationTest, SpriteOfABodyIsDrawnAtTheInterpolatedPose) {
    // 1.2 units per step, 36 px per unit: stepped and drawn places are 14 px apart.
    launch({-3, 0}, {60, 0});
    GameObject* mark = world.createGameObject("mark", &body->transform());
    auto* sprite = mark->addComponent<SpriteRenderer>();
    sprite->setSprite(square("#ff0000", 0.4f));
    world.frame(kFrame);  // no step yet
    world.frame(kFrame);  // one step, two thirds of the next accrued
    ASSERT_EQ(steps(), 1);
    const float stepped = body->transform().position().x;
    const float drawn = -3 + (stepped + 3) * world.stepFraction();
    rendertest::Frame f(*render.renderer());
    const rendertest::Rgba red = rendertest::Rgba::of(Color::rgba8(255, 0, 0));
    EXPECT_TRUE(at(f, {drawn, 0}).near(red));
    EXPECT_TRUE(at(f, {stepped + 0.15f, 0}).near(rendertest::Rgba::of(rendertest::kSky)))
        << "drawn at the last step's pose";
}

TEST_F(InterpolationTest, TeleportIsDrawnWhereItLandsWithoutSmear) {
    launch({-3, 0}, {6, 0}, 180);
    for (int i = 0; i < 7; ++i) world.frame(kFrame);
    ASSERT_FALSE(body->transform().drawOffset().identity()) << "moving between steps";

    // Moved by code between steps: drawn there at once, and the next step starts from there.
    body->transform().setPosition({4, 2, 0});
    EXPECT_TRUE(body->transform().drawOffset().identity());
    const long before = steps();
    while (steps() == before) world.frame(kFrame);
    const Vector3 drawn = body->transform().drawnPosition();
    EXPECT_GE(drawn.x, 4.0f);
    EXPECT_LE(drawn.x, body->transform().position().x);
    EXPECT_NEAR(drawn.y, 2.0f, 1e-4f);

    // Through the body: the same.
    body->setPosition({-1, -1});
    body->setRotation(30);
    EXPECT_TRUE(body->transform().drawOffset().identity());
    EXPECT_EQ(body->transform().drawnPosition().x, -1.0f);
}

} // namespace

// Flips: a turn counts when the body's angle, read in [0, 360), passes 358 degrees, and the next
// one only after the angle has been well inside the turn (between 50 and 300) again.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "tests/game/ragdoll/RagdollFixture.h"

using namespace ragdolltest;

namespace {

// A body held where the test puts it: kinematic, without gravity or limbs.
constexpr const char* kSpinner = R"({"name": "Spinner", "layer": "Player", "components": [
    {"type": "Rigidbody2D", "mass": 1, "bodyType": "kinematic"},
    {"type": "CircleCollider2D", "radius": 0.3},
    {"type": "PlayerMovement"}]})";

struct FlipCountTest : RagdollFixture {};

struct FlipCase {
    const char* what;
    std::vector<float> angles;  // degrees, as the body turns (not wrapped)
    float flips;
};

TEST_F(FlipCountTest, FlipsAreCountedFromTheBodysAngleReadInOneTurn) {
    const std::vector<FlipCase> cases = {
        {"one forward turn", {0, 100, 200, 300, 359}, 1},
        {"two turns past 360 read as the same angles", {0, 90, 180, 270, 358.5f, 361, 450, 540, 630, 718.5f}, 2},
        {"turning back just below 0 reads as 359", {-1}, 1},
        {"backward turns", {-1, -90, -180, -270, -361}, 2},
        {"exactly 358 is not past it", {358, 100, 358}, 0},
        {"exactly 360 reads as 0", {360, 720}, 0},
        {"wobbling near the top counts once", {358.5f, 357, 358.5f, 357, 359.9f}, 1},
        {"back near 0 without passing the middle does not re-arm", {359, 10, 45, 301, 359}, 1},
        {"many turns forward", {-2, 359.5f, 3.0f * 360 + 100, 3.0f * 360 + 359, 7.0f * 360 + 200, 7.0f * 360 + 358.25f}, 3},
    };
    auto spinner = engine::Template::fromText(kSpinner, "spinner");
    ASSERT_TRUE(spinner);
    for (const FlipCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject* go = world->instantiate(*spinner, {0, 5, 0}, {});
        auto* pm = go->getComponent<PlayerMovement>();
        ASSERT_TRUE(pm && pm->rg2d);
        pm->_Start();
        frames(1);
        for (float angle : c.angles) {
            pm->rg2d->setRotation(angle);
            frames(1);
        }
        EXPECT_EQ(pm->angleMove, c.flips);
        world->destroy(go);
        frames(1);
    }
}

} // namespace

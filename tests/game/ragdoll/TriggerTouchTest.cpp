// The triggers the body stays in: ground ends its time in the air, the course's end zone relaxes
// its joints to the normal limits once, and neither counts while the magnet field is on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "game/ragdoll/BadLogic.h"
#include "tests/game/ragdoll/RagdollFixture.h"

using namespace ragdolltest;

namespace {

// Hands trigger contacts to a ragdoll and compares its air and joint-limit flags before and after.
// One test runs a table of cases, each with a new body and a new zone. The starting flags are
// written after the magnet check, the frame and the jump limits, so those steps cannot overwrite
// them.
struct TriggerTouchTest : RagdollFixture {};

// Rows are filled by position, so reordering these fields would silently swap the meaning of
// neighbouring flags.
struct TouchCase {
    const char* what;
    bool magnet;
    const char* tag;
    bool inAir, limitsChanged;           // before the touch
    bool inAirAfter, limitsChangedAfter;  // after it
};

TEST_F(TriggerTouchTest, GroundAndTheEndZoneChangeTheBodyUnlessTheMagnetIsOn) {
    const std::vector<TouchCase> cases = {
        {"ground lands the body", false, "PLATFORM", true, false, false, false},
        {"the end zone relaxes the joints", false, "CheckEnd", true, false, true, true},
        {"the end zone relaxes them only once", false, "CheckEnd", true, true, true, true},
        {"another trigger changes nothing", false, "Untagged", true, false, true, false},
        {"ground under the magnet field", true, "PLATFORM", true, false, true, false},
        {"the end zone under the magnet field", true, "CheckEnd", true, false, true, false},
    };
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerMovement* pm = ragdoll();
        ASSERT_TRUE(pm && pm->hasMagnetField());
        CollisionControl* arm = bone(*pm, "arm_A");
        ASSERT_TRUE(arm);
        BadLogic::magnet = c.magnet;
        pm->CheckMagnet();
        frames(1);
        pm->setAllRgToJump();
        pm->isAir = c.inAir;
        pm->changeLimit = c.limitsChanged;

        engine::GameObject* zone = obstacle(0, c.tag);
        auto* trigger = zone->addComponent<engine::BoxCollider2D>();
        trigger->setIsTrigger(true);
        // Called directly, so no real overlap or physics step is needed.
        pm->onTriggerStay2D(*trigger);

        EXPECT_EQ(pm->isAir, c.inAirAfter);
        EXPECT_EQ(pm->changeLimit, c.limitsChangedAfter);
        // True for the second row alone. In the third the flag was already set, so the arm must
        // keep its jump maximum, which proves the limits are not applied again.
        const bool relaxed = c.limitsChangedAfter && !c.limitsChanged;
        EXPECT_EQ(arm->angleLimit.max, relaxed ? arm->angleNormal[1] : arm->angleOnJump[1]);
        world->destroy(&pm->gameObject());
        world->destroy(zone);
        frames(1);
    }
}

} // namespace

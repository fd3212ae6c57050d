#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/Physics2D.h"

using namespace physics_test;

namespace {

struct Casts : PhysicsTest {
    BoxCollider2D* near = nullptr;  // layer 8, x 2..3
    BoxCollider2D* far = nullptr;   // layer 10, x 6..7
    void SetUp() override {
        PhysicsTest::SetUp();
        near = ground({2.5f, 0}, {1, 1}, "near");
        near->gameObject().setLayer(8);
        far = ground({6.5f, 0}, {1, 1}, "far");
        far->gameObject().setLayer(10);
    }
};

TEST_F(Casts, LinecastSeesOnlyItsMask) {
    struct Row {
        std::uint32_t mask;
        const char* expected;  // nullptr: no hit
    };
    for (Row r : {Row{Physics2D::kAllLayers, "near"}, Row{1u << 10, "far"}, Row{1u << 8, "near"}, Row{1u << 3, nullptr}}) {
        RaycastHit2D hit = Physics2D::linecast({0, 0}, {10, 0}, r.mask);
        if (!r.expected) {
            EXPECT_FALSE(hit) << r.mask;
            continue;
        }
        ASSERT_TRUE(hit) << r.mask;
        EXPECT_EQ(hit.collider->gameObject().name, r.expected);
    }
    EXPECT_FALSE(Physics2D::linecast({0, 0}, {1.9f, 0})) << "stops short of the box";
}

TEST_F(Casts, RaycastReportsPointNormalDistanceAndFraction) {
    RaycastHit2D hit = Physics2D::raycast({0, 0.2f}, {1, 0}, 4);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, near);
    EXPECT_NEAR(hit.point.x, 2, 0.02f);  // Box2D polygons carry a 1 cm skin
    EXPECT_NEAR(hit.point.y, 0.2f, 1e-5f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-5f);
    EXPECT_NEAR(hit.distance, 2, 0.02f);
    EXPECT_NEAR(hit.fraction, 0.5f, 0.005f);
    EXPECT_EQ(hit.rigidbody, nullptr);

    EXPECT_FALSE(Physics2D::raycast({0, 0.2f}, {1, 0}, 1.5f)) << "too short";
    EXPECT_FALSE(Physics2D::raycast({0, 0.2f}, {-1, 0})) << "wrong way";

    // Degenerate casts answer "no hit" instead of tripping Box2D's assertions.
    EXPECT_FALSE(Physics2D::linecast({0, 5}, {0, 5}));
    EXPECT_FALSE(Physics2D::raycast({0, 5}, {std::nanf(""), 0}));
    EXPECT_FALSE(Physics2D::raycast({0, 5}, {0, 0}));

    RaycastHit2D inside = Physics2D::raycast({2.5f, 0}, {1, 0}, 10);
    ASSERT_TRUE(inside) << "a cast that starts inside a collider hits it";
    EXPECT_EQ(inside.collider, near);
    EXPECT_EQ(inside.distance, 0);
    EXPECT_NEAR(inside.normal.x, -1, 1e-6f);
}

TEST_F(Casts, TriggersAndDestroyedObjects) {
    auto* zone = ground({1, 0}, {0.5f, 3}, "zone");
    zone->setIsTrigger(true);
    EXPECT_EQ(Physics2D::linecast({0, 0}, {10, 0}).collider, zone);
    Physics2D::setQueriesHitTriggers(false);
    EXPECT_EQ(Physics2D::linecast({0, 0}, {10, 0}).collider, near);
    Physics2D::setQueriesHitTriggers(true);

    world.destroy(&near->gameObject());
    world.destroy(&zone->gameObject());
    EXPECT_EQ(Physics2D::linecast({0, 0}, {10, 0}).collider, far) << "inert from the destroy on";
}

TEST_F(Casts, OverlapTestsFindExactShapesByMaskAndTriggerSetting) {
    auto names = [](const std::vector<Collider2D*>& found) {
        std::vector<std::string> out;
        for (Collider2D* c : found) out.push_back(c->gameObject().name);
        std::sort(out.begin(), out.end());
        return out;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(Physics2D::overlapCircleAll({4.5f, 0}, 1.6f)), (Names{"far", "near"}));
    EXPECT_EQ(names(Physics2D::overlapCircleAll({4.5f, 0}, 1.4f)), Names{}) << "both boxes end 1.5 from the centre";
    EXPECT_EQ(names(Physics2D::overlapCircleAll({4.5f, 0}, 1.6f, 1u << 10)), Names{"far"});
    // The circle's bounds reach the box's corner, the circle itself does not.
    EXPECT_EQ(names(Physics2D::overlapCircleAll({3.5f, 1.0f}, 0.6f)), Names{});
    EXPECT_EQ(names(Physics2D::overlapBoxAll({4.5f, 0}, {2.8f, 0.4f})), Names{});
    EXPECT_EQ(names(Physics2D::overlapBoxAll({4.5f, 0}, {2.8f, 0.4f}, 45)), Names{}) << "turned, still short";
    EXPECT_EQ(names(Physics2D::overlapBoxAll({4.5f, 0}, {3.2f, 0.4f})), (Names{"far", "near"}));

    auto* zone = ground({4.5f, 0}, {0.5f, 3}, "zone");
    zone->setIsTrigger(true);
    EXPECT_EQ(names(Physics2D::overlapCircleAll({4.5f, 0}, 0.5f)), Names{"zone"});
    Physics2D::setQueriesHitTriggers(false);
    EXPECT_EQ(names(Physics2D::overlapCircleAll({4.5f, 0}, 0.5f)), Names{});
    Physics2D::setQueriesHitTriggers(true);

    EXPECT_TRUE(Physics2D::overlapCircleAll({std::nanf(""), 0}, 1).empty());
    EXPECT_TRUE(Physics2D::overlapCircleAll({4.5f, 0}, -1).empty());
    EXPECT_TRUE(Physics2D::overlapBoxAll({4.5f, 0}, {0, 1}).empty());
}

} // namespace

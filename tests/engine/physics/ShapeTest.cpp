/*
 * Checks how outlines and colliders become Box2D shapes, from plain geometry up to live bodies.
 * Outlines are first cut into convex pieces whose areas must add up to the original, then a shape
 * list must turn down degenerate input and split what has too many corners. The last two tests use
 * a physics world: one compares capsule mass and bounds with the formula, the other resizes
 * colliders in contact and expects no new enter or exit.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/ShapeList.h"

using namespace physics_test;

namespace {

// The areas are signed, so a clockwise piece would subtract from the sum instead of hiding in it.
float totalArea(const std::vector<std::vector<Vector2>>& pieces) {
    float a = 0;
    for (const auto& p : pieces) a += signedArea(p);
    return a;
}

TEST(ConvexPieces, SplitsConcaveOutlinesIntoConvexPiecesOfTheSameArea) {
    struct Row {
        const char* name;
        std::vector<Vector2> outline;
        float area;
        // An upper bound, not an exact count: fewer pieces also pass.
        size_t maxPieces;
    };
    std::vector<Row> rows{
        {"square, clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1, 1},
        {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3, 2},
        {"notched ramp", {{0, 0}, {4, 0}, {4, 1}, {2, 0.3f}, {0, 1}}, 2.6f, 3},
        {"notch on a diagonal", {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0, 0}, {-0.5f, 0.5f}}, 0.75f, 2},
        {"decagon", {}, 0, 2},
        {"with a repeated point and a collinear one", {{0, 0}, {1, 0}, {2, 0}, {2, 0}, {2, 2}, {0, 2}}, 4, 1},
    };
    for (int i = 0; i < 10; ++i) {
        float a = 2 * kPi * i / 10;
        // Index 4 is the decagon row, left empty in the table. Moving rows means changing this
        // index here and below.
        rows[4].outline.push_back({std::cos(a), std::sin(a)});
    }
    // Ten triangles of area sin(36°) / 2 around the centre, about 2.94 in all. The outline is
    // convex already, but its 10 corners exceed the limit of 8, so it may take two pieces.
    rows[4].area = 0.5f * 10 * std::sin(2 * kPi / 10);
    for (const Row& r : rows) {
        auto pieces = convexPieces(r.outline, ShapeList::kMaxPolygonPoints);
        EXPECT_LE(pieces.size(), r.maxPieces) << r.name;
        EXPECT_NEAR(totalArea(pieces), r.area, 1e-4f) << r.name;
        for (const auto& p : pieces) {
            EXPECT_TRUE(isConvex(p)) << r.name;
            EXPECT_LE(p.size(), 8u) << r.name;
            EXPECT_GT(signedArea(p), 0) << r.name << ": counter-clockwise";
        }
    }
    EXPECT_TRUE(convexPieces({{0, 0}, {1, 0}, {2, 0}}, 8).empty()) << "no area";
}

TEST(ShapeList, RefusesWhatBox2DWouldAssertOn) {
    ShapeList list;
    EXPECT_FALSE(list.addBox({0, 0}, {0, 1}, 0, 0));
    EXPECT_FALSE(list.addCircle({0, 0}, 0));
    // Three points almost on one line: the last is only 1e-5 off it, so there is next to no area.
    Vector2 sliver[] = {{0, 0}, {1, 0}, {2, 1e-5f}};
    EXPECT_FALSE(list.addConvex(sliver, 3, 0));
    // A proper triangle in form, but its corners are 0.001 apart, too close for Box2D to keep them
    // as separate points.
    Vector2 close[] = {{0, 0}, {0.001f, 0}, {0, 0.001f}};
    EXPECT_FALSE(list.addConvex(close, 3, 0));
    EXPECT_FALSE(list.addEdge({0, 0}, {0.001f, 0}, 0));
    EXPECT_EQ(list.rejected, 5);
    // Refused shapes must leave nothing behind, and the count of 3 below relies on starting from
    // an empty list.
    EXPECT_TRUE(list.shapes.empty());

    std::vector<Vector2> circle;
    for (int i = 0; i < 20; ++i) circle.push_back({std::cos(i * kPi / 10), std::sin(i * kPi / 10)});
    EXPECT_TRUE(list.addConvex(circle.data(), 20, 0));
    // Each cut repeats two corners, so k pieces hold 20 + 2(k - 1) points: two pieces would need
    // 22 places and have 16, three need 24 and have exactly 24.
    EXPECT_EQ(list.shapes.size(), 3u) << "20 hull points in pieces of at most 8";
}

// No step is run here, so mass and bounds must be right as soon as the setters have returned.
TEST_F(PhysicsTest, CapsuleMassMatchesItsAreaAndScaleApplies) {
    struct Row {
        Vector2 size;
        CapsuleDirection2D direction;
        Vector3 scale;
    };
    for (Row r : {Row{{0.5f, 2}, CapsuleDirection2D::Vertical, {1, 1, 1}}, Row{{3, 1}, CapsuleDirection2D::Horizontal, {1, 1, 1}},
                  Row{{0.5f, 1}, CapsuleDirection2D::Vertical, {2, 2, 1}}, Row{{1, 1}, CapsuleDirection2D::Vertical, {1, 1, 1}}}) {
        GameObject* go = object("capsule", {0, 0});
        go->transform().setLocalScale(r.scale);
        auto* rb = go->addComponent<Rigidbody2D>();
        auto* capsule = go->addComponent<CapsuleCollider2D>();
        capsule->setDirection(r.direction);
        capsule->setSize(r.size);
        float w = r.size.x * r.scale.x, h = r.size.y * r.scale.y;
        float across = r.direction == CapsuleDirection2D::Vertical ? w : h;
        float along = r.direction == CapsuleDirection2D::Vertical ? h : w;
        float radius = across / 2;
        // A rectangle plus two half circles. A size of 0.5 x 1 at scale 2 gives 1 x 2: 1 + 0.785 =
        // 1.785. For 1 x 1 the rectangle vanishes and a plain circle is left. Mass equals area, so
        // the density is 1.
        float area = (along - across) * across + kPi * radius * radius;
        EXPECT_NEAR(rb->mass(), area, 1e-3f) << w << " x " << h;
        Bounds2D b = capsule->bounds();
        EXPECT_NEAR(b.size().x, w, 0.03f);
        EXPECT_NEAR(b.size().y, h, 0.03f);
        world.destroy(go);
    }
}

TEST_F(PhysicsTest, ShapesFollowSizeChangesWithoutNewContacts) {
    ground();
    GameObject* go = object("grower", {0, 0.25f});
    go->addComponent<Rigidbody2D>()->setGravityScale(0);
    auto* circle = go->addComponent<CircleCollider2D>();
    circle->setRadius(0.3f);
    auto* log = go->addComponent<ContactLog>();
    steps(5);
    // Exactly one enter is the starting point. Without it, the unchanged counts below would prove
    // nothing.
    ASSERT_EQ(log->count("enter"), 1);
    for (int i = 0; i < 5; ++i) {
        // The radius goes from 0.35 to 0.55 with a step after each change, which gives the final
        // width of 1.1.
        circle->setRadius(0.3f + 0.05f * static_cast<float>(i + 1));
        steps(1);
    }
    EXPECT_EQ(log->count("enter"), 1) << "a growing shape keeps its contact";
    EXPECT_EQ(log->count("exit"), 0);
    EXPECT_NEAR(circle->bounds().size().x, 1.1f, 1e-4f);

    // A polygon whose piece count changes is rebuilt; the pair still continues.
    auto* poly = object("poly", {5, 0.5f})->addComponent<PolygonCollider2D>();
    auto* polyLog = poly->gameObject().addComponent<ContactLog>();
    Rigidbody2D* rb = poly->gameObject().addComponent<Rigidbody2D>();
    rb->setGravityScale(0);
    steps(3);
    ASSERT_EQ(polyLog->count("enter"), 1);
    poly->setPoints({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0, 0}, {-0.5f, 0.5f}});
    // Read before the next step: the new outline has its notch at the centre, and its two pieces
    // must exist by the time they are asked for.
    EXPECT_EQ(poly->shapeCount(), 2);
    steps(3);
    EXPECT_EQ(polyLog->count("enter"), 1);
    EXPECT_EQ(polyLog->count("exit"), 0);
}

} // namespace

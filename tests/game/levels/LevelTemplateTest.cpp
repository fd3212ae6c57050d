/*
 * Builds each shipped level through MapManager and inspects the objects that result. One test
 * sorts the colliders into triggers and solids, counts them by tag and layer, and checks camera,
 * bounds and sprites; the other samples points just above the wide ground boxes and asks whether a
 * ground zone covers them. Both take their slot from the Level parameter and need the built-in
 * table that LevelFixture reads in SetUp, since the slot reaches its template through that table.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/levels/LevelBounds.h"
#include "game/levels/MapConfigScript.h"
#include "game/levels/MapManager.h"
#include "game/ragdoll/BadLogic.h"
#include "LevelFixture.h"

using engine::BoxCollider2D;
using engine::Collider2D;
using engine::GameObject;
using engine::Vector2;

namespace {

// Pairs a slot, counted from 0, with the name of the template the built-in table should give it.
struct Level {
    int map;
    const char* name;
};

class LevelTemplateTest : public LevelFixture, public ::testing::WithParamInterface<Level> {
protected:
    // The slot must be in BadLogic::nameMap before createInScene runs, and the caller's log must
    // already be capturing. Returns null when there is no manager or no level, so callers assert
    // on the result first.
    GameObject* build(engine::LogCapture& log) {
        BadLogic::nameMap = GetParam().map;
        MapManager* m = MapManager::createInScene(*world, nullptr);
        // The manager's "===== index:" line is among the errors on a normal build and is let
        // through; rfind at position 0 is a starts-with test. Other errors fail the test but let
        // it go on.
        for (const std::string& e : log.errors())
            if (e.rfind("===== index:", 0) != 0) ADD_FAILURE() << e;
        return m && m->map ? m->map.get() : nullptr;
    }
    static bool onLayer(const Collider2D& c, std::initializer_list<int> layers) {
        for (int l : layers)
            if (c.gameObject().layer() == l) return true;
        return false;
    }
};

TEST_P(LevelTemplateTest, LoadsCleanlyWithEveryZoneHazardAndSurfaceTheGameReadsFrom) {
    engine::LogCapture log;
    GameObject* level = build(log);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->name, GetParam().name);

    auto colliders = level->getComponentsInChildren<Collider2D>();
    int groundZones = 0, endZones = 0, stoppers = 0, dusty = 0, solidGround = 0;
    for (Collider2D* c : colliders) {
        // The PLATFORM tag sits on both zones and solid ground, so the trigger flag has to
        // separate them first. compareTag and onLayer give a bool, which adds 0 or 1 to a count.
        if (c->isTrigger()) {
            groundZones += c->gameObject().compareTag("PLATFORM");
            endZones += c->gameObject().compareTag("CheckEnd");
            EXPECT_TRUE(c->gameObject().compareTag("PLATFORM") || c->gameObject().compareTag("CheckEnd"))
                << c->gameObject().name << ": a level trigger is a ground zone or the end zone";
            continue;
        }
        EXPECT_EQ(c->attachedRigidbody(), nullptr) << c->gameObject().name << ": level geometry is static";
        stoppers += onLayer(*c, {13, 15});
        dusty += onLayer(*c, {16});
        solidGround += c->gameObject().compareTag("PLATFORM");
    }
    EXPECT_GE(groundZones, 3);
    EXPECT_EQ(endZones, 1);
    EXPECT_GE(stoppers, 1);
    EXPECT_GE(dusty, 1);
    EXPECT_GE(solidGround, 5);

    auto* config = level->getComponent<MapConfigScript>();
    ASSERT_TRUE(config && config->_Center);
    EXPECT_GT(config->sizeCam, 5);
    auto* bounds = level->getComponent<LevelBounds>();
    ASSERT_NE(bounds, nullptr);
    engine::Transform* start = level->transform().find("PlayerStart");
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(bounds->contains(start->position()));
    EXPECT_TRUE(bounds->contains(config->_Center->position()));
    for (Collider2D* c : colliders) {
        engine::Bounds2D b = c->bounds();
        EXPECT_TRUE(bounds->contains(b.min) && bounds->contains(b.max)) << c->gameObject().name << " lies outside the level";
    }

    for (auto* s : level->getComponentsInChildren<engine::SpriteRenderer>())
        EXPECT_NE(s->sprite(), nullptr) << s->gameObject().name << " draws " << s->spriteName();
}

// Standing or lying on any broad ground piece counts as being on the ground (no air time).
TEST_P(LevelTemplateTest, GroundZonesCoverTheWalkableSurfaces) {
    engine::LogCapture log;
    GameObject* level = build(log);
    ASSERT_NE(level, nullptr);
    std::vector<Collider2D*> zones, solids;
    for (Collider2D* c : level->getComponentsInChildren<Collider2D>()) {
        if (c->isTrigger() && c->gameObject().compareTag("PLATFORM")) zones.push_back(c);
        if (!c->isTrigger()) solids.push_back(c);
    }
    int checked = 0;
    for (Collider2D* c : solids) {
        auto* box = dynamic_cast<BoxCollider2D*>(c);
        // Only tagged boxes at least 1.2 wide are sampled; the width is the box's own size, before
        // its transform scales it.
        if (!box || !c->gameObject().compareTag("PLATFORM") || box->size().x < 1.2f) continue;
        engine::Transform& t = c->transform();
        for (float u : {-0.35f, 0.0f, 0.35f}) {
            // The point lies 0.15 above the top edge in the box's own space, then goes through the
            // transform, so it follows a tilted ramp. A box of size (2, 1) without offset is
            // sampled at (-0.7, 0.65), (0, 0.65) and (0.7, 0.65).
            Vector2 p = t.transformPoint({box->offset().x + u * box->size().x, box->offset().y + box->size().y / 2 + 0.15f, 0});
            bool buried = false;
            // A point inside another solid is no place to stand, so it needs no zone. The box
            // itself is left out of the search.
            for (Collider2D* s : solids) buried = buried || (s != c && s->overlapPoint(p));
            if (buried) continue;
            bool covered = false;
            for (Collider2D* z : zones) covered = covered || z->overlapPoint(p);
            EXPECT_TRUE(covered) << c->gameObject().name << " at (" << p.x << ", " << p.y << ") has no ground zone";
            ++checked;
        }
    }
    // Each box gives at most three points, so nine need at least three boxes. Without this the
    // test would pass when every box was skipped.
    EXPECT_GE(checked, 9);
}

// The test names use the slot, as in Map0, because GoogleTest does not allow the spaces in the
// level names.
INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelTemplateTest,
                         ::testing::Values(Level{0, "SIMPLE STAIRS"}, Level{1, "LONG RAMP"}, Level{2, "LEDGE TOWER"}),
                         [](const auto& info) { return std::string("Map") + std::to_string(info.param.map); });

} // namespace

// The shipped ragdoll content: every pose builds the 14 named bones with their bodies, joints,
// limits, break forces and renderers; the poses differ; the 18 skins and the effects are whole.
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Content.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PointEffector2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteParser.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ragdoll/HitControl.h"
#include "tests/game/ragdoll/RagdollFixture.h"

using namespace ragdolltest;
using nlohmann::json;

namespace {

// Checks the content files that ship with the game instead of any single class. The helpers parse
// a JSON file found through the content path and look sprite names up in the shared library. The
// tests then walk what the files list: poses are built as real ragdolls in the fixture's world,
// skins and sprites are checked entry by entry, and effects are instantiated from their templates.
// Pose names are read from poses.json, so a pose added there is tested with no change here.
json contentJson(const std::string& name) {
    std::ifstream in(engine::Content::path(name));
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str());
}

std::vector<std::string> poseNames() {
    std::vector<std::string> out;
    // The parsed document is kept in a local because the loop walks a reference into it. Looping
    // directly over the temporary would leave that reference dangling on standards before C++23.
    const json file = contentJson("poses.json");
    for (const json& p : file["poses"]) out.push_back(p["name"]);
    return out;
}

bool spriteExists(const std::string& name) { return engine::SpriteLibrary::shared().find(name) != nullptr; }

using RagdollContentTest = RagdollFixture;

} // namespace

TEST_F(RagdollContentTest, AtLeastSixPosesEachWithTheFourteenNamedBones) {
    std::vector<std::string> poses = poseNames();
    // Too few poses is reported without ending the test, so the poses that do exist are still
    // checked.
    EXPECT_GE(poses.size(), 6u);
    for (const std::string& name : poses) {
        SCOPED_TRACE(name);
        PlayerMovement* pm = ragdoll(name);
        ASSERT_NE(pm, nullptr);
        EXPECT_EQ(pm->gameObject().layer(), 8);
        ASSERT_TRUE(pm->rg2d);
        EXPECT_NE(pm->gameObject().getComponent<engine::CircleCollider2D>(), nullptr) << "the ground-zone collider";
        ASSERT_EQ(pm->rg2dchils.size(), 14u);
        // Both sizes are asserted because the loop indexes by them: the fourteenth bone, k = 13,
        // reads rg2dchils[13], body[26] and body[27], the last of the 28.
        ASSERT_EQ(pm->body.size(), 28u);
        for (size_t k = 0; k < PlayerMovement::kBoneNames.size(); ++k) {
            SCOPED_TRACE(PlayerMovement::kBoneNames[k]);
            engine::Transform* t = pm->transform().find(PlayerMovement::kBoneNames[k]);
            ASSERT_NE(t, nullptr);
            engine::GameObject& b = t->gameObject();
            EXPECT_EQ(b.layer(), 8);
            auto* rb = b.getComponent<engine::Rigidbody2D>();
            ASSERT_NE(rb, nullptr);
            EXPECT_TRUE(rb->isKinematic()) << "held still in the pose";
            EXPECT_TRUE(b.getComponent<engine::BoxCollider2D>() || b.getComponent<engine::CircleCollider2D>());
            auto* hinge = b.getComponent<engine::HingeJoint2D>();
            ASSERT_NE(hinge, nullptr);
            ASSERT_NE(hinge->connectedBody(), nullptr);
            EXPECT_TRUE(hinge->useLimits());
            auto* cc = b.getComponent<CollisionControl>();
            ASSERT_NE(cc, nullptr);
            EXPECT_GT(cc->maxForce, 0);
            // The pair holds the lower bound, then the upper one, and zero must fall between them:
            // -20 to 30 passes, 5 to 30 fails.
            EXPECT_LE(cc->angleNormal[0], 0) << "the pose lies inside its normal limits";
            EXPECT_GE(cc->angleNormal[1], 0);
            EXPECT_LE(cc->angleOnJump[0], cc->angleNormal[0]) << "the jump set is the looser one";
            // The upper bound has 30 of slack, the lower one none. Against a normal maximum of 70,
            // a jump maximum of 40 still passes and 39 fails.
            EXPECT_GE(cc->angleOnJump[1] + 30, cc->angleNormal[1]);
            // Asserted, since both renderers are dereferenced further down.
            ASSERT_TRUE(cc->sprStatus);
            ASSERT_TRUE(cc->sprHit);
            EXPECT_EQ(pm->rg2dchils[k].get(), rb) << "rg2dchils in bone order";
            // The body list is interleaved, with a bone's own renderer at 2k and its status
            // renderer right after it: k = 3 owns entries 6 and 7.
            EXPECT_EQ(pm->body[2 * k].get(), b.getComponent<engine::SpriteRenderer>());
            EXPECT_EQ(pm->body[2 * k + 1].get(), cc->sprStatus.get());
            EXPECT_TRUE(spriteExists(pm->body[2 * k]->spriteName())) << pm->body[2 * k]->spriteName();
            EXPECT_TRUE(spriteExists(cc->sprHit->spriteName())) << cc->sprHit->spriteName();
        }
        engine::Transform* neck = pm->transform().find("head/spine");
        ASSERT_NE(neck, nullptr) << "the head's neck sprite";
        EXPECT_NE(neck->gameObject().getComponent<engine::SpriteRenderer>(), nullptr);
        ASSERT_TRUE(pm->magnetCollider);
        ASSERT_TRUE(pm->magnetComponent);
        EXPECT_TRUE(pm->magnetCollider->isTrigger());
        EXPECT_TRUE(pm->magnetCollider->usedByEffector());
    }
}

TEST_F(RagdollContentTest, PosesAreClearlyDifferent) {
    std::vector<std::string> poses = poseNames();
    ASSERT_GE(poses.size(), 6u);
    std::vector<std::vector<engine::Vector3>> layouts;
    for (const std::string& name : poses) {
        // Each pose is built at the same origin, so positions of like-named bones can be compared
        // directly. No frame runs here, so the overlapping bodies are never simulated.
        PlayerMovement* pm = ragdoll(name, {0, 0, 0});
        std::vector<engine::Vector3> bones;
        for (const char* bone : PlayerMovement::kBoneNames) bones.push_back(pm->transform().find(bone)->position());
        layouts.push_back(bones);
    }
    // Starting b at a + 1 compares each pair once and never a pose with itself: six poses make 15
    // comparisons.
    for (size_t a = 0; a < layouts.size(); ++a)
        for (size_t b = a + 1; b < layouts.size(); ++b) {
            float sum = 0;
            for (size_t k = 0; k < layouts[a].size(); ++k) sum += engine::Vector3::distance(layouts[a][k], layouts[b][k]);
            // The bound is on the mean distance per bone, so 14 bones must differ by more than 2.1
            // units in total. A slight shift of one hand does not make a new pose.
            EXPECT_GT(sum / static_cast<float>(layouts[a].size()), 0.15f) << poses[a] << " vs " << poses[b];
        }
}

TEST_F(RagdollContentTest, EighteenSkinsInTableOrderWithDistinctLooks) {
    json skins = contentJson("skins.json")["skins"];
    ASSERT_EQ(skins.size(), 18u);
    std::set<std::string> chestLooks;
    for (size_t i = 0; i < skins.size(); ++i) {
        std::string key = skins[i]["skinName"];
        SCOPED_TRACE(key);
        // The position in the file must equal the number looked up for the name, because that
        // number selects the skin. Swapping two entries would dress both characters in the wrong
        // clothes.
        EXPECT_EQ(PlayerMovement::skinIndexFor(key), static_cast<int>(i));
        ASSERT_EQ(skins[i]["bodysprites"].size(), 9u);
        for (const json& sprite : skins[i]["bodysprites"]) EXPECT_TRUE(spriteExists(sprite)) << sprite;
        auto chest = engine::SpriteLibrary::shared().find(skins[i]["bodysprites"][5].get<std::string>());
        ASSERT_NE(chest, nullptr);
        const engine::Color c = chest->parts.front().fill;
        // A look is the first part's fill rounded to 8 bits per channel plus the number of parts:
        // a fill of (1, 0.5, 0) with 4 parts gives "255,128,0/4".
        chestLooks.insert(std::to_string(std::lround(c.r * 255)) + "," + std::to_string(std::lround(c.g * 255)) + "," +
                          std::to_string(std::lround(c.b * 255)) + "/" + std::to_string(chest->parts.size()));
    }
    // The set drops duplicates, so 17 of 18 allows a single pair of skins to share a chest look.
    EXPECT_GE(chestLooks.size(), 17u) << "every character dresses differently";
}

TEST_F(RagdollContentTest, EverySpriteOfTheRagdollFileParses) {
    json file = contentJson(RagdollSprites::kFile);
    ASSERT_TRUE(file["sprites"].is_object());
    for (const auto& [name, definition] : file["sprites"].items()) {
        std::string error;
        // Definitions go straight to the parser, not through the library, so a failure shows the
        // sprite's name beside the parser's own message.
        EXPECT_NE(engine::parseSprite(name, definition, error), nullptr) << name << ": " << error;
    }
}

TEST_F(RagdollContentTest, DustAndBloodAreOneShotPooledEffects) {
    for (const char* name : {"effects/dust", "effects/blood"}) {
        SCOPED_TRACE(name);
        auto tmpl = engine::TemplateLibrary::get(name);
        ASSERT_NE(tmpl, nullptr);
        engine::GameObject* go = world->instantiate(*tmpl);
        auto* ps = go->getComponent<engine::ParticleSystem>();
        ASSERT_NE(ps, nullptr);
        EXPECT_FALSE(ps->looping);
        EXPECT_NE(go->getComponent<HitControl>(), nullptr);
    }
}

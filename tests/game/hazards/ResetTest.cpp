// The attempt reset puts a level's hazards back: fired arrows cleared and the volley's count
// restarted, a fresh meteor pool, guns emptied and re-armed, crates rebuilt and sliding props
// replayed from their start.
#include <gtest/gtest.h>

#include "game/hazards/ArrowManager.h"
#include "game/hazards/ArrowScript.h"
#include "game/hazards/BomGun.h"
#include "game/hazards/GunManager.h"
#include "game/hazards/MeteorScript.h"
#include "game/hazards/MoveTween.h"
#include "game/hazards/TNTScript.h"
#include "game/levels/LevelSprites.h"
#include "tests/game/hazards/HazardFixture.h"
#include "tests/game/ragdoll/ControllerRig.h"

using namespace hazardtest;
using engine::Vector3;

namespace {

// Places one hazard of several kinds far apart in one world, uses them up in a played attempt and
// then makes a single reset call on the player controller. What the reset does at once is checked
// before the next frame, removals after one frame, and the guns' return after their pause in real
// time. The managers are reached through static instances, so the placed templates must have run
// their first frames before the attempt begins.
struct ResetTest : HazardFixture {
    engine::GameObject* place(const std::string& name, Vector3 at) {
        auto t = engine::TemplateLibrary::get(name);
        EXPECT_TRUE(t) << name;
        return t ? world->instantiate(*t, at) : nullptr;
    }
};

} // namespace

TEST_F(ResetTest, TheAttemptResetRestoresEveryHazardOfTheLevel) {
    LevelSprites::ensureLoaded();
    BadLogic::playing = false;
    floor(400);
    auto pose = engine::TemplateLibrary::get("ragdoll/standing");
    PlayerControlManager* control = ragdolltest::rigController(*world, {{pose, {0, 30}}}, {pose, {0, 30}});
    place("hazards/guns", {0, 0, 0});
    auto* gun = place("hazards/bomgun", {60, 20, 0})->getComponent<BomGun>();
    auto* volley = place("hazards/arrows", {120, 0, 0})->getComponent<ArrowManager>();
    engine::GameObject* showerGo = place("hazards/meteors", {150, 20, 0});
    auto* shower = showerGo->getComponent<MeteorScript>();
    engine::GameObject* spawn = world->createGameObject("Spawn");
    // The spawn point, pool size and interval are set before the first frame, so the pool is built
    // from them.
    spawn->transform().setPosition({150, 15, 0});
    shower->pointSpawn = {&spawn->transform()};
    shower->number = 4;
    shower->secondsDrop = 0.5f;
    auto* crate = place("hazards/tnt", {200, 0.4f, 0})->getComponent<TNTScript>();
    engine::Transform* plank = place("hazards/slider", {250, 2, 0})->transform().find("Plank");
    frames(2);
    ASSERT_TRUE(GunManager::instance && ArrowManager::Instance && MeteorScript::Instance);

    // An attempt: the volley fires, meteors fall, the gun's burst goes, the crate goes off.
    BadLogic::playing = true;
    gun->onTriggerEnter2D(*part({-100, 20, 0}));  // far: its shots are still flying at the reset
    crate->playEffect();
    // At four arrows a second, 2.6 s gives about ten, and a 0.5 s interval is enough to drop all
    // four meteors.
    seconds(2.6f);
    ASSERT_GT(volley->count, 8);
    ASSERT_GT(gun->gameObject().transform().childCount(), 2);
    int dropped = 0;
    // A meteor counts as dropped if it has been destroyed, which leaves its reference null, or if
    // it is still falling.
    for (auto& m : shower->metes) dropped += !m || m->activeSelf();
    ASSERT_GT(dropped, 2);
    ASSERT_FALSE(crate->gameObject().activeSelf());
    ASSERT_NEAR(plank->position().y, 2, 1e-3) << "the slide is over";

    control->click_Reset(false);
    EXPECT_FALSE(BadLogic::playing);
    EXPECT_EQ(volley->count, 0);
    // The plank's home is y = 2 and its slide starts 3 units above, so 5 shows a restart.
    EXPECT_NEAR(plank->position().y, 5, 1e-3) << "the prop slides in again from its start";
    // Destroyed objects are gone from the world only after a frame.
    frames(1);
    EXPECT_EQ(world->findObjectsOfType<ArrowScript>().size(), 0u) << "fired arrows cleared";
    ASSERT_EQ(shower->metes.size(), 4u);
    for (auto& m : shower->metes) EXPECT_TRUE(m && !m->activeSelf()) << "a fresh, unused pool";
    EXPECT_TRUE(crate->gameObject().activeSelf());
    EXPECT_NEAR(crate->transform().position().x, 200, 1e-3);
    EXPECT_FALSE(gun->gameObject().activeSelf()) << "resetting for 0.5 s of real time";
    EXPECT_EQ(gun->gameObject().transform().childCount(), 2) << "its shots are gone";
    seconds(0.6f);
    EXPECT_TRUE(gun->gameObject().activeSelf());
    EXPECT_FALSE(gun->fire);
    EXPECT_EQ(gun->n, gun->NumberBullet);
    // Two seconds would bring about eight arrows if the volley ran without an attempt.
    seconds(2);
    EXPECT_EQ(volley->count, 0) << "nothing fires before the next launch";
}

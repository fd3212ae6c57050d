// Effect pools: a fixed number of effects, the first free one reused, busy pools drop effects,
// a finished effect stays detached where it played, and a world never drawn plays none.
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "game/ragdoll/CreateObjectPooling.h"
#include "game/ragdoll/HitControl.h"
#include "tests/game/ragdoll/RagdollFixture.h"

using namespace ragdolltest;
using engine::Vector3;

namespace {

struct EffectPoolTest : RagdollFixture {
    // Builds a pool the way a scene would: pref and maxnumOb are set while the object is inactive,
    // and activating it creates the slots.
    CreateObjectPooling* pool(int size) {
        engine::GameObject* go = world->createGameObject("Pool");
        go->setActive(false);
        auto* p = go->addComponent<CreateObjectPooling>();
        p->pref = engine::TemplateLibrary::get("effects/dust");
        p->maxnumOb = size;
        go->setActive(true);
        return p;
    }
    // Counts the effects now showing. Slots are not checked for null, so the pool must be filled.
    static int active(const CreateObjectPooling& p) {
        int n = 0;
        for (const auto& o : p.objectsPool) n += o->activeSelf() ? 1 : 0;
        return n;
    }
};

} // namespace

TEST_F(EffectPoolTest, PoolIsMadeOnceInactiveUnderThePool) {
    CreateObjectPooling* p = pool(3);
    ASSERT_EQ(p->objectsPool.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* o = p->objectsPool[static_cast<size_t>(i)].get();
        EXPECT_EQ(o->name, "Dust" + std::to_string(i));
        EXPECT_FALSE(o->activeSelf());
        // Idle effects start as children of the pool; later tests use this parent to tell whether
        // a slot was ever played.
        EXPECT_EQ(o->transform().parent(), &p->transform());
    }
}

TEST_F(EffectPoolTest, FourHitsWithinOneEffectLifeShowThreeEffects) {
    CreateObjectPooling* p = pool(3);
    // Taken after the pool is built, so its own objects are not mistaken for new ones.
    size_t objects = world->objectCount();
    // No frame runs between the calls, so no effect can finish and free its slot. Slots 0 to 2
    // keep x = 0, 1 and 2, and the request at x = 3 finds none free.
    for (int i = 0; i < 4; ++i) p->_ChooseEffect({static_cast<float>(i), 1, 0});
    EXPECT_EQ(active(*p), 3);
    EXPECT_EQ(world->objectCount(), objects) << "nothing is created while playing";
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* o = p->objectsPool[static_cast<size_t>(i)].get();
        EXPECT_FLOAT_EQ(o->transform().position().x, static_cast<float>(i)) << "the fourth hit was dropped";
        EXPECT_EQ(o->transform().parent(), nullptr);
        EXPECT_TRUE(o->getComponent<engine::ParticleSystem>()->isPlaying());
    }
}

TEST_F(EffectPoolTest, AFinishedEffectStaysDetachedWhereItPlayedAndIsReusedFirst) {
    CreateObjectPooling* p = pool(3);
    p->_ChooseEffect({4, 5, 0});
    p->_ChooseEffect({6, 7, 0});
    engine::GameObject* first = p->objectsPool[0].get();
    // Two seconds outlast the dust effect, so both used slots are free again.
    seconds(2);
    EXPECT_EQ(active(*p), 0) << "handed back once the particles stopped";
    EXPECT_EQ(first->transform().parent(), nullptr);
    EXPECT_FLOAT_EQ(first->transform().position().x, 4);
    EXPECT_FLOAT_EQ(first->transform().position().y, 5);
    EXPECT_EQ(first->getComponent<engine::ParticleSystem>()->particleCount(), 0);

    // Slots 0 and 1 are both idle and both detached. The search starts at index 0, so the first
    // moves to the new place and the second stays hidden.
    p->_ChooseEffect({-1, -2, 0});
    EXPECT_TRUE(first->activeSelf()) << "low indices are reused first";
    EXPECT_FLOAT_EQ(first->transform().position().x, -1);
    EXPECT_FALSE(p->objectsPool[1]->activeSelf());
}

TEST_F(EffectPoolTest, AWorldThatIsNeverDrawnPlaysNoEffect) {
    // With drawing off, a request must leave slot 0 inactive and still attached, where a played
    // effect would have been detached.
    world->setNeverDrawn(true);
    CreateObjectPooling* p = pool(3);
    p->_ChooseEffect({4, 5, 0});
    EXPECT_EQ(active(*p), 0);
    EXPECT_EQ(p->objectsPool[0]->transform().parent(), &p->transform()) << "the pool is left as it was made";
}

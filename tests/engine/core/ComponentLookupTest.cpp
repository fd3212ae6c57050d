// getComponent remembers what it found; every change to the components must show at once.
#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace engine;

namespace {

struct Listener {
    virtual ~Listener() = default;
    int heard = 0;
};
struct Plain : Behaviour {};
// A second base ahead of Behaviour: the pointer found must be adjusted to the interface.
struct Both : Listener, Behaviour {};

TEST(ComponentLookupTest, RememberedLookupsFollowAddsDestroysAndInterfaces) {
    World world;
    GameObject* go = world.createGameObject("go");
    EXPECT_EQ(go->getComponent<Plain>(), nullptr);

    auto* first = go->addComponent<Plain>();
    EXPECT_EQ(go->getComponent<Plain>(), first) << "an add after a miss is seen";
    auto* second = go->addComponent<Plain>();
    EXPECT_EQ(go->getComponent<Plain>(), first) << "the first copy wins";

    world.destroy(first);
    EXPECT_EQ(go->getComponent<Plain>(), second) << "a destroyed component is gone for lookups at once";
    world.frame(1.0f / 60);
    EXPECT_EQ(go->getComponent<Plain>(), second);
    world.destroy(second);
    world.frame(1.0f / 60);
    EXPECT_EQ(go->getComponent<Plain>(), nullptr);

    auto* both = go->addComponent<Both>();
    Listener* asListener = go->getComponent<Listener>();
    ASSERT_EQ(asListener, static_cast<Listener*>(both));
    asListener->heard = 3;
    EXPECT_EQ(go->getComponent<Listener>()->heard, 3);
    EXPECT_EQ(go->getComponent<Behaviour>(), static_cast<Behaviour*>(both));
}

} // namespace

/*
 * Checks that a Signal follows the life of its subscribers without an explicit disconnect, and
 * that its list may change while it emits.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Signal.h"
#include "engine/core/World.h"

namespace {

using engine::Signal;
using engine::World;

TEST(SignalTest, DestroyedSubscribersAreSkippedAndDropped) {
    World world;
    Signal<int> changed;
    std::vector<int> seen;
    auto* kept = world.createGameObject("kept");
    auto* gone = world.createGameObject("gone");
    changed.connect(*kept, [&](int v) { seen.push_back(v); });
    // The negated value tells the two handlers apart: the first emit logs 1 and -1, the later ones
    // only 2 and 3.
    changed.connect(*gone, [&](int v) { seen.push_back(-v); });
    changed.emit(1);
    world.destroy(gone);
    changed.emit(2);  // inert at once, before the end-of-frame removal
    world.frame(1.0f / 60);
    changed.emit(3);  // and after its memory is gone
    EXPECT_EQ(seen, (std::vector<int>{1, -1, 2, 3}));
    EXPECT_EQ(changed.size(), 1u);
}

TEST(SignalTest, HandlersMayChangeTheSubscriptionsWhileItEmits) {
    World world;
    Signal<> changed;
    auto* a = world.createGameObject("a");
    auto* b = world.createGameObject("b");
    auto* c = world.createGameObject("c");
    int aCalls = 0, bCalls = 0, cCalls = 0;
    changed.connect(*a, [&] {
        ++aCalls;
        // The handler removes its own subscription while it is running, then adds one for b. The
        // first emit therefore gives a 1, b 0, c 1, and the second a 1, b 1, c 2.
        changed.disconnect(*a);
        changed.connect(*b, [&] { ++bCalls; });
    });
    changed.connect(*c, [&] { ++cCalls; });
    changed.emit();
    EXPECT_EQ(aCalls, 1);
    EXPECT_EQ(cCalls, 1) << "dropping one subscription mid-emit skips no other";
    EXPECT_EQ(bCalls, 0) << "a subscription made during an emit starts with the next one";
    changed.emit();
    EXPECT_EQ(aCalls, 1);
    EXPECT_EQ(bCalls, 1);
    EXPECT_EQ(cCalls, 2);
}

} // namespace

#pragma once
// Static game state (manager Instance slots, game-state flags, the coin balance) registers a
// reset here, so tests and scene teardown can clear all of it in one call.
#include <functional>

namespace engine {

class Statics {
public:
    static void onReset(std::function<void()> reset);
    static void resetAll();
};

} // namespace engine

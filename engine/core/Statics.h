#pragma once
// Static state registers a reset here, so tests can clear all of it in one call: the clock, input
// state and random source in use, what was written to the settings with no store installed, every singleton slot, and the
// game's flags and balances (which the game adds when it registers its components).
#include <functional>

namespace engine {

class Statics {
public:
    static void onReset(std::function<void()> reset);
    static void resetAll();
};

} // namespace engine

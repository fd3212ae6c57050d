/*
 * Moves time, random, prefs and input state away from their defaults and checks that one resetAll
 * call restores them all.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/store/Prefs.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

TEST(StaticsTest, OneCallResetsTheEnginesProcessState) {
    Statics::resetAll();
    // Drawn straight after a reset, so the same draw after the second reset must match, despite
    // the reseeding with 99 in between.
    const float firstDraw = Random::value();

    Time::setTimeScale(0.25f);
    Time::setFixedDeltaTime(0.005f);
    Random::init(99);
    Prefs::SetInt("leftover", 5);
    InputState::get().applyKey(Key::Space, true);

    Statics::resetAll();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_EQ(Random::seed(), 1u);
    EXPECT_FLOAT_EQ(Random::value(), firstDraw) << "the sequence starts over";
    EXPECT_FALSE(Prefs::HasKey("leftover"));
    EXPECT_FALSE(Input::getKey(Key::Space));
}

} // namespace

#pragma once
// A world with an in-memory settings store and a HUD-less scoring setup.
#include <gtest/gtest.h>

#include "engine/core/Statics.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/Time.h"
#include "game/economy/CoinManager.h"
#include "game/ragdoll/BadLogic.h"

struct ScoringFixture : ::testing::Test {
    void SetUp() override {
        engine::Time::reset();
        BadLogic::reset();
        CoinManager::reset();
        engine::Prefs::use(&store);
    }
    void TearDown() override {
        engine::Prefs::use(nullptr);
        BadLogic::reset();
        CoinManager::reset();
    }
    engine::SettingsStore store;
    engine::World world;
};

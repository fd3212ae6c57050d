#pragma once
// A world with a settings file in a scratch folder and a HUD-less scoring setup.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Statics.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "engine/store/SettingsStore.h"
#include "engine/store/StoreTestSupport.h"
#include "game/GameStatics.h"
#include "game/economy/CoinManager.h"
#include "game/ragdoll/BadLogic.h"

struct ScoringFixture : ::testing::Test {
    void SetUp() override {
        resetStatics();
        engine::Prefs::use(&store);
    }
    void TearDown() override {
        engine::Prefs::use(nullptr);
        resetStatics();
    }
    /// The balance as saved in the file, read through a second store: memory and a closing
    /// flush cannot fake it.
    int savedCoins() const { return savedInt("COIN"); }
    int savedInt(const std::string& key) const { return engine::SettingsStore(dir / "settings.db").GetInt(key, -1); }

    storetest::TempDir dir;
    engine::SettingsStore store{dir / "settings.db"};
    engine::World world;
};

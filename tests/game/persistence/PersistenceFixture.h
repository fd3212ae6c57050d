#pragma once
// A real settings file in a scratch folder, installed for the game's typed access, that a test
// can close and reopen to prove a value reached storage.
#include <memory>

#include <gtest/gtest.h>

#include "engine/store/Prefs.h"
#include "engine/store/SettingsStore.h"
#include "engine/store/StoreTestSupport.h"
#include "game/GameStatics.h"

struct PersistenceFixture : ::testing::Test {
    void SetUp() override {
        resetStatics();
        reopen();
    }
    void TearDown() override {
        engine::Prefs::use(nullptr);
        store.reset();
        resetStatics();
    }
    /// Closes the store (saving what is pending) and opens the file again, as a new run would.
    engine::SettingsStore& reopen() {
        engine::Prefs::use(nullptr);
        store.reset();
        store = std::make_unique<engine::SettingsStore>(dir / "settings.db");
        engine::Prefs::use(store.get());
        return *store;
    }
    /// A second store on the same file, opened while the first stays open: it sees only what
    /// the first has saved, so nothing read from it comes from memory or a closing flush.
    std::unique_ptr<engine::SettingsStore> saved() const {
        return std::make_unique<engine::SettingsStore>(dir / "settings.db");
    }

    storetest::TempDir dir;
    std::unique_ptr<engine::SettingsStore> store;
};

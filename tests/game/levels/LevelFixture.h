#pragma once
// A world with the game's template readers, the shipped content and the built-in level table.
#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "game/GameComponents.h"
#include "game/GameStatics.h"
#include "game/levels/LevelTable.h"

struct LevelFixture : ::testing::Test {
    void SetUp() override {
        registerGameComponents(engine::ComponentRegistry::instance());
        resetStatics();
        LevelTable::ReadFromLocal();
    }
    void TearDown() override {
        world.reset();
        resetStatics();
    }
    /// A new, empty world (the old one goes first: one world is current at a time).
    void freshWorld() {
        world.reset();
        world = std::make_unique<engine::World>();
    }
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
};

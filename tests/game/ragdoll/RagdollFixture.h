#pragma once
// A world with the game's template readers, an in-memory settings store, a HUD and a score keeper
// (so bones score and the body is not in "intro" mode), and helpers to build ragdolls and stage
// the objects they hit.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/store/Prefs.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/Time.h"
#include "game/GameComponents.h"
#include "game/GameStatics.h"
#include "game/ragdoll/CollisionControl.h"
#include "game/ragdoll/PlayerMovement.h"
#include "game/ragdoll/RagdollSprites.h"
#include "game/screens/GUIManager.h"
#include "game/scoring/ScoreManager.h"

namespace ragdolltest {

constexpr float kFrame = 1.0f / 60.0f;

struct RagdollFixture : ::testing::Test {
    void SetUp() override {
        registerGameComponents(engine::ComponentRegistry::instance());
        resetStatics();
        engine::Prefs::use(&store);
        RagdollSprites::ensureLoaded();
    }
    void TearDown() override {
        world.reset();
        engine::Prefs::use(nullptr);
        resetStatics();
    }

    /// The HUD and score keeper the attempt reports to; started by one frame.
    void addHud() {
        gui = world->createGameObject("HUD")->addComponent<GUIManager>();
        score = world->createGameObject("Score")->addComponent<ScoreManager>();
        world->frame(kFrame);
    }

    /// A posed ragdoll from the shipped templates, held still (kinematic) at `at`.
    PlayerMovement* ragdoll(const std::string& pose = "standing", engine::Vector3 at = {0, 20, 0}) {
        auto tmpl = engine::TemplateLibrary::get("ragdoll/" + pose);
        if (!tmpl) return nullptr;
        engine::GameObject* go = world->instantiate(*tmpl, at, tmpl->rotation());
        auto* pm = go->getComponent<PlayerMovement>();
        pm->_Start();
        return pm;
    }

    CollisionControl* bone(PlayerMovement& pm, const std::string& name) {
        engine::Transform* t = pm.transform().find(name);
        return t ? t->gameObject().getComponent<CollisionControl>() : nullptr;
    }

    /// Something a bone can hit: a named object on `layer`, tagged `tag`.
    engine::GameObject* obstacle(int layer, const std::string& tag = "Untagged") {
        engine::GameObject* go = world->createGameObject("Obstacle");
        go->setLayer(layer);
        go->tag = tag;
        return go;
    }

    /// A static floor whose top is at y = 0.
    engine::GameObject* floor(float width = 40) {
        engine::GameObject* go = world->createGameObject("Floor");
        go->tag = "PLATFORM";
        go->transform().setPosition({0, -0.5f, 0});
        go->addComponent<engine::BoxCollider2D>()->setSize({width, 1});
        return go;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world->frame(kFrame);
    }
    /// Frames until `seconds` of real (frame) time have passed.
    void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }

    engine::SettingsStore store;
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    GUIManager* gui = nullptr;
    ScoreManager* score = nullptr;
};

} // namespace ragdolltest

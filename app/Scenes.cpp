#include "app/Scenes.h"

#include "engine/core/World.h"
#include "game/scenes/TestScene.h"

void registerScenes(engine::World& world) {
    // The game's own scenes join here as they are built; "Empty" keeps the binary runnable.
    world.scenes().registerScene("Empty", [](engine::World&) {});
    world.scenes().registerScene("TEST", buildTestScene);
}

std::string firstSceneName() { return "TEST"; }

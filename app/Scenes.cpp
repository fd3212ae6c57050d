#include "app/Scenes.h"

#include "engine/core/World.h"
#include "engine/ui/gallery/GalleryScene.h"
#include "game/scenes/TestScene.h"

void registerScenes(engine::World& world) {
    // The game's own scenes join here as they are built; "Empty" keeps the binary runnable.
    world.scenes().registerScene("Empty", [](engine::World&) {});
    world.scenes().registerScene("gallery", [](engine::World& w) { engine::buildGalleryScene(w); });
    world.scenes().registerScene("TEST", buildTestScene);
}

std::string firstSceneName() { return "TEST"; }

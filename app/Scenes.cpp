/*
 * Registers a builder function under each scene name with the world's scene manager, and names the
 * default scene.
 */
#include "app/Scenes.h"

#include "engine/core/World.h"
#include "engine/ui/gallery/GalleryScene.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/TestScene.h"

void registerScenes(engine::World& world) {
    world.scenes().registerScene("Empty", [](engine::World&) {});
    world.scenes().registerScene("gallery", [](engine::World& w) { engine::buildGalleryScene(w); });
    world.scenes().registerScene("Loading", buildLoadingScene);
    world.scenes().registerScene("Menu", buildMenuScene);
    world.scenes().registerScene("TEST", buildTestScene);
}

// Must match a name registered above: without --scene, GameApp::setUp looks it up and fails if it
// is absent.
std::string firstSceneName() { return "Loading"; }

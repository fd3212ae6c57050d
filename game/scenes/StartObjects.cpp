/*
 * Creates four persistent-service objects at scene start, each through one helper that adds,
 * configures and then activates a single component.
 */
#include "game/scenes/StartObjects.h"

#include "engine/core/World.h"
#include "game/ads/AdsController.h"
#include "game/ads/AppOpenAdLauncher.h"
#include "game/persistence/Datacontroller.h"
#include "game/persistence/EventController.h"

namespace {

// Configured before activation, so that awake already sees the content's values.
template <class T>
void spawn(engine::World& world, const char* name) {
    // T must be a component with a `configure` that takes no arguments. Switching the object off
    // has to come before `addComponent`.
    engine::GameObject* go = world.createGameObject(name);
    go->setActive(false);
    go->addComponent<T>()->configure();
    go->setActive(true);
}

} // namespace

void spawnStartObjects(engine::World& world) {
    spawn<Datacontroller>(world, "Datacontroller");
    spawn<EventController>(world, "EventController");
    spawn<AdsController>(world, "AdsController");
    spawn<AppOpenAdLauncher>(world, "AppOpenAdLauncher");
}

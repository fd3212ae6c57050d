#include "game/GameComponents.h"

#include "game/levels/LevelComponents.h"

// One line per subsystem that offers template components.
void registerGameComponents(engine::ComponentRegistry& registry) {
    registerLevelComponents(registry);
}

/*
 * Passes the caller's component registry through each subsystem's registration function, then
 * fills the engine-wide method registry from three sources. The two registries differ in lifetime:
 * the component registry belongs to the caller, while the method registry is reached through
 * instance().
 */
#include "game/GameComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/MethodRegistry.h"
#include "game/GameMethods.h"
#include "game/GameStatics.h"
#include "game/characters/CharacterComponents.h"
#include "game/economy/EconomyComponents.h"
#include "game/hazards/HazardComponents.h"
#include "game/levels/LevelComponents.h"
#include "game/ragdoll/RagdollComponents.h"
#include "game/scenes/SceneComponents.h"
#include "game/screens/PanelComponents.h"
#include "game/screens/ScreenComponents.h"
#include "game/screens/WidgetComponents.h"
#include "game/scoring/ScoringComponents.h"
#include "game/vehicles/VehicleComponents.h"

// One line per subsystem.
void registerGameComponents(engine::ComponentRegistry& registry) {
    // Guarded inside, so running this function again with another registry does not add the reset
    // callback a second time.
    registerGameStatics();
    registerRagdollComponents(registry);
    registerHazardComponents(registry);
    registerVehicleComponents(registry);
    registerCharacterComponents(registry);
    registerLevelComponents(registry);
    registerWidgetComponents(registry);
    registerScreenComponents(registry);
    registerPanelComponents(registry);
    registerScoringComponents(registry);
    registerSceneComponents(registry);
    registerEconomyComponents(registry);
    registerGameMethods(engine::MethodRegistry::instance());
    registerPanelMethods(engine::MethodRegistry::instance());
    registerEconomyMethods(engine::MethodRegistry::instance());
}

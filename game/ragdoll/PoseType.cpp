/*
 * Reads a pose's ragdoll template on demand, clearing its name so one attempt is made.
 */
#include "game/ragdoll/PoseType.h"

#include "engine/core/TemplateLibrary.h"

const std::shared_ptr<engine::Template>& PoseType::ragdoll() {
    if (!playerPref && !playerPrefName.empty()) {
        playerPref = engine::TemplateLibrary::get(playerPrefName);
        playerPrefName.clear();
    }
    return playerPref;
}

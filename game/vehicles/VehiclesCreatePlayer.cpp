/*
 * Creates the rider for a chosen pose by pairing a template with a spawn point.
 */
#include "game/vehicles/VehiclesCreatePlayer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"

// The shorter list decides: 4 templates with 3 spawn points make 3 poses.
int VehiclesCreatePlayer::poseCount() const { return static_cast<int>(std::min(_PlayerPref.size(), posSpawn.size())); }

engine::GameObject* VehiclesCreatePlayer::_Player(int index) {
    // The range is tested before the lists are indexed; an empty template or spawn point then also
    // counts as no pose.
    if (index < 0 || index >= poseCount() || !_PlayerPref[static_cast<size_t>(index)] ||
        !posSpawn[static_cast<size_t>(index)]) {
        engine::Debug::logError(gameObject().name + ": no rider pose " + std::to_string(index));
        return nullptr;
    }
    const engine::Template& tmpl = *_PlayerPref[static_cast<size_t>(index)];
    return gameObject().world().instantiate(tmpl, posSpawn[static_cast<size_t>(index)]->position(), tmpl.rotation());
}

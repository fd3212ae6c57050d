/*
 * Registers the vehicle sprite file with the shared sprite library on request.
 */
#include "game/vehicles/VehicleSprites.h"

#include "engine/core/Content.h"
#include "engine/render/SpriteLibrary.h"

void VehicleSprites::ensureLoaded() {
    engine::SpriteLibrary::shared().addFileWhenNeeded(engine::Content::path(kFile));
}

/*
 * Turns the file's relative name into a content path and hands it over.
 */
#include "game/economy/EconomySprites.h"

#include "engine/core/Content.h"
#include "engine/render/SpriteLibrary.h"

void EconomySprites::ensureLoaded() {
    engine::SpriteLibrary::shared().addFileWhenNeeded(engine::Content::path(kFile));
}

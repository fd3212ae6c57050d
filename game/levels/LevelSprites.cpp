/*
 * Hands the content path of the level sprite file to the shared sprite library.
 */
#include "game/levels/LevelSprites.h"

#include "engine/core/Content.h"
#include "engine/render/SpriteLibrary.h"

void LevelSprites::ensureLoaded() {
    engine::SpriteLibrary::shared().addFileWhenNeeded(engine::Content::path(kFile));
}

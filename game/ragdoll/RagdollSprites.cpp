/*
 * Hands the ragdoll sprite file's content path to the shared library.
 */
#include "game/ragdoll/RagdollSprites.h"

#include "engine/core/Content.h"
#include "engine/render/SpriteLibrary.h"

void RagdollSprites::ensureLoaded() {
    engine::SpriteLibrary::shared().addFileWhenNeeded(engine::Content::path(kFile));
}

#include "game/ragdoll/RagdollSprites.h"

#include "engine/core/Content.h"
#include "engine/render/SpriteLibrary.h"

bool RagdollSprites::ensureLoaded() {
    engine::SpriteLibrary& library = engine::SpriteLibrary::shared();
    return library.find(kProbe) || library.addFile(engine::Content::path(kFile));
}

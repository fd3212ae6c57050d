#include "game/levels/LevelSprites.h"

#include "engine/core/Content.h"
#include "engine/render/SpriteLibrary.h"

bool LevelSprites::ensureLoaded() {
    engine::SpriteLibrary& library = engine::SpriteLibrary::shared();
    return library.find(kProbe) || library.addFile(engine::Content::path(kFile));
}

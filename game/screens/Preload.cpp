#include "game/screens/Preload.h"

#include "engine/render/SpriteLibrary.h"

void Preload::awake() {
    // Counting the library's sprites reads the files it still holds back.
    (void)engine::SpriteLibrary::shared().size();
}

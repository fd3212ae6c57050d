#include "game/screens/ButtonTwoSprite.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

void ButtonTwoSprite::Status(bool on) {
    on_ = on;
    // Called by the settings controller while the panel may still be hidden (not yet awake).
    if (!img) img = gameObject().getComponent<engine::Image>();
    if (img && !sprs[on ? 0 : 1].empty()) img->setSprite(sprs[on ? 0 : 1]);
}

#include "game/screens/ButtonTwoSprite.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

void ButtonTwoSprite::awake() {
    if (!img) img = gameObject().getComponent<engine::Image>();
}

void ButtonTwoSprite::Status(bool on) {
    on_ = on;
    if (img) img->setSprite(sprs[on ? 0 : 1]);
}

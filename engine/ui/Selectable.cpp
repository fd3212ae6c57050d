/*
 * Keeps the pressed flag and turns it, with the interactable state, into a tint and a scale on the
 * rects. The tint goes to the target graphic's rect, the scale to the widget's own. Awake and both
 * pointer events rewrite the look through refreshLook().
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

bool Selectable::isInteractable() const {
    if (!interactable) return false;
    // Starts at this object, and a single switched-off group anywhere up the chain is enough.
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* g = t->gameObject().getComponent<CanvasGroup>(); g && !g->interactable) return false;
    return true;
}

RectTransform* Selectable::lookTarget() const {
    if (Graphic* g = targetGraphic.get()) return g->gameObject().getComponent<RectTransform>();
    return gameObject().getComponent<RectTransform>();
}

void Selectable::awake() {
    if (!targetGraphic) targetGraphic = gameObject().getComponent<Graphic>();
    refreshLook();
    gameObject().world().system<UiSystem>().addSelectable(*this);
}

void Selectable::refreshLook() {
    RectTransform* own = gameObject().getComponent<RectTransform>();
    RectTransform* target = lookTarget();
    bool on = isInteractable();
    // A widget switched off while held shows the disabled tint at full scale.
    bool down = pressed_ && on;
    if (target) target->lookTint = !on ? disabledColor : down ? pressedColor : normalColor;
    if (own) own->lookScale = down ? pressedScale : 1.0f;
}

void Selectable::pointerDown(const PointerEventData&) {
    pressed_ = true;
    refreshLook();
}

void Selectable::pointerUp(const PointerEventData&) {
    pressed_ = false;
    refreshLook();
}

void Selectable::onDisable() {
    // A hidden widget must not come back looking held.
    pressed_ = false;
    RectTransform* own = gameObject().getComponent<RectTransform>();
    RectTransform* target = lookTarget();
    // Written directly, since refreshLook() would leave normalColor or disabledColor on the
    // target.
    if (target) target->lookTint = Color::white();
    if (own) own->lookScale = 1;
}

} // namespace engine

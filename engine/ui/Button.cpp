/*
 * Forwards pointer calls to the button's events; click() tests active state and interactability
 * itself, while the pointer overrides leave such checks to the EventSystem calling them.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"

namespace engine {

void Button::click() {
    if (isActiveAndEnabled() && isInteractable()) onClick.invoke();
}

void Button::pointerDown(const PointerEventData& e) {
    Selectable::pointerDown(e);
    onPointerDown.invoke();
}

void Button::pointerUp(const PointerEventData& e) {
    Selectable::pointerUp(e);
    onPointerUp.invoke();
}

void Button::pointerClick(const PointerEventData&) { onClick.invoke(); }

} // namespace engine

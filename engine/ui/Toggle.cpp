/*
 * Holds an on/off flag and mirrors it in a graphic; clicks go through setIsOn, which stores the
 * flag and updates the graphic before calling listeners, so they already see the new state.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"

namespace engine {

void Toggle::awake() {
    Selectable::awake();
    refreshGraphic();
}

void Toggle::setIsOn(bool on, bool notify) {
    bool changed = on != isOn_;
    isOn_ = on;
    refreshGraphic();  // also when unchanged: the graphic may have been assigned since
    if (changed && notify) onValueChanged.invoke(on);
}

void Toggle::refreshGraphic() {
    Graphic* g = graphic.get();
    if (!g) return;
    // Deactivating this object would take the toggle itself down with its graphic.
    if (&g->gameObject() == &gameObject())
        g->setEnabled(isOn_);
    else
        g->gameObject().setActive(isOn_);
}

void Toggle::pointerClick(const PointerEventData&) { setIsOn(!isOn_); }

} // namespace engine

#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::awake() {
    Selectable::awake();
    refreshGraphic();
}

void Toggle::setIsOn(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    refreshGraphic();
    if (notify) onValueChanged.invoke(on);
}

void Toggle::refreshGraphic() {
    if (Graphic* g = graphic.get()) g->setEnabled(isOn_);
}

void Toggle::pointerClick(const PointerEventData&) { setIsOn(!isOn_); }

} // namespace engine

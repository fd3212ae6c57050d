#pragma once
// An on / off switch: a tap flips it; the checkmark graphic shows while it is on.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Toggle final : public Selectable {
public:
    /// Shown while on: its object (with everything below it, a tick on a box) is active only
    /// while on; a graphic on the toggle's own object is enabled / disabled instead.
    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    /// Sets the state; listeners hear of a change only when `notify`.
    void setIsOn(bool on, bool notify = true);

    void awake() override;
    void pointerClick(const PointerEventData& e) override;

private:
    void refreshGraphic();
    bool isOn_ = false;
};

} // namespace engine

#pragma once
// A tap target. onClick fires for a down and an up on the button with no drag between;
// onPointerDown / onPointerUp fire on their own for hold controls (hold to charge, release to
// launch). A button that is not interactable ignores the pointer but still blocks it.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable {
public:
    UiEvent<> onClick;
    UiEvent<> onPointerDown;
    UiEvent<> onPointerUp;

    /// Fires onClick as a tap would (when interactable).
    void click();

    void pointerDown(const PointerEventData& e) override;
    void pointerUp(const PointerEventData& e) override;
    void pointerClick(const PointerEventData& e) override;
};

} // namespace engine

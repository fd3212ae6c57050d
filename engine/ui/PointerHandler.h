#pragma once
// What a widget implements to receive the pointer from the EventSystem. A press (down, up,
// click) goes to the nearest press handler at or above the graphic that was hit; a drag goes to
// the nearest drag handler, which may be a different one (a button inside a scroll list: the
// button takes taps, the list takes drags; once a drag starts the tap is no longer a click).
#include "engine/core/Math.h"

namespace engine {

struct PointerEventData {
    int pointerId = 0;
    /// Output pixels, origin top-left.
    Vector2 position;
    Vector2 pressPosition;
    /// Movement since the previous event of this pointer, output pixels.
    Vector2 delta;
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual bool takesPress() const { return false; }
    virtual bool takesDrag() const { return false; }
    /// Start dragging on the first movement instead of after the drag threshold (joysticks).
    virtual bool dragsAtOnce() const { return false; }
    /// Whether the widget reacts right now (its own interactable switch and its CanvasGroups).
    /// A widget that does not still takes the event: nothing behind it sees the pointer.
    virtual bool reactsToPointer() const { return true; }

    virtual void pointerDown(const PointerEventData&) {}
    virtual void pointerUp(const PointerEventData&) {}
    /// Down and up on this same widget, with no drag in between.
    virtual void pointerClick(const PointerEventData&) {}
    virtual void beginDrag(const PointerEventData&) {}
    virtual void drag(const PointerEventData&) {}
    virtual void endDrag(const PointerEventData&) {}
};

} // namespace engine

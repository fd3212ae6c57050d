#pragma once
// The on-screen stick: put it on the base ring (its rect is the stick's area) with the knob as
// a child anchored at the centre. Pressing or dragging inside moves the knob toward the finger
// and feeds the "Horizontal" / "Vertical" axes with -1..1 (up is positive); releasing, or hiding
// the stick, recentres the knob and sets both axes back to 0.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class VirtualJoystick final : public Behaviour, public PointerHandler {
public:
    Ref<RectTransform> knob;
    /// How far the knob travels, as a fraction of the base's radius.
    float handleRange = 1.0f;
    /// Values below this magnitude read 0.
    float deadZone = 0.0f;
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";

    /// The current stick value, each component -1..1.
    Vector2 value() const { return value_; }
    bool isHeld() const { return held_; }

    bool takesPress() const override { return true; }
    bool takesDrag() const override { return true; }
    bool dragsAtOnce() const override { return true; }
    void pointerDown(const PointerEventData& e) override;
    void pointerUp(const PointerEventData& e) override;
    void drag(const PointerEventData& e) override;

    void onDisable() override;

private:
    void follow(Vector2 screen);
    void release();

    Vector2 value_;
    bool held_ = false;
    int pointerId_ = -1;
};

} // namespace engine

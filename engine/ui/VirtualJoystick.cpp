/*
 * Turns one finger on the stick's rect into two virtual input axes. The first press claims the
 * stick by pointer id, and drags with that id become a clamped offset that places the knob and is
 * written to Input. The matching lift, or disabling the component while held, returns knob, value
 * and axes to zero.
 */
#include "engine/ui/VirtualJoystick.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

namespace engine {

void VirtualJoystick::follow(Vector2 screen) {
    RectTransform* base = gameObject().getComponent<RectTransform>();
    Vector2 local;
    if (!base || !base->screenToLocal(screen, local)) return;
    RectF r = base->rect();
    float radius = 0.5f * std::min(r.w, r.h) * handleRange;
    if (radius <= 0) return;
    // On a 200 by 200 base with handleRange 1 the radius is 100, so a finger 150 to the right
    // gives 1.5, cut back to 1.
    Vector2 v = (local - r.center()) / radius;
    if (v.magnitude() > 1) v = v.normalized();
    if (RectTransform* k = knob.get()) k->setAnchoredPosition(v * radius);
    // The dead zone zeroes only the reported value; the knob has already moved.
    value_ = v.magnitude() < deadZone ? Vector2{} : v;
    Input::setVirtualAxis(horizontalAxis, value_.x);
    Input::setVirtualAxis(verticalAxis, value_.y);
}

void VirtualJoystick::release() {
    held_ = false;
    pointerId_ = -1;
    value_ = {};
    if (RectTransform* k = knob.get()) k->setAnchoredPosition({0, 0});
    Input::setVirtualAxis(horizontalAxis, 0);
    Input::setVirtualAxis(verticalAxis, 0);
}

void VirtualJoystick::pointerDown(const PointerEventData& e) {
    if (held_) return;  // a second finger does not take the stick over
    held_ = true;
    pointerId_ = e.pointerId;
    follow(e.position);
}

void VirtualJoystick::drag(const PointerEventData& e) {
    if (held_ && e.pointerId == pointerId_) follow(e.position);
}

void VirtualJoystick::pointerUp(const PointerEventData& e) {
    if (held_ && e.pointerId == pointerId_) release();
}

void VirtualJoystick::onDisable() {
    if (held_) release();
}

} // namespace engine

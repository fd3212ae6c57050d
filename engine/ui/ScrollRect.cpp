/*
 * Scrolls by changing the content's anchored position, with all measuring done in the space of the
 * content's parent. Drags, the glide in update() and setNormalizedPosition() all pass through
 * moveContent(), which drops disabled axes, clamps and fires the event. A drag builds up
 * velocity_, and update() spends it once dragging_ is false.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiWalker.h"
#include "engine/ui/UiMath.h"

namespace engine {

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return gameObject().getComponent<RectTransform>();
}

void ScrollRect::awake() {
    // The mask goes on the rect in use at this moment, so a separate viewport has to be assigned
    // before awake. An existing mask is kept.
    if (RectTransform* v = viewRect(); v && !v->gameObject().getComponent<RectMask>())
        v->gameObject().addComponent<RectMask>();
}

bool ScrollRect::bounds(RectF& view, RectF& box) const {
    RectTransform* c = content.get();
    RectTransform* v = viewRect();
    if (!c || !v) return false;
    RectTransform* parent = c->parentRect();
    if (!parent) return false;
    Affine2 parentToScreen = parent->localToScreen();
    if (!uimath::invertible(parentToScreen)) return false;
    // The viewport need not be the content's parent, so its rect goes to the screen and back
    // through the parent's inverse. That is why a collapsed parent makes bounds() fail.
    view = UiWalker::bounds(parentToScreen.inverse() * v->localToScreen(), v->rect());
    box = UiWalker::bounds(c->localMatrix(parent->rect()), c->rect());
    return true;
}

// Returns the correction to add to the box, not a position. With a view from 0 to 300 and a box
// from 20 to 520, the top is covered but the bottom shows a gap of 20, so d.y = -20.
Vector2 ScrollRect::clampOffset(const RectF& view, const RectF& box) const {
    Vector2 d;
    // Horizontal: a short content sits at the left; a long one covers the view.
    if (box.w <= view.w || box.x > view.x)
        d.x = view.x - box.x;
    else if (box.x + box.w < view.x + view.w)
        d.x = view.x + view.w - (box.x + box.w);
    // Vertical (y up): a short content sits at the top.
    float viewTop = view.y + view.h, boxTop = box.y + box.h;
    if (box.h <= view.h || boxTop < viewTop)
        d.y = viewTop - boxTop;
    else if (box.y > view.y)
        d.y = view.y - box.y;
    return d;
}

Vector2 ScrollRect::moveContent(Vector2 delta) {
    RectTransform* c = content.get();
    RectF view, box;
    if (!c || !bounds(view, box)) return {};
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    box.x += delta.x;
    box.y += delta.y;
    Vector2 fix = clampOffset(view, box);
    // Cleared again after the clamp, or a disabled axis would be snapped to the view's edge.
    if (!horizontal) fix.x = 0;
    if (!vertical) fix.y = 0;
    Vector2 moved = delta + fix;
    // A move fully eaten by the clamp neither writes the position nor fires the event.
    if (moved.x == 0 && moved.y == 0) return {};
    c->setAnchoredPosition(c->anchoredPosition() + moved);
    onValueChanged.invoke(normalizedPosition());
    return moved;
}

Vector2 ScrollRect::normalizedPosition() const {
    RectF view, box;
    if (!bounds(view, box)) return {0, 0};
    Vector2 n{0, 0};
    if (box.w > view.w) n.x = std::clamp((view.x - box.x) / (box.w - view.w), 0.0f, 1.0f);
    // With a view 300 high and a box 500 high, a box top 50 above the view's top gives 1 - 50 /
    // 200 = 0.75. The size check also keeps the divisor above zero.
    if (box.h > view.h) n.y = std::clamp(1 - ((box.y + box.h) - (view.y + view.h)) / (box.h - view.h), 0.0f, 1.0f);
    return n;
}

void ScrollRect::setNormalizedPosition(Vector2 p) {
    RectF view, box;
    if (!bounds(view, box)) return;
    Vector2 target{box.x, box.y};
    if (box.w > view.w) target.x = view.x - Mathf::clamp01(p.x) * (box.w - view.w);
    // Inverse of normalizedPosition(): 0.75 in a view from 0 to 300 with a box 500 high puts its
    // bottom at 300 - 500 + 0.25 * 200 = -150.
    if (box.h > view.h) target.y = view.y + view.h - box.h + (1 - Mathf::clamp01(p.y)) * (box.h - view.h);
    velocity_ = {};
    moveContent({target.x - box.x, target.y - box.y});
}

void ScrollRect::beginDrag(const PointerEventData&) {
    dragging_ = true;
    velocity_ = {};
}

void ScrollRect::drag(const PointerEventData& e) {
    RectTransform* c = content.get();
    if (!c || !dragging_) return;
    RectTransform* parent = c->parentRect();
    if (!parent) return;
    Affine2 toScreen = parent->localToScreen();
    if (!uimath::invertible(toScreen)) return;
    Vector2 delta = toScreen.inverse().applyVector(e.delta);
    Vector2 moved = moveContent(delta);
    // A zero frame time would divide by zero below, so 1/60 s is assumed.
    float dt = Time::unscaledDeltaTime() > 0 ? Time::unscaledDeltaTime() : 1.0f / 60.0f;
    // Uses the distance really moved, so pulling against an edge builds no speed. At 1/60 s each
    // event blends in about 17 % of the new speed.
    velocity_ = Vector2::lerp(velocity_, moved / dt, std::min(1.0f, dt * 10));
}

void ScrollRect::endDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::update() {
    if (dragging_ || !inertia || velocity_.sqrMagnitude() < 1.0f) {
        if (!dragging_ && !inertia) velocity_ = {};
        return;
    }
    float dt = Time::unscaledDeltaTime();
    // The power makes the slowdown independent of frame rate: two steps of 0.5 s leave the same
    // fraction as one of 1 s.
    velocity_ *= std::pow(decelerationRate, dt);
    Vector2 want = velocity_ * dt;
    Vector2 moved = moveContent(want);
    // Stopped by an edge: no more glide along that axis.
    if (std::fabs(moved.x - want.x) > 1e-3f) velocity_.x = 0;
    if (std::fabs(moved.y - want.y) > 1e-3f) velocity_.y = 0;
    if (velocity_.sqrMagnitude() < 1.0f) velocity_ = {};
}

void ScrollRect::onDisable() {
    dragging_ = false;
    velocity_ = {};
}

} // namespace engine

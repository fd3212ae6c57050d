/*
 * Turns anchors, pivot, size delta and the Transform's local position, scale and z rotation into a
 * rect and a map to output pixels. Nothing is cached here: size() and rect() ask the nearest
 * parent rect on each call, while placement() carries matrix and rect together through one climb.
 * The climb ends at a root canvas, which takes both from its Canvas, or at a rect without a parent
 * rect, which is laid out in a fixed 1280 × 720 parent. The screen queries at the end all build on
 * placement().
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiMath.h"

namespace engine {
namespace {

// Layout of a rect that sits under no canvas: as if its parent were a reference-sized canvas.
constexpr RectF kDetachedParent{0, 0, 1280, 720};

// False without a Canvas and also for a nested one, so a nested canvas is laid out by its anchors
// like any other rect.
bool isRootCanvasObject(const GameObject& go) {
    Canvas* c = go.getComponent<Canvas>();
    return c && c->isRoot();
}

} // namespace

Vector2 RectTransform::anchoredPosition() const {
    Vector3 p = transform().localPosition();
    return {p.x, p.y};
}

void RectTransform::setAnchoredPosition(Vector2 p) {
    Vector3 old = transform().localPosition();
    // Only x and y belong to the layout; the old z is written back so that moving a rect keeps its
    // depth.
    transform().setLocalPosition({p.x, p.y, old.z});
}

bool RectTransform::setPreset(std::string_view name) {
    struct Preset {
        std::string_view name;
        Vector2 min, max, pivot;
    };
    static constexpr Preset kPresets[] = {
        {"center", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
        {"top", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}},
        {"bottom", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}},
        {"left", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}},
        {"right", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}},
        {"top-left", {0, 1}, {0, 1}, {0, 1}},
        {"top-right", {1, 1}, {1, 1}, {1, 1}},
        {"bottom-left", {0, 0}, {0, 0}, {0, 0}},
        {"bottom-right", {1, 0}, {1, 0}, {1, 0}},
        {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}},
        {"stretch-top", {0, 1}, {1, 1}, {0.5f, 1}},
        {"stretch-bottom", {0, 0}, {1, 0}, {0.5f, 0}},
        {"stretch-left", {0, 0}, {0, 1}, {0, 0.5f}},
        {"stretch-right", {1, 0}, {1, 1}, {1, 0.5f}},
    };
    for (const Preset& p : kPresets) {
        if (p.name != name) continue;
        setAnchors(p.min, p.max);
        setPivot(p.pivot);
        // An axis whose anchors differ is stretched and loses its delta; the other keeps its size.
        // With a delta of (100, 100), "stretch-top" has x anchors 0 and 1 but y anchors 1 and 1,
        // which gives (0, 100).
        setSizeDelta({p.min.x != p.max.x ? 0 : sizeDelta_.x, p.min.y != p.max.y ? 0 : sizeDelta_.y});
        return true;
    }
    return false;
}

RectTransform* RectTransform::parentRect() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* r = t->gameObject().getComponent<RectTransform>()) return r;
    return nullptr;
}

// Starts at this object and keeps overwriting the result on the way up, so the outermost canvas
// wins over nested ones.
Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().getComponent<Canvas>()) found = c;
    return found;
}

Vector2 RectTransform::size() const {
    if (isRootCanvasObject(gameObject())) return gameObject().getComponent<Canvas>()->size();
    RectTransform* p = parentRect();
    return sizeWithin(p ? p->rect() : kDetachedParent);
}

Vector2 RectTransform::sizeWithin(const RectF& pr) const {
    // Anchor span times parent size, plus the delta: anchors 0.25 and 0.75 in a parent 1280 wide
    // with a delta of 20 give 0.5 * 1280 + 20 = 660.
    return {(anchorMax_.x - anchorMin_.x) * pr.w + sizeDelta_.x, (anchorMax_.y - anchorMin_.y) * pr.h + sizeDelta_.y};
}

RectF RectTransform::rect() const {
    Vector2 s = size();
    // A root canvas has its origin at the bottom-left corner whatever its pivot; other rects have
    // it at the pivot, so 100 × 100 with pivot (0.5, 0.5) starts at (-50, -50).
    if (isRootCanvasObject(gameObject())) return {0, 0, s.x, s.y};
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

RectF RectTransform::rectWithin(const RectF& parentRect) const {
    Vector2 s = sizeWithin(parentRect);
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// Solves sizeWithin() for the delta: with anchors 0 and 1 in a parent 1280 wide, a size of 1000
// needs a delta of -280. The result holds for the parent's present size; a stretched rect still
// changes when the parent does.
void RectTransform::setSizeWithCurrentAnchors(Axis axis, float newSize) {
    RectTransform* p = parentRect();
    RectF pr = p ? p->rect() : kDetachedParent;
    if (axis == Axis::Horizontal)
        setSizeDelta({newSize - (anchorMax_.x - anchorMin_.x) * pr.w, sizeDelta_.y});
    else
        setSizeDelta({sizeDelta_.x, newSize - (anchorMax_.y - anchorMin_.y) * pr.h});
}

Affine2 RectTransform::localMatrix(const RectF& pr) const {
    Vector2 ap = anchoredPosition();
    // The pivot picks its point between the two anchors, and pr.x and pr.y are added because the
    // parent's origin is its own pivot. Full stretch with pivot 0.5 in a parent from x = -640,
    // 1280 wide, lands at -640 + 640 = 0, plus the anchored offset.
    Vector2 pivotPos{pr.x + (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x) * pr.w + ap.x,
                     pr.y + (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y) * pr.h + ap.y};
    Vector3 s = transform().localScale();
    float angle = transform().localRotation().zAngle();
    // The rightmost factor acts first: scale, then rotation, then the move to pivotPos. This order
    // keeps both scale and rotation about the pivot.
    Affine2 m = Affine2::translation(pivotPos);
    if (angle != 0) m = m * Affine2::rotation(angle);
    return m * Affine2::scale({s.x, s.y});
}

RectTransform::Placement RectTransform::placement() const {
    if (isRootCanvasObject(gameObject())) {
        const Canvas* c = gameObject().getComponent<Canvas>();
        const Vector2 s = c->size();
        return {c->canvasToScreen(), {0, 0, s.x, s.y}};
    }
    if (const RectTransform* p = parentRect()) {
        // The parent's result supplies both its matrix and the rect that this one's anchors refer
        // to, so no level has to be resolved twice.
        const Placement up = p->placement();
        return {up.toScreen * localMatrix(up.rect), rectWithin(up.rect)};
    }
    // Outside any canvas: reference units straight onto a reference-sized output.
    return {Affine2{1, 0, 0, -1, 0, kDetachedParent.h} * localMatrix(kDetachedParent), rectWithin(kDetachedParent)};
}

Affine2 RectTransform::localToScreen() const { return placement().toScreen; }

RectF RectTransform::worldRect() const {
    const Placement at = placement();
    const Affine2& m = at.toScreen;
    const RectF& r = at.rect;
    // All four corners are needed: the map to the output turns y over and a rotation can make any
    // corner the extreme one.
    Vector2 corners[4] = {m.apply({r.x, r.y}), m.apply({r.x + r.w, r.y}), m.apply({r.x, r.y + r.h}),
                          m.apply({r.x + r.w, r.y + r.h})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vector2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::screenToLocal(Vector2 screen, Vector2& local) const {
    Affine2 m = localToScreen();
    // A collapsed matrix has no inverse; `local` is then left as the caller passed it.
    if (!uimath::invertible(m)) return false;
    local = m.inverse().apply(screen);
    return true;
}

bool RectTransform::containsScreenPoint(Vector2 screen) const {
    const Placement at = placement();
    return uimath::invertible(at.toScreen) && at.rect.contains(at.toScreen.inverse().apply(screen));
}

} // namespace engine

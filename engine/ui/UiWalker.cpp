/*
 * Walks a canvas's object tree depth first and hands each active rect to a visitor, with the state
 * inherited from above. That state travels down by value in a UiNode, so one sibling cannot affect
 * another. Group alphas multiply, and a descendant can switch interaction or raycast blocking off
 * but not on again. A node's leave comes after its whole subtree.
 */
#include "engine/ui/UiWalker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

RectF intersect(const RectF& a, const RectF& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rects that do not meet give size 0, never a negative one.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

} // namespace

// Transforms all four corners and takes the box around them, so a turned rect yields its upright
// enclosing box and a mirrored one still has a positive size.
RectF UiWalker::bounds(const Affine2& m, const RectF& r) {
    Vector2 c[4] = {m.apply({r.x, r.y}), m.apply({r.x + r.w, r.y}), m.apply({r.x, r.y + r.h}),
                    m.apply({r.x + r.w, r.y + r.h})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void UiWalker::walk(Canvas& canvas, UiVisitor& visitor) {
    GameObject& go = canvas.gameObject();
    if (!go.activeInHierarchy()) return;
    UiNode root;
    root.canvasScale = canvas.scaleFactor();
    root.layout = canvas.canvasToScreen();
    root.drawn = root.layout;
    Vector2 size = canvas.size();
    root.localRect = {0, 0, size.x, size.y};
    root.rect = go.getComponent<RectTransform>();
    if (auto* g = go.getComponent<CanvasGroup>()) {
        root.tint.a *= g->alpha;
        root.interactable = g->interactable;
        root.blocksRaycasts = g->blocksRaycasts;
    }
    // A canvas object without a RectTransform is not reported itself, but its children are still
    // visited.
    if (root.rect) visitor.enter(root);
    for (Transform* child : go.transform().children())
        if (child->gameObject().activeInHierarchy()) visit(child->gameObject(), root, visitor);
    if (root.rect) visitor.leave(root);
}

void UiWalker::visit(GameObject& go, const UiNode& parent, UiVisitor& visitor) {
    UiNode node = parent;
    if (auto* g = go.getComponent<CanvasGroup>()) {
        node.tint.a *= g->alpha;
        node.interactable = node.interactable && g->interactable;
        node.blocksRaycasts = node.blocksRaycasts && g->blocksRaycasts;
    }
    RectTransform* rt = go.getComponent<RectTransform>();
    UiNode childParent = node;
    if (rt) {
        // An object without a RectTransform passes its parent's rect on unchanged.
        Affine2 local = rt->localMatrix(parent.localRect);
        node.rect = rt;
        // Below a root canvas no rect is one (a nested canvas is a plain rect), and the parent's
        // rect is at hand: no walk back up per node.
        node.localRect = rt->rectWithin(parent.localRect);
        node.layout = parent.layout * local;
        node.drawn = parent.drawn * local;
        if (rt->lookScale != 1) {
            // Scales about the rect's centre, in drawn only; layout keeps the unscaled place. With
            // centre (50, 20) and scale 0.9, the corner (0, 0) moves to (5, 2).
            Vector2 c = node.localRect.center();
            node.drawn = node.drawn * Affine2::translation(c) * Affine2::scale({rt->lookScale, rt->lookScale}) *
                         Affine2::translation(-c);
        }
        node.tint = node.tint * rt->lookTint;
        // Copied after the look is applied, so children scale and tint along with this rect.
        childParent = node;
        if (auto* mask = go.getComponent<RectMask>(); mask && mask->enabled()) {
            // The mask clips its children, not its own node. The clip comes from layout, so
            // lookScale does not move it, and a turned mask clips to its enclosing box.
            RectF own = bounds(node.layout, node.localRect);
            childParent.clip = node.clipped ? intersect(node.clip, own) : own;
            childParent.clipped = true;
        }
        visitor.enter(node);
    }
    for (Transform* child : go.transform().children())
        if (child->gameObject().activeInHierarchy()) visit(child->gameObject(), childParent, visitor);
    if (rt) visitor.leave(node);
}

} // namespace engine

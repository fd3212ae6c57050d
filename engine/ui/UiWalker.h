#pragma once
// Walks a canvas's tree depth first in draw order (a parent before its children, children in
// sibling order), working out for each active RectTransform where it lands on the output and what
// it inherits: CanvasGroup alpha and interactivity, selectable looks, RectMask clips. Drawing and
// hit-testing both walk through here, so what the pointer hits is what was drawn.
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/Affine2.h"

namespace engine {

class Canvas;
class GameObject;
class RectTransform;

struct UiNode {
    RectTransform* rect = nullptr;
    /// The rect in its own units (relative to the pivot, y up).
    RectF localRect;
    /// Local units to output pixels as laid out (hit tests).
    Affine2 layout;
    /// The same with the look scales of pressed selectables (drawing).
    Affine2 drawn;
    /// Multiplies every colour below: look tints, and CanvasGroup alphas in `a`.
    Color tint = Color::white();
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;
    RectF clip;  // output pixels, valid when clipped
    /// Output pixels per canvas unit of the canvas.
    float canvasScale = 1;
};

class UiVisitor {
public:
    virtual ~UiVisitor() = default;
    virtual void enter(const UiNode& node) = 0;
    virtual void leave(const UiNode&) {}
};

class UiWalker {
public:
    static void walk(Canvas& canvas, UiVisitor& visitor);
    /// The output-pixel bounds of `r` under `m`.
    static RectF bounds(const Affine2& m, const RectF& r);

private:
    static void visit(GameObject& go, const UiNode& parent, UiVisitor& visitor);
};

} // namespace engine

#pragma once
// Layout of one UI element inside its parent's rect. Canvas units are reference pixels of the
// 1280 × 720 layout, y up, origin at the bottom left (anchors (0, 0) = bottom left, (1, 1) = top
// right). The object's Transform supplies the rest: localPosition is the anchored position (the
// pivot's offset from its anchor point), localScale and the z rotation act about the pivot, so
// tweens written for transforms move UI too.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/Affine2.h"
#include "engine/ui/LayoutInputs.h"

namespace engine {

class Canvas;

class RectTransform final : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    // The placement is set through the setters, which tell the layout pass that it changed.
    Vector2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(Vector2 v) { layoutInputs::change(anchorMin_, v); }
    Vector2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(Vector2 v) { layoutInputs::change(anchorMax_, v); }
    /// Point of the rect, 0..1 of its size, that the position, scale and rotation refer to.
    Vector2 pivot() const { return pivot_; }
    void setPivot(Vector2 v) { layoutInputs::change(pivot_, v); }
    /// Size minus the anchor span (the plain size when both anchors are the same point).
    Vector2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vector2 v) { layoutInputs::change(sizeDelta_, v); }

    Vector2 anchoredPosition() const;
    void setAnchoredPosition(Vector2 p);
    /// Both anchors at once; stretch presets use (0, 0)–(1, 1).
    void setAnchors(Vector2 min, Vector2 max) {
        setAnchorMin(min);
        setAnchorMax(max);
    }
    /// Anchors and pivot by name: "center", "top", "bottom", "left", "right", "top-left",
    /// "top-right", "bottom-left", "bottom-right" (anchored at that point, pivot there too),
    /// "stretch" (fill the parent), "stretch-top", "stretch-bottom" (full width along that edge),
    /// "stretch-left", "stretch-right" (full height); stretching zeroes sizeDelta along the
    /// stretched axis so the rect spans its parent. False for an unknown name.
    bool setPreset(std::string_view name);
    /// Sets sizeDelta so that the rect's size along `axis` becomes `size` (the pivot stays put).
    void setSizeWithCurrentAnchors(Axis axis, float size);

    /// The rect in its own units, relative to the pivot (x, y are the bottom-left corner).
    RectF rect() const;
    /// The same inside a parent rect already known (walks down a tree), for a rect that is not a
    /// root canvas.
    RectF rectWithin(const RectF& parentRect) const;
    Vector2 size() const;
    /// The axis-aligned bounds of the rect on the output, in pixels, origin top-left.
    RectF worldRect() const;
    /// Local units (relative to the pivot, y up) to output pixels, through every parent.
    Affine2 localToScreen() const;
    /// Output pixels to local units; false when the rect is collapsed (zero scale).
    bool screenToLocal(Vector2 screen, Vector2& local) const;
    bool containsScreenPoint(Vector2 screen) const;

    /// The root canvas above (or on) this object; nullptr outside any canvas.
    Canvas* canvas() const;
    /// Nearest RectTransform up the hierarchy (objects without one are skipped).
    RectTransform* parentRect() const;

    /// Map from this rect's local units into its parent's local units, given the parent's rect.
    Affine2 localMatrix(const RectF& parentRect) const;

    // Set by selectables for their pressed / disabled look; applied when drawing only (hit tests
    // use the layout), so a pressed button does not shrink away from the finger.
    Color lookTint = Color::white();
    float lookScale = 1;

private:
    Vector2 sizeWithin(const RectF& parentRect) const;
    struct Placement {
        Affine2 toScreen;
        RectF rect;
    };
    /// localToScreen and rect together, in one walk up the parents (each level's rect is what
    /// the level below is placed in).
    Placement placement() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
};

} // namespace engine

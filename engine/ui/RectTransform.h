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

namespace engine {

class Canvas;

class RectTransform final : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    /// Point of the rect, 0..1 of its size, that the position, scale and rotation refer to.
    Vector2 pivot{0.5f, 0.5f};
    /// Size minus the anchor span (the plain size when both anchors are the same point).
    Vector2 sizeDelta{100, 100};

    Vector2 anchoredPosition() const;
    void setAnchoredPosition(Vector2 p);
    /// Both anchors at once; stretch presets use (0, 0)–(1, 1).
    void setAnchors(Vector2 min, Vector2 max) { anchorMin = min; anchorMax = max; }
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
};

} // namespace engine

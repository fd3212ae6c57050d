#pragma once
// A scrolling view: dragging moves `content` inside `viewport` (default: this object) along the
// enabled axes, clamped so the content never leaves a gap (content smaller than the viewport
// stays at the top / left). With inertia the content glides on after release, slowing down on
// unscaled time (menus scroll while the game is paused). The viewport clips what it shows.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ScrollRect final : public Behaviour, public PointerHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    /// Fraction of the glide speed left after one second.
    float decelerationRate = 0.135f;
    /// Fires with normalizedPosition whenever the content moves.
    UiEvent<Vector2> onValueChanged;

    /// x: 0 left edge shown … 1 right edge; y: 1 top shown … 0 bottom (0 where nothing scrolls).
    Vector2 normalizedPosition() const;
    void setNormalizedPosition(Vector2 p);
    /// Glide speed in canvas units per second.
    Vector2 velocity() const { return velocity_; }
    void stopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    bool takesDrag() const override { return true; }
    void beginDrag(const PointerEventData& e) override;
    void drag(const PointerEventData& e) override;
    void endDrag(const PointerEventData& e) override;

    void awake() override;
    void update() override;
    void onDisable() override;

private:
    RectTransform* viewRect() const;
    /// Viewport and content rects in the content's parent space (content: where it sits now).
    bool bounds(RectF& view, RectF& box) const;
    /// Moves the content by `delta` (parent units) on the enabled axes and clamps it; returns
    /// how far it really moved.
    Vector2 moveContent(Vector2 delta);
    Vector2 clampOffset(const RectF& view, const RectF& box) const;

    Vector2 velocity_;
    bool dragging_ = false;
};

} // namespace engine

/*
 * Resizes the element along each axis that is not Unconstrained to the size LayoutElement::sizeOf
 * reports, after enlisting with the LayoutSystem on awake.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutSystem.h"

namespace engine {

void ContentSizeFitter::awake() { gameObject().world().system<LayoutSystem>().add(*this); }

void ContentSizeFitter::fit() {
    auto* rect = gameObject().getComponent<RectTransform>();
    if (!rect) return;
    auto apply = [&](Fit how, RectTransform::Axis axis) {
        if (how == Fit::Unconstrained) return;
        LayoutSize s = LayoutElement::sizeOf(*rect, axis);
        rect->setSizeWithCurrentAnchors(axis, how == Fit::MinSize ? s.min : s.preferred);
    };
    // Width goes first, so the vertical measurement already sees the new width; this matters to
    // content whose height depends on it.
    apply(horizontalFit_, RectTransform::Axis::Horizontal);
    apply(verticalFit_, RectTransform::Axis::Vertical);
}

} // namespace engine

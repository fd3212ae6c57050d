#pragma once
// What a UI element asks of the layout group it sits in, along each axis: its minimum and
// preferred size and its share of the extra room (flexible). Without a LayoutElement the element
// asks for what it holds: a layout group the size of its children, a text the size of its words
// (no less), anything else its current size (and a minimum of 0). A LayoutElement overrides any of these (a negative value keeps
// the element's own) or takes the element out of its group altogether (ignoreLayout).
#include "engine/core/Behaviour.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Text;

struct LayoutSize {
    float min = 0, preferred = 0, flexible = 0;
};

class LayoutElement final : public Behaviour {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;

    /// What `rect` asks for along `axis`, in canvas units (LayoutElement overrides applied).
    static LayoutSize sizeOf(RectTransform& rect, RectTransform::Axis axis);
    /// The size of a text's words at its font size: measured by the renderer when there is one,
    /// else estimated from the character count (headless runs that draw nothing).
    static Vector2 textSize(const Text& text);
};

} // namespace engine

#pragma once
// What a UI element asks of the layout group it sits in, along each axis: its minimum and
// preferred size and its share of the extra room (flexible). Without a LayoutElement the element
// asks for what it holds: a layout group the size of its children, a text the size of its words
// (no less), anything else its current size (and a minimum of 0). A LayoutElement overrides any of these (a negative value keeps
// the element's own) or takes the element out of its group altogether (ignoreLayout).
#include "engine/core/Behaviour.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/LayoutInputs.h"

namespace engine {

class Text;

struct LayoutSize {
    float min = 0, preferred = 0, flexible = 0;
};

class LayoutElement final : public Behaviour {
public:
    // Set through the setters, which tell the layout pass that the element's asks changed.
    bool ignoreLayout() const { return ignoreLayout_; }
    void setIgnoreLayout(bool on) { layoutInputs::change(ignoreLayout_, on); }
    float minWidth() const { return minWidth_; }
    void setMinWidth(float v) { layoutInputs::change(minWidth_, v); }
    float minHeight() const { return minHeight_; }
    void setMinHeight(float v) { layoutInputs::change(minHeight_, v); }
    float preferredWidth() const { return preferredWidth_; }
    void setPreferredWidth(float v) { layoutInputs::change(preferredWidth_, v); }
    float preferredHeight() const { return preferredHeight_; }
    void setPreferredHeight(float v) { layoutInputs::change(preferredHeight_, v); }
    float flexibleWidth() const { return flexibleWidth_; }
    void setFlexibleWidth(float v) { layoutInputs::change(flexibleWidth_, v); }
    float flexibleHeight() const { return flexibleHeight_; }
    void setFlexibleHeight(float v) { layoutInputs::change(flexibleHeight_, v); }

    /// What `rect` asks for along `axis`, in canvas units (LayoutElement overrides applied).
    static LayoutSize sizeOf(RectTransform& rect, RectTransform::Axis axis);
    /// The size of a text's words at its font size: measured by the renderer when there is one,
    /// else estimated from the character count (headless runs that draw nothing).
    static Vector2 textSize(const Text& text);

private:
    bool ignoreLayout_ = false;
    float minWidth_ = -1, minHeight_ = -1;
    float preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
};

} // namespace engine

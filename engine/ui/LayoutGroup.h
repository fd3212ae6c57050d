#pragma once
// Places the children of a UI element (those that are active, have a RectTransform and are not
// marked ignoreLayout) inside its rect less the padding; LayoutSystem runs every group in phase 5
// before the tweens and animators, so a panel's clips play on top of the placed layout.
// A placed child is anchored to its parent's top-left corner and keeps its own pivot.
//   HorizontalLayoutGroup / VerticalLayoutGroup: one row / column with `spacing` between
//   children. Along either axis a group may set its children's sizes (controlChildWidth /
//   Height: preferred sizes, extra room shared by flexibility, too little room shrinking them
//   toward their minimums) and may hand out all the extra room (forceExpandWidth / Height: every
//   child counts as flexible 1). Leftover room is spread by `childAlignment`.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutInputs.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const Padding&) const = default;
};

class LayoutGroup : public Behaviour {
public:
    // Settings are set through the setters, which tell the layout pass that they changed.
    const Padding& padding() const { return padding_; }
    void setPadding(const Padding& p) { layoutInputs::change(padding_, p); }
    Alignment childAlignment() const { return childAlignment_; }
    void setChildAlignment(Alignment a) { layoutInputs::change(childAlignment_, a); }

    /// The group's own size along `axis`, from its children and padding.
    virtual LayoutSize size(RectTransform::Axis axis) = 0;
    /// Sets the positions (and sizes, where the group controls them) of the children.
    virtual void arrange() = 0;

    /// A digest of the settings: a change lays the group out again.
    virtual std::uint64_t settingsKey() const;

    /// The children this group places, in sibling order.
    std::vector<RectTransform*> layoutChildren() const;

    void awake() override;

protected:
    /// 0..1 of the leftover room put before the children along `axis` (0: left or top).
    float alignmentAlong(RectTransform::Axis axis) const;
    float paddingAlong(RectTransform::Axis axis) const;
    /// Places `child` with its top-left corner at (left, top) of this rect (top measured down).
    void place(RectTransform& child, float left, float top, Vector2 size) const;
    RectTransform& rect() const;

private:
    Padding padding_;
    Alignment childAlignment_ = Alignment::UpperLeft;
};

class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void setSpacing(float s) { layoutInputs::change(spacing_, s); }
    bool controlChildWidth() const { return controlChildWidth_; }
    void setControlChildWidth(bool on) { layoutInputs::change(controlChildWidth_, on); }
    bool controlChildHeight() const { return controlChildHeight_; }
    void setControlChildHeight(bool on) { layoutInputs::change(controlChildHeight_, on); }
    bool forceExpandWidth() const { return forceExpandWidth_; }
    void setForceExpandWidth(bool on) { layoutInputs::change(forceExpandWidth_, on); }
    bool forceExpandHeight() const { return forceExpandHeight_; }
    void setForceExpandHeight(bool on) { layoutInputs::change(forceExpandHeight_, on); }

    LayoutSize size(RectTransform::Axis axis) override;
    void arrange() override;
    std::uint64_t settingsKey() const override;

protected:
    explicit LinearLayoutGroup(RectTransform::Axis main) : main_(main) {}

private:
    struct Slot {
        LayoutSize size;
        float current;
    };
    Slot slot(RectTransform& child, RectTransform::Axis axis) const;
    bool controls(RectTransform::Axis axis) const;
    bool expands(RectTransform::Axis axis) const;

    RectTransform::Axis main_;
    float spacing_ = 0;
    bool controlChildWidth_ = false, controlChildHeight_ = false;
    bool forceExpandWidth_ = false, forceExpandHeight_ = false;
};

class HorizontalLayoutGroup final : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(RectTransform::Axis::Horizontal) {}
};

class VerticalLayoutGroup final : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(RectTransform::Axis::Vertical) {}
};

} // namespace engine

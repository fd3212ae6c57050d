/*
 * Lays out children in a row or column and reports the size such a group wants. Both `size` and
 * `arrange` take their children from `layoutChildren` and their measures from `slot`, so the
 * request and the result follow the same rules. `arrange` totals the slots along the main axis,
 * shares out missing or spare room, then fits each child across and hands it to `place`.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/LayoutSystem.h"

namespace engine {

using Axis = RectTransform::Axis;

void LayoutGroup::awake() { gameObject().world().system<LayoutSystem>().add(*this); }

// Adds a RectTransform when the object has none, so even this const call can change the object.
RectTransform& LayoutGroup::rect() const {
    if (auto* r = gameObject().getComponent<RectTransform>()) return *r;
    return *gameObject().addComponent<RectTransform>();
}

// Keeps the order of the transform's children, which is the order of placement. It tests each
// child's own active flag, not that of its parents.
std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* t : transform().children()) {
        GameObject& child = t->gameObject();
        if (!child.activeSelf()) continue;
        auto* r = child.getComponent<RectTransform>();
        if (!r) continue;
        if (auto* e = child.getComponent<LayoutElement>(); e && e->isActiveAndEnabled() && e->ignoreLayout()) continue;
        out.push_back(r);
    }
    return out;
}

namespace {
// Hashes the bit pattern of the float, and each step builds on the last, so the same values in
// another order generally give another key.
std::uint64_t mix(std::uint64_t h, float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return (h ^ bits) * 1099511628211ull;
}
} // namespace

std::uint64_t LayoutGroup::settingsKey() const {
    std::uint64_t h = 1469598103934665603ull;
    for (float v : {padding().left, padding().right, padding().top, padding().bottom, static_cast<float>(childAlignment())})
        h = mix(h, v);
    return h;
}

// Starts from the base key, so a change of padding or alignment shows here as well.
std::uint64_t LinearLayoutGroup::settingsKey() const {
    std::uint64_t h = LayoutGroup::settingsKey();
    for (bool b : {controlChildWidth_, controlChildHeight_, forceExpandWidth_, forceExpandHeight_}) h = mix(h, b ? 1.0f : 0.0f);
    return mix(h, spacing_);
}

// Reads the alignment as a cell of a 3x3 grid counted row by row: 5 is column 2, row 1, giving 1
// (right) across and 0.5 (middle) down.
float LayoutGroup::alignmentAlong(Axis axis) const {
    int i = static_cast<int>(childAlignment());
    return (axis == Axis::Horizontal ? i % 3 : i / 3) * 0.5f;
}

float LayoutGroup::paddingAlong(Axis axis) const {
    return axis == Axis::Horizontal ? padding().left + padding().right : padding().top + padding().bottom;
}

// Takes distances from the parent's top left corner, downwards positive, while anchored positions
// have y up; hence the minus sign. Left 10, top 20, size 100x40 and a centred pivot give (60,
// -40).
void LayoutGroup::place(RectTransform& child, float left, float top, Vector2 size) const {
    child.setAnchors({0, 1}, {0, 1});
    child.setSizeDelta(size);
    const Vector2 pivot = child.pivot();
    child.setAnchoredPosition({left + pivot.x * size.x, -(top + (1 - pivot.y) * size.y)});
}

bool LinearLayoutGroup::controls(Axis axis) const {
    return axis == Axis::Horizontal ? controlChildWidth_ : controlChildHeight_;
}

bool LinearLayoutGroup::expands(Axis axis) const {
    return axis == Axis::Horizontal ? forceExpandWidth_ : forceExpandHeight_;
}

LinearLayoutGroup::Slot LinearLayoutGroup::slot(RectTransform& child, Axis axis) const {
    Vector2 current = child.size();
    Slot s{LayoutElement::sizeOf(child, axis), axis == Axis::Horizontal ? current.x : current.y};
    // A size the group does not set is the child's own: it is what the slot must hold.
    if (!controls(axis)) s.size.min = s.size.preferred = s.current;
    // Forced expansion gives a child a share of at least 1; a larger share of its own stands.
    if (expands(axis)) s.size.flexible = std::max(s.size.flexible, 1.0f);
    return s;
}

// Adds up along the main axis and takes the largest child across it. Widths 50 and 70 with spacing
// 10 and padding of 5 on each side ask for 140 in a row. The flexible share stays 0, so a group
// asks for spare room only through a LayoutElement.
LayoutSize LinearLayoutGroup::size(Axis axis) {
    LayoutSize out;
    std::vector<RectTransform*> children = layoutChildren();
    for (RectTransform* c : children) {
        Slot s = slot(*c, axis);
        if (axis == main_) {
            out.min += s.size.min;
            out.preferred += s.size.preferred;
        } else {
            out.min = std::max(out.min, s.size.min);
            out.preferred = std::max(out.preferred, s.size.preferred);
        }
    }
    if (axis == main_ && children.size() > 1) {
        float gaps = spacing_ * static_cast<float>(children.size() - 1);
        out.min += gaps;
        out.preferred += gaps;
    }
    out.min += paddingAlong(axis);
    out.preferred += paddingAlong(axis);
    return out;
}

void LinearLayoutGroup::arrange() {
    std::vector<RectTransform*> children = layoutChildren();
    if (children.empty()) return;
    const Axis cross = main_ == Axis::Horizontal ? Axis::Vertical : Axis::Horizontal;
    const Vector2 own = rect().size();
    auto along = [](Vector2 v, Axis a) { return a == Axis::Horizontal ? v.x : v.y; };
    const float innerMain = along(own, main_) - paddingAlong(main_);
    const float innerCross = along(own, cross) - paddingAlong(cross);

    // All slots are measured before any child is placed, since the shares depend on the totals.
    std::vector<Slot> slots;
    float minSum = 0, prefSum = 0, flexSum = 0;
    for (RectTransform* c : children) {
        slots.push_back(slot(*c, main_));
        minSum += slots.back().size.min;
        prefSum += slots.back().size.preferred;
        flexSum += slots.back().size.flexible;
    }
    const float gaps = spacing_ * static_cast<float>(children.size() - 1);
    // Example of the shrinking below: minimums 40 and 80, preferred 100 and 100, room 150. The
    // fraction is (150 - 120) / (200 - 120) = 0.375, so the slots become 62.5 and 87.5. With less
    // room than the minimums it is 0 and the children run over the edge.
    const float room = innerMain - gaps;
    // Too little room: every slot shrinks toward its minimum by the same fraction.
    const float shrink = room < prefSum && prefSum > minSum ? std::clamp((room - minSum) / (prefSum - minSum), 0.0f, 1.0f) : 1.0f;
    const float extra = std::max(0.0f, room - prefSum);
    // Spare room is used once: flexible slots absorb it, or else the whole block is shifted by the
    // alignment, 60 spare units moving a centred block by 30.
    float pos = (flexSum > 0 ? 0 : extra * alignmentAlong(main_)) +
                (main_ == Axis::Horizontal ? padding().left : padding().top);

    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform& c = *children[i];
        const Slot& s = slots[i];
        float slotSize = s.size.min + (s.size.preferred - s.size.min) * shrink;
        // Shares 1 and 3 split 40 spare units into 10 and 30.
        if (flexSum > 0) slotSize += extra * s.size.flexible / flexSum;
        // A child whose size is not controlled keeps it and is aligned inside its slot.
        float mainSize = controls(main_) ? slotSize : s.current;
        float mainPos = pos + (slotSize - mainSize) * alignmentAlong(main_);

        Slot x = this->slot(c, cross);
        // Without expansion the child gets its preferred size, cut to the inner size but not below
        // its minimum: preferred 80 in 50 gives 50, or 60 if the minimum is 60.
        float crossSize = controls(cross) ? (expands(cross) ? innerCross : std::min(x.size.preferred, std::max(innerCross, x.size.min)))
                                          : x.current;
        float crossPos = (cross == Axis::Horizontal ? padding().left : padding().top) +
                         (innerCross - crossSize) * alignmentAlong(cross);

        if (main_ == Axis::Horizontal)
            place(c, mainPos, crossPos, {mainSize, crossSize});
        else
            place(c, crossPos, mainPos, {crossSize, mainSize});
        // Advances by the slot, not the child's size, so a smaller child does not pull the next
        // one closer.
        pos += slotSize + spacing_;
    }
}

} // namespace engine

// Field tables of the layout components. Every field is optional; an unknown key, a value of the
// wrong kind or out of range is refused by name and the default kept.
//   HorizontalLayoutGroup / VerticalLayoutGroup: padding, spacing, childAlignment,
//       controlChildWidth, controlChildHeight, forceExpandWidth, forceExpandHeight.
//   GridLayoutGroup: padding, spacing ([x, y]), childAlignment, cellSize ([w, h]),
//       constraint ("flexible", "fixedColumnCount", "fixedRowCount"), constraintCount.
//   ContentSizeFitter: horizontalFit, verticalFit ("unconstrained", "minSize", "preferredSize").
//   LayoutElement: ignoreLayout, minWidth, minHeight, preferredWidth, preferredHeight,
//       flexibleWidth, flexibleHeight (-1, the default, keeps what the element asks for itself).
// padding: one number for every side, [left, right, top, bottom], or {left, right, top, bottom}.
// childAlignment: "upperLeft", "upperCenter", "upperRight", "middleLeft", "middleCenter",
// "middleRight", "lowerLeft", "lowerCenter", "lowerRight".
#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"

namespace engine {
namespace {

using nlohmann::json;

// Maps JSON keys to the setters of the layout components and registers each component under its
// name with a factory. registerLayoutComponents is the only entry point out of the unnamed
// namespace: it builds one field table per component type and hands it to the registry together
// with onRect. The tables hold getter and setter pairs plus the accepted range or names, so values
// reach a component through its setters and group settings count as layout changes. Padding is the
// exception in form, since it has several spellings and is parsed by readPadding.
const FieldRange kCanvas = FieldRange::within(1e5);
// Unlike spacing, a cell size uses a range that starts at zero, so it cannot be negative.
const FieldRange kSize{0, 1e5};
// Overrides: -1 keeps the element's own value.
const FieldRange kOverride{-1, 1e5};

// Makes the factory for a component T that needs a rect. The returned function captures nothing
// and can be kept by the registry.
template <class T>
std::function<T*(GameObject&)> onRect() {
    // The RectTransform goes on before T, and one already there is kept with its values.
    // LayoutSystem skips an entry whose object has no RectTransform, so a group or fitter without
    // it would never lay out.
    return [](GameObject& go) {
        if (!go.getComponent<RectTransform>()) go.addComponent<RectTransform>();
        return go.addComponent<T>();
    };
}

// The kind is tested first because get<double>() throws on a string or an object. Both ends count
// as valid: 0 and 100000 pass, -1 does not.
bool side(const json& v) { return v.is_number() && v.get<double>() >= 0 && v.get<double>() <= 1e5; }

// Tries the three spellings in turn and calls setPadding at most once, after everything has been
// checked, so a refused value leaves the group's padding untouched.
void readPadding(LayoutGroup& g, const json& v, FieldIssues& issues) {
    if (side(v)) {
        float p = v.get<float>();
        g.setPadding({p, p, p, p});
    } else if (v.is_array() && v.size() == 4 && side(v[0]) && side(v[1]) && side(v[2]) && side(v[3])) {
        // The array order matches the member order of Padding, which is left, right, top, bottom
        // rather than clockwise: [10, 20, 5, 0] gives left 10, right 20, top 5, bottom 0.
        g.setPadding({v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()});
    } else if (v.is_object()) {
        // Starts from the current padding, so sides not named keep their values: {"left": 8} on a
        // fresh group gives 8, 0, 0, 0.
        Padding p = g.padding();
        for (const auto& [key, value] : v.items()) {
            float* out = key == "left" ? &p.left : key == "right" ? &p.right : key == "top" ? &p.top
                                                 : key == "bottom" ? &p.bottom : nullptr;
            // Returning here drops the local copy, including sides already read: {"left": 8,
            // "middle": 3} sets nothing at all.
            if (!out) return issues.error("unknown side \"" + key + "\"; the default stays");
            if (!side(value)) return issues.error(key + " must be a number from 0 to 100000; the default stays");
            *out = value.get<float>();
        }
        g.setPadding(p);
    } else {
        issues.error("must be a number, [left, right, top, bottom] or {left, right, top, bottom}, none negative; "
                     "the default stays");
    }
}

// Adds the settings shared by every group to the caller's table and returns that same table by
// reference, so the caller can go on chaining its own fields.
template <class G>
FieldTable<G>& groupFields(FieldTable<G>& t) {
    return t.custom("padding", [](G& g, const json& v, FieldIssues& issues) { readPadding(g, v, issues); })
        .template choice<Alignment>("childAlignment", &G::childAlignment, &G::setChildAlignment,
                {{"upperLeft", Alignment::UpperLeft}, {"upperCenter", Alignment::UpperCenter},
                 {"upperRight", Alignment::UpperRight}, {"middleLeft", Alignment::MiddleLeft},
                 {"middleCenter", Alignment::MiddleCenter}, {"middleRight", Alignment::MiddleRight},
                 {"lowerLeft", Alignment::LowerLeft}, {"lowerCenter", Alignment::LowerCenter},
                 {"lowerRight", Alignment::LowerRight}});
}

// One template serves both directions because the two classes differ only in the main axis they
// pass to their base.
template <class G>
FieldTable<G> linearFields() {
    FieldTable<G> t;
    // The chain fills the named table in place; its result is a reference to t, so it needs no
    // assignment.
    groupFields(t)
        .field("spacing", &G::spacing, &G::setSpacing, kCanvas)
        .field("controlChildWidth", &G::controlChildWidth, &G::setControlChildWidth)
        .field("controlChildHeight", &G::controlChildHeight, &G::setControlChildHeight)
        .field("forceExpandWidth", &G::forceExpandWidth, &G::setForceExpandWidth)
        .field("forceExpandHeight", &G::forceExpandHeight, &G::setForceExpandHeight);
    return t;
}

// Spacing here is a pair, one value per axis, held to the same limits as the single number of the
// linear groups. A constraintCount of 0 falls outside its range, so a count read from data is at
// least 1.
FieldTable<GridLayoutGroup> gridFields() {
    FieldTable<GridLayoutGroup> t;
    groupFields(t)
        .field("spacing", &GridLayoutGroup::spacing, &GridLayoutGroup::setSpacing, kCanvas)
        .field("cellSize", &GridLayoutGroup::cellSize, &GridLayoutGroup::setCellSize, kSize)
        .choice<GridLayoutGroup::Constraint>("constraint", &GridLayoutGroup::constraint, &GridLayoutGroup::setConstraint,
                {{"flexible", GridLayoutGroup::Constraint::Flexible},
                 {"fixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
                 {"fixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}})
        .field("constraintCount", &GridLayoutGroup::constraintCount, &GridLayoutGroup::setConstraintCount, {1, 10000});
    return t;
}

FieldTable<ContentSizeFitter> fitterFields() {
    using Fit = ContentSizeFitter::Fit;
    FieldTable<ContentSizeFitter> t;
    // Both tuples must have one type for the braced list to compile: the key literals decay to
    // const char*, and the two getters and setters share their signatures. mem_fn turns the member
    // pointers into plain callables.
    for (auto [key, get, set] : {std::tuple{"horizontalFit", &ContentSizeFitter::horizontalFit, &ContentSizeFitter::setHorizontalFit},
                                 std::tuple{"verticalFit", &ContentSizeFitter::verticalFit, &ContentSizeFitter::setVerticalFit}})
        t.choice<Fit>(key, std::mem_fn(get), std::mem_fn(set),
                      {{"unconstrained", Fit::Unconstrained}, {"minSize", Fit::MinSize}, {"preferredSize", Fit::PreferredSize}});
    return t;
}

// The six sizes share a range reaching down to -1, so data can state the default explicitly; 0 is
// a different value from -1.
FieldTable<LayoutElement> elementFields() {
    FieldTable<LayoutElement> t;
    using E = LayoutElement;
    t.field("ignoreLayout", &E::ignoreLayout, &E::setIgnoreLayout)
        .field("minWidth", &E::minWidth, &E::setMinWidth, kOverride)
        .field("minHeight", &E::minHeight, &E::setMinHeight, kOverride)
        .field("preferredWidth", &E::preferredWidth, &E::setPreferredWidth, kOverride)
        .field("preferredHeight", &E::preferredHeight, &E::setPreferredHeight, kOverride)
        .field("flexibleWidth", &E::flexibleWidth, &E::setFlexibleWidth, kOverride)
        .field("flexibleHeight", &E::flexibleHeight, &E::setFlexibleHeight, kOverride);
    return t;
}

} // namespace

// Each row repeats one component type in its table and its factory, and the two must agree, as the
// fields are applied to what the factory creates.
void registerLayoutComponents(ComponentRegistry& registry) {
    registry.add("HorizontalLayoutGroup", linearFields<HorizontalLayoutGroup>(), onRect<HorizontalLayoutGroup>());
    registry.add("VerticalLayoutGroup", linearFields<VerticalLayoutGroup>(), onRect<VerticalLayoutGroup>());
    registry.add("GridLayoutGroup", gridFields(), onRect<GridLayoutGroup>());
    registry.add("ContentSizeFitter", fitterFields(), onRect<ContentSizeFitter>());
    registry.add("LayoutElement", elementFields(), onRect<LayoutElement>());
}

} // namespace engine

// Template readers of the layout components. Every field is optional; an unknown key, a value of
// the wrong kind or out of range is reported by name and the default kept.
//   HorizontalLayoutGroup / VerticalLayoutGroup: padding, spacing, childAlignment,
//       controlChildWidth, controlChildHeight, forceExpandWidth, forceExpandHeight.
//   GridLayoutGroup: padding, spacing ([x, y]), childAlignment, cellSize ([w, h]),
//       constraint ("flexible", "fixedColumnCount", "fixedRowCount"), constraintCount.
//   ContentSizeFitter: horizontalFit, verticalFit ("unconstrained", "minSize", "preferredSize").
//   LayoutElement: ignoreLayout, minWidth, minHeight, preferredWidth, preferredHeight,
//       flexibleWidth, flexibleHeight.
// padding: one number for every side, [left, right, top, bottom], or {left, right, top, bottom}.
// childAlignment: "upperLeft", "upperCenter", "upperRight", "middleLeft", "middleCenter",
// "middleRight", "lowerLeft", "lowerCenter", "lowerRight".
#include <algorithm>
#include <iterator>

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

/// Canvas units: far past any screen.
constexpr double kLimit = 100000;

template <class T>
std::function<T*(GameObject&)> onRect() {
    return [](GameObject& go) {
        if (!go.getComponent<RectTransform>()) go.addComponent<RectTransform>();
        return go.addComponent<T>();
    };
}

void readPadding(LayoutGroup& g, const json& v, FieldIssues& issues) {
    auto side = [](const json& n) { return n.is_number() && n.get<double>() >= 0 && n.get<double>() <= kLimit; };
    if (side(v)) {
        float p = v.get<float>();
        g.padding = {p, p, p, p};
    } else if (v.is_array() && v.size() == 4 && side(v[0]) && side(v[1]) && side(v[2]) && side(v[3])) {
        g.padding = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
    } else if (v.is_object()) {
        const std::pair<const char*, float Padding::*> sides[] = {
            {"left", &Padding::left}, {"right", &Padding::right}, {"top", &Padding::top}, {"bottom", &Padding::bottom}};
        Padding p = g.padding;
        for (const auto& [key, value] : v.items()) {
            auto it = std::find_if(std::begin(sides), std::end(sides), [&](const auto& s) { return key == s.first; });
            if (it == std::end(sides)) issues.error("unknown field \"" + key + "\"");
            else if (!side(value)) issues.error(key + " must be a number from 0 to 100000; the default stays");
            else p.*(it->second) = value.get<float>();
        }
        g.padding = p;
    } else {
        issues.error("must be a number, [left, right, top, bottom] or {left, right, top, bottom}, none negative");
    }
}

template <class G>
FieldTable<G>& groupFields(FieldTable<G>& t) {
    return t.custom("padding", [](G& g, const json& v, FieldIssues& issues) { readPadding(g, v, issues); })
        .choice("childAlignment", &G::childAlignment,
                {{"upperLeft", Alignment::UpperLeft}, {"upperCenter", Alignment::UpperCenter},
                 {"upperRight", Alignment::UpperRight}, {"middleLeft", Alignment::MiddleLeft},
                 {"middleCenter", Alignment::MiddleCenter}, {"middleRight", Alignment::MiddleRight},
                 {"lowerLeft", Alignment::LowerLeft}, {"lowerCenter", Alignment::LowerCenter},
                 {"lowerRight", Alignment::LowerRight}});
}

template <class G>
FieldTable<G> linearFields() {
    FieldTable<G> t;
    groupFields(t)
        .field("spacing", &G::spacing, FieldRange::within(kLimit))
        .field("controlChildWidth", &G::controlChildWidth)
        .field("controlChildHeight", &G::controlChildHeight)
        .field("forceExpandWidth", &G::forceExpandWidth)
        .field("forceExpandHeight", &G::forceExpandHeight);
    return t;
}

FieldTable<GridLayoutGroup> gridFields() {
    FieldTable<GridLayoutGroup> t;
    groupFields(t)
        .field("spacing", &GridLayoutGroup::spacing, FieldRange::within(kLimit))
        .field("cellSize", &GridLayoutGroup::cellSize, {0, kLimit})
        .choice("constraint", &GridLayoutGroup::constraint,
                {{"flexible", GridLayoutGroup::Constraint::Flexible},
                 {"fixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
                 {"fixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}})
        .field("constraintCount", &GridLayoutGroup::constraintCount, {1, 10000});
    return t;
}

FieldTable<ContentSizeFitter> fitterFields() {
    using Fit = ContentSizeFitter::Fit;
    const std::initializer_list<std::pair<const char*, Fit>> fits = {
        {"unconstrained", Fit::Unconstrained}, {"minSize", Fit::MinSize}, {"preferredSize", Fit::PreferredSize}};
    FieldTable<ContentSizeFitter> t;
    t.choice("horizontalFit", &ContentSizeFitter::horizontalFit, fits).choice("verticalFit", &ContentSizeFitter::verticalFit, fits);
    return t;
}

FieldTable<LayoutElement> elementFields() {
    // -1 (the default) keeps what the element would ask for itself.
    const FieldRange size{-1, kLimit};
    FieldTable<LayoutElement> t;
    t.field("ignoreLayout", &LayoutElement::ignoreLayout)
        .field("minWidth", &LayoutElement::minWidth, size)
        .field("minHeight", &LayoutElement::minHeight, size)
        .field("preferredWidth", &LayoutElement::preferredWidth, size)
        .field("preferredHeight", &LayoutElement::preferredHeight, size)
        .field("flexibleWidth", &LayoutElement::flexibleWidth, size)
        .field("flexibleHeight", &LayoutElement::flexibleHeight, size);
    return t;
}

} // namespace

void registerLayoutComponents(ComponentRegistry& registry) {
    registry.add("HorizontalLayoutGroup", linearFields<HorizontalLayoutGroup>(), onRect<HorizontalLayoutGroup>());
    registry.add("VerticalLayoutGroup", linearFields<VerticalLayoutGroup>(), onRect<VerticalLayoutGroup>());
    registry.add("GridLayoutGroup", gridFields(), onRect<GridLayoutGroup>());
    registry.add("ContentSizeFitter", fitterFields(), onRect<ContentSizeFitter>());
    registry.add("LayoutElement", elementFields(), onRect<LayoutElement>());
}

} // namespace engine

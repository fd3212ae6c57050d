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
#include <initializer_list>

#include <fmt/format.h>
#include <limits>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiFieldReader.h"

namespace engine {
namespace {

using nlohmann::json;
using Fields = UiFieldReader;

RectTransform& rectOf(GameObject& go) {
    if (auto* r = go.getComponent<RectTransform>()) return *r;
    return *go.addComponent<RectTransform>();
}

void readGroupBase(const Fields& in, LayoutGroup& g) {
    in.padding(g.padding);
    in.choice<Alignment>("childAlignment", g.childAlignment,
                         {{"upperLeft", Alignment::UpperLeft}, {"upperCenter", Alignment::UpperCenter},
                          {"upperRight", Alignment::UpperRight}, {"middleLeft", Alignment::MiddleLeft},
                          {"middleCenter", Alignment::MiddleCenter}, {"middleRight", Alignment::MiddleRight},
                          {"lowerLeft", Alignment::LowerLeft}, {"lowerCenter", Alignment::LowerCenter},
                          {"lowerRight", Alignment::LowerRight}});
}

template <class G>
void readLinear(GameObject& go, const json& f, TemplateContext& ctx, const char* type) {
    rectOf(go);
    auto* g = go.addComponent<G>();
    Fields in(go, f, ctx, type);
    in.only({"padding", "spacing", "childAlignment", "controlChildWidth", "controlChildHeight", "forceExpandWidth",
             "forceExpandHeight"});
    readGroupBase(in, *g);
    in.number("spacing", g->spacing);
    in.boolean("controlChildWidth", g->controlChildWidth);
    in.boolean("controlChildHeight", g->controlChildHeight);
    in.boolean("forceExpandWidth", g->forceExpandWidth);
    in.boolean("forceExpandHeight", g->forceExpandHeight);
}

void readGrid(GameObject& go, const json& f, TemplateContext& ctx) {
    rectOf(go);
    auto* g = go.addComponent<GridLayoutGroup>();
    Fields in(go, f, ctx, "GridLayoutGroup");
    in.only({"padding", "spacing", "childAlignment", "cellSize", "constraint", "constraintCount"});
    readGroupBase(in, *g);
    in.vector("spacing", g->spacing);
    in.vector("cellSize", g->cellSize, 0);
    in.choice<GridLayoutGroup::Constraint>("constraint", g->constraint,
                                           {{"flexible", GridLayoutGroup::Constraint::Flexible},
                                            {"fixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
                                            {"fixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}});
    in.integer("constraintCount", g->constraintCount, 1);
}

void readFitter(GameObject& go, const json& f, TemplateContext& ctx) {
    rectOf(go);
    auto* c = go.addComponent<ContentSizeFitter>();
    Fields in(go, f, ctx, "ContentSizeFitter");
    in.only({"horizontalFit", "verticalFit"});
    using Fit = ContentSizeFitter::Fit;
    for (auto [key, out] : {std::pair{"horizontalFit", &c->horizontalFit}, std::pair{"verticalFit", &c->verticalFit}})
        in.choice<Fit>(key, *out,
                       {{"unconstrained", Fit::Unconstrained}, {"minSize", Fit::MinSize}, {"preferredSize", Fit::PreferredSize}});
}

void readElement(GameObject& go, const json& f, TemplateContext& ctx) {
    rectOf(go);
    auto* e = go.addComponent<LayoutElement>();
    Fields in(go, f, ctx, "LayoutElement");
    in.only({"ignoreLayout", "minWidth", "minHeight", "preferredWidth", "preferredHeight", "flexibleWidth",
             "flexibleHeight"});
    in.boolean("ignoreLayout", e->ignoreLayout);
    // -1 (the default) keeps what the element would ask for itself.
    in.number("minWidth", e->minWidth, -1);
    in.number("minHeight", e->minHeight, -1);
    in.number("preferredWidth", e->preferredWidth, -1);
    in.number("preferredHeight", e->preferredHeight, -1);
    in.number("flexibleWidth", e->flexibleWidth, -1);
    in.number("flexibleHeight", e->flexibleHeight, -1);
}

} // namespace

void registerLayoutComponents(ComponentRegistry& registry) {
    registry.add("HorizontalLayoutGroup", [](GameObject& go, const json& f, TemplateContext& ctx) {
        readLinear<HorizontalLayoutGroup>(go, f, ctx, "HorizontalLayoutGroup");
    });
    registry.add("VerticalLayoutGroup", [](GameObject& go, const json& f, TemplateContext& ctx) {
        readLinear<VerticalLayoutGroup>(go, f, ctx, "VerticalLayoutGroup");
    });
    registry.add("GridLayoutGroup", readGrid);
    registry.add("ContentSizeFitter", readFitter);
    registry.add("LayoutElement", readElement);
}

} // namespace engine

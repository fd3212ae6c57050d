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

namespace engine {
namespace {

using nlohmann::json;

constexpr float kLimit = 100000;  // canvas units: far past any screen

class Fields {
public:
    Fields(GameObject& go, const json& f, TemplateContext& ctx, std::string type)
        : go_(go), f_(f), ctx_(ctx), type_(std::move(type)) {}

    void only(std::initializer_list<const char*> keys) const {
        for (const auto& [key, value] : f_.items()) {
            bool known = key == "type";
            for (const char* k : keys) known = known || key == k;
            if (!known) fail(key, "unknown field");
        }
    }
    void number(const char* key, float& out, float min = -kLimit) const {
        const json* v = find(key);
        if (!v) return;
        if (!v->is_number() || !(v->get<double>() >= min && v->get<double>() <= kLimit))
            return fail(key, fmt::format("must be a number from {:g} to {:g}", min, kLimit));
        out = v->get<float>();
    }
    void integer(const char* key, int& out, int min) const {
        const json* v = find(key);
        if (!v) return;
        if (!v->is_number_integer() || v->get<long long>() < min || v->get<long long>() > 10000)
            return fail(key, "must be a whole number from " + std::to_string(min) + " to 10000");
        out = v->get<int>();
    }
    void boolean(const char* key, bool& out) const {
        const json* v = find(key);
        if (!v) return;
        if (!v->is_boolean()) return fail(key, "must be true or false");
        out = v->get<bool>();
    }
    void vector(const char* key, Vector2& out, float min = -kLimit) const {
        const json* v = find(key);
        if (!v) return;
        auto ok = [&](const json& n) { return n.is_number() && n.get<double>() >= min && n.get<double>() <= kLimit; };
        if (!v->is_array() || v->size() != 2 || !ok((*v)[0]) || !ok((*v)[1]))
            return fail(key, fmt::format("must be [x, y] with numbers from {:g} to {:g}", min, kLimit));
        out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
    }
    template <class E>
    void choice(const char* key, E& out, std::initializer_list<std::pair<const char*, E>> names) const {
        const json* v = find(key);
        if (!v) return;
        std::string list;
        for (const auto& [name, e] : names) {
            if (v->is_string() && v->get<std::string>() == name) {
                out = e;
                return;
            }
            list += std::string(list.empty() ? "" : ", ") + "\"" + name + "\"";
        }
        fail(key, "must be one of " + list);
    }
    void padding(Padding& out) const {
        const json* v = find("padding");
        if (!v) return;
        auto side = [](const json& n) { return n.is_number() && n.get<double>() >= 0 && n.get<double>() <= kLimit; };
        if (side(*v)) {
            float p = v->get<float>();
            out = {p, p, p, p};
        } else if (v->is_array() && v->size() == 4 && side((*v)[0]) && side((*v)[1]) && side((*v)[2]) && side((*v)[3])) {
            out = {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(), (*v)[3].get<float>()};
        } else if (v->is_object()) {
            Fields sides(go_, *v, ctx_, type_ + ".padding");
            sides.only({"left", "right", "top", "bottom"});
            sides.number("left", out.left, 0);
            sides.number("right", out.right, 0);
            sides.number("top", out.top, 0);
            sides.number("bottom", out.bottom, 0);
        } else {
            fail("padding", "must be a number, [left, right, top, bottom] or {left, right, top, bottom}, none negative");
        }
    }

private:
    const json* find(const char* key) const {
        auto it = f_.find(key);
        return it == f_.end() ? nullptr : &*it;
    }
    void fail(const std::string& key, const std::string& problem) const {
        ctx_.error(go_, type_ + "." + key + ": " + problem + " (kept the default)");
    }

    GameObject& go_;
    const json& f_;
    TemplateContext& ctx_;
    std::string type_;
};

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

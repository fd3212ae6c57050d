// Template readers for the UI. Fields (all optional):
//   RectTransform: anchor (preset name, see RectTransform::setPreset), anchorMin, anchorMax, pivot,
//                  size (sizeDelta); the object's "position" is the anchored position.
//   Canvas: sortingOrder, referenceResolution, scaleMode ("fit", "matchWidth", "matchHeight").
//   CanvasGroup: alpha, interactable, blocksRaycasts.   RectMask: none.
//   Image: color, raycastTarget, cornerRadius, fillCenter, borderWidth, borderColor, topColor,
//          shadowColor, shadowOffset, shadowSoftness, fillMethod ("none", "horizontal",
//          "vertical", "radial360"), fillOrigin (0..3 or "left"/"right"/"bottom"/"top"),
//          fillClockwise, fillAmount, sprite (a name in the sprite library), preserveAspect.
//   Text: text, fontSize, bold, color, raycastTarget, align ("left", "center", "right"),
//         valign ("top", "middle", "bottom"), overflow ("wrap", "overflow", "shrink"),
//         lineSpacing, outlineColor, outlineWidth, shadowColor, shadowOffset.
//   Button / Toggle / InputField share: interactable, targetGraphic (path), normalColor,
//         pressedColor, disabledColor, pressedScale. Toggle: isOn, graphic (path).
//         InputField: text, textComponent (path), placeholder (path), characterLimit,
//         contentType ("standard", "integer", "name").
//   ScrollRect: content (path), viewport (path), horizontal, vertical, inertia, decelerationRate.
//   VirtualJoystick: knob (path), handleRange, deadZone, horizontalAxis, verticalAxis.
// Paths are resolved once the whole template is built (see TemplateContext::resolveLater).
#include "engine/ui/UiComponents.h"

#include <initializer_list>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/TemplateFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VirtualJoystick.h"

namespace engine {
namespace {

using nlohmann::json;
using namespace fields;

template <class E>
using Names = std::initializer_list<std::pair<const char*, E>>;

/// Reads a named choice; an unknown name is reported and the current value kept.
template <class E>
void readChoice(const json& f, const char* key, E& out, Names<E> names, GameObject& go, TemplateContext& ctx) {
    auto it = f.find(key);
    if (it == f.end()) return;
    std::string value = it->is_string() ? it->get<std::string>() : it->dump();
    for (const auto& [name, e] : names)
        if (value == name) {
            out = e;
            return;
        }
    ctx.error(go, std::string("unknown ") + key + " \"" + value + "\" (kept the default)");
}

/// Resolves `key` (a path) to a component of type T once the tree is built.
template <class T>
void readRef(const json& f, const char* key, Ref<T>& out, GameObject& go, TemplateContext& ctx) {
    std::string path = getString(f, key);
    if (path.empty()) return;
    Ref<T>* target = &out;
    std::string field = key;
    ctx.resolveLater(go, path, [target, field, &go, &ctx](GameObject& found) {
        if (T* c = found.getComponent<T>())
            *target = c;
        else
            ctx.error(go, field + ": \"" + found.name + "\" lacks the component");
    });
}

RectTransform& rectOf(GameObject& go) {
    if (auto* r = go.getComponent<RectTransform>()) return *r;
    return *go.addComponent<RectTransform>();
}

void readGraphic(const json& f, Graphic& g) {
    g.color = getColor(f, "color", g.color);
    g.raycastTarget = getBool(f, "raycastTarget", g.raycastTarget);
}

void readSelectable(const json& f, Selectable& s, GameObject& go, TemplateContext& ctx) {
    s.interactable = getBool(f, "interactable", s.interactable);
    s.normalColor = getColor(f, "normalColor", s.normalColor);
    s.pressedColor = getColor(f, "pressedColor", s.pressedColor);
    s.disabledColor = getColor(f, "disabledColor", s.disabledColor);
    s.pressedScale = getFloat(f, "pressedScale", s.pressedScale);
    readRef(f, "targetGraphic", s.targetGraphic, go, ctx);
}

void readRectTransform(GameObject& go, const json& f, TemplateContext& ctx) {
    RectTransform& r = rectOf(go);
    if (std::string preset = getString(f, "anchor"); !preset.empty() && !r.setPreset(preset))
        ctx.error(go, "unknown anchor preset \"" + preset + "\"");
    r.anchorMin = getVector2(f, "anchorMin", r.anchorMin);
    r.anchorMax = getVector2(f, "anchorMax", r.anchorMax);
    r.pivot = getVector2(f, "pivot", r.pivot);
    r.sizeDelta = getVector2(f, "size", r.sizeDelta);
}

void readCanvas(GameObject& go, const json& f, TemplateContext& ctx) {
    auto* c = go.addComponent<Canvas>();
    c->sortingOrder = getInt(f, "sortingOrder", 0);
    c->referenceResolution = getVector2(f, "referenceResolution", c->referenceResolution);
    readChoice<Canvas::ScaleMode>(f, "scaleMode", c->scaleMode,
                                  {{"fit", Canvas::ScaleMode::Fit},
                                   {"matchWidth", Canvas::ScaleMode::MatchWidth},
                                   {"matchHeight", Canvas::ScaleMode::MatchHeight}},
                                  go, ctx);
}

void readCanvasGroup(GameObject& go, const json& f, TemplateContext&) {
    auto* g = go.addComponent<CanvasGroup>();
    g->alpha = getFloat(f, "alpha", 1);
    g->interactable = getBool(f, "interactable", true);
    g->blocksRaycasts = getBool(f, "blocksRaycasts", true);
}

void readImage(GameObject& go, const json& f, TemplateContext& ctx) {
    rectOf(go);
    auto* img = go.addComponent<Image>();
    readGraphic(f, *img);
    img->cornerRadius = getFloat(f, "cornerRadius", 0);
    img->fillCenter = getBool(f, "fillCenter", true);
    img->borderWidth = getFloat(f, "borderWidth", 0);
    img->borderColor = getColor(f, "borderColor", img->borderColor);
    if (f.contains("topColor")) img->topColor = getColor(f, "topColor", img->color);
    img->shadowColor = getColor(f, "shadowColor", img->shadowColor);
    img->shadowOffset = getVector2(f, "shadowOffset", img->shadowOffset);
    img->shadowSoftness = getFloat(f, "shadowSoftness", img->shadowSoftness);
    readChoice<Image::FillMethod>(f, "fillMethod", img->fillMethod,
                                  {{"none", Image::FillMethod::None},
                                   {"horizontal", Image::FillMethod::Horizontal},
                                   {"vertical", Image::FillMethod::Vertical},
                                   {"radial360", Image::FillMethod::Radial360}},
                                  go, ctx);
    if (auto it = f.find("fillOrigin"); it != f.end() && it->is_number_integer()) {
        img->fillOrigin = it->get<int>();
    } else if (it != f.end()) {
        bool radial = img->fillMethod == Image::FillMethod::Radial360;
        readChoice<int>(f, "fillOrigin", img->fillOrigin,
                        {{"left", radial ? int(Image::RadialLeft) : int(Image::Left)},
                         {"right", int(Image::Right)},
                         {"bottom", int(Image::Bottom)},
                         {"top", radial ? int(Image::RadialTop) : int(Image::Top)}},
                        go, ctx);
    }
    img->fillClockwise = getBool(f, "fillClockwise", true);
    img->setFillAmount(getFloat(f, "fillAmount", 1));
    img->preserveAspect = getBool(f, "preserveAspect", true);
    if (std::string sprite = getString(f, "sprite"); !sprite.empty()) img->setSprite(sprite);
}

void readText(GameObject& go, const json& f, TemplateContext& ctx) {
    rectOf(go);
    auto* t = go.addComponent<Text>();
    readGraphic(f, *t);
    t->text = getString(f, "text");
    t->fontSize = getFloat(f, "fontSize", t->fontSize);
    t->bold = getBool(f, "bold", false);
    readChoice<Text::HAlign>(f, "align", t->hAlign,
                             {{"left", Text::HAlign::Left}, {"center", Text::HAlign::Center},
                              {"right", Text::HAlign::Right}},
                             go, ctx);
    readChoice<Text::VAlign>(f, "valign", t->vAlign,
                             {{"top", Text::VAlign::Top}, {"middle", Text::VAlign::Middle},
                              {"bottom", Text::VAlign::Bottom}},
                             go, ctx);
    readChoice<Text::Overflow>(f, "overflow", t->overflow,
                               {{"wrap", Text::Overflow::Wrap}, {"overflow", Text::Overflow::Overflow},
                                {"shrink", Text::Overflow::Shrink}},
                               go, ctx);
    t->lineSpacing = getFloat(f, "lineSpacing", t->lineSpacing);
    t->outlineColor = getColor(f, "outlineColor", t->outlineColor);
    t->outlineWidth = getFloat(f, "outlineWidth", 0);
    t->shadowColor = getColor(f, "shadowColor", t->shadowColor);
    t->shadowOffset = getVector2(f, "shadowOffset", t->shadowOffset);
}

void readButton(GameObject& go, const json& f, TemplateContext& ctx) {
    rectOf(go);
    readSelectable(f, *go.addComponent<Button>(), go, ctx);
}

void readToggle(GameObject& go, const json& f, TemplateContext& ctx) {
    rectOf(go);
    auto* t = go.addComponent<Toggle>();
    readSelectable(f, *t, go, ctx);
    t->setIsOn(getBool(f, "isOn", false), false);
    readRef(f, "graphic", t->graphic, go, ctx);
}

void readInputField(GameObject& go, const json& f, TemplateContext& ctx) {
    rectOf(go);
    auto* in = go.addComponent<InputField>();
    readSelectable(f, *in, go, ctx);
    in->characterLimit = getInt(f, "characterLimit", 0);
    readChoice<InputField::ContentType>(f, "contentType", in->contentType,
                                        {{"standard", InputField::ContentType::Standard},
                                         {"integer", InputField::ContentType::Integer},
                                         {"name", InputField::ContentType::Name}},
                                        go, ctx);
    in->setText(getString(f, "text"));
    readRef(f, "textComponent", in->textComponent, go, ctx);
    readRef(f, "placeholder", in->placeholder, go, ctx);
}

void readScrollRect(GameObject& go, const json& f, TemplateContext& ctx) {
    rectOf(go);
    auto* s = go.addComponent<ScrollRect>();
    s->horizontal = getBool(f, "horizontal", false);
    s->vertical = getBool(f, "vertical", true);
    s->inertia = getBool(f, "inertia", true);
    s->decelerationRate = getFloat(f, "decelerationRate", s->decelerationRate);
    readRef(f, "content", s->content, go, ctx);
    readRef(f, "viewport", s->viewport, go, ctx);
}

void readJoystick(GameObject& go, const json& f, TemplateContext& ctx) {
    rectOf(go);
    auto* j = go.addComponent<VirtualJoystick>();
    j->handleRange = getFloat(f, "handleRange", j->handleRange);
    j->deadZone = getFloat(f, "deadZone", j->deadZone);
    j->horizontalAxis = getString(f, "horizontalAxis", j->horizontalAxis);
    j->verticalAxis = getString(f, "verticalAxis", j->verticalAxis);
    readRef(f, "knob", j->knob, go, ctx);
}

} // namespace

void registerUiComponents(ComponentRegistry& registry) {
    registry.add("RectTransform", readRectTransform);
    registry.add("Canvas", readCanvas);
    registry.add("CanvasGroup", readCanvasGroup);
    registry.add("RectMask", [](GameObject& go, const json&, TemplateContext&) { go.addComponent<RectMask>(); });
    registry.add("Image", readImage);
    registry.add("Text", readText);
    registry.add("Button", readButton);
    registry.add("Toggle", readToggle);
    registry.add("InputField", readInputField);
    registry.add("ScrollRect", readScrollRect);
    registry.add("VirtualJoystick", readJoystick);
}

} // namespace engine

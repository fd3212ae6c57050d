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
//         pressedColor, disabledColor, pressedScale. Button: onClick, onPointerDown, onPointerUp
//         ("path:Type.method" or a list; see MethodRegistry). Toggle: isOn, graphic (path).
//         InputField: text, textComponent (path), placeholder (path), characterLimit,
//         contentType ("standard", "integer", "name").
//   ScrollRect: content (path), viewport (path), horizontal, vertical, inertia, decelerationRate.
//   VirtualJoystick: knob (path), handleRange, deadZone, horizontalAxis, verticalAxis.
// Paths are resolved once the whole template is built (see TemplateContext::resolveLater). Every
// type reads through its field table: an unknown key or a bad value is refused by name.
#include "engine/ui/UiComponents.h"

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodRegistry.h"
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

/// Canvas units: far past any layout, well inside what the painter can draw.
const FieldRange kCanvas = FieldRange::within(1e5);
const FieldRange kUnit{0, 1};

RectTransform* rectOf(GameObject& go) {
    if (auto* r = go.getComponent<RectTransform>()) return r;
    return go.addComponent<RectTransform>();
}

/// Adds the RectTransform every UI element needs, then the element.
template <class T>
std::function<T*(GameObject&)> onRect() {
    return [](GameObject& go) {
        rectOf(go);
        return go.addComponent<T>();
    };
}

template <class G>
FieldTable<G>& graphicFields(FieldTable<G>& t) {
    return t.field("color", &G::color).field("raycastTarget", &G::raycastTarget);
}

template <class S>
FieldTable<S>& selectableFields(FieldTable<S>& t) {
    return t.field("interactable", &S::interactable)
        .field("normalColor", &S::normalColor)
        .field("pressedColor", &S::pressedColor)
        .field("disabledColor", &S::disabledColor)
        .field("pressedScale", &S::pressedScale, {0, 10})
        .ref("targetGraphic", &S::targetGraphic);
}

/// "path:Type.method", or a list of them, each added to `event` once the template is built.
void bindEvent(FieldTable<Button>& t, const char* name, UiEvent<> Button::*event) {
    t.custom(name, [event](Button& b, const json& v, FieldIssues& issues) {
        std::vector<std::string> bindings;
        if (v.is_string()) bindings.push_back(v.get<std::string>());
        else if (v.is_array() && v.size() <= 16)
            for (const json& e : v)
                if (e.is_string()) bindings.push_back(e.get<std::string>());
        if (bindings.empty() || (v.is_array() && bindings.size() != v.size()))
            return issues.error("expected \"path:Type.method\" or a list of up to 16 of them, got " + v.dump());
        Ref<Button> button = &b;
        for (const std::string& binding : bindings)
            MethodRegistry::instance().bindLater(issues.object(), binding, issues.context(), issues.where(),
                                                 [button, event](std::function<void()> call) {
                                                     if (button) ((*button).*event).addListener(std::move(call));
                                                 });
    });
}

FieldTable<Button> buttonFields() {
    FieldTable<Button> t;
    selectableFields(t);
    bindEvent(t, "onClick", &Button::onClick);
    bindEvent(t, "onPointerDown", &Button::onPointerDown);
    bindEvent(t, "onPointerUp", &Button::onPointerUp);
    return t;
}

FieldTable<RectTransform> rectFields() {
    FieldTable<RectTransform> t;
    t.custom("anchor",
             [](RectTransform& r, const json& v, FieldIssues& issues) {
                 if (!v.is_string() || !r.setPreset(v.get<std::string>()))
                     issues.error("unknown anchor preset " + v.dump() + "; the default stays");
             })
        .field("anchorMin", &RectTransform::anchorMin, &RectTransform::setAnchorMin, kCanvas)
        .field("anchorMax", &RectTransform::anchorMax, &RectTransform::setAnchorMax, kCanvas)
        .field("pivot", &RectTransform::pivot, &RectTransform::setPivot, kCanvas)
        .field("size", &RectTransform::sizeDelta, &RectTransform::setSizeDelta, kCanvas);
    return t;
}

FieldTable<Canvas> canvasFields() {
    FieldTable<Canvas> t;
    t.field("sortingOrder", &Canvas::sortingOrder, {-1e6, 1e6})
        .field("referenceResolution", &Canvas::referenceResolution, &Canvas::setReferenceResolution, {1, 1e5})
        .choice<Canvas::ScaleMode>("scaleMode", &Canvas::scaleMode, &Canvas::setScaleMode,
                {{"fit", Canvas::ScaleMode::Fit},
                 {"matchWidth", Canvas::ScaleMode::MatchWidth},
                 {"matchHeight", Canvas::ScaleMode::MatchHeight}});
    return t;
}

FieldTable<CanvasGroup> canvasGroupFields() {
    FieldTable<CanvasGroup> t;
    t.field("alpha", &CanvasGroup::alpha, kUnit)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    return t;
}

/// An origin by number, or by side name (whose number depends on the fill method read before).
void readFillOrigin(Image& img, const json& v, FieldIssues& issues) {
    const bool radial = img.fillMethod == Image::FillMethod::Radial360;
    if (v.is_number_integer() && v.get<std::int64_t>() >= 0 && v.get<std::int64_t>() <= 3) {
        img.fillOrigin = static_cast<int>(v.get<std::int64_t>());
        return;
    }
    const std::pair<const char*, int> names[] = {{"left", radial ? int(Image::RadialLeft) : int(Image::Left)},
                                                 {"right", int(Image::Right)},
                                                 {"bottom", int(Image::Bottom)},
                                                 {"top", radial ? int(Image::RadialTop) : int(Image::Top)}};
    for (const auto& [name, origin] : names)
        if (v.is_string() && v.get<std::string>() == name) {
            img.fillOrigin = origin;
            return;
        }
    issues.error("expected 0..3, \"left\", \"right\", \"bottom\" or \"top\", got " + v.dump() + "; the default stays");
}

FieldTable<Image> imageFields() {
    FieldTable<Image> t;
    graphicFields(t)
        .field("cornerRadius", &Image::cornerRadius, {0, 1e5})
        .field("fillCenter", &Image::fillCenter)
        .field("borderWidth", &Image::borderWidth, {0, 1e5})
        .field("borderColor", &Image::borderColor)
        .prop<Color>("topColor", nullptr, [](Image& img, const Color& c) { img.topColor = c; })
        .field("shadowColor", &Image::shadowColor)
        .field("shadowOffset", &Image::shadowOffset, kCanvas)
        .field("shadowSoftness", &Image::shadowSoftness, {0, 1e5})
        .choice("fillMethod", &Image::fillMethod,
                {{"none", Image::FillMethod::None},
                 {"horizontal", Image::FillMethod::Horizontal},
                 {"vertical", Image::FillMethod::Vertical},
                 {"radial360", Image::FillMethod::Radial360}})
        .custom("fillOrigin", readFillOrigin)
        .field("fillClockwise", &Image::fillClockwise)
        .field("fillAmount", &Image::fillAmount, &Image::setFillAmount, kUnit)
        .field("preserveAspect", &Image::preserveAspect)
        .prop<std::string>("sprite", nullptr, [](Image& img, const std::string& name) {
            if (!name.empty()) img.setSprite(name);
        });
    return t;
}

FieldTable<Text> textFields() {
    FieldTable<Text> t;
    graphicFields(t)
        .prop<std::string>("text", [](const Text& x) { return x.text(); }, [](Text& x, const std::string& s) { x.setText(s); })
        .field("fontSize", &Text::fontSize, &Text::setFontSize, {1, 1000})
        .field("bold", &Text::bold, &Text::setBold)
        .choice("align", &Text::hAlign,
                {{"left", Text::HAlign::Left}, {"center", Text::HAlign::Center}, {"right", Text::HAlign::Right}})
        .choice("valign", &Text::vAlign,
                {{"top", Text::VAlign::Top}, {"middle", Text::VAlign::Middle}, {"bottom", Text::VAlign::Bottom}})
        .choice("overflow", &Text::overflow,
                {{"wrap", Text::Overflow::Wrap}, {"overflow", Text::Overflow::Overflow}, {"shrink", Text::Overflow::Shrink}})
        .field("lineSpacing", &Text::lineSpacing, &Text::setLineSpacing, {0, 10})
        .field("outlineColor", &Text::outlineColor)
        .field("outlineWidth", &Text::outlineWidth, {0, 100})
        .field("shadowColor", &Text::shadowColor)
        .field("shadowOffset", &Text::shadowOffset, kCanvas);
    return t;
}

FieldTable<Toggle> toggleFields() {
    FieldTable<Toggle> t;
    selectableFields(t)
        .prop<bool>("isOn", [](const Toggle& g) { return g.isOn(); }, [](Toggle& g, const bool& on) { g.setIsOn(on, false); })
        .ref("graphic", &Toggle::graphic);
    return t;
}

FieldTable<InputField> inputFields() {
    FieldTable<InputField> t;
    selectableFields(t)
        .field("characterLimit", &InputField::characterLimit, {0, 1e5})
        .choice("contentType", &InputField::contentType,
                {{"standard", InputField::ContentType::Standard},
                 {"integer", InputField::ContentType::Integer},
                 {"name", InputField::ContentType::Name}})
        .prop<std::string>("text", [](const InputField& in) { return in.text(); },
                           [](InputField& in, const std::string& s) { in.setText(s); })
        .ref("textComponent", &InputField::textComponent)
        .ref("placeholder", &InputField::placeholder);
    return t;
}

FieldTable<ScrollRect> scrollFields() {
    FieldTable<ScrollRect> t;
    t.field("horizontal", &ScrollRect::horizontal)
        .field("vertical", &ScrollRect::vertical)
        .field("inertia", &ScrollRect::inertia)
        .field("decelerationRate", &ScrollRect::decelerationRate, kUnit)
        .ref("content", &ScrollRect::content)
        .ref("viewport", &ScrollRect::viewport);
    return t;
}

FieldTable<VirtualJoystick> joystickFields() {
    FieldTable<VirtualJoystick> t;
    t.field("handleRange", &VirtualJoystick::handleRange, {0, 100})
        .field("deadZone", &VirtualJoystick::deadZone, kUnit)
        .field("horizontalAxis", &VirtualJoystick::horizontalAxis)
        .field("verticalAxis", &VirtualJoystick::verticalAxis)
        .ref("knob", &VirtualJoystick::knob);
    return t;
}

} // namespace

void registerUiComponents(ComponentRegistry& registry) {
    registry.add("RectTransform", rectFields(), std::function<RectTransform*(GameObject&)>(rectOf));
    registry.add("Canvas", canvasFields());
    registry.add("CanvasGroup", canvasGroupFields());
    registry.add("RectMask", FieldTable<RectMask>());
    registry.add("Image", imageFields(), onRect<Image>());
    registry.add("Text", textFields(), onRect<Text>());
    registry.add("Button", buttonFields(), onRect<Button>());
    registry.add("Toggle", toggleFields(), onRect<Toggle>());
    registry.add("InputField", inputFields(), onRect<InputField>());
    registry.add("ScrollRect", scrollFields(), onRect<ScrollRect>());
    registry.add("VirtualJoystick", joystickFields(), onRect<VirtualJoystick>());
}

} // namespace engine

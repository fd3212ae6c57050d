/*
 * Assembles widgets as small trees of game objects. A shared helper creates a placed object under
 * the parent, image and label add one drawing component to it, and the larger builders combine
 * those pieces. The interactive builders make the visible parts first, then add the behaviour
 * component and point its references at them. The behaviour sits on the widget's outermost object,
 * so the returned component also leads to the whole tree.
 */
#include "engine/ui/UiBuilder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VirtualJoystick.h"

namespace engine {
namespace {

// The object is created under the parent and returned even when the preset name is unknown: the
// error is only logged, and size and position are still applied. Callers therefore need no failure
// path.
GameObject& child(GameObject& parent, const std::string& name, const UiPlace& place) {
    GameObject* go = parent.world().createGameObject(name, &parent.transform());
    auto* r = go->addComponent<RectTransform>();
    if (!r->setPreset(place.anchor)) Debug::logError("UI: unknown anchor preset \"" + std::string(place.anchor) + "\"");
    r->setSizeDelta(place.size);
    r->setAnchoredPosition(place.position);
    return *go;
}

// Works on its own copy, so the theme colour passed in stays unchanged.
Color withAlpha(Color c, float a) {
    c.a = a;
    return c;
}

} // namespace

// Created without a parent, unlike the other widgets, so it stands at the root of the world.
GameObject* UiBuilder::canvas(World& world, const std::string& name, int sortingOrder) {
    GameObject* go = world.createGameObject(name);
    go->addComponent<RectTransform>();
    go->addComponent<Canvas>()->sortingOrder = sortingOrder;
    return go;
}

RectTransform* UiBuilder::rect(GameObject& parent, const std::string& name, const UiPlace& place) {
    // The lookup finds the RectTransform that child() has just added.
    return child(parent, name, place).getComponent<RectTransform>();
}

Image* UiBuilder::image(GameObject& parent, const std::string& name, const UiPlace& place, Color color,
                        float cornerRadius) {
    auto* img = child(parent, name, place).addComponent<Image>();
    img->color = color;
    img->cornerRadius = cornerRadius;
    return img;
}

Image* UiBuilder::card(GameObject& parent, const std::string& name, const UiPlace& place) {
    // The flat card colour comes from image(); the lines below add the gradient's top colour,
    // border and shadow. The negative y offset drops the shadow below the card.
    Image* img = image(parent, name, place, theme::card, theme::cardRadius);
    img->topColor = theme::cardTop;
    img->borderWidth = 1.5f;
    img->borderColor = theme::cardBorder;
    img->shadowColor = theme::shadow;
    img->shadowOffset = {0, -6};
    img->shadowSoftness = 14;
    return img;
}

Text* UiBuilder::label(GameObject& parent, const std::string& name, const std::string& text, const UiPlace& place,
                       float fontSize, Color color, Text::HAlign align, bool bold) {
    auto* t = child(parent, name, place).addComponent<Text>();
    t->setText(text);
    t->setFontSize(fontSize);
    t->color = color;
    t->hAlign = align;
    t->setBold(bold);
    return t;
}

Button* UiBuilder::button(GameObject& parent, const std::string& name, const std::string& text, const UiPlace& place,
                          const theme::Accent& accent, float fontSize) {
    // The corner radius is capped at half the height, so the ends are at most half circles: a
    // button 30 units high gets a radius of no more than 15.
    Image* face = image(parent, name, place, accent.face, std::min(theme::buttonRadius, place.size.y * 0.5f));
    face->topColor = accent.top;
    // The lip: a solid darker copy just below the face, as on a physical key.
    face->shadowColor = accent.lip;
    face->shadowOffset = {0, -theme::lipHeight};
    face->shadowSoftness = 1;
    GameObject& go = face->gameObject();
    // On the stretched axes the size is added to the parent's span, so -16 leaves the caption 16
    // units narrower than the face: a 200-unit button gives it 184.
    Text* caption = label(go, "Label", text, {"stretch", {-16, 0}, {0, 1}}, fontSize, theme::textPrimary,
                          Text::HAlign::Center, true);
    caption->overflow = Text::Overflow::Shrink;
    caption->shadowColor = withAlpha(accent.lip, 0.9f);
    caption->shadowOffset = {0, -2};
    // The button goes on the face's own object, so moving or hiding that object takes the caption
    // along.
    auto* b = go.addComponent<Button>();
    b->targetGraphic = face;
    return b;
}

Toggle* UiBuilder::toggle(GameObject& parent, const std::string& name, const std::string& caption,
                          const UiPlace& place, bool on) {
    GameObject& go = child(parent, name, place);
    // The box is square and follows the row height up to 40 units: a 30-unit row gives a box of
    // 30, a 60-unit row one of 40.
    float box = std::min(place.size.y, 40.0f);
    Image* frame = image(go, "Box", {"left", {box, box}, {0, 0}}, theme::inset, 10);
    frame->borderWidth = 2;
    frame->borderColor = theme::cardBorder;
    // Eight units smaller than the box on both axes, so a 40-unit box holds a 32-unit check and
    // the frame stays visible around it.
    Image* check = image(frame->gameObject(), "Check", {"stretch", {-8, -8}, {0, 0}}, theme::green.face, 7);
    check->topColor = theme::green.top;
    // The check and its tick take no hits themselves, leaving the frame behind them to receive the
    // tap.
    check->raycastTarget = false;
    // The tick is a child of the check, so switching the check's object off hides both.
    Text* tick = label(check->gameObject(), "Tick", "\xE2\x9C\x93", {"stretch", {0, 0}, {0, 1}}, box * 0.62f,
                       theme::textPrimary, Text::HAlign::Center, true);
    tick->raycastTarget = false;
    // Leaves room for the box plus a 14-unit gap. With a 40-unit box in a 200-unit row, the
    // caption is 200 - 54 = 146 wide and its centre moves right by 27, so it runs from 54 to the
    // right edge.
    Text* text = label(go, "Caption", caption, {"stretch", {-(box + 14), 0}, {(box + 14) * 0.5f, 0}},
                       theme::bodySize, theme::textPrimary);
    text->raycastTarget = true;  // the caption is part of the tap target
    auto* t = go.addComponent<Toggle>();
    t->targetGraphic = frame;
    // The graphic must be set before setIsOn, whose refresh shows or hides it. That refresh also
    // runs when `on` is false and the state does not change, which hides the check at the start.
    // Passing false for notify keeps building silent.
    t->graphic = check;
    t->setIsOn(on, false);
    return t;
}

InputField* UiBuilder::inputField(GameObject& parent, const std::string& name, const std::string& placeholder,
                                  const UiPlace& place) {
    Image* bg = image(parent, name, place, theme::inset, 14);
    bg->borderWidth = 2;
    bg->borderColor = theme::cardBorder;
    GameObject& go = bg->gameObject();
    // Both texts share this rectangle, so the typed text appears exactly where the placeholder
    // was.
    UiPlace inner{"stretch", {-36, 0}, {0, 0}};
    Text* hint = label(go, "Placeholder", placeholder, inner, theme::bodySize, theme::textMuted);
    hint->overflow = Text::Overflow::Overflow;
    Text* value = label(go, "Text", "", inner, theme::bodySize, theme::textPrimary);
    value->overflow = Text::Overflow::Overflow;
    auto* field = go.addComponent<InputField>();
    field->textComponent = value;
    field->placeholder = hint;
    // A scale of 1 keeps the field at its normal size while pressed.
    field->pressedScale = 1;
    return field;
}

ScrollRect* UiBuilder::scrollView(GameObject& parent, const std::string& name, const UiPlace& place,
                                  float contentHeight) {
    Image* bg = image(parent, name, place, theme::inset, 14);
    GameObject& go = bg->gameObject();
    // Only the width is stretched here, so 0 means the full width of the view while contentHeight
    // is the actual height.
    RectTransform* content = rect(go, "Content", {"stretch-top", {0, contentHeight}, {0, 0}});
    auto* s = go.addComponent<ScrollRect>();
    s->content = content;
    return s;
}

VirtualJoystick* UiBuilder::joystick(GameObject& parent, const std::string& name, const UiPlace& place) {
    // The shorter side sets the proportions: a 160 × 160 place gives a base radius of 80, which
    // makes it a circle, and a knob 70.4 across with a radius of 35.2, also a circle.
    float d = std::min(place.size.x, place.size.y);
    Image* base = image(parent, name, place, Color(1, 1, 1, 0.10f), d * 0.5f);
    base->borderWidth = 3;
    base->borderColor = Color(1, 1, 1, 0.35f);
    Image* knob = image(base->gameObject(), "Knob", {"center", {d * 0.44f, d * 0.44f}, {0, 0}},
                        Color(1, 1, 1, 0.92f), d * 0.22f);
    knob->topColor = Color::white();
    knob->color = Color::rgba8(214, 222, 245);
    knob->shadowColor = theme::shadow;
    knob->shadowOffset = {0, -4};
    knob->shadowSoftness = 10;
    // Touches on the knob must reach the base, because the joystick component sits there.
    knob->raycastTarget = false;
    auto* j = base->gameObject().addComponent<VirtualJoystick>();
    j->knob = knob->gameObject().getComponent<RectTransform>();
    return j;
}

} // namespace engine

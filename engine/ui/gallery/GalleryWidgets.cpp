// Gallery cards for buttons, type, and the input / joystick card.
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/VirtualJoystick.h"
#include "engine/ui/gallery/GallerySections.h"

namespace engine::gallery {
namespace {

/// Anchored at the body's top-left, `y` measured downwards.
UiPlace at(float x, float y, float w, float h) { return {"top-left", {w, h}, {x, -y}}; }

// The text serves as the object's name as well as its content.
Text* caption(GameObject& body, const std::string& text, float x, float y, float w) {
    return UiBuilder::label(body, text, text, at(x, y, w, 18), theme::captionSize, theme::textMuted,
                            Text::HAlign::Center);
}

// Shows the joystick's axes as numbers under the stick.
class AxisReadout final : public Behaviour {
public:
    // Set by buildInputs after the component is added; until then, or once the label is gone,
    // update does nothing.
    Ref<Text> text;
    void update() override {
        if (!text) return;
        char buf[64];
        // Reads the axes from Input by name, not from the stick, so the stick must keep its
        // default axis names for its motion to show. The plus flag prints a sign for positive
        // values too, which keeps the width steady: half right reads "H +0.50   V +0.00".
        std::snprintf(buf, sizeof buf, "H %+.2f   V %+.2f", Input::getAxisRaw("Horizontal"), Input::getAxisRaw("Vertical"));
        text->setText(buf);
    }
};

} // namespace

void buildButtons(GameObject& body) {
    UiBuilder::button(body, "Play", "PLAY", at(0, 0, 268, 58), theme::green, 28);

    const char* states[3] = {"normal", "pressed", "disabled"};
    for (int i = 0; i < 3; ++i) {
        // Steps of 94 put the 80 wide buttons at 0, 94 and 188, so the row ends at 268, level with
        // the wide button above.
        float x = static_cast<float>(i) * 94;
        Button* b = UiBuilder::button(body, std::string("State ") + states[i], "OK", at(x, 76, 80, 46), theme::blue);
        // An empty event is enough here. No pointerUp follows in this function, so the button is
        // left in its pressed look.
        if (i == 1) b->pointerDown({});  // held down for the picture
        if (i == 2) b->interactable = false;
        caption(body, states[i], x, 128, 80);
    }

    // Pairs a caption with a theme colour set. It shares its name with theme::Accent, so the
    // qualifier on the member is needed to mean the theme's type.
    struct Accent {
        const char* label;
        const theme::Accent* accent;
    };
    const Accent accents[3] = {{"CLAIM", &theme::yellow}, {"SHOP", &theme::purple}, {"QUIT", &theme::red}};
    for (int i = 0; i < 3; ++i)
        UiBuilder::button(body, accents[i].label, accents[i].label, at(static_cast<float>(i) * 94, 158, 80, 42),
                          *accents[i].accent, 19);

    // Round icon buttons: pause, settings, star, close, play.
    const char* icons[5] = {"II", "\xE2\x9A\x99", "\xE2\x98\x85", "\xE2\x9C\x95", "\xE2\x96\xB6"};
    // Matched to `icons` by index; the two arrays must stay the same length and order.
    const theme::Accent* tones[5] = {&theme::slate, &theme::slate, &theme::yellow, &theme::red, &theme::green};
    for (int i = 0; i < 5; ++i) {
        Button* b = UiBuilder::button(body, std::string("Icon ") + std::to_string(i), icons[i],
                                      at(static_cast<float>(i) * 56, 214, 44, 44), *tones[i], 22);
        // Replaces the button's corner radius with half of its 44 side, which makes it round. The
        // 22 passed to the builder above is a separate argument, so resizing the button means
        // updating this one too.
        b->gameObject().getComponent<Image>()->cornerRadius = 22;
    }
}

void buildTypography(GameObject& body) {
    UiBuilder::label(body, "Display", "Display 40", at(0, 0, 268, 46), 40, theme::textPrimary, Text::HAlign::Left, true);
    UiBuilder::label(body, "Title", "Title 28 bold", at(0, 48, 268, 34), 28, theme::textPrimary, Text::HAlign::Left, true);
    UiBuilder::label(body, "Body", "Body text 20 regular", at(0, 84, 268, 26), 20, theme::textPrimary);
    UiBuilder::label(body, "Caption", "Caption 15 \xC2\xB7 secondary colour", at(0, 110, 268, 20), 15,
                     theme::textSecondary);

    // Shares its row with the shadowed sample: 160 wide here plus 108 there fills 268. Both use
    // Shrink because large bold text could otherwise outgrow its part.
    Text* outlined = UiBuilder::label(body, "Outlined", "+250 COINS", at(0, 134, 160, 34), 26, theme::yellow.top,
                                      Text::HAlign::Left, true);
    outlined->overflow = Text::Overflow::Shrink;
    outlined->outlineWidth = 2;
    // Halves red, green and blue and multiplies alpha by 1, giving a darker shade of the same hue
    // with its opacity unchanged.
    outlined->outlineColor = theme::yellow.lip * Color(0.5f, 0.5f, 0.5f, 1);
    Text* shadowed = UiBuilder::label(body, "Shadowed", "x2 SCORE", at(160, 134, 108, 34), 22, theme::textPrimary,
                                      Text::HAlign::Right, true);
    shadowed->overflow = Text::Overflow::Shrink;
    shadowed->shadowColor = Color(0, 0, 0, 0.6f);
    shadowed->shadowOffset = {2, -2};

    UiBuilder::label(body, "Paragraph",
                     "Long text wraps at spaces to fit the width of its rect.",
                     at(0, 172, 268, 44), 15, theme::textSecondary);

    Image* strip = UiBuilder::image(body, "Alignments", at(0, 222, 268, 34), theme::inset, 10);
    const Text::HAlign aligns[3] = {Text::HAlign::Left, Text::HAlign::Center, Text::HAlign::Right};
    const char* names[3] = {"left", "center", "right"};
    // The three labels fill the same inset rect and differ only in alignment, so each word shows
    // where its setting puts it. This works while the words are short enough not to meet.
    for (int i = 0; i < 3; ++i)
        UiBuilder::label(strip->gameObject(), names[i], names[i], {"stretch", {-20, 0}, {0, 1}}, 15,
                         theme::textPrimary, aligns[i], true);
}

void buildInputs(GameObject& body) {
    // The two fields show different states: this one is left without text, and the next is given
    // some and activated.
    InputField* name = UiBuilder::inputField(body, "Name", "Player name", at(0, 0, 268, 46));
    name->contentType = InputField::ContentType::Name;
    name->characterLimit = 16;
    InputField* typed = UiBuilder::inputField(body, "Typed", "Coins", at(0, 56, 268, 46));
    typed->setText("Ragdoll Rick");
    typed->activate();  // focused: the caret shows

    UiBuilder::toggle(body, "Sound", "Sound", at(0, 116, 130, 36), true);
    UiBuilder::toggle(body, "Vibration", "Vibration", at(0, 162, 130, 36), false);

    VirtualJoystick* stick = UiBuilder::joystick(body, "Joystick", at(158, 110, 108, 108));
    // The stick sits on its base ring, so the Image on the same object is the ring; low alpha
    // keeps it faint behind the knob.
    stick->gameObject().getComponent<Image>()->color = Color(1, 1, 1, 0.08f);
    // Starts empty and gets its numbers at the first AxisReadout update.
    Text* readout = UiBuilder::label(body, "Axes", "", at(0, 206, 150, 20), 14, theme::textMuted);
    // Lives on the label's own object, so the two are created and removed together.
    auto* r = readout->gameObject().addComponent<AxisReadout>();
    r->text = readout;
}

} // namespace engine::gallery

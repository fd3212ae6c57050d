#pragma once
// Builds UI in code in the toolkit's look (UiTheme): canvases, cards, labels, pill buttons,
// toggles, input fields, scroll views, the joystick. Scene builders use it so every screen shares
// one style; each call returns the new widget, whose object can be styled further.
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTheme.h"

namespace engine {

class Button;
class GameObject;
class Image;
class InputField;
class RectTransform;
class ScrollRect;
class Toggle;
class VirtualJoystick;
class World;

/// Where a new element goes in its parent: an anchor preset (RectTransform::setPreset), its size
/// (sizeDelta: for stretched axes the amount added to the span) and its anchored position.
struct UiPlace {
    std::string_view anchor = "center";
    Vector2 size{100, 100};
    Vector2 position{};
};

class UiBuilder {
public:
    /// A root canvas scaled from 1280 × 720.
    static GameObject* canvas(World& world, const std::string& name, int sortingOrder = 0);
    /// An empty rect (a group to lay things out in).
    static RectTransform* rect(GameObject& parent, const std::string& name, const UiPlace& place);
    static Image* image(GameObject& parent, const std::string& name, const UiPlace& place, Color color,
                        float cornerRadius = 0);
    /// A rounded surface with a gradient, a thin border and a soft shadow.
    static Image* card(GameObject& parent, const std::string& name, const UiPlace& place);
    static Text* label(GameObject& parent, const std::string& name, const std::string& text, const UiPlace& place,
                       float fontSize = theme::bodySize, Color color = theme::textPrimary,
                       Text::HAlign align = Text::HAlign::Left, bool bold = false);
    /// A pill button with a darker lip and a bold label (child "Label").
    static Button* button(GameObject& parent, const std::string& name, const std::string& text, const UiPlace& place,
                          const theme::Accent& accent = theme::blue, float fontSize = 24);
    /// A check box with a caption to its right; the tick is child "Box/Check".
    static Toggle* toggle(GameObject& parent, const std::string& name, const std::string& caption,
                          const UiPlace& place, bool on = false);
    /// A rounded text field (children "Text" and "Placeholder").
    static InputField* inputField(GameObject& parent, const std::string& name, const std::string& placeholder,
                                  const UiPlace& place);
    /// A vertical scroll view; put rows into child "Content", whose height is `contentHeight`.
    static ScrollRect* scrollView(GameObject& parent, const std::string& name, const UiPlace& place,
                                  float contentHeight);
    /// The on-screen stick: a translucent ring in the place's square with a knob (child "Knob").
    static VirtualJoystick* joystick(GameObject& parent, const std::string& name, const UiPlace& place);
};

} // namespace engine

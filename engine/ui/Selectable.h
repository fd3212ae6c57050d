#pragma once
// Base of the widgets the player presses (Button, Toggle, InputField): the interactable switch and
// the state look. Pressed: the target graphic's subtree is tinted darker and the widget drawn
// slightly smaller; not interactable: tinted grey and faded. Hit tests ignore the look.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class RectTransform;

class Selectable : public Behaviour, public PointerHandler {
public:
    bool interactable = true;
    /// What the tints apply to (with everything below it); default: the graphic on this object.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color pressedColor = Color(0.78f, 0.78f, 0.78f, 1);
    Color disabledColor = Color(0.5f, 0.52f, 0.6f, 1);
    /// Drawn scale while pressed, about the rect's centre.
    float pressedScale = 0.94f;

    /// The own switch and every CanvasGroup above.
    bool isInteractable() const;
    bool isPressed() const { return pressed_; }

    bool takesPress() const override { return true; }
    bool reactsToPointer() const override { return isInteractable(); }
    void pointerDown(const PointerEventData& e) override;
    void pointerUp(const PointerEventData& e) override;

    /// Focus from the EventSystem (input fields take it on a click).
    virtual void onSelect() {}
    virtual void onDeselect() {}

    void awake() override;
    void onDisable() override;

    /// Writes the look for the current state onto the rects (UiSystem does so before each drawn
    /// frame; headless runs that draw nothing never walk up to the canvas groups for it).
    void refreshLook();

private:
    RectTransform* lookTarget() const;
    bool pressed_ = false;
};

} // namespace engine

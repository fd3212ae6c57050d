#pragma once
// Routes the pointer to the UI: hit-tests the canvases from the top (the reverse of draw order),
// finds the widget that owns the graphic hit and delivers down / up / click / drag to it alone.
// Honours active state, CanvasGroup interactable / blocksRaycasts, raycastTarget and the
// widgets' interactable switches. Each pointer (finger) is tracked on its own. Also keeps the
// focused widget (an input field being edited) and lets scripts name UI elements as targets.
#include <map>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/System.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Component;
class Graphic;
class Selectable;
class World;

class EventSystem final : public System {
public:
    /// Registers with the InputSystem as a pointer listener and as its script target resolver.
    explicit EventSystem(World& world);

    /// Handles one pointer event; true when it landed on the UI (the game should not see it).
    bool handlePointer(const PointerEvent& e);

    /// The topmost graphic that takes the pointer at `screen` (output pixels), or nullptr.
    Graphic* raycast(Vector2 screen) const;
    bool isPointerOverUi(Vector2 screen) const { return raycast(screen) != nullptr; }

    Selectable* selected() const { return selected_.get(); }
    /// Moves the focus (the old one hears onDeselect, the new one onSelect).
    void setSelected(Selectable* s);

    /// Centre on the output of the topmost active UI element called `name` (or a '/' path
    /// ending in it, "Shop/Buy"), for scripted input.
    std::optional<Vector2> targetPosition(const std::string& name) const;

    /// Movement in output pixels before a press turns into a drag.
    float dragThreshold = 10;

private:
    struct Hit {
        Graphic* graphic = nullptr;
        bool interactable = true;
    };
    struct Handler {
        Ref<Component> owner;
        PointerHandler* handler = nullptr;
        PointerHandler* get() const { return owner ? handler : nullptr; }
    };
    struct Press {
        Handler press;
        Handler drag;
        bool groupInteractable = true;
        bool dragging = false;
        Vector2 pressPosition;
        Vector2 lastPosition;
    };

    Hit hitTest(Vector2 screen) const;
    static Handler findHandler(Graphic* hit, bool forDrag);
    bool onDown(const PointerEvent& e);
    bool onMove(const PointerEvent& e);
    bool onUp(const PointerEvent& e);

    World& world_;
    std::map<int, Press> presses_;
    Ref<Selectable> selected_;
};

} // namespace engine

#pragma once
// Marks a panel that the back key (Esc, a phone's back button) closes. The key presses the
// panel's own close button, so closing by key does exactly what closing by tap does.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class World;
}

class BackKeyPanel : public engine::Behaviour {
public:
    engine::Ref<engine::Button> close;

    /// The open panel drawn over every other open one in `world`'s UI, or null when none is open.
    static BackKeyPanel* topmost(engine::World& world);
    /// Adds the mark to `panel`, closed by `close`.
    static BackKeyPanel* mark(engine::GameObject& panel, engine::Button* close);
    /// Presses `close` while it is on screen and interactable; false when it cannot be pressed.
    bool pressClose();
};

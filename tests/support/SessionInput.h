#pragma once
// Driving an attempt session as a player would, for the scene tests: whole frames, a key pressed
// and released, and a pointer tap at the middle of an object on screen.
#include "app/AttemptSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"

namespace scenetest {

inline void frames(AttemptSession& s, int n) {
    for (int i = 0; i < n; ++i) s.frame();
}

/// `k` down for one frame, then up for one.
inline void pressKey(AttemptSession& s, engine::Key k) {
    auto& input = s.world().system<engine::InputSystem>();
    input.pushKey(k, true);
    s.frame();
    input.pushKey(k, false);
    s.frame();
}

/// A pointer tap at the middle of `go` on screen, as a player's finger would land.
inline void tapOn(AttemptSession& s, const engine::GameObject& go) {
    engine::RectF r = go.getComponent<engine::RectTransform>()->worldRect();
    engine::Vector2 at{r.x + r.w / 2, r.y + r.h / 2};
    auto& input = s.world().system<engine::InputSystem>();
    input.pushPointer({engine::PointerEvent::Type::Down, at, 0});
    s.frame();
    input.pushPointer({engine::PointerEvent::Type::Up, at, 0});
    s.frame();
}

} // namespace scenetest

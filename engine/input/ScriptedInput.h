#pragma once
// A timed list of input events played against unscaled (virtual) time: what drives headless runs
// (`--script FILE`) and input tests. InputSystem plays it in phase 1, before that frame's events
// are applied, so a scripted event is visible to game code in the frame it fires.
//
// File format (JSON; `at` is seconds of unscaled time since the script was installed):
//
//   {
//     "version": 1,
//     "events": [
//       {"at": 0.5, "type": "click", "target": "PlayButton"},
//       {"at": 1.0, "type": "click", "x": 640, "y": 360},
//       {"at": 1.5, "type": "hold", "target": "ChargeButton", "duration": 1.2},
//       {"at": 3.0, "type": "pointerDown", "x": 100, "y": 500},
//       {"at": 3.1, "type": "pointerMove", "x": 300, "y": 500},
//       {"at": 3.2, "type": "pointerUp", "x": 300, "y": 500},
//       {"at": 4.0, "type": "keyPress", "key": "space"},
//       {"at": 4.5, "type": "keyDown", "key": "right", "comment": "drive for a second"},
//       {"at": 5.5, "type": "keyUp", "key": "right"},
//       {"at": 6.0, "type": "text", "text": "Player 1"},
//       {"at": 9.0, "type": "quit"}
//     ]
//   }
//
// - Pointer events (pointerDown / pointerUp / pointerMove / click / hold) take either "x" and "y"
//   in output pixels (origin top-left) or "target", a name the UI's resolver turns into a position
//   when the event plays (InputSystem::setTargetResolver); an unresolved target logs a line and
//   the event is skipped. "pointer" (integer, default 0) picks the pointer; 0 is the primary one.
// - "click": down, then up one frame later at the same place. "hold": down, then up after
//   "duration" seconds (at least one frame later) at the position resolved at the down.
// - "keyPress": key down, then up one frame later. Key names are those of keyFromName.
// - "quit" ends the run (InputSystem::quitRequested).
// - Events fire in the first frame whose script clock (unscaled seconds since installation,
//   counting that frame) reaches their time; events with equal times keep their file order.
// - "comment" is allowed on the root and on any event. Anything else unknown is an error, so that
//   a misspelt field cannot silently change a run. Errors name the file and the entry.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {

class InputSystem;

struct ScriptEvent {
    enum class Type { PointerDown, PointerUp, PointerMove, Click, Hold, KeyDown, KeyUp, KeyPress, Text, Quit };
    Type type = Type::Quit;
    double at = 0;
    Vector2 position;
    /// Non-empty: the position is resolved through the UI when the event plays.
    std::string target;
    int pointerId = 0;
    double duration = 0;  // hold
    Key key = Key::Unknown;
    std::string text;
};

/// Where a scripted pointer event happens: output pixels, or a named UI target.
struct ScriptPoint {
    ScriptPoint(float x, float y) : position(x, y) {}
    ScriptPoint(Vector2 p) : position(p) {}
    ScriptPoint(std::string name) : target(std::move(name)) {}
    ScriptPoint(const char* name) : target(name) {}
    Vector2 position;
    std::string target;
};

class ScriptedInput {
public:
    /// Reads and validates a script file. On failure: nullptr, an error log line naming the file
    /// and the entry, and the same text in `*error` when given.
    /// The most events a script may hold.
    static constexpr std::size_t kMaxEvents = 100000;
    static std::unique_ptr<ScriptedInput> load(const std::string& path, std::string* error = nullptr);
    /// The same from text; `source` names it in errors.
    static std::unique_ptr<ScriptedInput> parse(std::string_view json, const std::string& source,
                                                std::string* error = nullptr);

    // Building in code (tests, tools); each returns *this for chaining.
    ScriptedInput& add(ScriptEvent e);
    ScriptedInput& pointerDown(double at, ScriptPoint where, int pointerId = 0);
    ScriptedInput& pointerUp(double at, ScriptPoint where, int pointerId = 0);
    ScriptedInput& pointerMove(double at, ScriptPoint where, int pointerId = 0);
    ScriptedInput& click(double at, ScriptPoint where, int pointerId = 0);
    ScriptedInput& hold(double at, ScriptPoint where, double seconds, int pointerId = 0);
    ScriptedInput& keyDown(double at, Key key);
    ScriptedInput& keyUp(double at, Key key);
    ScriptedInput& keyPress(double at, Key key);
    ScriptedInput& text(double at, std::string utf8);
    ScriptedInput& quit(double at);

    /// Advances the clock by `dt` unscaled seconds and pushes every event now due into `input`.
    void play(InputSystem& input, double dt);
    double clock() const { return clock_; }
    /// Nothing left to play (including the second halves of clicks, holds and key presses).
    bool finished() const { return next_ >= timed_.size() && nextFrame_.empty(); }
    /// The time of the last event (a hold counts until its release).
    double endTime() const;

private:
    void insertTimed(ScriptEvent e);
    void fire(const ScriptEvent& e, InputSystem& input);
    std::vector<ScriptEvent> timed_;  // by time; equal times in insertion order
    std::size_t next_ = 0;
    std::vector<ScriptEvent> nextFrame_;  // second halves of clicks and key presses
    double clock_ = 0;
};

} // namespace engine

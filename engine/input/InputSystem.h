#pragma once
// Phase 1 of the frame: gathers events (SDL when a window exists, plus any scripted events due
// by now), updates Input's state and hands pointer events to the listeners (the UI event system)
// in the order they happened.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/input/Input.h"

namespace engine {

class World;
class ScriptedInput;

struct PointerEvent {
    enum class Type { Down, Up, Move };
    Type type = Type::Move;
    Vector2 position;  // output pixels, origin top-left
    int pointerId = 0;
};

class InputSystem final : public System {
public:
    explicit InputSystem(World& world);
    ~InputSystem() override;
    int order() const override { return -100; }
    void onInput() override;

    /// Listeners see every pointer event; the first listener that returns true consumes it.
    using PointerListener = std::function<bool(const PointerEvent&)>;
    int addPointerListener(PointerListener listener);
    void removePointerListener(int id);

    /// Plays timed events (headless runs and tests); see ScriptedInput for the file format.
    void setScript(std::unique_ptr<ScriptedInput> script);
    /// Reads SDL's event queue each frame (on when a window exists).
    void setPollSdl(bool poll) { pollSdl_ = poll; }

    // Event injection, used by SDL polling, scripts and tests.
    void pushPointer(PointerEvent e);
    void pushKey(Key key, bool down);
    void pushText(const std::string& utf8);

    /// The window was closed or the script asked to quit.
    bool quitRequested() const { return quit_; }
    void requestQuit() { quit_ = true; }

private:
    struct Listener {
        int id;
        PointerListener fn;
    };
    void pollSdlEvents();
    World& world_;
    std::vector<Listener> listeners_;
    std::unique_ptr<ScriptedInput> script_;
    int nextId_ = 1;
    bool pollSdl_ = false;
    bool quit_ = false;
};

} // namespace engine

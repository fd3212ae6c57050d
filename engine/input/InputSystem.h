#pragma once
// Phase 1 of the frame: gathers events (SDL when a window exists, plus any scripted events due
// by now), updates Input's state and hands pointer events to the listeners (the UI event system)
// in the order they happened.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/input/Input.h"

namespace engine {

class World;
class ScriptedInput;
class SdlEventReader;

struct PointerEvent {
    enum class Type { Down, Up, Move };
    Type type = Type::Move;
    Vector2 position;  // output pixels, origin top-left
    /// 0 is the primary pointer (the mouse, or the first finger down); further fingers 1, 2, …
    int pointerId = 0;
};

/// Within a frame, events are applied in the order they arrived: first those pushed since the
/// last frame, then SDL's queue, then the script's events due now. A down and an up in one frame
/// therefore leave both edges visible for that frame (a click).
class InputSystem final : public System {
public:
    explicit InputSystem(World& world);
    ~InputSystem() override;
    int order() const override { return -100; }
    void onInput() override;

    /// Listeners see every pointer event; the first listener that returns true consumes it.
    /// Listeners are asked in the order they were added; one may add or remove listeners.
    using PointerListener = std::function<bool(const PointerEvent&)>;
    int addPointerListener(PointerListener listener);
    void removePointerListener(int id);

    /// Plays timed events (headless runs and tests); see ScriptedInput for the file format.
    /// The script's clock starts at the next frame. nullptr stops the current script.
    void setScript(std::unique_ptr<ScriptedInput> script);
    ScriptedInput* script() const { return script_.get(); }
    /// Reads SDL's event queue each frame (on when a window exists). Does nothing until SDL's
    /// event subsystem is initialised; game controllers are opened on first poll. SDL must be
    /// shut down after this system (or not at all), never shut down and started again under it.
    void setPollSdl(bool poll) { pollSdl_ = poll; }

    /// Scripts name UI elements ("target": "PlayButton"); the UI installs a resolver that turns a
    /// name into the element's centre in output pixels, or nullopt when there is none.
    using TargetResolver = std::function<std::optional<Vector2>(const std::string&)>;
    void setTargetResolver(TargetResolver resolver) { resolver_ = std::move(resolver); }
    /// The target's position; nullopt without a resolver or a match (the caller logs).
    std::optional<Vector2> resolveTarget(const std::string& name) const;
    bool hasTargetResolver() const { return static_cast<bool>(resolver_); }

    // Event injection, used by SDL polling, scripts and tests. Applied at the next onInput.
    void pushPointer(PointerEvent e);
    void pushKey(Key key, bool down);
    /// The system's key repeat for a held key (see Input::getKeyRepeat).
    void pushKeyRepeat(Key key);
    void pushText(const std::string& utf8);

    /// The window was closed or the script asked to quit. The game loop ends on it.
    bool quitRequested() const { return quit_; }
    void requestQuit() { quit_ = true; }

    /// Game controllers open now (0 without SDL polling).
    int controllerCount() const;

private:
    struct Listener {
        int id;
        PointerListener fn;
    };
    struct Queued {
        enum class Kind { Pointer, KeyDown, KeyUp, KeyRepeat, Text };
        Kind kind;
        PointerEvent pointer;
        Key key = Key::Unknown;
        std::string text;
    };
    void pollSdlEvents();
    void apply(const Queued& e);
    void dispatch(const PointerEvent& e);
    World& world_;
    std::vector<Listener> listeners_;
    std::unique_ptr<ScriptedInput> script_;
    std::unique_ptr<SdlEventReader> sdl_;
    std::vector<Queued> queue_;
    TargetResolver resolver_;
    int nextId_ = 1;
    bool pollSdl_ = false;
    bool quit_ = false;
};

} // namespace engine

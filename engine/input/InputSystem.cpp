/*
 * Runs the input step of a frame: clears the old edges, gathers SDL and scripted events in a
 * queue, applies them in order to the bound InputState, then steps the axes. Injected events pass
 * through the same queue, so the state and the listeners follow one sequence. A pointer event
 * reaches the state before the listeners are asked about it.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/input/InputState.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SdlEventReader.h"
#include "engine/time/Time.h"

namespace engine {

InputSystem::InputSystem(World& world) : world_(world) {}

// Defined here because the unique_ptr members need ScriptedInput and SdlEventReader to be complete
// types when they delete them.
InputSystem::~InputSystem() = default;

int InputSystem::addPointerListener(PointerListener listener) {
    // Ids count up and are not handed out again on removal, so an old id does not come to name a
    // newer listener.
    int id = nextId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void InputSystem::removePointerListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void InputSystem::setScript(std::unique_ptr<ScriptedInput> script) { script_ = std::move(script); }

std::optional<Vector2> InputSystem::resolveTarget(const std::string& name) const {
    if (!resolver_) return std::nullopt;
    return resolver_(name);
}

void InputSystem::pushPointer(PointerEvent e) { queue_.push_back({Queued::Kind::Pointer, e, Key::Unknown, {}}); }

void InputSystem::pushKey(Key key, bool down) {
    queue_.push_back({down ? Queued::Kind::KeyDown : Queued::Kind::KeyUp, {}, key, {}});
}

void InputSystem::pushKeyRepeat(Key key) { queue_.push_back({Queued::Kind::KeyRepeat, {}, key, {}}); }

void InputSystem::pushText(const std::string& utf8) {
    if (!utf8.empty()) queue_.push_back({Queued::Kind::Text, {}, Key::Unknown, utf8});
}

int InputSystem::controllerCount() const { return sdl_ ? sdl_->controllers().count() : 0; }

void InputSystem::onInput() {
    InputState& state = InputState::get();
    state.beginFrame();
    if (pollSdl_) pollSdlEvents();
    if (script_) script_->play(*this, Time::unscaledDeltaTime());

    // Listeners may push events of their own; those belong to the next frame.
    std::vector<Queued> events;
    // The swap also keeps the loop valid: a push from a listener grows queue_, not the vector
    // being walked.
    events.swap(queue_);
    for (const Queued& e : events) apply(e);

    // Read after polling, so controllers opened or closed by this frame's SDL events are already
    // accounted for.
    Vector2 stick = sdl_ ? sdl_->controllers().leftStick() : Vector2{};
    state.controller = {stick.x, stick.y};
    state.stepAxes(Time::unscaledDeltaTime());
}

void InputSystem::pollSdlEvents() {
    if (!SdlEventReader::sdlReady()) return;
    // Kept once created: switching polling off later stops the event reading but leaves the reader
    // and its controllers in place.
    if (!sdl_) sdl_ = std::make_unique<SdlEventReader>();
    sdl_->poll(*this, world_);
}

void InputSystem::apply(const Queued& e) {
    InputState& state = InputState::get();
    switch (e.kind) {
    case Queued::Kind::KeyDown: state.applyKey(e.key, true); break;
    case Queued::Kind::KeyUp: state.applyKey(e.key, false); break;
    case Queued::Kind::KeyRepeat: state.applyKeyRepeat(e.key); break;
    case Queued::Kind::Text: state.text += e.text; break;
    case Queued::Kind::Pointer:
        // There is a single pointer state, fed by the primary pointer alone; further fingers reach
        // only the listeners. A move passes false for both flags and so changes just the position.
        if (e.pointer.pointerId == 0)
            state.applyPointer(e.pointer.type == PointerEvent::Type::Down, e.pointer.type == PointerEvent::Type::Up,
                               e.pointer.position);
        dispatch(e.pointer);
        break;
    }
}

void InputSystem::dispatch(const PointerEvent& e) {
    // Ask a snapshot: a listener may remove itself or others, or add new ones, while it runs.
    std::vector<int> ids;
    ids.reserve(listeners_.size());
    for (const Listener& l : listeners_) ids.push_back(l.id);
    for (int id : ids) {
        auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; });
        // Removed by a listener that ran earlier for this same event, so it is no longer called.
        if (it == listeners_.end()) continue;
        PointerListener fn = it->fn;  // the vector may grow under the call
        if (fn(e)) return;
    }
}

} // namespace engine

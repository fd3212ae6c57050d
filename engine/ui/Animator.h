#pragma once
// Plays short clips on a panel (or any object): named states, triggers that move between them,
// and events at given clip times or at a clip's end that call handlers by name ("endShow",
// "disableAnim"). A clip is a set of tweened tracks on the object's own Transform (position,
// scale, rotation) and on its CanvasGroup alpha (added when missing). Tracks are relative to
// the rest pose (read the first time a clip is applied, or by captureRestPose): position adds
// to the rest local position (UI: the anchored position, in canvas units, y up), scale
// multiplies the rest scale, rotation adds Euler degrees; alpha is absolute. Time is unscaled
// by default, so panels animate while the game's time scale is 0.
//
// Behaviour: a trigger is taken at once by a transition from the current state (or from "*",
// any state) and ignored when none matches or when the animator is disabled or its object is
// inactive. Disabling freezes it (nothing advances); enabling resumes. Deactivating the object
// resets it: it starts from the default state when activated again. rebind() restores the rest
// pose and restarts the default state. A clip that does not loop holds its last pose, fires its
// end events once, and moves on to its state's `next` state when one is set.
//
// JSON (load, loadText and the "Animator" template component):
//   { "unscaledTime": true, "enabled": true, "default": "idle",
//     "clips": [ { "name": "pop", "loop": false,
//                  "tracks": [ { "property": "scale", "from": 0.8, "to": 1, "start": 0,
//                                "duration": 0.35, "ease": "outBack" } ],
//                  "events": [ { "time": 0.1, "handler": "sparkle" }, { "handler": "atEnd" } ] } ],
//     "states": [ { "name": "idle" }, { "name": "show", "clip": "pop", "next": "", "onEnd": "endShow" } ],
//     "transitions": [ { "from": "*", "trigger": "show", "to": "show" } ],
//     "panel": { "show": "popup show", "hide": "popup hide", "onShowEnd": "endShow", "onHideEnd": "" } }
// property: "position" ([x, y]), "scale" (n or [x, y]), "rotation" (z degrees or [x, y, z]),
// "alpha" (n). An event without "time" fires at the clip's end. "panel" is setupPanel. Clips are
// looked up in the animator's own list, then among the stock clips: "popup show" / "popup hide"
// (scale 0.8 <-> 1 with back easing and a fade), "slide in from bottom|top|left|right", "slide out
// to bottom|top", "fade in", "fade out", and the looping "pulse" and "shake".
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

class AnimatorSystem;
class CanvasGroup;
class ComponentRegistry;
class World;

class Animator final : public Behaviour {
public:
    enum class Property { Position, Scale, Rotation, Alpha };

    struct Track {
        Property property = Property::Scale;
        Vector3 from, to;  // alpha uses x
        float start = 0;
        float duration = 0;
        Ease ease = Ease::Linear;
    };
    struct Event {
        float time = -1;  // < 0: at the clip's end
        std::string handler;
    };
    struct Clip {
        std::string name;
        std::vector<Track> tracks;
        std::vector<Event> events;
        bool loop = false;
        /// The end of the last track or event.
        float length() const;
    };
    struct State {
        std::string name;
        std::string clip;   // empty: holds the current pose
        std::string next;   // entered when the clip ends
        std::string onEnd;  // handler called when the clip ends
    };
    struct Transition {
        std::string from;  // "*": any state
        std::string trigger;
        std::string to;
    };

    /// Implemented by a behaviour on the same object to receive every event by handler name.
    class EventReceiver {
    public:
        virtual ~EventReceiver() = default;
        virtual void onAnimationEvent(const std::string& handler) = 0;
    };

    bool useUnscaledTime = true;

    /// Adds a clip, replacing one of the same name.
    void addClip(Clip clip);
    /// The first state added is the default one unless setDefaultState says otherwise.
    void addState(State state);
    void addTransition(std::string from, std::string trigger, std::string to);
    void setDefaultState(std::string name);
    /// The usual panel: default "idle" (no clip); triggers "show" and "hide" from any state play
    /// `showClip` / `hideClip` and call the given handlers (empty: none) at their ends.
    void setupPanel(const std::string& showClip = "popup show", const std::string& hideClip = "popup hide",
                    const std::string& onShowEnd = {}, const std::string& onHideEnd = {});
    /// Adds what the JSON describes (format above); false and `error` on an invalid description,
    /// in which case nothing is added.
    bool load(const nlohmann::json& description, std::string* error = nullptr);
    bool loadText(std::string_view json, std::string* error = nullptr);

    static const Clip* stockClip(std::string_view name);
    static std::vector<std::string> stockClipNames();
    /// Parses one clip object of the JSON format.
    static bool parseClip(const nlohmann::json& j, Clip& out, std::string* error = nullptr);

    void setTrigger(const std::string& trigger);
    /// Enters `state` now, from the start of its clip; false when there is no such state.
    bool play(const std::string& state);
    /// Back to the rest pose and the start of the default state.
    void rebind();
    /// Calls `fn` for events naming `handler`; replaces an earlier registration.
    void on(const std::string& handler, std::function<void()> fn);

    /// The state playing (the default state until the first one is entered).
    const std::string& currentState() const;
    /// Seconds into the current state's clip.
    float stateTime() const { return time_; }
    /// The current clip (not looping) has reached its end.
    bool clipEnded() const { return ended_; }

    /// Takes the object's current pose as the rest pose the clips are relative to.
    void captureRestPose();
    /// One step of `dt` seconds (called by the frame loop in phase 5).
    void advance(float dt);
    /// In a state without a clip, or at the end of a clip that does not loop: advance changes
    /// nothing until a state is entered.
    bool resting() const;
    /// The animators the frame loop advances in `world` (those not resting or switched off).
    static std::size_t listedCount(const World& world);

    static void registerTemplateReader(ComponentRegistry& registry);

    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    friend class AnimatorSystem;
    /// Back on the frame loop's list (a state was entered or added, or it was enabled).
    void wake();
    const Clip* findClip(const std::string& name) const;
    int findState(std::string_view name) const;
    void enter(int state);
    void applyPose(const Clip& clip, float t);
    /// Fires the clip's events in (firedUpTo_, t]; false when a handler changed the state.
    bool fireEvents(const Clip& clip, float t);
    bool dispatch(const std::string& handler);
    using Receivers = std::vector<std::pair<Ref<Component>, EventReceiver*>>;
    /// The object's event receivers, found again only when its components changed.
    const Receivers& receivers();
    bool interrupted(unsigned generation) const;
    CanvasGroup& group();

    std::map<std::string, Clip, std::less<>> clips_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::map<std::string, std::function<void()>, std::less<>> handlers_;
    Receivers receivers_;
    std::uint32_t receiversVersion_ = 0;
    bool receiversKnown_ = false;
    std::string defaultState_;

    int state_ = -1;
    float time_ = 0;
    float firedUpTo_ = -1;
    bool ended_ = false;
    unsigned generation_ = 0;
    bool resetOnEnable_ = false;

    bool hasRest_ = false;
    Vector3 restPosition_;
    Quaternion restRotation_;
    Vector3 restScale_{1, 1, 1};
    float restAlpha_ = 1;
    std::uint64_t sequence_ = 0;  // awake order in its world
    bool registered_ = false;
    bool listed_ = false;
};

} // namespace engine

/*
 * Plays keyframe clips on UI objects through a small state machine described in code or JSON. load
 * checks a whole description and then feeds addClip, addState and the transitions; awake registers
 * the animator with the AnimatorSystem, whose late update calls advance. advance moves the clock,
 * writes the pose relative to a captured rest pose, fires the clip's events and follows the
 * state's next. enter is the one way into a state, and it raises generation_, by which running
 * code notices that a handler has changed the state under it.
 */
#include "engine/ui/Animator.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/JsonText.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/TemplateFields.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

// Ticks the animators in phase 5, after the tweens and the camera, in the order they awoke.
// Only those that may change something are listed: one resting in a state without a clip or at
// the end of its clip, or switched off, leaves the list until a state is entered, a state is
// added or it is enabled again.
class AnimatorSystem final : public System {
public:
    explicit AnimatorSystem(World&) {}
    int order() const override { return 30; }

    // The sequence number is given once and keeps growing, so a newly awoken animator sorts behind
    // those already there.
    void add(Animator& a) {
        a.sequence_ = next_++;
        wake(a);
    }
    // The listed_ flag keeps an animator from standing in the list twice; it is cleared only when
    // onLateUpdate drops the entry.
    void wake(Animator& a) {
        if (a.listed_) return;
        a.listed_ = true;
        // By sequence: an animator woken by another's handler runs in this pass only when it
        // comes after it, as when every animator was visited.
        auto at = std::upper_bound(listed_.begin(), listed_.end(), a.sequence_,
                                   [](std::uint64_t s, const Listed& l) { return s < l.sequence; });
        listed_.insert(at, {&a, a.sequence_});
    }
    std::size_t listedCount() const { return listed_.size(); }

    // Advances the listed animators by rising sequence. Handlers may insert entries and so
    // invalidate the iterator, which is why the next one is searched by number. If the list is 3,
    // 7, 9 and number 7 wakes 5 and 8, then 8 runs next and 5 waits for the next frame.
    void onLateUpdate() override {
        auto bySequence = [](const Listed& l, std::uint64_t s) { return l.sequence < s; };
        for (auto it = listed_.begin(); it != listed_.end();) {
            const std::uint64_t sequence = it->sequence;
            if (Animator* a = it->animator.get(); a && a->isActiveAndEnabled())
                a->advance(a->useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
            // Handlers may have woken others (the list grew): go on after this one.
            it = std::lower_bound(listed_.begin(), listed_.end(), sequence + 1, bySequence);
        }
        // Entries are dropped only after the pass, so the list does not shrink under the loop.
        // Clearing listed_ is what lets a later wake insert the animator again.
        std::erase_if(listed_, [](const Listed& l) {
            Animator* a = l.animator.get();
            if (a && !a->resting() && a->isActiveAndEnabled()) return false;
            if (a) a->listed_ = false;
            return true;
        });
    }

private:
    // The number is stored beside the reference so that the list can still be searched in order
    // when an animator is gone.
    struct Listed {
        Ref<Animator> animator;
        std::uint64_t sequence;
    };
    std::vector<Listed> listed_;
    std::uint64_t next_ = 0;
};

namespace {

using Property = Animator::Property;

// Takes start last so that it can default to 0, and puts it back in its place before duration in
// the Track.
Animator::Track track(Property p, Vector3 from, Vector3 to, float duration, Ease ease, float start = 0) {
    return {p, from, to, start, duration, ease};
}

// Also used for alpha, which travels in a Vector3 like the other properties; applyPose reads its
// x.
Vector3 uniform(float s) { return {s, s, s}; }

// Builds the built-in clips. Their positions are offsets from the rest position and their scales
// are factors on the rest scale, so {0, 0, 0} and 1 mean the object's own layout.
std::vector<Animator::Clip> makeStockClips() {
    constexpr float kBelow = -720, kAbove = 720, kLeft = -1280, kRight = 1280;  // one canvas away
    // An entrance fades from the first moment, while an exit waits 0.15 s, so its 0.25 s fade ends
    // together with the 0.4 s slide.
    auto slide = [](const char* name, Vector3 from, Vector3 to, Ease ease, float fromAlpha, float toAlpha) {
        return Animator::Clip{name,
                              {track(Property::Position, from, to, 0.4f, ease),
                               track(Property::Alpha, uniform(fromAlpha), uniform(toAlpha), 0.25f, Ease::Linear,
                                     fromAlpha < toAlpha ? 0 : 0.15f)},
                              {},
                              false};
    };
    Animator::Clip shake{"shake", {}, {}, true};
    // Five tracks of 0.05 s each run from one kick to the next. The row starts and ends at 0, so
    // the 0.25 s loop closes without a jump.
    const float kicks[] = {0, 14, -12, 9, -5, 0};
    for (int i = 0; i < 5; ++i)
        shake.tracks.push_back(track(Property::Position, {kicks[i], 0, 0}, {kicks[i + 1], 0, 0}, 0.05f,
                                     Ease::InOutQuad, 0.05f * static_cast<float>(i)));
    return {
        {"popup show",
         {track(Property::Scale, uniform(0.8f), uniform(1), 0.35f, Ease::OutBack),
          track(Property::Alpha, uniform(0), uniform(1), 0.2f, Ease::OutQuad)},
         {},
         false},
        {"popup hide",
         {track(Property::Scale, uniform(1), uniform(0.8f), 0.25f, Ease::InBack),
          track(Property::Alpha, uniform(1), uniform(0), 0.25f, Ease::InQuad)},
         {},
         false},
        slide("slide in from bottom", {0, kBelow, 0}, {}, Ease::OutCubic, 0, 1),
        slide("slide out to bottom", {}, {0, kBelow, 0}, Ease::InCubic, 1, 0),
        slide("slide in from top", {0, kAbove, 0}, {}, Ease::OutCubic, 0, 1),
        slide("slide out to top", {}, {0, kAbove, 0}, Ease::InCubic, 1, 0),
        slide("slide in from left", {kLeft, 0, 0}, {}, Ease::OutCubic, 0, 1),
        slide("slide in from right", {kRight, 0, 0}, {}, Ease::OutCubic, 0, 1),
        {"fade in", {track(Property::Alpha, uniform(0), uniform(1), 0.25f, Ease::Linear)}, {}, false},
        {"fade out", {track(Property::Alpha, uniform(1), uniform(0), 0.25f, Ease::Linear)}, {}, false},
        {"pulse",
         {track(Property::Scale, uniform(1), uniform(1.08f), 0.3f, Ease::InOutQuad),
          track(Property::Scale, uniform(1.08f), uniform(1), 0.3f, Ease::InOutQuad, 0.3f)},
         {},
         true},
        shake,
    };
}

// Built on the first call and kept from then on. stockClip hands out pointers into this vector, so
// it must stay unchanged.
const std::vector<Animator::Clip>& stockClips() {
    static const std::vector<Animator::Clip> clips = makeStockClips();
    return clips;
}

// Returns false so that a parser can report and leave in one statement; a null error drops the
// message.
bool fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

/// The first key of `j` not among `known`, or "".
/// The first of `keys` that `j` holds with a value that is not a string (or, with `boolean`,
/// not true or false); "" when there is none.
std::string wrongKind(const nlohmann::json& j, std::initializer_list<const char*> keys, bool boolean = false) {
    // A missing key passes, since these keys are optional here; the callers check for required
    // ones themselves.
    for (const char* k : keys)
        if (auto it = j.find(k); it != j.end() && (boolean ? !it->is_boolean() : !it->is_string())) return k;
    return "";
}

std::string kindProblem(const std::string& key, bool boolean = false) {
    return "\"" + key + "\" must be " + (boolean ? "true or false" : "a string");
}

// Leaves out untouched when the name is unknown.
bool parseProperty(const std::string& s, Property& out) {
    static const std::pair<const char*, Property> kNames[] = {
        {"position", Property::Position}, {"scale", Property::Scale}, {"rotation", Property::Rotation},
        {"alpha", Property::Alpha}};
    for (const auto& [name, p] : kNames)
        if (s == name) {
            out = p;
            return true;
        }
    return false;
}

/// A finite number within lo..hi (so that it converts to float exactly enough and safely).
bool bounded(const nlohmann::json& v, double lo, double hi) {
    // The type test must come first, because reading a double from a JSON value that is not a
    // number throws.
    return v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() >= lo && v.get<double>() <= hi;
}

constexpr double kMaxValue = 1e5;     // positions, scales, angles, alpha
constexpr double kMaxSeconds = 3600;  // clip times

// Reads a track value in the form its property allows. A lone number scales all axes, turns about
// z (90 gives {0, 0, 90}) or sets alpha; a position needs an array. Arrays have two or three
// numbers, and alpha takes none.
bool parseValue(const nlohmann::json& v, Property p, Vector3& out) {
    if (v.is_number()) {
        if (!bounded(v, -kMaxValue, kMaxValue)) return false;
        float n = v.get<float>();
        switch (p) {
        case Property::Position: return false;
        case Property::Scale: out = uniform(n); return true;
        case Property::Rotation: out = {0, 0, n}; return true;
        case Property::Alpha: out = uniform(n); return true;
        }
    }
    if (p == Property::Alpha || !v.is_array() || v.size() < 2 || v.size() > 3) return false;
    for (const auto& e : v)
        if (!bounded(e, -kMaxValue, kMaxValue)) return false;
    // A missing z must leave the pose alone: 1 for the scale factor, 0 for an offset or angle. The
    // scale [2, 3] becomes {2, 3, 1}.
    float z = v.size() > 2 ? v[2].get<float>() : (p == Property::Scale ? 1.0f : 0.0f);
    out = {v[0].get<float>(), v[1].get<float>(), z};
    return true;
}

float progress(const Animator::Track& k, float t) {
    if (k.duration <= 0) return t >= k.start ? 1.0f : 0.0f;
    return std::clamp((t - k.start) / k.duration, 0.0f, 1.0f);
}

} // namespace

// The end of the last track or event, whichever is later. Events with time -1 fire at this length
// and cannot extend it; a clip with neither tracks nor events has length 0.
float Animator::Clip::length() const {
    float len = 0;
    for (const Track& k : tracks) len = std::max(len, k.start + k.duration);
    for (const Event& e : events) len = std::max(len, e.time);
    return len;
}

// ---- building ----

void Animator::addClip(Clip clip) {
    // applyPose lets a later track in the list override an earlier one, so the list must be
    // ordered by start. The stable sort keeps the given order for equal starts, where the last one
    // wins.
    std::stable_sort(clip.tracks.begin(), clip.tracks.end(),
                     [](const Track& a, const Track& b) { return a.start < b.start; });
    // Copied out first, because the clip that holds the name is moved into the map. A clip of the
    // same name is replaced.
    std::string name = clip.name;
    clips_[name] = std::move(clip);
}

// The first state added becomes the default unless one is set. A state of a known name is replaced
// in its slot, so state_, which is an index, keeps pointing at the same name.
void Animator::addState(State state) {
    if (defaultState_.empty()) defaultState_ = state.name;
    int existing = findState(state.name);
    if (existing >= 0)
        states_[static_cast<size_t>(existing)] = std::move(state);
    else
        states_.push_back(std::move(state));
    wake();  // the state it rests in may have gained a clip
}

// The state names are not looked up here, so transitions may be added before their states;
// setTrigger resolves the target when it fires.
void Animator::addTransition(std::string from, std::string trigger, std::string to) {
    transitions_.push_back({std::move(from), std::move(trigger), std::move(to)});
}

void Animator::setDefaultState(std::string name) { defaultState_ = std::move(name); }

// Builds the usual panel machine: it rests in idle, which has no clip, until a trigger arrives.
// Both transitions start from "*", so a hide can cut off a show that is still playing, and the
// other way round.
void Animator::setupPanel(const std::string& showClip, const std::string& hideClip, const std::string& onShowEnd,
                          const std::string& onHideEnd) {
    addState({"idle", "", "", ""});
    addState({"show", showClip, "", onShowEnd});
    addState({"hide", hideClip, "", onHideEnd});
    setDefaultState("idle");
    addTransition("*", "show", "show");
    addTransition("*", "hide", "hide");
}

const Animator::Clip* Animator::stockClip(std::string_view name) {
    for (const Clip& c : stockClips())
        if (c.name == name) return &c;
    return nullptr;
}

std::vector<std::string> Animator::stockClipNames() {
    std::vector<std::string> names;
    for (const Clip& c : stockClips()) names.push_back(c.name);
    return names;
}

// Fills a local clip and moves it to out only at the very end, so a failed parse leaves out as it
// was.
bool Animator::parseClip(const nlohmann::json& j, Clip& out, std::string* error) {
    if (!j.is_object()) return fail(error, "a clip must be an object");
    if (std::string key = unknownKey(j, {"name", "loop", "tracks", "events"}); !key.empty())
        return fail(error, "clip: unknown key \"" + key + "\"");
    if (std::string key = wrongKind(j, {"name"}); !key.empty()) return fail(error, "clip: " + kindProblem(key));
    if (std::string key = wrongKind(j, {"loop"}, true); !key.empty()) return fail(error, "clip: " + kindProblem(key, true));
    Clip clip;
    clip.name = fields::getString(j, "name");
    if (clip.name.empty()) return fail(error, "a clip needs a name");
    clip.loop = fields::getBool(j, "loop", false);
    const std::string where = "clip \"" + clip.name + "\": ";
    if (auto tracks = j.find("tracks"); tracks != j.end()) {
        if (!tracks->is_array()) return fail(error, where + "tracks must be an array");
        for (const auto& t : *tracks) {
            if (!t.is_object()) return fail(error, where + "a track must be an object");
            if (std::string key = unknownKey(t, {"property", "from", "to", "start", "duration", "ease"}); !key.empty())
                return fail(error, where + "track: unknown key \"" + key + "\"");
            if (std::string key = wrongKind(t, {"property", "ease"}); !key.empty())
                return fail(error, where + "track: " + kindProblem(key));
            Track k;
            std::string prop = fields::getString(t, "property");
            // The property must be known before from and to are read, since it decides which forms
            // of value are allowed.
            if (!parseProperty(prop, k.property)) return fail(error, where + "unknown property \"" + prop + "\"");
            if (!t.contains("from") || !parseValue(t["from"], k.property, k.from) || !t.contains("to") ||
                !parseValue(t["to"], k.property, k.to))
                return fail(error, where + "bad \"from\" / \"to\" for " + prop);
            for (const char* key : {"start", "duration"})
                if (t.contains(key) && !bounded(t[key], 0, kMaxSeconds))
                    return fail(error, where + "track \"" + key + "\" must be 0..3600 seconds");
            k.start = fields::getFloat(t, "start", 0);
            k.duration = fields::getFloat(t, "duration", 0);
            std::string ease = fields::getString(t, "ease", "linear");
            if (!parseEase(ease, k.ease)) return fail(error, where + "unknown ease \"" + ease + "\"");
            clip.tracks.push_back(k);
        }
    }
    if (auto events = j.find("events"); events != j.end()) {
        if (!events->is_array()) return fail(error, where + "events must be an array");
        for (const auto& e : *events) {
            Event ev;
            if (std::string key = e.is_object() ? unknownKey(e, {"time", "handler"}) : ""; !key.empty())
                return fail(error, where + "event: unknown key \"" + key + "\"");
            if (std::string key = e.is_object() ? wrongKind(e, {"handler"}) : ""; !key.empty())
                return fail(error, where + "event: " + kindProblem(key));
            // An event that is not an object gets an empty handler and fails on the next line,
            // before its time is looked at.
            ev.handler = e.is_object() ? fields::getString(e, "handler") : "";
            if (ev.handler.empty()) return fail(error, where + "an event needs a handler");
            if (e.contains("time") && !bounded(e["time"], 0, kMaxSeconds))
                return fail(error, where + "event \"time\" must be 0..3600 seconds");
            // -1 stands for the end of the clip; fireEvents replaces it with the clip's length.
            ev.time = fields::getFloat(e, "time", -1);
            clip.events.push_back(ev);
        }
    }
    out = std::move(clip);
    return true;
}

// Works in two stages: the description is first checked and read into local lists, then applied in
// one go. Every error return lies in the first stage, so a bad description leaves the animator
// unchanged. A good one is added to what is already there.
bool Animator::load(const nlohmann::json& j, std::string* error) {
    if (!j.is_object()) return fail(error, "an animator description must be an object");
    if (std::string key = unknownKey(j, {"type", "enabled", "unscaledTime", "default", "clips", "states", "transitions", "panel"});
        !key.empty())
        return fail(error, "unknown key \"" + key + "\"");
    if (std::string key = wrongKind(j, {"default"}); !key.empty()) return fail(error, kindProblem(key));
    if (std::string key = wrongKind(j, {"unscaledTime", "enabled"}, true); !key.empty()) return fail(error, kindProblem(key, true));
    std::vector<Clip> clips;
    if (auto c = j.find("clips"); c != j.end()) {
        if (!c->is_array()) return fail(error, "clips must be an array");
        for (const auto& cj : *c) {
            Clip clip;
            if (!parseClip(cj, clip, error)) return false;
            clips.push_back(std::move(clip));
        }
    }
    // A clip may be named if it is already on this animator, is built in, or comes with this
    // description. The new ones need their own search because they are not added yet. An empty
    // name is fine: a state without a clip just rests.
    auto clipKnown = [&](const std::string& name) {
        return name.empty() || findClip(name) ||
               std::any_of(clips.begin(), clips.end(), [&](const Clip& c) { return c.name == name; });
    };
    std::vector<State> states;
    if (auto s = j.find("states"); s != j.end()) {
        if (!s->is_array()) return fail(error, "states must be an array");
        for (const auto& sj : *s) {
            if (std::string key = unknownKey(sj, {"name", "clip", "next", "onEnd"}); !sj.is_object() || !key.empty())
                return fail(error, (key.empty() ? std::string("") : "state: unknown key \"" + key + "\"; ") +
                                       "a state is {\"name\", \"clip\", \"next\", \"onEnd\"}");
            if (std::string key = wrongKind(sj, {"name", "clip", "next", "onEnd"}); !key.empty())
                return fail(error, "state: " + kindProblem(key));
            State st{fields::getString(sj, "name"), fields::getString(sj, "clip"), fields::getString(sj, "next"),
                     fields::getString(sj, "onEnd")};
            if (st.name.empty()) return fail(error, "a state needs a name");
            if (!clipKnown(st.clip)) return fail(error, "state \"" + st.name + "\": no clip \"" + st.clip + "\"");
            states.push_back(std::move(st));
        }
    }
    std::vector<Transition> transitions;
    if (auto t = j.find("transitions"); t != j.end()) {
        if (!t->is_array()) return fail(error, "transitions must be an array");
        for (const auto& tj : *t) {
            if (std::string key = unknownKey(tj, {"from", "trigger", "to"}); !tj.is_object() || !key.empty())
                return fail(error, (key.empty() ? std::string("") : "transition: unknown key \"" + key + "\"; ") +
                                       "a transition is {\"from\", \"trigger\", \"to\"}");
            if (std::string key = wrongKind(tj, {"from", "trigger", "to"}); !key.empty())
                return fail(error, "transition: " + kindProblem(key));
            // A transition without a from applies in any state.
            Transition tr{fields::getString(tj, "from", "*"), fields::getString(tj, "trigger"),
                          fields::getString(tj, "to")};
            if (tr.trigger.empty() || tr.to.empty()) return fail(error, "a transition needs a trigger and a state");
            transitions.push_back(std::move(tr));
        }
    }
    const nlohmann::json* panel = nullptr;
    if (auto p = j.find("panel"); p != j.end()) {
        if (std::string key = unknownKey(*p, {"show", "hide", "onShowEnd", "onHideEnd"}); !p->is_object() || !key.empty())
            return fail(error, "panel: " + (key.empty() ? std::string("") : "unknown key \"" + key + "\"; ") +
                                   "panel is {\"show\", \"hide\", \"onShowEnd\", \"onHideEnd\"}");
        if (std::string key = wrongKind(*p, {"show", "hide", "onShowEnd", "onHideEnd"}); !key.empty())
            return fail(error, "panel: " + kindProblem(key));
        for (const char* key : {"show", "hide"})
            if (!clipKnown(fields::getString(*p, key, key == std::string("show") ? "popup show" : "popup hide")))
                return fail(error, std::string("panel: no clip for \"") + key + "\"");
        // Points into j, which outlives its use below.
        panel = &*p;
    }

    // The order matters. Listed states come after the panel's, so one named "show" replaces the
    // panel's version. The panel's transitions come first and win over listed ones with the same
    // from and trigger. The default is set last, over the panel's idle.
    for (Clip& c : clips) addClip(std::move(c));
    if (panel)
        setupPanel(fields::getString(*panel, "show", "popup show"), fields::getString(*panel, "hide", "popup hide"),
                   fields::getString(*panel, "onShowEnd"), fields::getString(*panel, "onHideEnd"));
    for (State& s : states) addState(std::move(s));
    for (Transition& t : transitions) transitions_.push_back(std::move(t));
    if (auto d = fields::getString(j, "default"); !d.empty()) setDefaultState(d);
    useUnscaledTime = fields::getBool(j, "unscaledTime", useUnscaledTime);
    return true;
}

bool Animator::loadText(std::string_view text, std::string* error) {
    std::optional<nlohmann::json> j = parseJson(text, "animator", error);
    return j && load(*j, error);
}

// ---- playing ----

void Animator::awake() {
    // add assigns the sequence number that orders the list. registered_ is set only afterwards, so
    // that wake does nothing on an animator that has no number yet.
    gameObject().world().system<AnimatorSystem>().add(*this);
    registered_ = true;
}

void Animator::wake() {
    if (listed_ || !registered_) return;
    if (auto* system = gameObject().world().findSystem<AnimatorSystem>()) system->wake(*this);
}

// An animator that has not entered a state yet is not resting: it must stay listed so that advance
// can enter the default one. A looping clip with a length above 0 does not set ended_, so it keeps
// its animator listed.
bool Animator::resting() const {
    return state_ >= 0 && (ended_ || states_[static_cast<size_t>(state_)].clip.empty());
}

std::size_t Animator::listedCount(const World& world) {
    auto* system = world.findSystem<AnimatorSystem>();
    return system ? system->listedCount() : 0;
}

// Waking is needed even without a reset, because the system drops animators that are switched off.
// The reset flag is cleared so that the next plain switch off and on resumes instead of starting
// over.
void Animator::onEnable() {
    wake();
    if (resetOnEnable_) {
        resetOnEnable_ = false;
        rebind();
    }
}

void Animator::onDisable() {
    // Switched off: freeze. The object went inactive: start over when it comes back.
    if (!gameObject().activeInHierarchy()) resetOnEnable_ = true;
}

// The animator's own clips are searched before the built-in ones, so a description can bring its
// own "popup show".
const Animator::Clip* Animator::findClip(const std::string& name) const {
    if (name.empty()) return nullptr;
    auto it = clips_.find(name);
    return it != clips_.end() ? &it->second : stockClip(name);
}

// Returns -1 for an unknown name; enter accepts that as having no state.
int Animator::findState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::string& Animator::currentState() const {
    // Not yet played: it is about to enter its default state.
    return state_ >= 0 ? states_[static_cast<size_t>(state_)].name : defaultState_;
}

// Holds one function per handler name; a second call replaces the first.
void Animator::on(const std::string& handler, std::function<void()> fn) { handlers_[handler] = std::move(fn); }

// Starts a state from its beginning, also when it is the current one. The new generation tells an
// advance or dispatch further up the stack that its run is over. firedUpTo_ starts below 0 so that
// an event at time 0 still fires, on the next advance. The start pose is written at once, so the
// old pose is not shown for another frame.
void Animator::enter(int state) {
    ++generation_;
    state_ = state;
    time_ = 0;
    firedUpTo_ = -1;
    ended_ = false;
    wake();
    if (state_ < 0) return;
    if (const Clip* clip = findClip(states_[static_cast<size_t>(state_)].clip)) applyPose(*clip, 0);
}

// Ignored while the animator is off. A transition from the current state beats one from "*",
// wherever they stand in the list; among equals the first added wins. A trigger with no matching
// transition does nothing.
void Animator::setTrigger(const std::string& trigger) {
    if (!isActiveAndEnabled()) return;
    // A trigger can arrive before the first advance; entering the default state first applies its
    // start pose and gives the transition a state to leave.
    if (state_ < 0) enter(findState(defaultState_));
    const std::string current = currentState();
    const Transition* chosen = nullptr;
    for (const Transition& t : transitions_)
        if (t.trigger == trigger && t.from == current) {
            chosen = &t;
            break;
        }
    if (!chosen)
        for (const Transition& t : transitions_)
            if (t.trigger == trigger && t.from == "*") {
                chosen = &t;
                break;
            }
    if (!chosen) return;
    int to = findState(chosen->to);
    if (to < 0) {
        Debug::logWarning("Animator on '" + gameObject().name + "': trigger \"" + trigger + "\" leads to no state \"" +
                          chosen->to + "\"");
        return;
    }
    enter(to);
}

// Jumps to a state without a transition and restarts it if it is already playing. Unlike
// setTrigger it also works while the animator is off: the start pose is shown, but time moves only
// while it is enabled.
bool Animator::play(const std::string& state) {
    int s = findState(state);
    if (s < 0) return false;
    enter(s);
    return true;
}

// Restores the rest pose before entering the default state, since that state's clip may not touch
// properties that the last one moved. Without a captured pose nothing has been animated yet and
// there is nothing to restore.
void Animator::rebind() {
    if (hasRest_) {
        transform().setLocalPosition(restPosition_);
        transform().setLocalRotation(restRotation_);
        transform().setLocalScale(restScale_);
        if (auto* g = gameObject().getComponent<CanvasGroup>()) g->alpha = restAlpha_;
    }
    enter(findState(defaultState_));
}

// Must run before the first pose is written, otherwise an animated value would become the base for
// later ones. applyPose calls it once; hasRest_ then keeps it from being taken again. Without a
// CanvasGroup the object counts as fully opaque.
void Animator::captureRestPose() {
    Transform& t = transform();
    restPosition_ = t.localPosition();
    restRotation_ = t.localRotation();
    restScale_ = t.localScale();
    auto* g = gameObject().getComponent<CanvasGroup>();
    restAlpha_ = g ? g->alpha : 1.0f;
    hasRest_ = true;
}

// Adds the CanvasGroup only when a clip really animates alpha.
CanvasGroup& Animator::group() {
    auto* g = gameObject().getComponent<CanvasGroup>();
    return g ? *g : *gameObject().addComponent<CanvasGroup>();
}

// Computes each property from the rest pose and not from the current one, so calling it again with
// the same t gives the same pose and no error builds up over the frames.
void Animator::applyPose(const Clip& clip, float t) {
    if (!hasRest_) captureRestPose();
    // Per property the latest track that has begun wins; before any has begun, the first one's
    // start value holds (a delayed entrance waits in its starting pose).
    bool has[4] = {};
    Vector3 value[4];
    for (const Track& k : clip.tracks) {
        auto p = static_cast<size_t>(k.property);
        // Relies on the tracks being sorted by start. In "pulse" at 0.1 s the second scale track
        // is skipped; at 0.45 s it has begun, is halfway through and overrides the finished first
        // one.
        if (has[p] && t < k.start) continue;
        float u = progress(k, t);
        // The end value is written directly, so rounding in the curve cannot leave the pose
        // slightly off.
        value[p] = u >= 1 ? k.to : k.from + (k.to - k.from) * ease(k.ease, u);
        has[p] = true;
    }
    Transform& tr = transform();
    // The slots are the numeric values of Property, so its order must match these lines. Position
    // adds to the rest pose, scale multiplies it and rotation is combined with it, but alpha
    // replaces the rest value. Properties without a track are left alone.
    if (has[0]) tr.setLocalPosition(restPosition_ + value[0]);
    if (has[1]) tr.setLocalScale(Vector3::scale(restScale_, value[1]));
    if (has[2]) tr.setLocalRotation(restRotation_ * Quaternion::euler(value[2]));
    if (has[3]) group().alpha = value[3].x;
}

// Comparing generations instead of states also catches a handler that entered the same state
// again.
bool Animator::interrupted(unsigned generation) const {
    return generation != generation_ || !isActiveAndEnabled();
}

// Calls the function set for this name and then the receivers on the object, even if the function
// has changed the state. Returns false when the caller must stop, because a handler entered a
// state or switched the animator off.
bool Animator::dispatch(const std::string& handler) {
    unsigned gen = generation_;
    bool handled = false;
    if (auto it = handlers_.find(handler); it != handlers_.end()) {
        std::function<void()> fn = it->second;  // the handler may replace itself
        handled = true;
        if (fn) fn();
    }
    // A copy: a receiver may add or remove components (most objects have none to copy).
    const Receivers receivers = this->receivers();
    for (const auto& [component, receiver] : receivers) {
        // A receiver called earlier in this loop may have destroyed this one or the animator
        // itself.
        if (!component || !alive()) break;
        handled = true;
        receiver->onAnimationEvent(handler);
    }
    if (!handled)
        Debug::logWarning("Animator on '" + gameObject().name + "': nothing handles event \"" + handler + "\"");
    return !interrupted(gen);
}

// Keeps the list of receivers until the object's component version changes, so the casts over all
// components are not repeated for each event.
const Animator::Receivers& Animator::receivers() {
    const GameObject& go = gameObject();
    if (receiversKnown_ && receiversVersion_ == go.componentsVersion()) return receivers_;
    receivers_.clear();
    for (const auto& c : go.components())
        if (auto* r = dynamic_cast<EventReceiver*>(c.get())) receivers_.emplace_back(c.get(), r);
    receiversVersion_ = go.componentsVersion();
    receiversKnown_ = true;
    return receivers_;
}

bool Animator::fireEvents(const Clip& clip, float t) {
    const float len = clip.length();
    for (const Event& e : clip.events) {
        float at = e.time < 0 ? len : e.time;
        if (at > firedUpTo_ && at <= t) {
            // Leaves without writing firedUpTo_: if the handler entered a state, enter has set it
            // to -1 for that state, and t would swallow the new clip's first events.
            if (!dispatch(e.handler)) return false;
        }
    }
    firedUpTo_ = t;
    return true;
}

// One frame of one animator: enter the default state if there is none, move the clock, then either
// wrap a looping clip or play towards the end and go on to the next state. After each call that
// may run a handler, it stops if the state has changed.
void Animator::advance(float dt) {
    if (!isActiveAndEnabled()) return;
    if (state_ < 0) {
        enter(findState(defaultState_));
        // The default state is not there yet. The animator does not count as resting, so this is
        // tried again next frame.
        if (state_ < 0) return;
    }
    // A state without a clip, or a clip that ended, holds its pose: nothing to look up or copy
    // (most animators sit like that, frame after frame).
    if (resting()) return;
    // Copies: a handler may add states or clips.
    const State st = states_[static_cast<size_t>(state_)];
    const Clip* clip = findClip(st.clip);
    // The animator stays listed with its clock stopped, and so plays the clip as soon as it is
    // added; addClip itself does not wake it.
    if (!clip) return;
    const unsigned gen = generation_;
    const float len = clip->length();
    // A negative time step counts as zero, so the clock does not run backwards.
    time_ += std::max(0.0f, dt);

    // A looping clip of length 0 would wrap forever, so it takes the path below and ends like any
    // other.
    if (clip->loop && len > 0) {
        // Each wrap first fires what is left up to the end, then opens a new window from -1. At
        // length 0.6 and time 0.7, the events up to 0.6 fire and the clip goes on at 0.1.
        for (int wraps = 0; time_ >= len; ++wraps) {
            if (!fireEvents(*clip, len)) return;
            // After eight subtractions fmod drops the remaining whole rounds, so a very long frame
            // fires the events of at most nine ends.
            time_ = wraps < 8 ? time_ - len : std::fmod(time_, len);
            firedUpTo_ = -1;
        }
        applyPose(*clip, time_);
        fireEvents(*clip, time_);
        return;
    }

    // Clamped so that a frame reaching past the end still shows the exact end pose and fires the
    // events placed there.
    const float now = std::min(time_, len);
    applyPose(*clip, now);
    if (!fireEvents(*clip, now) || time_ < len) return;
    // Set before onEnd is sent: a handler that plays another state clears it through enter, and
    // setting it later would mark that new state as ended.
    ended_ = true;
    // If the onEnd handler chose a state itself, next is not followed.
    if (!st.onEnd.empty() && !dispatch(st.onEnd)) return;
    if (interrupted(gen) || st.next.empty()) return;
    int n = findState(st.next);
    if (n < 0) {
        Debug::logWarning("Animator on '" + gameObject().name + "': no next state \"" + st.next + "\"");
        return;
    }
    // The new state starts at time 0; what this frame ran past the end is not carried over.
    enter(n);
}

// Registers the reader that builds an Animator from a template. A description that fails to load
// is reported and the component stays, without that description's content.
void Animator::registerTemplateReader(ComponentRegistry& registry) {
    registry.add("Animator", [](GameObject& go, const nlohmann::json& f, TemplateContext& ctx) {
        auto* a = go.addComponent<Animator>();
        std::string error;
        if (!a->load(f, &error)) ctx.error(go, "Animator: " + error);
        if (!fields::getBool(f, "enabled", true)) a->setEnabled(false);
        // Handlers written "path:Type.method" call that method; plain names go to receivers.
        std::set<std::string> handlers;
        // Only the animator's own clips are searched, since the built-in ones have no events. The
        // set makes sure that a handler used in several places is bound once.
        for (const auto& [name, clip] : a->clips_)
            for (const Event& e : clip.events) handlers.insert(e.handler);
        for (const State& s : a->states_) handlers.insert(s.onEnd);
        // The binding may be completed later, when the animator could be gone, so the callback
        // holds a Ref and checks it.
        Ref<Animator> anim = a;
        for (const std::string& handler : handlers) {
            if (handler.find('.') == std::string::npos) continue;
            MethodRegistry::instance().bindLater(go, handler, ctx, "Animator", [anim, handler](std::function<void()> call) {
                if (anim) anim->on(handler, std::move(call));
            });
        }
    });
}

} // namespace engine

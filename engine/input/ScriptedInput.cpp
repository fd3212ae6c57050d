/*
 * Reads a JSON script into a time-sorted list of events and plays it into an InputSystem. load
 * hands the file's text to parse, which checks each entry with readEvent and stores it through the
 * same add() that the code-building methods use. play advances the clock and passes due events to
 * fire, which pushes them into the input queue. An event with two halves, such as a click, leaves
 * its release behind in nextFrame_ or back in the timed list.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Debug.h"

namespace engine {
namespace {

using json = nlohmann::json;
using Type = ScriptEvent::Type;

// Float frame times summed over many frames land a hair below round values.
constexpr double kEpsilon = 1e-6;

struct TypeInfo {
    std::string_view name;
    Type type;
    std::vector<std::string_view> fields;  // besides "at", "type" and "comment"
};

// One table drives the name lookup, the accepted fields and the type list in error messages. A new
// event type needs a row here as well as its handling in readEvent and fire.
const std::vector<TypeInfo>& types() {
    static const std::vector<std::string_view> pointer = {"x", "y", "target", "pointer"};
    static const std::vector<std::string_view> hold = {"x", "y", "target", "pointer", "duration"};
    static const std::vector<TypeInfo> all = {
        {"pointerDown", Type::PointerDown, pointer}, {"pointerUp", Type::PointerUp, pointer},
        {"pointerMove", Type::PointerMove, pointer}, {"click", Type::Click, pointer},
        {"hold", Type::Hold, hold},                  {"keyDown", Type::KeyDown, {"key"}},
        {"keyUp", Type::KeyUp, {"key"}},             {"keyPress", Type::KeyPress, {"key"}},
        {"text", Type::Text, {"text"}},              {"quit", Type::Quit, {}}};
    return all;
}

std::string_view typeName(Type t) {
    for (const TypeInfo& i : types())
        if (i.type == t) return i.name;
    return "?";
}

std::string typeList() {
    std::string out;
    for (const TypeInfo& i : types()) out += (out.empty() ? "" : ", ") + std::string(i.name);
    return out;
}

// Relies on the order of ScriptEvent::Type, where the pointer types come first and end with Hold.
// A key or text type inserted before Hold would be treated as a pointer event.
bool isPointer(Type t) { return t <= Type::Hold; }

// Thrown while checking a script and caught in parse, which turns it into a logged error and a
// null result.
struct ParseError {
    std::string message;
};

// The type test comes first because get<double> throws the JSON library's own exception on a
// string, which parse does not catch as a ParseError.
bool finiteNumber(const json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

// Builds one event, throwing at the first problem found. `where` prefixes the message, and once
// the type is known its name follows, as in "events[3]: (click) ...".
ScriptEvent readEvent(const json& j, std::string_view where) {
    auto fail = [&](const std::string& problem) { return ParseError{std::string(where) + ": " + problem}; };
    if (!j.is_object()) throw fail("expected an object");
    auto typeIt = j.find("type");
    if (typeIt == j.end() || !typeIt->is_string()) throw fail("missing \"type\" (one of " + typeList() + ")");
    std::string name = typeIt->get<std::string>();
    auto info = std::find_if(types().begin(), types().end(), [&](const TypeInfo& i) { return i.name == name; });
    if (info == types().end()) throw fail("unknown type \"" + name + "\" (one of " + typeList() + ")");
    auto failT = [&](const std::string& problem) { return fail("(" + name + ") " + problem); };

    // Fields are checked against the event's own type, so a name that is valid elsewhere is still
    // refused: "duration" is accepted on a hold but is an error on a click.
    for (const auto& [field, value] : j.items()) {
        if (field == "type" || field == "at" || field == "comment") continue;
        if (std::find(info->fields.begin(), info->fields.end(), field) == info->fields.end())
            throw failT("unknown field \"" + field + "\"");
    }

    ScriptEvent e;
    e.type = info->type;
    auto at = j.find("at");
    if (at == j.end() || !finiteNumber(*at) || at->get<double>() < 0)
        throw failT("\"at\" must be a number of seconds >= 0");
    e.at = at->get<double>();

    if (isPointer(e.type)) {
        bool hasTarget = j.contains("target"), hasXY = j.contains("x") || j.contains("y");
        // Equal flags mean that both forms were given or neither was. A lone "x" gets past this
        // test and is refused below, where both coordinates are required.
        if (hasTarget == hasXY) throw failT("give either \"x\" and \"y\" or \"target\"");
        if (hasTarget) {
            if (!j["target"].is_string() || j["target"].get<std::string>().empty())
                throw failT("\"target\" must be a non-empty name");
            e.target = j["target"].get<std::string>();
        } else {
            auto pixel = [&](const char* key) { return finiteNumber(j[key]) && std::abs(j[key].get<double>()) <= 1e6; };
            // The contains tests must come before pixel(), since operator[] on a const json
            // requires the key to exist.
            if (!j.contains("x") || !j.contains("y") || !pixel("x") || !pixel("y"))
                throw failT("\"x\" and \"y\" must both be numbers within ±1000000 (output pixels)");
            e.position = {j["x"].get<float>(), j["y"].get<float>()};
        }
        if (j.contains("pointer")) {
            const json& p = j["pointer"];
            // The range is tested as long long, before narrowing to int; otherwise 4294967296
            // could wrap to 0 and pass as the primary pointer.
            if (!p.is_number_integer() || p.get<long long>() < 0 || p.get<long long>() > 63)
                throw failT("\"pointer\" must be an integer 0..63");
            e.pointerId = p.get<int>();
        }
    }
    if (e.type == Type::Hold) {
        auto d = j.find("duration");
        if (d == j.end() || !finiteNumber(*d) || d->get<double>() <= 0)
            throw failT("\"duration\" must be a number of seconds > 0");
        e.duration = d->get<double>();
    }
    if (e.type == Type::KeyDown || e.type == Type::KeyUp || e.type == Type::KeyPress) {
        auto k = j.find("key");
        if (k == j.end() || !k->is_string()) throw failT("missing \"key\" (a key name such as \"space\")");
        e.key = keyFromName(k->get<std::string>());
        if (e.key == Key::Unknown) throw failT("unknown key \"" + k->get<std::string>() + "\"");
    }
    if (e.type == Type::Text) {
        auto t = j.find("text");
        if (t == j.end() || !t->is_string()) throw failT("\"text\" must be a string");
        e.text = t->get<std::string>();
    }
    return e;
}

// Common exit for failures: its null result can be returned directly by load and parse, and a null
// `error` is allowed.
std::unique_ptr<ScriptedInput> failed(const std::string& message, std::string* error) {
    Debug::logError("input script: " + message);
    if (error) *error = message;
    return nullptr;
}

} // namespace

std::unique_ptr<ScriptedInput> ScriptedInput::load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return failed(path + ": cannot open the file", error);
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path, error);
}

std::unique_ptr<ScriptedInput> ScriptedInput::parse(std::string_view text, const std::string& source,
                                                    std::string* error) {
    std::string parseProblem;
    std::optional<json> parsed = parseJson(text, source, &parseProblem);
    if (!parsed) return failed(parseProblem, error);
    json root = std::move(*parsed);
    try {
        if (!root.is_object()) throw ParseError{"the root must be an object with an \"events\" array"};
        for (const auto& [field, value] : root.items())
            if (field != "version" && field != "events" && field != "comment")
                throw ParseError{"unknown field \"" + field + "\" at the root"};
        // A script without a version is accepted. dump() prints whatever value was found,
        // including one that is not a number.
        if (root.contains("version") && root["version"] != 1)
            throw ParseError{"unsupported \"version\" " + root["version"].dump() + " (this build reads 1)"};
        auto events = root.find("events");
        if (events == root.end() || !events->is_array()) throw ParseError{"missing \"events\" array"};
        if (events->size() > kMaxEvents)
            throw ParseError{std::to_string(events->size()) + " events; at most " + std::to_string(kMaxEvents)};
        auto script = std::make_unique<ScriptedInput>();
        // Indices in messages count from 0, so events[0] is the first entry. One bad entry
        // discards the whole script, as the throw destroys the partly filled one.
        for (std::size_t i = 0; i < events->size(); ++i)
            script->add(readEvent((*events)[i], "events[" + std::to_string(i) + "]"));
        return script;
    } catch (const ParseError& e) {
        return failed(source + ": " + e.message, error);
    }
}

// Searches only from next_ on, so an event dated before those already played still lands in the
// unplayed part and fires at the next chance. upper_bound puts it behind events of equal time:
// with nothing played yet, adding 1.0 to 0.5, 1.0, 2.0 places it just before 2.0.
void ScriptedInput::insertTimed(ScriptEvent e) {
    auto from = timed_.begin() + static_cast<std::ptrdiff_t>(next_);
    auto pos = std::upper_bound(from, timed_.end(), e.at, [](double t, const ScriptEvent& x) { return t < x.at; });
    timed_.insert(pos, std::move(e));
}

ScriptedInput& ScriptedInput::add(ScriptEvent e) {
    insertTimed(std::move(e));
    return *this;
}

namespace {
ScriptEvent pointerEvent(Type type, double at, ScriptPoint where, int pointerId) {
    ScriptEvent e;
    e.type = type;
    e.at = at;
    e.position = where.position;
    e.target = std::move(where.target);
    e.pointerId = pointerId;
    return e;
}
ScriptEvent keyEvent(Type type, double at, Key key) {
    ScriptEvent e;
    e.type = type;
    e.at = at;
    e.key = key;
    return e;
}
} // namespace

// These builders go straight to add() without the checks of readEvent, so the calling code is
// responsible for sensible times, pointer ids and durations.
ScriptedInput& ScriptedInput::pointerDown(double at, ScriptPoint where, int pointerId) {
    return add(pointerEvent(Type::PointerDown, at, std::move(where), pointerId));
}
ScriptedInput& ScriptedInput::pointerUp(double at, ScriptPoint where, int pointerId) {
    return add(pointerEvent(Type::PointerUp, at, std::move(where), pointerId));
}
ScriptedInput& ScriptedInput::pointerMove(double at, ScriptPoint where, int pointerId) {
    return add(pointerEvent(Type::PointerMove, at, std::move(where), pointerId));
}
ScriptedInput& ScriptedInput::click(double at, ScriptPoint where, int pointerId) {
    return add(pointerEvent(Type::Click, at, std::move(where), pointerId));
}
ScriptedInput& ScriptedInput::hold(double at, ScriptPoint where, double seconds, int pointerId) {
    ScriptEvent e = pointerEvent(Type::Hold, at, std::move(where), pointerId);
    e.duration = seconds;
    return add(std::move(e));
}
ScriptedInput& ScriptedInput::keyDown(double at, Key key) { return add(keyEvent(Type::KeyDown, at, key)); }
ScriptedInput& ScriptedInput::keyUp(double at, Key key) { return add(keyEvent(Type::KeyUp, at, key)); }
ScriptedInput& ScriptedInput::keyPress(double at, Key key) { return add(keyEvent(Type::KeyPress, at, key)); }
ScriptedInput& ScriptedInput::text(double at, std::string utf8) {
    ScriptEvent e;
    e.type = Type::Text;
    e.at = at;
    e.text = std::move(utf8);
    return add(std::move(e));
}
ScriptedInput& ScriptedInput::quit(double at) {
    ScriptEvent e;
    e.type = Type::Quit;
    e.at = at;
    return add(std::move(e));
}

// Scans the whole list because a hold can outlast events that start after it: a hold at 1.5 for
// 1.2 seconds ends at 2.7, later than a click at 2.0. Played events stay in timed_ and still
// count; an empty script gives 0.
double ScriptedInput::endTime() const {
    double end = 0;
    for (const ScriptEvent& e : timed_) end = std::max(end, e.at + (e.type == Type::Hold ? e.duration : 0));
    return end;
}

// The clock moves first, so a frame plays what falls within its own dt; a negative dt leaves the
// clock where it is.
void ScriptedInput::play(InputSystem& input, double dt) {
    clock_ += std::max(0.0, dt);
    std::vector<ScriptEvent> carried;
    // Emptied before anything fires: clicks in the loop below add their releases to nextFrame_,
    // and those must wait for the next call. The carried releases go out first, so clicks in two
    // successive frames give down, up, down; the second down would otherwise find the pointer
    // still held and set no edge.
    carried.swap(nextFrame_);
    for (const ScriptEvent& e : carried) fire(e, input);
    // A long frame plays everything it covers, in order: if the clock jumps from 0.4 to 1.1,
    // events at 0.5 and 1.0 both fire now.
    while (next_ < timed_.size() && timed_[next_].at <= clock_ + kEpsilon) {
        // next_ must already be past this event when it fires, because insertTimed uses it as the
        // start of the unplayed part.
        ScriptEvent e = timed_[next_++];  // a copy: firing a hold inserts into timed_
        fire(e, input);
    }
}

void ScriptedInput::fire(const ScriptEvent& e, InputSystem& input) {
    Vector2 at = e.position;
    if (isPointer(e.type) && !e.target.empty()) {
        std::optional<Vector2> found = input.resolveTarget(e.target);
        // Returning before the switch drops both halves of a click or hold, so no release is left
        // behind for a down that was not sent.
        if (!found) {
            Debug::log(fmt::format("input script: {} at {:g} s skipped: target '{}' {}", typeName(e.type), e.at,
                                   e.target, input.hasTargetResolver() ? "not found" : "has no resolver installed"));
            return;
        }
        at = *found;
    }
    // Builds the second half of a click, hold or key press. It carries the resolved position and
    // leaves the target empty, so fire does not look the element up again. Pointer and key fields
    // are both copied; the type decides which are read.
    auto release = [&](Type type) {
        ScriptEvent up;
        up.type = type;
        up.at = e.at;
        up.position = at;
        up.pointerId = e.pointerId;
        up.key = e.key;
        return up;
    };
    switch (e.type) {
    case Type::PointerDown: input.pushPointer({PointerEvent::Type::Down, at, e.pointerId}); break;
    case Type::PointerUp: input.pushPointer({PointerEvent::Type::Up, at, e.pointerId}); break;
    case Type::PointerMove: input.pushPointer({PointerEvent::Type::Move, at, e.pointerId}); break;
    case Type::Click:
        input.pushPointer({PointerEvent::Type::Down, at, e.pointerId});
        nextFrame_.push_back(release(Type::PointerUp));
        break;
    case Type::Hold: {
        input.pushPointer({PointerEvent::Type::Down, at, e.pointerId});
        ScriptEvent up = release(Type::PointerUp);
        // Counted from the scheduled time, not from the frame that fired the down. A hold at 1.0
        // for 0.5 seconds that fires when the clock is at 1.1 is released once the clock reaches
        // 1.5. If the clock already stands at 1.6, the release goes to nextFrame_ instead.
        up.at = e.at + e.duration;
        // At least one frame down, however short the duration.
        if (up.at <= clock_ + kEpsilon)
            nextFrame_.push_back(std::move(up));
        else
            insertTimed(std::move(up));
        break;
    }
    case Type::KeyDown: input.pushKey(e.key, true); break;
    case Type::KeyUp: input.pushKey(e.key, false); break;
    case Type::KeyPress:
        input.pushKey(e.key, true);
        nextFrame_.push_back(release(Type::KeyUp));
        break;
    case Type::Text: input.pushText(e.text); break;
    case Type::Quit:
        Debug::log(fmt::format("input script: quit at {:g} s", e.at));
        // Only raises a flag; other events due in this call are still fired.
        input.requestQuit();
        break;
    }
}

} // namespace engine

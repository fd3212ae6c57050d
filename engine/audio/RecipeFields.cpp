/*
 * Reads typed, range-checked values out of one JSON object of a sound recipe. A bad value adds a
 * message to the caller's problem list and yields the fallback or nullptr, so reading goes on and
 * one pass gathers the problems of many fields. Each key asked for is remembered, and finish()
 * reports the rest as unknown, so it has to be called after the last read.
 */
#include "engine/audio/RecipeFields.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace engine {

using nlohmann::json;

RecipeFields::RecipeFields(const json& object, std::string path, const std::string& file,
                           std::vector<std::string>& problems)
    : object_(object), path_(std::move(path)), file_(file), problems_(problems) {}

void RecipeFields::problem(const std::string& field, const std::string& text) const {
    problems_.push_back(file_ + ": " + field + ": " + text);
}

// Marks the key as known even when it is absent. The pointer leads into the JSON object and is
// good only as long as that stays unchanged.
const json* RecipeFields::get(const char* key) {
    known_.insert(key);
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
}

float RecipeFields::number(const char* key, float fallback, float min, float max) {
    const json* v = get(key);
    if (!v) return fallback;
    // An explicit null counts as present, so it is reported here rather than treated as a missing
    // field.
    if (!v->is_number()) {
        problem(at(key), "must be a number");
        return fallback;
    }
    return inRange(at(key), v->get<float>(), min, max) ? v->get<float>() : fallback;
}

int RecipeFields::integer(const char* key, int fallback, int min, int max) {
    const json* v = get(key);
    if (!v) return fallback;
    // Goes by how the number is written: 3 passes, while 3.0 is stored as a floating-point value
    // and is refused.
    if (!v->is_number_integer()) {
        problem(at(key), "must be a whole number");
        return fallback;
    }
    auto n = v->get<long long>();
    // Compared as long long before the cast, so a value too large for int is reported instead of
    // being cut down into the range.
    if (n < min || n > max) {
        problem(at(key), fmt::format("must be from {} to {} (is {})", min, max, n));
        return fallback;
    }
    return static_cast<int>(n);
}

bool RecipeFields::boolean(const char* key, bool fallback) {
    const json* v = get(key);
    if (!v) return fallback;
    if (!v->is_boolean()) problem(at(key), "must be true or false");
    return v->is_boolean() ? v->get<bool>() : fallback;
}

// Returns a position in `choices`, so their order has to match what the caller does with the
// index: with {"sine", "square"}, "square" gives 1. Case matters, and a value that is not a string
// gets the same message as an unknown word.
int RecipeFields::choice(const char* key, int fallback, const std::vector<std::string>& choices) {
    const json* v = get(key);
    if (!v) return fallback;
    if (v->is_string()) {
        auto it = std::find(choices.begin(), choices.end(), v->get<std::string>());
        if (it != choices.end()) return static_cast<int>(it - choices.begin());
    }
    std::string list;
    for (const auto& c : choices) list += (list.empty() ? "" : ", ") + c;
    problem(at(key), "must be one of " + list);
    return fallback;
}

Sweep RecipeFields::sweep(const char* key, Sweep fallback, float min, float max) {
    const json* v = get(key);
    if (!v) return fallback;
    if (v->is_array() && v->size() == 2) {
        // Both ends are read before either is tested, so two bad ends give two messages. [880,
        // 220] becomes Sweep{880, 220}; one bad end discards the pair.
        auto a = pitch((*v)[0], at(key) + "[0]", min, max);
        auto b = pitch((*v)[1], at(key) + "[1]", min, max);
        return a && b ? Sweep{*a, *b} : fallback;
    }
    if (v->is_array()) {
        problem(at(key), "must be a number or [from, to]");
        return fallback;
    }
    auto a = pitch(*v, at(key), min, max);
    // A single value is a sweep that stays put: 440 becomes Sweep{440, 440}.
    return a ? Sweep{*a, *a} : fallback;
}

const json* RecipeFields::object(const char* key) { return typed(key, json::value_t::object, "an object"); }

const json* RecipeFields::array(const char* key) {
    const json* v = typed(key, json::value_t::array, "an array");
    // A list that is too long is refused whole, not cut short. The caller sees nullptr as for a
    // missing field, and the problem list tells the two apart.
    if (v && v->size() > kMaxItems) {
        problem(at(key), fmt::format("{} entries; at most {}", v->size(), kMaxItems));
        return nullptr;
    }
    return v;
}

void RecipeFields::finish() const {
    // Catches misspelt keys: "volme" would otherwise be ignored and its default used without a
    // word.
    for (const auto& [key, value] : object_.items())
        if (!known_.count(key)) problem(at(key), "unknown field");
}

bool RecipeFields::inRange(const std::string& field, float v, float min, float max) const {
    // Both limits are allowed values. NaN fails the test and is reported like any value out of
    // range.
    if (std::isfinite(v) && v >= min && v <= max) return true;
    problem(field, fmt::format("must be from {:g} to {:g} (is {:g})", min, max, v));
    return false;
}

// An empty result means the problem is already listed, so callers only choose their fallback and
// add no message.
std::optional<float> RecipeFields::pitch(const json& v, const std::string& field, float min, float max) const {
    if (v.is_number()) {
        if (!inRange(field, v.get<float>(), min, max)) return std::nullopt;
        return v.get<float>();
    }
    if (v.is_string()) {
        if (auto f = noteFrequency(v.get<std::string>())) return f;
        problem(field, "\"" + v.get<std::string>() + "\" is not a note name (like A4, C#3, Eb5)");
        return std::nullopt;
    }
    problem(field, "must be a number or a note name");
    return std::nullopt;
}

// nullptr stands for both absent and wrong type, but only the wrong type adds a problem, so
// optional fields can be left out.
const json* RecipeFields::typed(const char* key, json::value_t type, const char* what) {
    const json* v = get(key);
    if (!v) return nullptr;
    if (v->type() != type) {
        problem(at(key), std::string("must be ") + what);
        return nullptr;
    }
    return v;
}

} // namespace engine

/*
 * Reads single settings out of parsed JSON and puts a fallback in place of whatever is absent or
 * unusable. Problems are logged with the caller's `where` prefix rather than thrown. A failed
 * `readFile` gives a discarded value, which is no object: `checkKnown` passes it and the typed
 * readers find no member in it, so callers end up with their fallbacks.
 */
#include "services/ConfigJson.h"

#include <cmath>
#include <fmt/format.h>
#include <fstream>
#include <sstream>

#include "engine/log/Debug.h"

using nlohmann::json;

namespace services::config {

// Goes on after the first unknown name, so one run reports them all. A non-object returns true, so
// true does not prove that there is an object to read.
bool checkKnown(const json& object, std::initializer_list<std::string_view> known, const std::string& where) {
    if (!object.is_object()) return true;
    bool ok = true;
    for (const auto& [name, value] : object.items()) {
        bool found = false;
        for (std::string_view k : known) found = found || k == name;
        if (!found) {
            engine::Debug::logError(where + ": unknown field \"" + name + "\" (ignored)");
            ok = false;
        }
    }
    return ok;
}

double number(const json& object, const char* key, double fallback, double min, double max, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    // The type test comes first because `get<double>()` throws on a non-number. NaN would slip
    // through both range comparisons, hence `isfinite`. Both bounds are accepted.
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < min || it->get<double>() > max) {
        engine::Debug::logError(
            fmt::format("{}: \"{}\" must be a number from {} to {}; keeping {}", where, key, min, max, fallback));
        return fallback;
    }
    return it->get<double>();
}

bool boolean(const json& object, const char* key, bool fallback, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_boolean()) {
        engine::Debug::logError(where + ": \"" + key + "\" must be true or false");
        return fallback;
    }
    return it->get<bool>();
}

std::string text(const json& object, const char* key, const std::string& fallback, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_string()) {
        engine::Debug::logError(where + ": \"" + key + "\" must be a string");
        return fallback;
    }
    return it->get<std::string>();
}

json readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Debug::logError(path + ": cannot be read; built-in settings are used");
        return json(json::value_t::discarded);
    }
    std::stringstream body;
    body << in.rdbuf();
    // The `false` turns parse exceptions off: bad syntax, or an empty file, comes back as a
    // discarded value.
    json root = json::parse(body.str(), nullptr, false);
    if (root.is_discarded()) engine::Debug::logError(path + ": not valid JSON; built-in settings are used");
    return root;
}

} // namespace services::config

/*
 * Reads and writes typed settings on top of a store that remembers the type of each row. A read of
 * a row with the wrong type gives the key's fallback and leaves the row alone; a write first
 * copies such a row to a second key, then replaces it. Changes go to the store at once, but here
 * only save() calls its Save, and getOrSeed is the only other method that does so, through save().
 */
#include "game/persistence/Saved.h"

#include <set>

#include <fmt/format.h>

#include "engine/core/Saturate.h"
#include "engine/log/Debug.h"
#include "engine/store/Prefs.h"
#include "engine/store/SettingsStore.h"

using engine::SettingsStore;
using Kind = SettingsStore::Kind;

namespace {

// Names already reported for a wrong type, shared by all the getters. Clearing the set in reset()
// lets each key be reported again.
std::set<std::string, std::less<>>& reported() {
    static std::set<std::string, std::less<>> keys;
    return keys;
}

const char* kindName(Kind k) {
    switch (k) {
    case Kind::Int: return "an int";
    case Kind::Float: return "a float";
    case Kind::String: return "a string";
    case Kind::Missing: break;
    }
    return "nothing";
}

/// True when the key holds a value of `expected` type; a value of another type is reported
/// once per key.
bool holds(std::string_view name, Kind expected, const std::string& fallbackText) {
    Kind actual = engine::Prefs::store().kindOf(name);
    if (actual == expected) return true;
    // The order matters: emplace runs only for a row that exists with another type, so a missing
    // key is neither logged nor remembered.
    if (actual != Kind::Missing && reported().emplace(name).second)
        engine::Debug::logError(fmt::format("settings: key \"{}\" holds {}, not {}; reading it as {} (the stored "
                                            "value is kept)",
                                            name, kindName(actual), kindName(expected), fallbackText));
    return false;
}

/// Before a typed write replaces a row of another type, copy that row aside.
void keepWrongKind(std::string_view name, Kind expected) {
    // Must run before the setter's own write, which would replace the old value. If COIN holds the
    // text "12" and 5 is being set, "12" goes to COIN plus the suffix, and then COIN becomes the
    // int 5.
    SettingsStore& store = engine::Prefs::store();
    Kind actual = store.kindOf(name);
    if (actual == Kind::Missing || actual == expected) return;
    std::string kept = std::string(name) + std::string(Saved::kKeptSuffix);
    if (store.HasKey(kept)) return;  // the first value found there is the one worth keeping
    switch (actual) {
    case Kind::Int: store.SetInt(kept, store.GetInt(name)); break;
    case Kind::Float: store.SetFloat(kept, store.GetFloat(name)); break;
    case Kind::String: store.SetString(kept, store.GetString(name)); break;
    case Kind::Missing: break;
    }
    engine::Debug::logError(fmt::format("settings: key \"{}\" held {}; that value is kept under \"{}\"", name,
                                        kindName(actual), kept));
}

} // namespace

std::int32_t Saved::get(const IntKey& key) {
    if (!holds(key.name, Kind::Int, std::to_string(key.fallback))) return key.fallback;
    return engine::Prefs::store().GetInt(key.name, key.fallback);
}

float Saved::get(const FloatKey& key) {
    if (!holds(key.name, Kind::Float, fmt::format("{}", key.fallback))) return key.fallback;
    return engine::Prefs::store().GetFloat(key.name, key.fallback);
}

std::string Saved::get(const TextKey& key) {
    if (!holds(key.name, Kind::String, fmt::format("\"{}\"", key.fallback))) return key.fallback;
    return engine::Prefs::store().GetString(key.name, key.fallback);
}

bool Saved::hasName(std::string_view name) { return engine::Prefs::store().HasKey(name); }

void Saved::set(const IntKey& key, std::int32_t value) {
    keepWrongKind(key.name, Kind::Int);
    engine::Prefs::store().SetInt(key.name, value);
}

void Saved::set(const FloatKey& key, float value) {
    keepWrongKind(key.name, Kind::Float);
    engine::Prefs::store().SetFloat(key.name, value);
}

void Saved::set(const TextKey& key, std::string_view value) {
    keepWrongKind(key.name, Kind::String);
    engine::Prefs::store().SetString(key.name, value);
}

std::int32_t Saved::add(const IntKey& key, std::int64_t delta) {
    // A missing or wrongly typed key counts from its fallback: adding -1 to an unwritten
    // TimeCDSpin stores 3599. Callers should use the returned value, which is what was stored,
    // rather than add delta themselves.
    std::int32_t next = engine::saturatingAdd(get(key), delta);
    set(key, next);
    return next;
}

std::int32_t Saved::getOrSeed(const IntKey& key) {
    // Once seeded, the stored value wins over later fallbacks. This is what holds videoUnlock
    // steady, since its drawn default can differ from call to call.
    if (has(key)) return get(key);
    set(key, key.fallback);
    save();
    return key.fallback;
}

void Saved::keep(const TextKey& key) {
    SettingsStore& store = engine::Prefs::store();
    std::string kept = key.name + std::string(kKeptSuffix);
    // The copy shares its suffix with keepWrongKind, so whichever stores one first wins and later
    // calls change nothing. The original row stays in place.
    if (!store.HasKey(key.name) || store.HasKey(kept)) return;
    store.SetString(kept, store.GetString(key.name));
    engine::Debug::log(fmt::format("settings: kept the unreadable text of \"{}\" under \"{}\"", key.name, kept));
}

bool Saved::save() { return engine::Prefs::store().Save(); }

void Saved::reset() { reported().clear(); }

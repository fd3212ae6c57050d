/*
 * Forwards each static call to one settings store, chosen anew by store(): the installed one if
 * there is one, else a fallback built on first need. The installed store is only borrowed, while
 * the fallback is owned here.
 */
#include "engine/store/Prefs.h"

#include "engine/core/Statics.h"
#include "engine/log/Debug.h"
#include "engine/store/SettingsStore.h"

#include <memory>

namespace engine {
namespace {

SettingsStore* g_installed = nullptr;
std::unique_ptr<SettingsStore> g_fallback;

// What was written with no store installed is static state; an installed store belongs to
// whoever installed it and stays.
[[maybe_unused]] const bool kResetRegistered = (Statics::onReset([] { g_fallback.reset(); }), true);

} // namespace

// Fetch the reference anew rather than keeping it: a reset destroys the fallback.
SettingsStore& Prefs::store() {
    if (g_installed) return *g_installed;
    if (!g_fallback) {
        g_fallback = std::make_unique<SettingsStore>();
        Debug::log("settings: no settings store installed; using an in-memory store that saves nothing");
    }
    return *g_fallback;
}

// Values are not carried over between stores; what the fallback holds shows again after
// use(nullptr).
void Prefs::use(SettingsStore* store) { g_installed = store; }

SettingsStore* Prefs::installed() { return g_installed; }

void Prefs::reset() {
    g_installed = nullptr;
    g_fallback.reset();
}

// A key stored as another kind yields the default: after SetFloat("A", 2), GetInt("A", 7) returns
// 7 although HasKey("A") is true.
std::int32_t Prefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    return store().GetInt(key, defaultValue);
}

float Prefs::GetFloat(std::string_view key, float defaultValue) { return store().GetFloat(key, defaultValue); }

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return store().GetString(key, defaultValue);
}

bool Prefs::HasKey(std::string_view key) { return store().HasKey(key); }

void Prefs::SetInt(std::string_view key, std::int32_t value) { store().SetInt(key, value); }

void Prefs::SetFloat(std::string_view key, float value) { store().SetFloat(key, value); }

void Prefs::SetString(std::string_view key, std::string_view value) { store().SetString(key, value); }

bool Prefs::Save() { return store().Save(); }

} // namespace engine

#pragma once
// Static access to the settings store, so game code reads `Prefs::GetInt("COIN")` without passing
// the store around. The app opens the store and installs it:
//     engine::SettingsStore store(engine::DataFolder::settingsFile());
//     engine::Prefs::use(&store);
// Until a store is installed (tests, tools) calls go to an in-memory store that saves nothing;
// the first such call says so in the log. Main thread only, like the store.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class SettingsStore;

class Prefs {
public:
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);
    static void SetInt(std::string_view key, std::int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool Save();

    /// Routes every call to `store` (not owned; it uninstalls itself when destroyed).
    /// nullptr goes back to the in-memory store.
    static void use(SettingsStore* store);
    /// The installed store, or nullptr while the in-memory one is in use.
    static SettingsStore* installed();
    /// The store calls go to right now.
    static SettingsStore& store();
    /// Uninstalls the store and empties the in-memory one (tests).
    static void reset();
};

} // namespace engine

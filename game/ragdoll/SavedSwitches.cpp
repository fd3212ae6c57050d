/*
 * Reads one switch at a time from the JSON text in Prefs, parsing it again on each call so that a
 * changed record takes effect at once.
 */
#include "game/ragdoll/SavedSwitches.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/log/Debug.h"
#include "engine/store/Prefs.h"

namespace {

bool savedFlag(const char* field) {
    std::string text = engine::Prefs::GetString("savedata", "");
    if (text.empty()) return true;
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so takes the warning path.
    nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
    if (!record.is_object()) {
        engine::Debug::logWarning("savedata is not a JSON object; switches read as on");
        return true;
    }
    auto it = record.find(field);
    // Only a real boolean false switches off; a number 0 or the string "false" reads as on.
    return it == record.end() || !it->is_boolean() || it->get<bool>();
}

} // namespace

bool SavedSwitches::showBlood() { return savedFlag("showBlood"); }
bool SavedSwitches::onVibra() { return savedFlag("onVibra"); }

/*
 * Reads the menu's tuning from JSON into a struct that already holds its defaults, so a refused
 * field costs only itself. `load` finds and reads the file and hands its root to `parse`, which
 * wants an object and runs one shared field table over it. An unreadable file or a root of another
 * kind is logged and gives plain defaults.
 */
#include "game/scenes/MenuTuning.h"

#include <nlohmann/json.hpp>

#include "engine/core/Content.h"
#include "engine/core/FieldTable.h"
#include "engine/core/JsonText.h"
#include "engine/log/Debug.h"

using nlohmann::json;

namespace {

const engine::FieldTable<MenuTuning>& menuFields() {
    using T = MenuTuning;
    // Built on the first call and shared by later parses.
    static const engine::FieldTable<T> table = [] {
        engine::FieldTable<T> t;
        // The version has no member to fill, so its reader only compares and reports.
        t.custom("version",
                 [](T&, const json& v, engine::FieldIssues& issues) {
                     if (v != 1) issues.error("unsupported version " + v.dump() + " (this build reads 1)");
                 })
            .field("introVehicle", &T::introVehicle)
            .field("introDuration", &T::introDuration, {0, 30})
            .field("introTimeout", &T::introTimeout, {0.5, 60})
            .field("cameraCenter", &T::cameraCenter, engine::FieldRange::within(1e4))
            .field("cameraSize", &T::cameraSize, {0.5, 100})
            .field("linkmoreGame", &T::linkmoreGame)
            .field("musicClip", &T::musicClip)
            .field("musicVolume", &T::musicVolume, {0, 1});
        return t;
    }();
    return table;
}

} // namespace

MenuTuning MenuTuning::parse(const json& root, const std::string& where) {
    MenuTuning t;
    if (!root.is_object()) {
        engine::Debug::logError(where + ": not a JSON object; the menu uses its defaults");
        return t;
    }
    engine::readFieldTable(menuFields().specs(), where, "", &t, root);
    return t;
}

MenuTuning MenuTuning::load() {
    const std::string path = engine::Content::path(kFile);
    std::string error;
    std::optional<json> root = engine::readJsonFile(path, &error);
    if (!root) {
        engine::Debug::logError(error + "; the menu uses its defaults");
        return {};
    }
    return parse(*root, path);
}

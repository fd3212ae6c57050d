#include "game/scenes/MenuTuning.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Content.h"
#include "engine/core/JsonText.h"
#include "engine/log/Debug.h"
#include "services/ConfigJson.h"

namespace cfg = services::config;
using nlohmann::json;

MenuTuning MenuTuning::parse(const std::string& text, const std::string& where) {
    MenuTuning t;
    if (!engine::withinJsonDepth(text)) {
        engine::Debug::logError(where + ": nested too deep; the menu uses its defaults");
        return t;
    }
    json root = json::parse(text, nullptr, false);
    if (!root.is_object()) {
        engine::Debug::logError(where + ": not a JSON object; the menu uses its defaults");
        return t;
    }
    cfg::checkKnown(root, {"version", "introVehicle", "introDuration", "introTimeout", "cameraCenter", "cameraSize",
                           "linkmoreGame", "musicClip", "musicVolume"},
                    where);
    if (root.value("version", 0) != 1) engine::Debug::logError(where + ": \"version\" must be 1");
    t.introVehicle = cfg::text(root, "introVehicle", t.introVehicle, where);
    t.introDuration = static_cast<float>(cfg::number(root, "introDuration", t.introDuration, 0, 30, where));
    t.introTimeout = static_cast<float>(cfg::number(root, "introTimeout", t.introTimeout, 0.5, 60, where));
    if (auto c = root.find("cameraCenter"); c != root.end()) {
        if (c->is_array() && c->size() == 2 && (*c)[0].is_number() && (*c)[1].is_number() &&
            std::abs((*c)[0].get<double>()) < 1e4 && std::abs((*c)[1].get<double>()) < 1e4)
            t.cameraCenter = {(*c)[0].get<float>(), (*c)[1].get<float>()};
        else
            engine::Debug::logError(where + ": \"cameraCenter\" must be [x, y] within 10000 units; the default stays");
    }
    t.cameraSize = static_cast<float>(cfg::number(root, "cameraSize", t.cameraSize, 0.5, 100, where));
    t.linkmoreGame = cfg::text(root, "linkmoreGame", t.linkmoreGame, where);
    t.musicClip = cfg::text(root, "musicClip", t.musicClip, where);
    t.musicVolume = static_cast<float>(cfg::number(root, "musicVolume", t.musicVolume, 0, 1, where));
    return t;
}

MenuTuning MenuTuning::load() {
    const std::string path = engine::Content::path(kFile);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Debug::logError(path + ": missing; the menu uses its defaults");
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), path);
}

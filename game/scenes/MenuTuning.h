#pragma once
// The menu scene's tuning (content/menu.json): the intro's vehicle, camera framing and freeze
// timing, the more-games link, and the map list's music. A missing or bad field keeps the default
// below with a log line naming it, so the menu always opens.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

struct MenuTuning {
    static constexpr const char* kFile = "menu.json";

    /// A vehicle of content/vehicles.json; empty: no intro drive (the title shows at once).
    std::string introVehicle = "GoKart";
    /// Real seconds from the freeze to the deeper freeze.
    float introDuration = 1.2f;
    /// Real seconds after which the title comes in even if the vehicle never reached the trigger.
    float introTimeout = 6;
    engine::Vector2 cameraCenter{7.6f, 1.6f};
    float cameraSize = 4.6f;
    std::string linkmoreGame;
    std::string musicClip = "music_loop";
    float musicVolume = 0.3f;

    static MenuTuning load();
    /// Reads `root` (named `where` in log lines); a field that is refused keeps its default.
    static MenuTuning parse(const nlohmann::json& root, const std::string& where);
};

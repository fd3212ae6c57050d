#pragma once
// The launch poses (content/poses.json) and the character skins (content/skins.json) the
// attempt scene offers. Poses whose template file is missing are reported and left out.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/ragdoll/Skins.h"

namespace engine {
class Template;
}

struct PoseEntry {
    std::string name;
    std::string title;
    /// The ragdoll template's TemplateLibrary name; its file exists, and is read when the pose is
    /// first built.
    std::string ragdoll;
    /// Where the pelvis starts, from the level's start point.
    engine::Vector2 start;
    /// Where the launch force acts, from the pelvis, and its unit direction.
    engine::Vector2 marker;
    engine::Vector2 towards{1, 0};
};

struct PoseCatalog {
    std::vector<PoseEntry> poses;
    /// Index in `poses` of the reduced mode's single pose (0 when the file names none).
    int fake = 0;

    static constexpr const char* kPoses = "poses.json";
    static constexpr const char* kSkins = "skins.json";
    static PoseCatalog load();
    /// The skin table in skin-number order; empty after a log line when the file is unusable.
    static std::vector<Skins> loadSkins();
};

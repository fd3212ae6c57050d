#pragma once
// One selectable launch pose: its marker and the ragdoll template posed for it. The template may
// be named instead of given, and is then read the first time the pose is built.
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Template.h"

class DirectionAddForce;

struct PoseType {
    engine::Ref<DirectionAddForce> directionAddForce;
    std::shared_ptr<engine::Template> playerPref;
    /// A TemplateLibrary name read into playerPref by ragdoll() when playerPref is empty.
    std::string playerPrefName;

    /// playerPref, read from playerPrefName on first use; null (after a log line) when the
    /// template cannot be read, and not tried again.
    const std::shared_ptr<engine::Template>& ragdoll();
};

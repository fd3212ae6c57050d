#pragma once
// One selectable launch pose: its marker and the ragdoll template posed for it.
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Template.h"

class DirectionAddForce;

struct PoseType {
    engine::Ref<DirectionAddForce> directionAddForce;
    std::shared_ptr<engine::Template> playerPref;
};

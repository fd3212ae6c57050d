#pragma once
// On every level template: the point the level overview frames and the camera size it uses.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

class MapConfigScript : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> _Center;
    /// Orthographic camera size (half the visible height) of the overview.
    float sizeCam = 10;
};

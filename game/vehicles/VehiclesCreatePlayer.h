#pragma once
// Spawns a vehicle's rider: one template per rider pose, each at its own spawn point.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Template;
class Transform;
}

class VehiclesCreatePlayer : public engine::Behaviour {
public:
    static constexpr std::size_t kMaxPoses = 16;

    std::vector<std::shared_ptr<engine::Template>> _PlayerPref;
    std::vector<engine::Ref<engine::Transform>> posSpawn;

    /// The rider of pose `index` at its spawn point with the template's own rotation; null (and
    /// logged) when there is no such pose.
    engine::GameObject* _Player(int index);
    int poseCount() const;
};

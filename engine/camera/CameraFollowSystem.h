#pragma once
// Moves every camera that carries a CameraFollow, in phase 5 after the tweens (so a tweened
// target is followed where it is this frame).
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/System.h"

namespace engine {

class CameraFollow;
class World;

class CameraFollowSystem final : public System {
public:
    explicit CameraFollowSystem(World&) {}
    int order() const override { return 20; }
    void onLateUpdate() override;
    void add(CameraFollow& follow);

private:
    std::vector<Ref<CameraFollow>> follows_;
};

} // namespace engine

#pragma once
// Phase 5: advances every active, enabled particle system by the frame's time, renderer or not.
// Systems with nothing to do (pooled effects at rest) leave the per-frame list until they play or
// emit; disabled, inactive and destroyed ones leave it at once, until they are enabled again.
#include <cstdint>
#include <vector>

#include "engine/core/System.h"

namespace engine {

class ParticleSystem;
class World;

class ParticleSystemManager final : public System {
public:
    explicit ParticleSystemManager(World& world) : world_(world) {}
    int order() const override { return 50; }
    void onLateUpdate() override;

    /// Returns how many systems were added before this one (a per-world creation index).
    std::uint64_t add(ParticleSystem* system);
    void remove(ParticleSystem* system);
    /// Every system that has awoken and is not destroyed, in creation order.
    const std::vector<ParticleSystem*>& systems() const { return systems_; }
    /// Puts a system back on the per-frame list (it played, emitted or was enabled).
    void wake(ParticleSystem* system);
    /// Takes a system off the per-frame list (it was disabled, deactivated or destroyed).
    void unlist(ParticleSystem* system);
    /// The systems advanced each frame: those not known to be idle or inactive.
    std::size_t listedCount() const { return listed_.size(); }

private:
    World& world_;
    std::vector<ParticleSystem*> systems_;
    std::vector<ParticleSystem*> listed_;
    std::uint64_t added_ = 0;
};

} // namespace engine

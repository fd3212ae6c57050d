#pragma once
// Internal to the physics module: after every step, finds bodies in a state Box2D cannot come
// back from (non-finite numbers, flung past the world's reach, joints torn far apart) and stops
// them and everything jointed to them, before the next step spins in its time-of-impact loop.
#include <string>
#include <vector>

class b2Body;
class b2World;

namespace engine {

class Rigidbody2D;

class RunawayGuard {
public:
    /// Farther from the origin than this a body has left any level (float steps there are
    /// coarser than Box2D's contact slop).
    static constexpr float kMaxCoordinate = 1e5f;
    /// A hinge or weld whose two anchors are this far apart has failed; the solver then flings
    /// the bodies around at its speed limit.
    static constexpr float kMaxJointGap = 10;

    /// Checks every simulated dynamic body of `bodies` (the engine's: every dynamic body is one)
    /// and every hinge and weld of `world`; halts each group with a runaway body (one log line
    /// per group). Returns the bodies halted in this call.
    int check(b2World& world, const std::vector<Rigidbody2D*>& bodies);

    /// Bodies halted so far, and why the last were.
    long haltedBodies() const { return halted_; }
    const std::string& lastReason() const { return lastReason_; }

private:
    int haltGroup(b2Body* start, const std::string& why);

    long halted_ = 0;
    std::string lastReason_;
};

} // namespace engine

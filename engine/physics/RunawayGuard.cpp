#include "engine/physics/RunawayGuard.h"

#include <cmath>
#include <limits>
#include <vector>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/physics/B2Convert.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

Rigidbody2D* rigidbodyOf(b2Body* b) { return reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer); }

bool finite(b2Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

std::string nameOf(b2Body* b) {
    Rigidbody2D* rb = rigidbodyOf(b);
    return rb ? "'" + rb->gameObject().name + "'" : "a body";
}

// Every body after every step: plain comparisons, no text unless something is wrong (a NaN fails
// every comparison, so it lands here too).
bool sane(const b2Body* b) {
    const b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
    const float a = b->GetAngle(), w = b->GetAngularVelocity();
    constexpr float inf = std::numeric_limits<float>::infinity();
    return std::fabs(p.x) <= RunawayGuard::kMaxCoordinate && std::fabs(p.y) <= RunawayGuard::kMaxCoordinate &&
           std::fabs(a) < inf && std::fabs(v.x) < inf && std::fabs(v.y) < inf && std::fabs(w) < inf;
}

/// Why the body has run away, or "".
std::string runaway(b2Body* b) {
    const b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
    if (!finite(p) || !std::isfinite(b->GetAngle()) || !finite(v) || !std::isfinite(b->GetAngularVelocity()))
        return fmt::format("{} has a non-finite position or velocity", nameOf(b));
    if (std::fabs(p.x) > RunawayGuard::kMaxCoordinate || std::fabs(p.y) > RunawayGuard::kMaxCoordinate)
        return fmt::format("{} was flung to ({:.3g}, {:.3g})", nameOf(b), p.x, p.y);
    return {};
}

/// The gap between a hinge's or weld's two anchors, squared; false for other joints. Read from the
/// bodies' stored transforms, as GetAnchorA and GetAnchorB do, without their virtual calls.
bool squaredAnchorGap(b2Joint* j, float& square) {
    b2Vec2 a, b;
    if (j->GetType() == e_revoluteJoint) {
        const auto* r = static_cast<const b2RevoluteJoint*>(j);
        a = r->GetLocalAnchorA();
        b = r->GetLocalAnchorB();
    } else if (j->GetType() == e_weldJoint) {
        const auto* w = static_cast<const b2WeldJoint*>(j);
        a = w->GetLocalAnchorA();
        b = w->GetLocalAnchorB();
    } else {
        return false;
    }
    const b2Vec2 d = b2Mul(j->GetBodyA()->GetTransform(), a) - b2Mul(j->GetBodyB()->GetTransform(), b);
    square = b2Dot(d, d);
    return true;
}

} // namespace

int RunawayGuard::check(b2World& world, const std::vector<Rigidbody2D*>& bodies) {
    int stopped = 0;
    // The engine's list, not Box2D's: that one also holds every static collider's own body.
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        b2Body* b = bodies[i]->body();
        if (!b || b->GetType() != b2_dynamicBody || !b->IsEnabled() || sane(b)) continue;
        if (std::string why = runaway(b); !why.empty()) stopped += haltGroup(b, why);
    }
    for (b2Joint* j = world.GetJointList(); j; j = j->GetNext()) {
        if (!j->GetBodyA()->IsEnabled() || !j->GetBodyB()->IsEnabled()) continue;
        // The square settles nearly every joint without a square root (the root is monotonic).
        float square;
        if (!squaredAnchorGap(j, square) || square <= kMaxJointGap * kMaxJointGap) continue;
        const float gap = std::sqrt(square);
        if (!(gap <= kMaxJointGap)) {
            b2Body* moving = j->GetBodyB()->GetType() == b2_dynamicBody ? j->GetBodyB() : j->GetBodyA();
            stopped += haltGroup(moving, fmt::format("the joint between {} and {} is torn {:.3g} units apart",
                                                     nameOf(j->GetBodyA()), nameOf(j->GetBodyB()), gap));
        }
    }
    return stopped;
}

int RunawayGuard::haltGroup(b2Body* start, const std::string& why) {
    // Everything jointed to the runaway body moves with it: stop the whole group.
    std::vector<b2Body*> group{start}, pending{start};
    while (!pending.empty()) {
        b2Body* b = pending.back();
        pending.pop_back();
        for (b2JointEdge* e = b->GetJointList(); e; e = e->next) {
            b2Body* other = e->other;
            if (other->GetType() != b2_dynamicBody || !other->IsEnabled()) continue;
            bool seen = false;
            for (b2Body* g : group) seen = seen || g == other;
            if (seen) continue;
            group.push_back(other);
            pending.push_back(other);
        }
    }
    int stopped = 0;
    for (b2Body* b : group) {
        if (Rigidbody2D* rb = rigidbodyOf(b))
            rb->halt();
        else
            b->SetEnabled(false);
        ++stopped;
    }
    halted_ += stopped;
    lastReason_ = why;
    Debug::logError(fmt::format("physics: {}; stopped it and the {} bodies jointed to it", why, stopped - 1));
    return stopped;
}

} // namespace engine

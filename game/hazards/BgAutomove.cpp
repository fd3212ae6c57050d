#include "game/hazards/BgAutomove.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

engine::Vector3 bgAutomove::slerp(engine::Vector3 a, engine::Vector3 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float la = a.magnitude(), lb = b.magnitude();
    // Either end at the origin has no direction: the straight line is all there is.
    if (!(la > 1e-6f) || !(lb > 1e-6f)) return a + (b - a) * t;
    const engine::Vector3 ua = a * (1 / la), ub = b * (1 / lb);
    const float dot = std::clamp(ua.x * ub.x + ua.y * ub.y + ua.z * ub.z, -1.0f, 1.0f);
    const float angle = std::acos(dot);
    const float length = la + (lb - la) * t;
    engine::Vector3 dir;
    if (angle < 1e-4f) {
        dir = ua + (ub - ua) * t;
    } else if (3.14159265f - angle < 1e-4f) {
        // Opposite ends have no plane of their own: turn through the x–y plane.
        const float c = std::cos(t * angle), s = std::sin(t * angle);
        dir = {ua.x * c - ua.y * s, ua.x * s + ua.y * c, ua.z};
    } else {
        const float s = std::sin(angle);
        dir = ua * (std::sin((1 - t) * angle) / s) + ub * (std::sin(t * angle) / s);
    }
    const float dl = dir.magnitude();
    return dl > 0 ? dir * (length / dl) : dir;
}

void bgAutomove::fixedUpdate() {
    if (!target) return;
    engine::Vector3 to = target->position();
    transform().setPosition(slerp(transform().position(), {to.x, to.y, 0}, smoother * engine::Time::fixedDeltaTime()));
}

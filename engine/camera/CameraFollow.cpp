/*
 * Moves a camera towards the weighted centre of its targets and lays a shake on top. Each
 * advance() finds the rest position, moves the blends on, asks followPoint() for the goal, closes
 * part of the gap, clamps to the bounds and writes the result plus the shake. The pair rest_ and
 * written_ ties the steps together: it lets restPosition() take the shake off again and notice
 * when other code has moved the camera. snapToTargets() and settled() use the same goal and clamp,
 * so they agree with the place advance() heads for.
 */
#include "engine/camera/CameraFollow.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/CameraFollowSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/TemplateFields.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"

namespace engine {

void CameraFollow::awake() { gameObject().world().system<CameraFollowSystem>().add(*this); }

Vector3 CameraFollow::restPosition() const {
    Vector3 p = transform().position();
    // Someone else moved the camera since our last write: that is the new rest position.
    if (!hasWritten_ || !(p == written_)) return p;
    return rest_;
}

void CameraFollow::addTarget(Transform& target, float h, float v, float blendDuration, Vector2 targetOffset) {
    // A target already followed keeps its blend and starting point, so calling this again never
    // restarts the glide; `blendDuration` is ignored here.
    for (Target& t : targets_)
        if (t.transform == &target) {
            t.horizontalInfluence = std::max(0.0f, h);
            t.verticalInfluence = std::max(0.0f, v);
            t.offset = targetOffset;
            return;
        }
    Target t;
    t.transform = &target;
    // Influences are weights in an average. Kept at zero or above, they can't cancel out or push
    // the camera away from a target.
    t.horizontalInfluence = std::max(0.0f, h);
    t.verticalInfluence = std::max(0.0f, v);
    t.blendDuration = std::max(0.0f, blendDuration);
    t.offset = targetOffset;
    t.blend = t.blendDuration > 0 ? 0.0f : 1.0f;
    // followPoint() adds `offset` back later, so it is taken off here: a camera at 10 with offset
    // 2 stores 8, and a sole target at blend 0 gives 10 again, with no jump.
    t.from = Vector2(restPosition()) - offset;
    targets_.push_back(t);
}

// There is no blend-out: the goal shifts at once to the centre of the remaining targets, and
// smoothness alone softens the move.
bool CameraFollow::removeTarget(const Transform& target) {
    return std::erase_if(targets_, [&](const Target& t) { return t.transform == &target; }) > 0;
}

void CameraFollow::removeAllTargets() { targets_.clear(); }

// Sorts the corners on each axis, since std::clamp needs its low end not to exceed its high end.
void CameraFollow::setBounds(Vector2 min, Vector2 max) {
    boundsMin_ = {std::min(min.x, max.x), std::min(min.y, max.y)};
    boundsMax_ = {std::max(min.x, max.x), std::max(min.y, max.y)};
    hasBounds_ = true;
}

Vector2 CameraFollow::clampToBounds(Vector2 p) const {
    if (!hasBounds_) return p;
    return {std::clamp(p.x, boundsMin_.x, boundsMax_.x), std::clamp(p.y, boundsMin_.y, boundsMax_.y)};
}

void CameraFollow::snapToTargets() {
    // Must come before followPoint(), which reads the blends. They stay complete even when no axis
    // is followed and the camera isn't moved.
    for (Target& t : targets_) t.blend = 1;
    Vector3 rest = restPosition();
    Vector2 goal;
    bool hasX = false, hasY = false;
    if (!followPoint(rest, goal, hasX, hasY)) return;
    goal = clampToBounds(goal);
    // written_ isn't updated, so a place that differs from it is taken by the next restPosition()
    // as the new rest.
    transform().setPosition({goal.x, goal.y, rest.z});
}

bool CameraFollow::settled(float tolerance) const {
    if (!isActiveAndEnabled()) return true;
    // Targets that no longer exist don't hold this up, though they stay listed until the next
    // active advance().
    for (const Target& t : targets_)
        if (t.transform && t.blend < 1) return false;
    Vector3 rest = restPosition();
    Vector2 goal;
    bool hasX = false, hasY = false;
    if (!followPoint(rest, goal, hasX, hasY)) return true;
    // Compares with the clamped goal, so a camera held at its edge counts as settled: with bounds
    // 0..10 and a target at 15, the goal is 10.
    goal = clampToBounds(goal);
    return std::abs(goal.x - rest.x) <= tolerance && std::abs(goal.y - rest.y) <= tolerance;
}

void CameraFollow::shake(float duration, float amplitude) { shake_.start(duration, amplitude); }

void CameraFollow::bindOrthographicSize(std::function<float()> get, std::function<void(float)> set) {
    sizeGet_ = std::move(get);
    sizeSet_ = std::move(set);
}

Tween CameraFollow::zoom(float size, float duration) {
    if (!sizeGet_ || !sizeSet_) {
        Debug::logError("CameraFollow on '" + gameObject().name +
                        "': zoom needs the camera's size; call bindOrthographicSize first");
        return {};
    }
    // Ends the running zoom first, so that two tweens don't write the size in turn. The new one
    // sets out from the size read at this moment.
    zoom_.kill();
    zoom_ = Tween::value(sizeGet_(), size, duration, sizeSet_).link(*this).ease(Ease::InOutQuad).setUpdate(true);
    return zoom_;
}

// Works out each axis by itself: targets at x 0 and 9 with influences 1 and 2 give 18 / 3 = 6,
// plus `offset`. An axis that isn't followed gets the rest value, so callers can use `out` whole.
// Returns false when neither axis is followed.
bool CameraFollow::followPoint(Vector2 rest, Vector2& out, bool& hasX, bool& hasY) const {
    float sumX = 0, sumY = 0, wx = 0, wy = 0;
    for (const Target& t : targets_) {
        Transform* tr = t.transform.get();
        if (!tr) continue;
        // Where the target is drawn, so that a body moved by physics holds still on screen.
        Vector2 at = Vector2(tr->drawnPosition()) + t.offset;
        Vector2 p = t.from + (at - t.from) * t.blend;
        sumX += p.x * t.horizontalInfluence;
        wx += t.horizontalInfluence;
        sumY += p.y * t.verticalInfluence;
        wy += t.verticalInfluence;
    }
    // The weight test also guards the division below.
    hasX = followHorizontally && wx > 0;
    hasY = followVertically && wy > 0;
    out = {hasX ? sumX / wx + offset.x : rest.x, hasY ? sumY / wy + offset.y : rest.y};
    return hasX || hasY;
}

void CameraFollow::advance(float dt, float realDt) {
    Vector3 rest = restPosition();
    // Stays equal to the rest position when the behaviour is disabled, so the code below still
    // plays shakes around it.
    Vector3 pos = rest;
    if (isActiveAndEnabled()) {
        std::erase_if(targets_, [](const Target& t) { return !t.transform; });
        for (Target& t : targets_)
            if (t.blend < 1) t.blend = t.blendDuration > 0 ? std::min(1.0f, t.blend + dt / t.blendDuration) : 1.0f;
        Vector2 goal;
        bool hasX = false, hasY = false;
        if (followPoint(rest, goal, hasX, hasY)) {
            // Exponential approach: the same path at any frame rate.
            const float k = smoothness > 0 ? 1 - std::exp(-dt / smoothness) : 1.0f;
            // At k = 1 the goal is assigned directly, so snapping lands on it without rounding
            // error.
            if (hasX) pos.x = k >= 1 ? goal.x : pos.x + (goal.x - pos.x) * k;
            if (hasY) pos.y = k >= 1 ? goal.y : pos.y + (goal.y - pos.y) * k;
            // Clamps the smoothed position, not the goal, so the camera doesn't slow down as it
            // nears an edge. Both axes are clamped, even if just one is followed.
            Vector2 bounded = clampToBounds({pos.x, pos.y});
            pos.x = bounded.x;
            pos.y = bounded.y;
        }
    }
    // Read before the offset is replaced: on the step where a shake ends, the new offset is zero,
    // yet one more write is needed to put the camera back at rest.
    bool wasShaking = !(shakeOffset_ == Vector2{});
    // In a world that is never drawn nobody sees the shake: its waves run out on time all the same.
    if (gameObject().world().neverDrawn())
        shake_.age(realDt);
    else
        shakeOffset_ = shake_.advance(realDt);
    if (pos == rest && !wasShaking && shakeOffset_ == Vector2{}) return;
    rest_ = pos;
    written_ = pos + Vector3(shakeOffset_);
    transform().setPosition(written_);
    // setPosition through a parent can round; remember what reads back.
    written_ = transform().position();
    hasWritten_ = true;
}

void CameraFollow::registerTemplateReader(ComponentRegistry& registry) {
    const FieldRange extent = FieldRange::within(field_bounds::kExtent);
    FieldTable<CameraFollow> bounds;
    bounds.prop<Vector2>("min", nullptr, [](CameraFollow& c, const Vector2& v) { c.setBounds(v, c.boundsMax_); }, extent)
        .prop<Vector2>("max", nullptr, [](CameraFollow& c, const Vector2& v) { c.setBounds(c.boundsMin_, v); }, extent);
    FieldTable<CameraFollow> t;
    t.field("smoothness", &CameraFollow::smoothness, {0, 1e3})
        .field("offset", &CameraFollow::offset, extent)
        .field("followHorizontally", &CameraFollow::followHorizontally)
        .field("followVertically", &CameraFollow::followVertically)
        .field("unscaledTime", &CameraFollow::unscaledTime)
        .group("bounds", bounds)
        .custom("targets", [](CameraFollow& c, const nlohmann::json& list, FieldIssues& issues) {
            if (!list.is_array() || list.size() > field_bounds::kList) {
                issues.error("expected a list of {\"path\", \"horizontal\", \"vertical\", \"blend\", \"offset\"}");
                return;
            }
            // The callback below can run after this reader has returned, so it holds a Ref and
            // checks that the camera still exists.
            Ref<CameraFollow> follow = &c;
            for (const auto& t : list) {
                // A missing key gives the fallback silently; a wrong type or range is reported and
                // gives it too, so one bad number doesn't lose the target.
                auto number = [&](const char* key, float fallback, double lo, double hi) {
                    auto it = t.find(key);
                    if (it == t.end()) return fallback;
                    if (it->is_number() && it->get<double>() >= lo && it->get<double>() <= hi) return it->get<float>();
                    issues.error(std::string("target \"") + key + "\" must be a number within " + std::to_string(lo) + ".." +
                                 std::to_string(hi) + "; using " + std::to_string(fallback));
                    return fallback;
                };
                // Has to come before the key lookups: an entry that isn't an object gets an empty
                // path and is skipped here.
                std::string path = t.is_object() ? fields::getString(t, "path") : "";
                if (path.empty()) {
                    issues.error("a target needs a \"path\"");
                    continue;
                }
                for (const auto& [key, value] : t.items())
                    if (key != "path" && key != "horizontal" && key != "vertical" && key != "blend" && key != "offset")
                        issues.error("target \"" + path + "\": unknown key \"" + key + "\"");
                float h = number("horizontal", 1, 0, 1e3), v = number("vertical", 1, 0, 1e3), blend = number("blend", 0, 0, 1e3);
                Vector2 off = fields::getVector2(t, "offset", {});
                if (!std::isfinite(off.x) || !std::isfinite(off.y) || std::abs(off.x) > field_bounds::kExtent ||
                    std::abs(off.y) > field_bounds::kExtent) {
                    issues.error("target \"" + path + "\": \"offset\" out of bounds; using [0, 0]");
                    off = {};
                }
                // Captures the parsed values, not the JSON. The target is added when the callback
                // runs, so its blend starts from where the camera is then.
                issues.context().resolveLater(issues.object(), path, [follow, h, v, blend, off](GameObject& target) {
                    if (follow) follow->addTarget(target.transform(), h, v, blend, off);
                }, issues.where());
            }
        });
    registry.add("CameraFollow", t);
}

} // namespace engine

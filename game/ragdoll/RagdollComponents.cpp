/*
 * Builds a field table for each ragdoll component type and registers it under the name that
 * templates use. The helpers bind JSON field names to member pointers, with ranges where a number
 * must stay bounded, and registerRagdollComponents hands the finished tables to the registry.
 * Values whose JSON shape differs from their member go through an adapter: angle pairs become a
 * Vector2 property, while the pooled template name and the colour pair have custom readers that
 * report bad input through FieldIssues and leave the member untouched.
 */
#include "game/ragdoll/RagdollComponents.h"

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/TemplateFields.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PointEffector2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ragdoll/CheckBlood.h"
#include "game/ragdoll/CollisionControl.h"
#include "game/ragdoll/CreateObjectPooling.h"
#include "game/ragdoll/DirectionAddForce.h"
#include "game/ragdoll/DustManager.h"
#include "game/ragdoll/FileSetup.h"
#include "game/ragdoll/HitControl.h"
#include "game/ragdoll/PlayerMovement.h"
#include "game/ragdoll/SlowMotionManager.h"

using engine::ComponentRegistry;
using engine::GameObject;
using engine::Ref;
using engine::TemplateContext;
using nlohmann::json;
namespace fields = engine::fields;

namespace {

using engine::FieldIssues;
using engine::FieldRange;
using engine::FieldTable;

/// [min, max] in degrees.
template <class T>
void anglePair(FieldTable<T>& t, const char* name, std::array<float, 2> T::*m) {
    // The member is an array of two floats but is exposed as a Vector2, so x stands for index 0
    // and y for index 1 in both directions. The bound is 360 * 4 = 1440 degrees, four full turns,
    // so angles beyond one turn still fit.
    t.template prop<engine::Vector2>(
        name, [m](const T& o) { return engine::Vector2((o.*m)[0], (o.*m)[1]); },
        [m](T& o, const engine::Vector2& v) { o.*m = {v.x, v.y}; }, FieldRange::within(360 * 4));
}

FieldTable<PlayerMovement> playerMovementFields() {
    FieldTable<PlayerMovement> t;
    // Plain values are bound with field, links to other objects with ref or refList; the bone list
    // also takes kMaxBones as its limit.
    t.field("withVehicles", &PlayerMovement::withVehicles)
        .field("contactRg", &PlayerMovement::contactRg)
        .field("localEject", &PlayerMovement::localEject)
        .field("powerLocalEject", &PlayerMovement::powerLocalEject, FieldRange::within(engine::field_bounds::kForce))
        .ref("magnetCollider", &PlayerMovement::magnetCollider)
        .ref("magnetComponent", &PlayerMovement::magnetComponent)
        .ref("headd", &PlayerMovement::headd)
        .ref("flyer", &PlayerMovement::flyer)
        .ref("pointStart", &PlayerMovement::pointStart)
        .refList("rg2dchils", &PlayerMovement::rg2dchils, PlayerMovement::kMaxBones);
    return t;
}

FieldTable<CollisionControl> collisionControlFields() {
    FieldTable<CollisionControl> t;
    // The range of maxForce starts above zero, at 1e-3, so zero and negative forces fall outside
    // it.
    t.field("HidenBody", &CollisionControl::HidenBody).field("maxForce", &CollisionControl::maxForce, {1e-3, 1e9});
    anglePair(t, "angleNormal", &CollisionControl::angleNormal);
    anglePair(t, "angleOnJump", &CollisionControl::angleOnJump);
    t.ref("sprStatus", &CollisionControl::sprStatus).ref("sprHit", &CollisionControl::sprHit);
    return t;
}

FieldTable<DirectionAddForce> directionFields() {
    FieldTable<DirectionAddForce> t;
    t.ref("posEnd", &DirectionAddForce::posEnd).ref("PosStart", &DirectionAddForce::PosStart);
    return t;
}

FieldTable<CreateObjectPooling> poolFields() {
    FieldTable<CreateObjectPooling> t;
    // A pool size of 0 lies within the range; kMaxPool is the upper end.
    t.field("maxnumOb", &CreateObjectPooling::maxnumOb, {0, CreateObjectPooling::kMaxPool})
        .custom("pref", [](CreateObjectPooling& pool, const json& v, FieldIssues& issues) {
            // A value of another type is reported with its JSON text, and pref keeps what it had.
            if (!v.is_string()) return issues.error("expected a template name, got " + v.dump());
            // An empty name is accepted without a report and also leaves pref as it was.
            if (v.get<std::string>().empty()) return;
            pool.pref = issues.context().templateRef(v.get<std::string>());
        });
    return t;
}

FieldTable<DustManager> dustFields() {
    FieldTable<DustManager> t;
    t.ref("obs", &DustManager::obs).ref("Bloods", &DustManager::Bloods);
    return t;
}

FieldTable<FileSetup> fileSetupFields() {
    FieldTable<FileSetup> t;
    t.custom("colorNormal", [](FileSetup& fs, const json& v, FieldIssues& issues) {
        // The negative alpha marks failure: this colour is the fallback passed to toColor, and the
        // test below looks for it.
        const engine::Color bad{-1, -1, -1, -1};
        // The size is checked before either element is read, so anything but a two-element array
        // gives the failure colour for both.
        engine::Color a = v.is_array() && v.size() == 2 ? fields::toColor(v[0], bad) : bad;
        engine::Color b = v.is_array() && v.size() == 2 ? fields::toColor(v[1], bad) : bad;
        // One unreadable colour rejects the pair: if only the second fails, b.a is -1 and
        // colorNormal keeps both of its old colours.
        if (a.a < 0 || b.a < 0) return issues.error("expected two colours; the default stays");
        fs.colorNormal = {a, b};
    });
    return t;
}

FieldTable<SlowMotionManager> slowMotionFields() {
    FieldTable<SlowMotionManager> t;
    t.field("realtimeCDOnHit", &SlowMotionManager::realtimeCDOnHit, {0, SlowMotionManager::kMaxCooldown})
        .field("timeSacleOnHit", &SlowMotionManager::timeSacleOnHit, {SlowMotionManager::kMinOnHit, SlowMotionManager::kMaxOnHit})
        .field("timeScale", &SlowMotionManager::timeScale, {SlowMotionManager::kMinTimeScale, SlowMotionManager::kMaxTimeScale});
    return t;
}

} // namespace

void registerRagdollComponents(ComponentRegistry& registry) {
    registry.add("PlayerMovement", playerMovementFields());
    registry.add("CollisionControl", collisionControlFields());
    registry.add("DirectionAddForce", directionFields());
    // HitControl and CheckBlood get empty tables: they are registered by name but offer no fields
    // to set.
    registry.add("HitControl", FieldTable<HitControl>());
    registry.add("CreateObjectPooling", poolFields());
    registry.add("DustManager", dustFields());
    registry.add("FileSetup", fileSetupFields());
    registry.add("CheckBlood", FieldTable<CheckBlood>());
    registry.add("SlowMotionManager", slowMotionFields());
}

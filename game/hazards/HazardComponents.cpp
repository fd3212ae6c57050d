/*
 * Describes which fields of each hazard component a template may set, and hands the descriptions
 * to the component registry. Each builder function fills a FieldTable that ties a field name to a
 * member pointer, with a range for numbers and a reference entry for links to other objects or
 * components. Fields that need their own parsing, such as template names and easings, go through
 * custom readers that report bad input as an issue. registerHazardComponents then pairs every
 * table with its component name.
 */
#include "game/hazards/HazardComponents.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Template.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "game/hazards/ArrowManager.h"
#include "game/hazards/ArrowScript.h"
#include "game/hazards/BgAutomove.h"
#include "game/hazards/BomGun.h"
#include "game/hazards/FireworkScript.h"
#include "game/hazards/GearEffectMan.h"
#include "game/hazards/MeteoChil.h"
#include "game/hazards/MeteorScript.h"
#include "game/hazards/MoveTween.h"
#include "game/hazards/Pendulum.h"
#include "game/hazards/PropMarkers.h"
#include "game/hazards/ShockRing.h"
#include "game/hazards/SmokeSteamManager.h"
#include "game/hazards/EffectTNT.h"
#include "game/hazards/GunManager.h"
#include "game/hazards/RocketBullet.h"
#include "game/hazards/RocketGun.h"
#include "game/hazards/TNTScript.h"
#include "game/ragdoll/CreateObjectPooling.h"

using engine::FieldIssues;
using engine::FieldTable;
using nlohmann::json;

namespace {

/// The most shots a burst may follow its first one with.
constexpr int kMaxBurst = 50;

// Adds a field that holds the name of another template. It returns nothing, so it cannot sit
// inside a chain of field calls and its callers use it as a separate statement.
template <class T>
void templateField(FieldTable<T>& t, const char* name, std::shared_ptr<engine::Template> T::*m) {
    // The member pointer is captured by value because the reader runs later, after templateField
    // has returned. A value that is not a string, or an empty one, is reported and leaves the
    // member as it was.
    t.custom(name, [m](T& o, const json& v, FieldIssues& issues) {
        if (!v.is_string() || v.get<std::string>().empty())
            return issues.error("expected a template name, got " + v.dump());
        o.*m = issues.context().templateRef(v.get<std::string>());
    });
}

// The lower bound of 0 for NumberBullet still gives one shot, since the count covers only those
// after the first. Without `bom` the gun aims at nothing and throws nothing.
FieldTable<BomGun> bomGunFields() {
    FieldTable<BomGun> t;
    t.field("NumberBullet", &BomGun::NumberBullet, {0, kMaxBurst})
        .field("force", &BomGun::force, {0, engine::field_bounds::kForce})
        .ref("muzzle", &BomGun::muzzle);
    templateField(t, "bom", &BomGun::bom);
    return t;
}

// Uses the same burst limit as BomGun, so both kinds of gun accept the same range of follow-up
// shots.
FieldTable<RocketGun> rocketGunFields() {
    FieldTable<RocketGun> t;
    t.field("NumberBullet", &RocketGun::NumberBullet, {0, kMaxBurst})
        .ref("SpriteGun", &RocketGun::SpriteGun)
        .ref("muzzle", &RocketGun::muzzle);
    templateField(t, "Rocket", &RocketGun::Rocket);
    return t;
}

// `effect` links the crate to its own blast; EffectTNT compares against it so that a blast does
// not set off its own crate.
FieldTable<TNTScript> tntFields() {
    FieldTable<TNTScript> t;
    t.ref("effect", &TNTScript::effect).field("breakForce", &TNTScript::breakForce, {0, 1e4});
    return t;
}

// A rimShare within 0 to 1 keeps the push from growing with distance: 1 pushes equally everywhere,
// 0 fades to nothing at the rim. maxRadius may be 0, which is why pushSpeedAt divides by at least
// 0.001.
FieldTable<EffectTNT> effectFields() {
    FieldTable<EffectTNT> t;
    t.ref("parS", &EffectTNT::parS)
        .ref("ads", &EffectTNT::ads)
        .ref("circleCollider2D", &EffectTNT::circleCollider2D)
        .field("maxRadius", &EffectTNT::maxRadius, {0, 100})
        .field("pushSpeed", &EffectTNT::pushSpeed, {0, 100})
        .field("rimShare", &EffectTNT::rimShare, {0, 1})
        .field("lift", &EffectTNT::lift, {0, 10});
    return t;
}

FieldTable<ArrowManager> arrowManagerFields() {
    FieldTable<ArrowManager> t;
    templateField(t, "go_Arrow", &ArrowManager::go_Arrow);
    t.ref("target", &ArrowManager::target);
    return t;
}

// The speed is multiplied by the fixed step before use, so large values are normal: 500 with a
// step of 0.02 s gives 10 units per second.
FieldTable<ArrowScript> arrowFields() {
    FieldTable<ArrowScript> t;
    t.field("moveSpeed", &ArrowScript::moveSpeed, {0, 1e5}).ref("rg2d", &ArrowScript::rg2d).ref("target", &ArrowScript::target);
    return t;
}

// `number` is capped because the whole pool is instantiated at once. The minimum of 0.05 for
// secondsDrop limits the shower to 20 drops per game second; at 0 a meteor would drop on every
// update.
FieldTable<MeteorScript> meteorFields() {
    FieldTable<MeteorScript> t;
    t.refList("pointSpawn", &MeteorScript::pointSpawn, 64)
        .field("number", &MeteorScript::number, {0, MeteorScript::kMaxPool})
        .field("secondsDrop", &MeteorScript::secondsDrop, {0.05, 1e4});
    templateField(t, "meteo", &MeteorScript::meteo);
    return t;
}

// The two ranges meet at 0, so the left limit cannot be positive nor the right one negative.
FieldTable<pendulum> pendulumFields() {
    FieldTable<pendulum> t;
    t.field("leftPushRange", &pendulum::leftPushRange, {-1, 0})
        .field("rightPushRange", &pendulum::rightPushRange, {0, 1})
        .field("velocityThreshold", &pendulum::velocityThreshold, {0, 1e4});
    return t;
}

FieldTable<MoveTween> moveTweenFields() {
    FieldTable<MoveTween> t;
    // "type" names the component itself in a template, so the tween's kind is read as "typeTween".
    t.choice("typeTween", &MoveTween::type, {{"move", TypeTween::move}, {"scale", TypeTween::scale}, {"ffdfd", TypeTween::ffdfd}})
        .field("time", &MoveTween::time, {0, 1e4})
        .field("delayTime", &MoveTween::delayTime, {0, 1e4})
        .ref("point", &MoveTween::point)
        .custom("ease", [](MoveTween& m, const json& v, FieldIssues& issues) {
            // The type is tested first because get<std::string>() throws on any other JSON type;
            // the short circuit keeps parseEase from being reached then.
            if (!v.is_string() || !engine::parseEase(v.get<std::string>(), m.ease))
                issues.error("expected an easing name such as \"outQuad\", got " + v.dump() + "; the default stays");
        })
        .field("start", &MoveTween::start, engine::FieldRange::within(engine::Template::kMaxScale));
    return t;
}

// The follower multiplies smoother by the fixed step and clamps the result to 1, so a high value
// just lands on the target in one step. At 0 the follower makes no progress toward it.
FieldTable<bgAutomove> followerFields() {
    FieldTable<bgAutomove> t;
    t.ref("target", &bgAutomove::target).field("smoother", &bgAutomove::smoother, {0, 1e3});
    return t;
}

FieldTable<SmokeSteamManager> smokeFields() {
    FieldTable<SmokeSteamManager> t;
    t.ref("wheel2D", &SmokeSteamManager::wheel2D).ref("parS", &SmokeSteamManager::parS).ref("transCheck", &SmokeSteamManager::transCheck);
    return t;
}

// Without `fireWork` the script shows nothing; `spr` is optional and is only switched off by the
// reset.
FieldTable<FireworkScript> fireworkFields() {
    FieldTable<FireworkScript> t;
    t.ref("fireWork", &FireworkScript::fireWork).ref("spr", &FireworkScript::spr);
    return t;
}

// StopProbability is a probability and so is bounded by 0 and 1; the two durations only have to be
// non-negative and at most 10000.
FieldTable<PatrolWaypoint> waypointFields() {
    FieldTable<PatrolWaypoint> t;
    t.field("StopProbability", &PatrolWaypoint::StopProbability, {0, 1})
        .field("StopDuration", &PatrolWaypoint::StopDuration, {0, 1e4})
        .field("StopDurationVariation", &PatrolWaypoint::StopDurationVariation, {0, 1e4});
    return t;
}

} // namespace

// The strings are the names templates use for the components, so renaming one breaks the templates
// that mention it. They follow the class names exactly, including the lower-case `pendulum` and
// `bgAutomove`.
void registerHazardComponents(engine::ComponentRegistry& registry) {
    registry.add("BomGun", bomGunFields());
    registry.add("RocketGun", rocketGunFields());
    registry.add("RocketBullet", FieldTable<RocketBullet>().field("knock", &RocketBullet::knock, {0, 1e4}));
    // An empty table registers a component without settings; this manager finds its guns, crates
    // and props itself in start().
    registry.add("GunManager", FieldTable<GunManager>());
    registry.add("TNTScript", tntFields());
    registry.add("EffectTNT", effectFields());
    registry.add("ShockRing", FieldTable<ShockRing>().ref("ring", &ShockRing::ring));
    registry.add("ArrowManager", arrowManagerFields());
    registry.add("ArrowScript", arrowFields());
    registry.add("MeteorScript", meteorFields());
    // A meteor without `tnt` is still destroyed on impact, but sets off no blast.
    registry.add("MeteoChil", FieldTable<MeteoChil>().ref("tnt", &MeteoChil::tnt));
    registry.add("pendulum", pendulumFields());
    registry.add("MoveTween", moveTweenFields());
    registry.add("bgAutomove", followerFields());
    registry.add("GearEffectMan", FieldTable<GearEffectMan>().ref("Ob", &GearEffectMan::Ob));
    registry.add("SmokeSteamManager", smokeFields());
    registry.add("FireworkScript", fireworkFields());
    registry.add("SawScripts", FieldTable<SawScripts>());
    registry.add("AnimatorEvent", FieldTable<AnimatorEvent>());
    registry.add("PatrolWaypoint", waypointFields());
    registry.add("AutoDisableObject", FieldTable<AutoDisableObject>());
}

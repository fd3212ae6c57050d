#include "game/hazards/HazardComponents.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldTable.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/hazards/BomGun.h"
#include "game/hazards/EffectTNT.h"
#include "game/hazards/GunManager.h"
#include "game/hazards/RocketBullet.h"
#include "game/hazards/RocketGun.h"
#include "game/hazards/TNTScript.h"

using engine::FieldIssues;
using engine::FieldTable;
using nlohmann::json;

namespace {

/// The most shots a burst may follow its first one with.
constexpr int kMaxBurst = 50;

template <class T>
void templateField(FieldTable<T>& t, const char* name, std::shared_ptr<engine::Template> T::*m) {
    t.custom(name, [m](T& o, const json& v, FieldIssues& issues) {
        if (!v.is_string() || v.get<std::string>().empty())
            return issues.error("expected a template name, got " + v.dump());
        o.*m = issues.context().templateRef(v.get<std::string>());
    });
}

FieldTable<BomGun> bomGunFields() {
    FieldTable<BomGun> t;
    t.field("NumberBullet", &BomGun::NumberBullet, {0, kMaxBurst})
        .field("force", &BomGun::force, {0, engine::field_bounds::kForce});
    templateField(t, "bom", &BomGun::bom);
    return t;
}

FieldTable<RocketGun> rocketGunFields() {
    FieldTable<RocketGun> t;
    t.field("NumberBullet", &RocketGun::NumberBullet, {0, kMaxBurst}).ref("SpriteGun", &RocketGun::SpriteGun);
    templateField(t, "Rocket", &RocketGun::Rocket);
    return t;
}

FieldTable<TNTScript> tntFields() {
    FieldTable<TNTScript> t;
    t.ref("effect", &TNTScript::effect).field("breakForce", &TNTScript::breakForce, {0, 1e4});
    return t;
}

FieldTable<EffectTNT> effectFields() {
    FieldTable<EffectTNT> t;
    t.ref("parS", &EffectTNT::parS)
        .ref("ads", &EffectTNT::ads)
        .ref("circleCollider2D", &EffectTNT::circleCollider2D)
        .field("maxRadius", &EffectTNT::maxRadius, {0, 100});
    return t;
}

} // namespace

void registerHazardComponents(engine::ComponentRegistry& registry) {
    registry.add("BomGun", bomGunFields());
    registry.add("RocketGun", rocketGunFields());
    registry.add("RocketBullet", FieldTable<RocketBullet>());
    registry.add("GunManager", FieldTable<GunManager>());
    registry.add("TNTScript", tntFields());
    registry.add("EffectTNT", effectFields());
}

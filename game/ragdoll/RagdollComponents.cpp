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

/// Sets `slot` to component T of the object at the path in field `key`, once the tree exists.
template <class T, class Owner>
void refField(GameObject& go, const json& f, const char* key, Owner* owner, Ref<T> Owner::*slot,
              TemplateContext& ctx) {
    std::string path = fields::getString(f, key);
    if (path.empty()) return;
    Ref<Owner> keep = owner;
    ctx.resolveLater(go, path, [keep, slot, &ctx, &go, path, key = std::string(key)](GameObject& target) {
        T* c = nullptr;
        if constexpr (std::is_same_v<T, GameObject>)
            c = &target;
        else
            c = target.getComponent<T>();
        if (!c) {
            ctx.error(go, key + " \"" + path + "\" has no such component");
            return;
        }
        if (keep) (*keep).*slot = c;
    });
}

std::array<float, 2> limitPair(const json& f, const char* key, std::array<float, 2> fallback, GameObject& go,
                               TemplateContext& ctx) {
    auto it = f.find(key);
    if (it == f.end()) return fallback;
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
        return {(*it)[0].get<float>(), (*it)[1].get<float>()};
    ctx.error(go, std::string(key) + " must be [min, max] in degrees");
    return fallback;
}

void readPlayerMovement(GameObject& go, const json& f, TemplateContext& ctx) {
    auto* pm = go.addComponent<PlayerMovement>();
    pm->withVehicles = fields::getBool(f, "withVehicles", false);
    pm->contactRg = fields::getBool(f, "contactRg", false);
    pm->localEject = fields::getBool(f, "localEject", false);
    pm->powerLocalEject = fields::getFloat(f, "powerLocalEject", 0);
    refField(go, f, "magnetCollider", pm, &PlayerMovement::magnetCollider, ctx);
    refField(go, f, "magnetComponent", pm, &PlayerMovement::magnetComponent, ctx);
    refField(go, f, "headd", pm, &PlayerMovement::headd, ctx);
    refField(go, f, "flyer", pm, &PlayerMovement::flyer, ctx);
    refField(go, f, "pointStart", pm, &PlayerMovement::pointStart, ctx);
    auto bones = f.find("rg2dchils");
    if (bones == f.end()) return;
    if (!bones->is_array()) {
        ctx.error(go, "PlayerMovement.rg2dchils must be a list of bone paths");
        return;
    }
    pm->rg2dchils.assign(bones->size(), nullptr);
    Ref<PlayerMovement> keep = pm;
    for (size_t i = 0; i < bones->size(); ++i) {
        std::string path = (*bones)[i].is_string() ? (*bones)[i].get<std::string>() : "";
        ctx.resolveLater(go, path, [keep, i, &ctx, &go, path](GameObject& bone) {
            auto* rb = bone.getComponent<engine::Rigidbody2D>();
            if (!rb) ctx.error(go, "bone \"" + path + "\" has no Rigidbody2D");
            if (keep) keep->rg2dchils[i] = rb;
        });
    }
}

void readCollisionControl(GameObject& go, const json& f, TemplateContext& ctx) {
    auto* cc = go.addComponent<CollisionControl>();
    cc->HidenBody = fields::getBool(f, "HidenBody", false);
    cc->maxForce = fields::getFloat(f, "maxForce", cc->maxForce);
    cc->angleNormal = limitPair(f, "angleNormal", cc->angleNormal, go, ctx);
    cc->angleOnJump = limitPair(f, "angleOnJump", cc->angleOnJump, go, ctx);
    refField(go, f, "sprStatus", cc, &CollisionControl::sprStatus, ctx);
    refField(go, f, "sprHit", cc, &CollisionControl::sprHit, ctx);
}

void readDirectionAddForce(GameObject& go, const json& f, TemplateContext& ctx) {
    auto* d = go.addComponent<DirectionAddForce>();
    refField(go, f, "posEnd", d, &DirectionAddForce::posEnd, ctx);
    refField(go, f, "PosStart", d, &DirectionAddForce::PosStart, ctx);
}

void readPool(GameObject& go, const json& f, TemplateContext& ctx) {
    auto* pool = go.addComponent<CreateObjectPooling>();
    pool->maxnumOb = std::max(0, fields::getInt(f, "maxnumOb", pool->maxnumOb));
    std::string pref = fields::getString(f, "pref");
    if (!pref.empty()) pool->pref = ctx.templateRef(pref);
}

void readDustManager(GameObject& go, const json& f, TemplateContext& ctx) {
    auto* dm = go.addComponent<DustManager>();
    refField(go, f, "obs", dm, &DustManager::obs, ctx);
    refField(go, f, "Bloods", dm, &DustManager::Bloods, ctx);
}

void readFileSetup(GameObject& go, const json& f, TemplateContext& ctx) {
    auto* fs = go.addComponent<FileSetup>();
    auto it = f.find("colorNormal");
    if (it == f.end()) return;
    if (!it->is_array() || it->size() != 2) {
        ctx.error(go, "FileSetup.colorNormal must hold two colours");
        return;
    }
    fs->colorNormal = {fields::toColor((*it)[0], fs->colorNormal[0]), fields::toColor((*it)[1], fs->colorNormal[1])};
}

void readSlowMotion(GameObject& go, const json& f, TemplateContext&) {
    auto* sm = go.addComponent<SlowMotionManager>();
    sm->realtimeCDOnHit = fields::getFloat(f, "realtimeCDOnHit", sm->realtimeCDOnHit);
    sm->timeSacleOnHit = fields::getFloat(f, "timeSacleOnHit", sm->timeSacleOnHit);
    sm->timeScale = fields::getFloat(f, "timeScale", sm->timeScale);
}

} // namespace

void registerRagdollComponents(ComponentRegistry& registry) {
    registry.add("PlayerMovement", readPlayerMovement);
    registry.add("CollisionControl", readCollisionControl);
    registry.add("DirectionAddForce", readDirectionAddForce);
    registry.add("HitControl", [](GameObject& go, const json&, TemplateContext&) { go.addComponent<HitControl>(); });
    registry.add("CreateObjectPooling", readPool);
    registry.add("DustManager", readDustManager);
    registry.add("FileSetup", readFileSetup);
    registry.add("CheckBlood", [](GameObject& go, const json&, TemplateContext&) { go.addComponent<CheckBlood>(); });
    registry.add("SlowMotionManager", readSlowMotion);
}

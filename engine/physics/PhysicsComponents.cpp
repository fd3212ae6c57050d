#include "engine/physics/PhysicsComponents.h"

#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsReaders.h"
#include "engine/physics/PointEffector2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace physics_readers {

using nlohmann::json;
using namespace fields;

std::vector<Vector2> readPoints(const json& j, const char* key, GameObject& go, TemplateContext& ctx) {
    std::vector<Vector2> out;
    auto it = j.find(key);
    if (it == j.end()) return out;
    if (!it->is_array()) {
        ctx.error(go, std::string("\"") + key + "\" must be an array of [x, y] points");
        return out;
    }
    for (const json& p : *it) {
        if (p.is_array() && p.size() >= 2 && p[0].is_number() && p[1].is_number())
            out.push_back({p[0].get<float>(), p[1].get<float>()});
        else
            ctx.error(go, std::string("\"") + key + "\": skipped a malformed point " + p.dump());
    }
    return out;
}

std::uint32_t readLayerMask(const json& j, const char* key, std::uint32_t fallback, GameObject& go,
                            TemplateContext& ctx) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (it->is_number_integer()) return static_cast<std::uint32_t>(it->get<std::int64_t>());
    std::uint32_t mask = 0;
    auto add = [&](const json& v) {
        int layer = v.is_string() ? Layers::nameToLayer(v.get<std::string>())
                                  : (v.is_number_integer() ? v.get<int>() : -1);
        if (layer >= 0 && layer < Layers::kCount)
            mask |= 1u << layer;
        else
            ctx.error(go, std::string("\"") + key + "\": unknown layer " + v.dump());
    };
    if (it->is_array())
        for (const json& v : *it) add(v);
    else
        add(*it);
    return mask;
}

namespace {

void readCommon(Collider2D& c, const json& j) {
    c.setIsTrigger(getBool(j, "isTrigger", c.isTrigger()));
    c.setOffset(getVector2(j, "offset", c.offset()));
    c.setDensity(getFloat(j, "density", c.density()));
    c.setFriction(getFloat(j, "friction", c.friction()));
    c.setBounciness(getFloat(j, "bounciness", c.bounciness()));
    c.setUsedByEffector(getBool(j, "usedByEffector", c.usedByEffector()));
    c.setEnabled(getBool(j, "enabled", true));
}

void readRigidbody(GameObject& go, const json& j, TemplateContext& ctx) {
    auto* rb = go.addComponent<Rigidbody2D>();
    rb->setBodyType(readChoice(j, "bodyType",
                               {{"dynamic", RigidbodyType2D::Dynamic},
                                {"kinematic", RigidbodyType2D::Kinematic},
                                {"static", RigidbodyType2D::Static}},
                               RigidbodyType2D::Dynamic, go, ctx));
    if (j.contains("isKinematic")) rb->setIsKinematic(getBool(j, "isKinematic", false));
    if (j.contains("mass")) rb->setMass(getFloat(j, "mass", 1));
    if (j.contains("inertia")) rb->setInertia(getFloat(j, "inertia", 0));
    rb->setGravityScale(getFloat(j, "gravityScale", rb->gravityScale()));
    rb->setDrag(getFloat(j, "drag", rb->drag()));
    rb->setAngularDrag(getFloat(j, "angularDrag", rb->angularDrag()));
    rb->setFreezeRotation(getBool(j, "freezeRotation", rb->freezeRotation()));
    rb->setSimulated(getBool(j, "simulated", rb->simulated()));
    rb->setSleepingAllowed(getBool(j, "sleepingAllowed", rb->sleepingAllowed()));
    rb->setVelocity(getVector2(j, "velocity", {}));
    rb->setAngularVelocity(getFloat(j, "angularVelocity", 0));
    rb->setContinuousCollision(
        readChoice(j, "collisionDetection", {{"discrete", false}, {"continuous", true}}, false, go, ctx));
}

void readBox(GameObject& go, const json& j, TemplateContext&) {
    auto* c = go.addComponent<BoxCollider2D>();
    c->setSize(getVector2(j, "size", c->size()));
    c->setEdgeRadius(getFloat(j, "edgeRadius", c->edgeRadius()));
    readCommon(*c, j);
}

void readCircle(GameObject& go, const json& j, TemplateContext&) {
    auto* c = go.addComponent<CircleCollider2D>();
    c->setRadius(getFloat(j, "radius", c->radius()));
    readCommon(*c, j);
}

void readCapsule(GameObject& go, const json& j, TemplateContext& ctx) {
    auto* c = go.addComponent<CapsuleCollider2D>();
    c->setSize(getVector2(j, "size", c->size()));
    c->setDirection(readChoice(j, "direction",
                               {{"vertical", CapsuleDirection2D::Vertical}, {"horizontal", CapsuleDirection2D::Horizontal}},
                               CapsuleDirection2D::Vertical, go, ctx));
    readCommon(*c, j);
}

void readPolygon(GameObject& go, const json& j, TemplateContext& ctx) {
    auto* c = go.addComponent<PolygonCollider2D>();
    if (j.contains("points")) c->setPoints(readPoints(j, "points", go, ctx));
    readCommon(*c, j);
}

void readEdge(GameObject& go, const json& j, TemplateContext& ctx) {
    auto* c = go.addComponent<EdgeCollider2D>();
    if (j.contains("points")) c->setPoints(readPoints(j, "points", go, ctx));
    c->setEdgeRadius(getFloat(j, "edgeRadius", c->edgeRadius()));
    readCommon(*c, j);
}

void readPointEffector(GameObject& go, const json& j, TemplateContext& ctx) {
    auto* e = go.addComponent<PointEffector2D>();
    e->forceMagnitude = getFloat(j, "forceMagnitude", e->forceMagnitude);
    e->forceVariation = getFloat(j, "forceVariation", e->forceVariation);
    e->distanceScale = getFloat(j, "distanceScale", e->distanceScale);
    e->forceMode = readChoice(j, "forceMode",
                              {{"constant", EffectorForceMode2D::Constant},
                               {"inverseLinear", EffectorForceMode2D::InverseLinear},
                               {"inverseSquared", EffectorForceMode2D::InverseSquared}},
                              EffectorForceMode2D::Constant, go, ctx);
    auto selection = [&](const char* key, EffectorSelection2D fallback) {
        return readChoice(j, key, {{"rigidbody", EffectorSelection2D::Rigidbody}, {"collider", EffectorSelection2D::Collider}},
                          fallback, go, ctx);
    };
    e->forceSource = selection("forceSource", e->forceSource);
    e->forceTarget = selection("forceTarget", e->forceTarget);
    e->drag = getFloat(j, "drag", e->drag);
    e->angularDrag = getFloat(j, "angularDrag", e->angularDrag);
    e->useColliderMask = getBool(j, "useColliderMask", e->useColliderMask);
    e->colliderMask = readLayerMask(j, "colliderMask", e->colliderMask, go, ctx);
    e->setEnabled(getBool(j, "enabled", true));
}

} // namespace
} // namespace physics_readers

void registerPhysicsComponents(ComponentRegistry& registry) {
    using namespace physics_readers;
    registry.add("Rigidbody2D", readRigidbody);
    registry.add("BoxCollider2D", readBox);
    registry.add("CircleCollider2D", readCircle);
    registry.add("CapsuleCollider2D", readCapsule);
    registry.add("PolygonCollider2D", readPolygon);
    registry.add("EdgeCollider2D", readEdge);
    registry.add("PointEffector2D", readPointEffector);
    registerJointReaders(registry);
}

} // namespace engine

/*
 * Builds a field table for each body, collider and effector type and hands it to the component
 * registry under the type's name. An entry joins a field name to a getter and setter, or to a
 * single member, and the numeric ones carry a range. Collider builders add what is particular to
 * their shape and then pass the table through one shared helper, so a field added there reaches
 * all of them. Joints are registered by a separate function, called last.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsReaders.h"
#include "engine/physics/PointEffector2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

using field_bounds::kEdgeRadius;
using field_bounds::kExtent;
using field_bounds::kForce;

FieldTable<Rigidbody2D> rigidbodyFields() {
    FieldTable<Rigidbody2D> t;
    // The mass range starts at 1e-4 where inertia and the drags start at 0, so a massless body
    // lies outside it. collisionDetection is a bool behind two words: "continuous" stands for true
    // and "discrete" for false, so a new mode would need another type than bool.
    t.choice<RigidbodyType2D>("bodyType", &Rigidbody2D::bodyType, &Rigidbody2D::setBodyType,
                              {{"dynamic", RigidbodyType2D::Dynamic},
                               {"kinematic", RigidbodyType2D::Kinematic},
                               {"static", RigidbodyType2D::Static}})
        .field("isKinematic", &Rigidbody2D::isKinematic, &Rigidbody2D::setIsKinematic)
        .field("mass", &Rigidbody2D::mass, &Rigidbody2D::setMass, {1e-4, 1e6})
        .field("inertia", &Rigidbody2D::inertia, &Rigidbody2D::setInertia, {0, 1e6})
        .field("gravityScale", &Rigidbody2D::gravityScale, &Rigidbody2D::setGravityScale, FieldRange::within(1000))
        .field("drag", &Rigidbody2D::drag, &Rigidbody2D::setDrag, {0, 1e6})
        .field("angularDrag", &Rigidbody2D::angularDrag, &Rigidbody2D::setAngularDrag, {0, 1e6})
        .field("freezeRotation", &Rigidbody2D::freezeRotation, &Rigidbody2D::setFreezeRotation)
        .field("simulated", &Rigidbody2D::simulated, &Rigidbody2D::setSimulated)
        .field("sleepingAllowed", &Rigidbody2D::sleepingAllowed, &Rigidbody2D::setSleepingAllowed)
        .field("velocity", &Rigidbody2D::velocity, &Rigidbody2D::setVelocity, FieldRange::within(kForce))
        .field("angularVelocity", &Rigidbody2D::angularVelocity, &Rigidbody2D::setAngularVelocity,
               FieldRange::within(kForce))
        .choice<bool>("collisionDetection", &Rigidbody2D::continuousCollision, &Rigidbody2D::setContinuousCollision,
                      {{"discrete", false}, {"continuous", true}});
    return t;
}

/// Fields every collider shares; applied after the shape's own.
template <class C>
FieldTable<C>& colliderFields(FieldTable<C>& t) {
    // Works on the caller's table in place and returns a reference to it. The callers return by
    // value, so what they hand on is a copy that outlives their local table. C must offer all six
    // getter and setter pairs, or the builder for that shape does not compile.
    return t.field("isTrigger", &C::isTrigger, &C::setIsTrigger)
        .field("offset", &C::offset, &C::setOffset, FieldRange::within(kExtent))
        .field("density", &C::density, &C::setDensity, {0, 1e6})
        .field("friction", &C::friction, &C::setFriction, {0, 1e3})
        .field("bounciness", &C::bounciness, &C::setBounciness, {0, 1e3})
        .field("usedByEffector", &C::usedByEffector, &C::setUsedByEffector);
}

FieldTable<BoxCollider2D> boxFields() {
    FieldTable<BoxCollider2D> t;
    t.field("size", &BoxCollider2D::size, &BoxCollider2D::setSize, FieldRange::within(kExtent))
        .field("edgeRadius", &BoxCollider2D::edgeRadius, &BoxCollider2D::setEdgeRadius, {0, kEdgeRadius});
    return colliderFields(t);
}

FieldTable<CircleCollider2D> circleFields() {
    FieldTable<CircleCollider2D> t;
    t.field("radius", &CircleCollider2D::radius, &CircleCollider2D::setRadius, {0, kExtent});
    return colliderFields(t);
}

FieldTable<CapsuleCollider2D> capsuleFields() {
    FieldTable<CapsuleCollider2D> t;
    t.field("size", &CapsuleCollider2D::size, &CapsuleCollider2D::setSize, FieldRange::within(kExtent))
        .choice<CapsuleDirection2D>("direction", &CapsuleCollider2D::direction, &CapsuleCollider2D::setDirection,
                                    {{"vertical", CapsuleDirection2D::Vertical},
                                     {"horizontal", CapsuleDirection2D::Horizontal}});
    return colliderFields(t);
}

template <class C>
FieldTable<C> pointFields(bool edge) {
    FieldTable<C> t;
    // The type of t depends on C, so the template keyword is needed for the compiler to read the
    // bracket after prop as a template argument list.
    t.template prop<std::vector<Vector2>>("points", [](const C& c) { return c.points(); },
                                          [](C& c, const std::vector<Vector2>& p) { c.setPoints(p); },
                                          FieldRange::within(kExtent));
    // For PolygonCollider2D the compiler discards this branch, so that type needs no edgeRadius
    // members; a plain if would still have to compile them. For EdgeCollider2D the edge argument
    // then decides whether the field is added.
    if constexpr (std::is_same_v<C, EdgeCollider2D>)
        if (edge) t.field("edgeRadius", &C::edgeRadius, &C::setEdgeRadius, {0, kEdgeRadius});
    return colliderFields(t);
}

FieldTable<PointEffector2D> pointEffectorFields() {
    // One list serves both forceSource and forceTarget, so the two accept the same words. Its
    // values live until this function returns, which covers both calls.
    const std::initializer_list<std::pair<const char*, EffectorSelection2D>> selections = {
        {"rigidbody", EffectorSelection2D::Rigidbody}, {"collider", EffectorSelection2D::Collider}};
    FieldTable<PointEffector2D> t;
    // These entries name one member and no setter, unlike those of the bodies and colliders, so
    // there is no setter here to react to a new value.
    t.field("forceMagnitude", &PointEffector2D::forceMagnitude, FieldRange::within(kForce))
        .field("forceVariation", &PointEffector2D::forceVariation, FieldRange::within(kForce))
        .field("distanceScale", &PointEffector2D::distanceScale, {0, 1e6})
        .choice("forceMode", &PointEffector2D::forceMode,
                {{"constant", EffectorForceMode2D::Constant},
                 {"inverseLinear", EffectorForceMode2D::InverseLinear},
                 {"inverseSquared", EffectorForceMode2D::InverseSquared}})
        .choice("forceSource", &PointEffector2D::forceSource, selections)
        .choice("forceTarget", &PointEffector2D::forceTarget, selections)
        .field("drag", &PointEffector2D::drag, {0, 1e6})
        .field("angularDrag", &PointEffector2D::angularDrag, {0, 1e6})
        .field("useColliderMask", &PointEffector2D::useColliderMask)
        .layerMask("colliderMask", &PointEffector2D::colliderMask);
    return t;
}

} // namespace

void registerPhysicsComponents(ComponentRegistry& registry) {
    registry.add("Rigidbody2D", rigidbodyFields());
    registry.add("BoxCollider2D", boxFields());
    registry.add("CircleCollider2D", circleFields());
    registry.add("CapsuleCollider2D", capsuleFields());
    registry.add("PolygonCollider2D", pointFields<PolygonCollider2D>(false));
    registry.add("EdgeCollider2D", pointFields<EdgeCollider2D>(true));
    registry.add("PointEffector2D", pointEffectorFields());
    physics_readers::registerJointReaders(registry);
}

} // namespace engine

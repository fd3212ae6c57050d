/*
 * Builds the field tables through which hinge, wheel and fixed joints are read from JSON, and
 * registers each under its component name. Every table starts from jointFields(); hinge and wheel
 * add their motor through withMotor(). Values reach a joint through its public setters, so
 * whatever those swap, clamp or switch applies to file data too.
 */
#include <nlohmann/json.hpp>

#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsReaders.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"

namespace engine::physics_readers {
namespace {

using field_bounds::kAnchor;
using field_bounds::kForce;

/// Fields every joint shares; the connected body is found once the whole template exists.
template <class J>
FieldTable<J>& jointFields(FieldTable<J>& t) {
    // The break limits accept -1 because their setters turn a negative value into infinity, which
    // lets a file ask for an unbreakable joint. setConnectedAnchor() also turns auto-configuration
    // off, so "connectedAnchor" touches that flag as well as its own value.
    return t.field("anchor", &J::anchor, &J::setAnchor, FieldRange::within(kAnchor))
        .field("connectedAnchor", &J::connectedAnchor, &J::setConnectedAnchor, FieldRange::within(kAnchor))
        .field("autoConfigureConnectedAnchor", &J::autoConfigureConnectedAnchor, &J::setAutoConfigureConnectedAnchor)
        .field("enableCollision", &J::enableCollision, &J::setEnableCollision)
        .field("breakForce", &J::breakForce, &J::setBreakForce, {-1, kForce})
        .field("breakTorque", &J::breakTorque, &J::setBreakTorque, {-1, kForce})
        .template ref<Rigidbody2D>("connectedBody", [](J& j, Rigidbody2D* rb) { j.setConnectedBody(rb); });
}

/// "motorSpeed" and "maxMotorTorque", flat or inside "motor".
template <class J>
FieldTable<J> motorFields() {
    FieldTable<J> t;
    t.template prop<float>(
         "motorSpeed", [](const J& j) { return j.motor().motorSpeed; },
         [](J& j, const float& v) {
             // setMotor() takes the whole struct, so the current one is read, changed in one
             // member and written back. The two motor keys can therefore come in either order:
             // speed 90 and then torque 10 ends as {90, 10}.
             JointMotor2D m = j.motor();
             m.motorSpeed = v;
             j.setMotor(m);
         },
         FieldRange::within(kForce))
        .template prop<float>(
            "maxMotorTorque", [](const J& j) { return j.motor().maxMotorTorque; },
            [](J& j, const float& v) {
                JointMotor2D m = j.motor();
                m.maxMotorTorque = v;
                j.setMotor(m);
            },
            {0, kForce});
    return t;
}

template <class J>
FieldTable<J>& withMotor(FieldTable<J>& t) {
    // One table serves both spellings, so the flat keys and those inside "motor" share their
    // ranges and setters.
    FieldTable<J> motor = motorFields<J>();
    return t.field("useMotor", &J::useMotor, &J::setUseMotor).include(motor).group("motor", motor);
}

void readLimits(HingeJoint2D& h, const nlohmann::json& v, FieldIssues& issues) {
    JointAngleLimits2D limits = h.limits();
    auto finiteDegrees = [](const nlohmann::json& n) {
        // The type test comes first because get<double>() throws on a value that is not a number.
        // The bound is four full turns, 1440 itself included.
        return n.is_number() && std::isfinite(n.get<double>()) && std::abs(n.get<double>()) <= 360 * 4;
    };
    // The size and contains() tests must precede the indexing, since a const json value may not be
    // indexed past its end or by an absent key. An object holding both keys with a size of at most
    // 2 has no others, so an extra key is refused.
    if (v.is_array() && v.size() == 2 && finiteDegrees(v[0]) && finiteDegrees(v[1])) {
        limits = {v[0].get<float>(), v[1].get<float>()};
    } else if (v.is_object() && v.size() <= 2 && v.contains("min") && v.contains("max") && finiteDegrees(v["min"]) &&
               finiteDegrees(v["max"])) {
        limits = {v["min"].get<float>(), v["max"].get<float>()};
    } else {
        issues.error("expected [min, max] or {\"min\", \"max\"} in degrees within -1440..1440; the default stays");
        return;
    }
    h.setLimits(limits);
    // Giving limits also switches them on, the same flag "useLimits" writes. Refused input returns
    // earlier and leaves both range and flag alone.
    h.setUseLimits(true);
}

FieldTable<HingeJoint2D> hingeFields() {
    FieldTable<HingeJoint2D> t;
    jointFields(t)
        .custom("limits", readLimits)
        .field("useLimits", &HingeJoint2D::useLimits, &HingeJoint2D::setUseLimits);
    return withMotor(t);
}

FieldTable<WheelJoint2D> wheelFields() {
    using S = JointSuspension2D;
    // Adds one suspension member to a table. The member pointer is captured by value because the
    // accessors are kept in the table after this call has returned; like the motor's, they rewrite
    // the whole struct to change one member.
    auto part = [](const char* name, float S::*m, FieldRange r, FieldTable<WheelJoint2D>& into) {
        into.prop<float>(
            name, [m](const WheelJoint2D& w) { return w.suspension().*m; },
            [m](WheelJoint2D& w, const float& v) {
                S s = w.suspension();
                s.*m = v;
                w.setSuspension(s);
            },
            r);
    };
    FieldTable<WheelJoint2D> suspension;
    part("dampingRatio", &S::dampingRatio, {0, 100}, suspension);
    part("frequency", &S::frequency, {0, 1000}, suspension);
    part("angle", &S::angle, FieldRange::within(360 * 4), suspension);
    FieldTable<WheelJoint2D> t;
    // The suspension keys are added only as a group, unlike the motor's, which are also taken
    // flat.
    jointFields(t).group("suspension", suspension);
    return withMotor(t);
}

FieldTable<FixedJoint2D> fixedFields() {
    FieldTable<FixedJoint2D> t;
    jointFields(t)
        .field("frequency", &FixedJoint2D::frequency, &FixedJoint2D::setFrequency, {0, 1000})
        .field("dampingRatio", &FixedJoint2D::dampingRatio, &FixedJoint2D::setDampingRatio, {0, 100});
    return t;
}

} // namespace

void registerJointReaders(ComponentRegistry& registry) {
    registry.add("HingeJoint2D", hingeFields());
    registry.add("WheelJoint2D", wheelFields());
    registry.add("FixedJoint2D", fixedFields());
}

} // namespace engine::physics_readers

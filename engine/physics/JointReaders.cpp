#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsReaders.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"

namespace engine::physics_readers {
namespace {

using nlohmann::json;
using namespace fields;

void readJointCommon(Joint2D& joint, GameObject& go, const json& j, TemplateContext& ctx) {
    joint.setAnchor(getVector2(j, "anchor", {}));
    if (j.contains("connectedAnchor")) joint.setConnectedAnchor(getVector2(j, "connectedAnchor", {}));
    if (j.contains("autoConfigureConnectedAnchor"))
        joint.setAutoConfigureConnectedAnchor(getBool(j, "autoConfigureConnectedAnchor", true));
    joint.setEnableCollision(getBool(j, "enableCollision", false));
    if (j.contains("breakForce")) joint.setBreakForce(getFloat(j, "breakForce", -1));
    if (j.contains("breakTorque")) joint.setBreakTorque(getFloat(j, "breakTorque", -1));
    joint.setEnabled(getBool(j, "enabled", true));
    std::string path = getString(j, "connectedBody");
    if (path.empty()) return;
    ctx.resolveLater(go, path, [&joint, &go, &ctx, path](GameObject& target) {
        if (auto* rb = target.getComponent<Rigidbody2D>())
            joint.setConnectedBody(rb);
        else
            ctx.error(go, "connectedBody \"" + path + "\" has no Rigidbody2D");
    });
}

JointMotor2D readMotor(const json& j, JointMotor2D motor) {
    const json& m = j.contains("motor") && j["motor"].is_object() ? j["motor"] : j;
    motor.motorSpeed = getFloat(m, "motorSpeed", motor.motorSpeed);
    motor.maxMotorTorque = getFloat(m, "maxMotorTorque", motor.maxMotorTorque);
    return motor;
}

void readHinge(GameObject& go, const json& j, TemplateContext& ctx) {
    auto* h = go.addComponent<HingeJoint2D>();
    readJointCommon(*h, go, j, ctx);
    h->setUseLimits(getBool(j, "useLimits", j.contains("limits")));
    if (auto it = j.find("limits"); it != j.end()) {
        JointAngleLimits2D limits = h->limits();
        if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
            limits = {(*it)[0].get<float>(), (*it)[1].get<float>()};
        } else if (it->is_object()) {
            limits = {getFloat(*it, "min", limits.min), getFloat(*it, "max", limits.max)};
        } else {
            ctx.error(go, "\"limits\" must be [min, max] or {\"min\", \"max\"} in degrees");
        }
        h->setLimits(limits);
    }
    h->setUseMotor(getBool(j, "useMotor", false));
    h->setMotor(readMotor(j, h->motor()));
}

void readWheel(GameObject& go, const json& j, TemplateContext& ctx) {
    auto* w = go.addComponent<WheelJoint2D>();
    readJointCommon(*w, go, j, ctx);
    JointSuspension2D s = w->suspension();
    if (auto it = j.find("suspension"); it != j.end() && it->is_object()) {
        s.dampingRatio = getFloat(*it, "dampingRatio", s.dampingRatio);
        s.frequency = getFloat(*it, "frequency", s.frequency);
        s.angle = getFloat(*it, "angle", s.angle);
    }
    w->setSuspension(s);
    w->setUseMotor(getBool(j, "useMotor", false));
    w->setMotor(readMotor(j, w->motor()));
}

void readFixed(GameObject& go, const json& j, TemplateContext& ctx) {
    auto* f = go.addComponent<FixedJoint2D>();
    readJointCommon(*f, go, j, ctx);
    f->setFrequency(getFloat(j, "frequency", f->frequency()));
    f->setDampingRatio(getFloat(j, "dampingRatio", f->dampingRatio()));
}

} // namespace

void registerJointReaders(ComponentRegistry& registry) {
    registry.add("HingeJoint2D", readHinge);
    registry.add("WheelJoint2D", readWheel);
    registry.add("FixedJoint2D", readFixed);
}

} // namespace engine::physics_readers

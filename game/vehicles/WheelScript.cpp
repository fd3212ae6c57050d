#include "game/vehicles/WheelScript.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "game/hazards/GearEffectMan.h"
#include "game/hazards/SmokeSteamManager.h"
#include "game/screens/SoundScript.h"

void WheelScript::start() {
    // A wheel's joint sits on the vehicle body (the wheel is its connected body), so it is found
    // there rather than named in the template.
    if (isWheel && !wheelJoint2D && transform().parent()) {
        auto* own = gameObject().getComponent<engine::Rigidbody2D>();
        for (auto* j : transform().parent()->gameObject().getComponents<engine::WheelJoint2D>())
            if (j->connectedBody() == own) wheelJoint2D = j;
    }
    if (!isWheel && !fixedJoint2D) fixedJoint2D = gameObject().getComponent<engine::FixedJoint2D>();
    // The wheel's smoke reads how fast this wheel spins, from the same joint on the vehicle body.
    if (isWheel && wheelJoint2D)
        if (auto* smoke = gameObject().getComponent<SmokeSteamManager>(); smoke && !smoke->wheel2D)
            smoke->wheel2D = wheelJoint2D;
    hadJoint_ = isWheel ? static_cast<bool>(wheelJoint2D) : static_cast<bool>(fixedJoint2D);
    if (!hadJoint_) engine::Debug::logWarning(gameObject().name + ": a vehicle part without a joint never breaks");
}

bool WheelScript::jointGone() const { return isWheel ? !wheelJoint2D : !fixedJoint2D; }

void WheelScript::update() {
    if (breaked || !hadJoint_ || !jointGone()) return;
    breaked = true;
    transform().setParent(nullptr, true);
    if (!SoundScript::Instance) return;
    SoundScript::Instance->_playClipBreakVehicle();
    if (GearEffectMan::Instance) GearEffectMan::Instance->play(transform().position());
}

/*
 * Keeps a body swinging by restoring its angular speed on the outward part of a swing.
 */
#include "game/hazards/Pendulum.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"

void pendulum::start() {
    rigid2D = gameObject().getComponent<engine::Rigidbody2D>();
    if (rigid2D) rigid2D->setAngularVelocity(velocityThreshold);
}

void pendulum::Push() {
    if (!rigid2D) return;
    const float q = transform().rotation().z;
    const float w = rigid2D->angularVelocity();
    // Equal signs of q and w mean the swing is moving away from the centre: q 0.2 with w 80 is
    // raised to 120, while w -80 is left alone.
    if (q > 0 && q < rightPushRange && w > 0 && w < velocityThreshold)
        rigid2D->setAngularVelocity(velocityThreshold);
    else if (q < 0 && q > leftPushRange && w < 0 && w > -velocityThreshold)
        rigid2D->setAngularVelocity(-velocityThreshold);
}

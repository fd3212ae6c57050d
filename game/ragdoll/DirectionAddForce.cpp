/*
 * Computes the launch direction once, in awake(), so moving either marker later does not change
 * it.
 */
#include "game/ragdoll/DirectionAddForce.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"

void DirectionAddForce::awake() {
    if (!posEnd) {
        engine::Debug::logWarning("DirectionAddForce " + gameObject().name + ": no posEnd, the launch has no direction");
        return;
    }
    Direction = (posEnd->position() - transform().position()).normalized();
}

#include "game/hazards/MeteoChil.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/hazards/EffectTNT.h"

void MeteoChil::onCollisionEnter2D(const engine::Collision2D&) { strike(); }

void MeteoChil::strike() {
    // Several contacts of one step may arrive after the meteor already struck.
    if (gameObject().destroyRequested()) return;
    if (tnt) {
        tnt->transform().setParent(nullptr);
        tnt->transform().setRotation({});
        tnt->gameObject().setActive(true);
        tnt->Play();
    }
    engine::destroy(&gameObject());
}

/*
 * Shows the firework and drives its particles by hand while the game is frozen. _Play moves the
 * firework to this object, restarts its whole tree of particle systems and sets `play`; update
 * then advances that tree until the show time is over. resetGO ends the show early and also hides
 * `spr`.
 */
#include "game/hazards/FireworkScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/screens/SoundScript.h"

namespace {

// Steps the system on this transform, if it has one, then recurses, so nested systems keep the
// same time.
void simulateTree(engine::Transform& t, float dt) {
    if (auto* ps = t.gameObject().getComponent<engine::ParticleSystem>()) ps->simulate(dt);
    for (int i = 0; i < t.childCount(); ++i) simulateTree(*t.getChild(i), dt);
}

void playTree(engine::Transform& t) {
    if (auto* ps = t.gameObject().getComponent<engine::ParticleSystem>()) {
        // Clearing first removes particles left over from an earlier show.
        ps->clear();
        ps->play();
    }
    for (int i = 0; i < t.childCount(); ++i) playTree(*t.getChild(i));
}

} // namespace

void FireworkScript::_Play() {
    if (!fireWork) return;
    fireWork->gameObject().setActive(true);
    fireWork->transform().setPosition(transform().position());
    playTree(fireWork->transform());
    play = true;
    if (SoundScript::Instance) SoundScript::Instance->playClip_fireWork();
}

void FireworkScript::update() {
    // Time spent at normal speed is not counted: `timer` grows only while the scale is below
    // kFrozenScale.
    if (!play || engine::Time::timeScale() >= kFrozenScale || !fireWork) return;
    const float dt = engine::Time::unscaledDeltaTime();
    // Only the drawing reads the particles (each system draws from its own generator), so a
    // world that is never drawn keeps just the time.
    if (!gameObject().world().neverDrawn()) simulateTree(fireWork->transform(), dt);
    timer += dt;
    if (timer > kShowSeconds) {
        play = false;
        timer = 0;
        fireWork->gameObject().setActive(false);
    }
}

void FireworkScript::resetGO() {
    play = false;
    timer = 0;
    if (fireWork) fireWork->gameObject().setActive(false);
    if (spr) spr->setEnabled(false);
}

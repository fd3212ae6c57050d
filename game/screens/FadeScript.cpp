/*
 * Builds a small state machine for the fade when the animator has none, then plays it by trigger.
 * The fade out ends in an event that switches the animator off.
 */
#include "game/screens/FadeScript.h"

#include "engine/core/GameObject.h"

void FadeScript::awake() {
    if (!anim) anim = gameObject().getComponent<engine::Animator>();
    if (!anim) anim = gameObject().addComponent<engine::Animator>();
    // An animator that already has a current state keeps its own setup.
    if (!anim->currentState().empty()) return;
    anim->addState({"idle", "", "", ""});
    anim->addState({"show", "fade in", "", ""});
    anim->addState({"hide", "fade out", "", "DisableAnim"});
    anim->addTransition("*", "show", "show");
    anim->addTransition("*", "hide", "hide");
    anim->setDefaultState("idle");
}

void FadeScript::play(const char* trigger) {
    gameObject().setActive(true);
    if (!anim) return;
    // A finished fade out leaves the animator disabled, so it is enabled before the trigger is
    // set.
    anim->setEnabled(true);
    anim->setTrigger(trigger);
}

void FadeScript::showFade() { play("show"); }

void FadeScript::hideFade() { play("hide"); }

void FadeScript::DisableAnim() {
    if (anim) anim->setEnabled(false);
}

void FadeScript::onAnimationEvent(const std::string& handler) {
    if (handler == "DisableAnim") DisableAnim();
}

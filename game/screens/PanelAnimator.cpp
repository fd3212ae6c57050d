/*
 * Drives a panel's visibility through trigger-started clips; the end of the exit clip comes back
 * through onAnimationEvent, by handler name, and deactivates the object. awake finds or adds the
 * animator and gives it states, so the triggers exist before show or hide fires them. Without an
 * animator both still switch the panel on or off, just with no clip.
 */
#include "game/screens/PanelAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"

void PanelAnimator::setupStates(engine::Animator& a, const std::string& showClip, const std::string& hideClip) {
    if (!a.currentState().empty()) return;
    // Each state lists its name, clip, following state and end handler: "show" moves on to
    // "showend", while "hide" has no successor and calls disableGO.
    a.addState({"idle", "", "", ""});
    a.addState({"show", showClip, "showend", ""});
    a.addState({"showend", "", "", ""});
    a.addState({"hide", hideClip, "", "disableGO"});
    a.addTransition("*", "show", "show");
    a.addTransition("*", "hide", "hide");
    a.setDefaultState("idle");
}

void PanelAnimator::awake() {
    if (!anim) anim = gameObject().getComponent<engine::Animator>();
    if (!anim) anim = gameObject().addComponent<engine::Animator>();
    setupStates(*anim);
}

engine::Animator* PanelAnimator::animator() {
    if (!anim) engine::Debug::logError("PanelAnimator on '" + gameObject().name + "': the panel has no animator");
    return anim.get();
}

void PanelAnimator::show() {
    gameObject().setActive(true);
    engine::Animator* a = animator();
    if (!a) return;
    // disableAnimator may have switched it off since the last clip.
    a->setEnabled(true);
    a->rebind();
    a->setTrigger("show");
}

void PanelAnimator::hide() {
    engine::Animator* a = animator();
    if (!a) return disableGO();
    a->setEnabled(true);
    a->rebind();
    a->setTrigger("hide");
}

void PanelAnimator::disableGO() { gameObject().setActive(false); }

void PanelAnimator::disableAnimator() {
    if (anim) anim->setEnabled(false);
}

const std::string& PanelAnimator::state() const {
    static const std::string none = "idle";
    return anim ? anim->currentState() : none;
}

void PanelAnimator::onAnimationEvent(const std::string& handler) {
    if (handler == "disableGO")
        disableGO();
    else if (handler == "disableAnimator")
        disableAnimator();
}

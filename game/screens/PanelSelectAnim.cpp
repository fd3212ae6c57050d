#include "game/screens/PanelSelectAnim.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"
#include "game/screens/PanelAnimator.h"

void PanelSelectAnim::awake() {
    if (!anim) anim = gameObject().getComponent<engine::Animator>();
    if (!anim) {
        anim = gameObject().addComponent<engine::Animator>();
        PanelAnimator::setupStates(*anim);
    }
}

// The animator on the same object resets itself when it is enabled, which may come after this
// hook: the entry is fired at this frame's update instead.
void PanelSelectAnim::onEnable() { pending_ = true; }

void PanelSelectAnim::update() {
    if (!pending_) return;
    pending_ = false;
    show();
}

void PanelSelectAnim::show() {
    if (!anim) return;
    anim->setEnabled(true);
    anim->setTrigger("show");
}

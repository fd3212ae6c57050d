#include "game/scoring/ScoreEndGame.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"
#include "game/screens/PanelAnimator.h"

void ScoreEndGame::SHOW() {
    if (auto* panel = gameObject().getComponent<PanelAnimator>()) return panel->show();
    gameObject().setActive(true);
    if (auto* anim = gameObject().getComponent<engine::Animator>()) anim->setTrigger("show");
}

#include "game/scoring/ScoreEndGame.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"

void ScoreEndGame::SHOW() {
    gameObject().setActive(true);
    if (auto* anim = gameObject().getComponent<engine::Animator>()) anim->setTrigger("show");
}

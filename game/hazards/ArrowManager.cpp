/*
 * Adds up frame time while an attempt plays and, at each full interval, copies the arrow template
 * into the next slot of arrows. count is both that slot and the limit, so firing stops at 100
 * until RessetArrow clears the volley.
 */
#include "game/hazards/ArrowManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "game/hazards/ArrowScript.h"
#include "game/ragdoll/BadLogic.h"

void ArrowManager::awake() { Instance.claim(*this); }

void ArrowManager::onDestroy() { Instance.release(*this); }

void ArrowManager::start() {
    posStart = transform().position();
    count = 0;
    for (auto& a : arrows) a = nullptr;
}

void ArrowManager::update() {
    if (count >= kMaxArrows || !BadLogic::playing) return;
    timer += engine::Time::deltaTime();
    if (timer >= kInterval) {
        // Time beyond the interval is dropped: a 0.6 s frame fires one arrow, not two.
        timer = 0;
        ShotArrow();
    }
}

void ArrowManager::ShotArrow() {
    if (!go_Arrow || count >= kMaxArrows) return;
    const int y = engine::Random::range(kLowest, kHighest + 1);
    engine::GameObject* arrow = gameObject().world().instantiate(*go_Arrow, {posStart.x, static_cast<float>(y), 0});
    // Handed over right after the copy is made, because the arrow reads its target once, in start.
    if (auto* script = arrow->getComponent<ArrowScript>(); script && !script->target) script->target = target;
    arrows[static_cast<std::size_t>(count++)] = arrow;
}

void ArrowManager::RessetArrow() {
    for (auto& a : arrows)
        if (a) engine::destroy(a.get());
    for (auto& a : arrows) a = nullptr;
    timer = 0;
    count = 0;
}

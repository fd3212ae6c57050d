/*
 * Starts an entrance tween when the object is enabled and kills its tweens when it is disabled.
 * The first activation records the current position and scale, and every later entrance ends at
 * those recorded values rather than at wherever the last one stopped.
 */
#include "game/hazards/MoveTween.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

void MoveTween::onEnable() {
    engine::Transform& t = transform();
    if (!homeKnown_) {
        homeKnown_ = true;
        homePosition_ = t.localPosition();
        homeScale_ = t.localScale();
    }
    switch (type) {
    case TypeTween::move:
        if (point) t.setLocalPosition(point->localPosition());
        engine::Tween::moveLocal(t, homePosition_, time).ease(ease).link(gameObject());
        break;
    case TypeTween::scale: {
        t.setLocalScale({0, 0, 0});
        engine::Ref<MoveTween> self = this;
        // Scaling from zero to zero shows nothing and serves as the delay. The Ref is tested on
        // completion because the component may be gone by then.
        engine::Tween::scale(t, {0, 0, 0}, delayTime).link(gameObject()).onComplete([self] {
            if (!self) return;
            engine::Transform& tr = self->transform();
            tr.setLocalScale(self->start);
            engine::Tween::scale(tr, self->homeScale_, self->time).ease(self->ease).link(self->gameObject());
            if (auto* audio = self->gameObject().getComponent<engine::AudioSource>(); audio && audio->clip())
                audio->playOneShot(audio->clip());
        });
        break;
    }
    case TypeTween::ffdfd:
        break;
    }
}

void MoveTween::onDisable() { engine::Tween::killAll(gameObject()); }

void MoveTween::replay() {
    // An inactive prop stays inactive; otherwise the toggle goes through onDisable and onEnable,
    // so old tweens die before new ones start.
    if (!gameObject().activeSelf()) return;
    gameObject().setActive(false);
    gameObject().setActive(true);
}

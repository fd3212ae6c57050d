#pragma once
// A full-screen fade driven by its animator: showFade() fades the cover in, hideFade() fades it
// out; the end of a clip may call DisableAnim to freeze the animator. An animator without states
// gets "show" (stock "fade in") and "hide" ("fade out", which ends in DisableAnim).
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Animator.h"

class FadeScript : public engine::Behaviour, public engine::Animator::EventReceiver {
public:
    engine::Ref<engine::Animator> anim;

    void awake() override;
    void showFade();
    void hideFade();
    void DisableAnim();

    void onAnimationEvent(const std::string& handler) override;

private:
    void play(const char* trigger);
};

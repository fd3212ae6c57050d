#pragma once
// A panel that other code shows and hides through its animator's triggers: show() and hide()
// enable the animator, rebind it (restart from the default state) and fire "show" / "hide".
// Its states: "idle" (the default), "show" (the entry clip), then "showend" (shown, at rest: the
// state a panel sits in while the player reads it), and "hide", whose end hides the panel
// (disableGO). Clip events may call disableGO and disableAnimator by name.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Animator.h"

class PanelAnimator : public engine::Behaviour, public engine::Animator::EventReceiver {
public:
    engine::Ref<engine::Animator> anim;

    /// Gives `animator` the panel states with these clips (stock clip names or the animator's
    /// own); an animator that already has its states (from a template) keeps them.
    static void setupStates(engine::Animator& animator, const std::string& showClip = "popup show",
                            const std::string& hideClip = "popup hide");

    /// Activates the panel and plays its entry.
    void show();
    /// Plays the exit; the panel hides itself at its end.
    void hide();
    void disableGO();
    void disableAnimator();
    /// "showend" once the entry has played; "idle" before any show.
    const std::string& state() const;

    void onAnimationEvent(const std::string& handler) override;
    void awake() override;

private:
    engine::Animator* animator();
};

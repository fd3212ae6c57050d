/*
 * Turns a star tap into one of two routes: SetStar records StarNum and swaps the button on offer,
 * and Confirm reads StarNum to choose between the store page and the feedback page. The two pages
 * are child objects of which one is shown at a time. Parts the template leaves unset are skipped.
 */
#include "game/screens/PanelRate.h"

#include <SDL.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/persistence/Datacontroller.h"
#include "game/persistence/GetMoreGame.h"
#include "game/screens/PanelAnimator.h"

namespace {
void setShown(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->setActive(on);
}
void setShown(const engine::Ref<engine::Button>& b, bool on) {
    if (b) b->gameObject().setActive(on);
}
} // namespace

void PanelRate::start() {
    for (const auto& star : ImgbtnStar)
        if (star && !spriteStarOff.empty()) star->setSprite(spriteStarOff);
    // Until a star is tapped, the confirm button is visible but dead and the feedback button is
    // hidden.
    setShown(btnConfirm, true);
    if (btnConfirm) btnConfirm->interactable = false;
    setShown(btnShowSendFB, false);
}

void PanelRate::open() {
    setShown(SendFeedBack, false);
    setShown(RateStar, true);
    // The entry clip is optional: a panel without a PanelAnimator is simply activated.
    if (auto* panel = gameObject().getComponent<PanelAnimator>()) panel->show();
    else gameObject().setActive(true);
}

// The index counts from 0 and StarNum from 1: index 2 gives StarNum 3, lights images 0 to 2 and
// offers feedback, while index 4 is the five-star case. Other indexes are ignored.
void PanelRate::SetStar(int index) {
    if (index < 0 || index >= kStars) return;
    StarNum = index + 1;
    for (size_t i = 0; i < ImgbtnStar.size(); ++i) {
        const std::string& sprite = static_cast<int>(i) <= index ? spriteStarOn : spriteStarOff;
        if (ImgbtnStar[i] && !sprite.empty()) ImgbtnStar[i]->setSprite(sprite);
    }
    const bool five = index == kStars - 1;
    setShown(btnConfirm, five);
    if (five && btnConfirm) btnConfirm->interactable = true;
    setShown(btnShowSendFB, !five);
    if (txtContent) txtContent->setText(five ? kPraise : kAskFeedback);
}

void PanelRate::Confirm() {
    // Also catches a StarNum of 0, when no star has been tapped.
    if (StarNum < kStars) return ShowSendFB();
    openStorePage();
    ClosePanel();
}

void PanelRate::ShowSendFB() {
    setShown(RateStar, false);
    setShown(SendFeedBack, true);
}

void PanelRate::SendMessageFeedBack() {
    // The social sign-in component that would carry the text does not exist in this game yet.
    if (FieldFeedBack && !FieldFeedBack->text().empty())
        engine::Debug::log("rate: no sign-in to send the feedback through; it is not sent");
    ClosePanel();
}

void PanelRate::ClosePanel() {
    setShown(SendFeedBack, false);
    setShown(RateStar, true);
    gameObject().setActive(false);
}

void PanelRate::openStorePage() const {
    const std::string link = storeLink();
    // Tested before openLinks, so a bad link is reported even in runs that open none.
    if (!isWebLink(link)) {
        engine::Debug::logWarning("rate: not opening \"" + link + "\" (only http and https links open)");
        return;
    }
    if (!Datacontroller::openLinks) {
        engine::Debug::log("rate: would open " + link + " (links do not open in this run)");
        return;
    }
    if (SDL_OpenURL(link.c_str()) != 0) engine::Debug::logError("rate: could not open " + link + ": " + SDL_GetError());
}

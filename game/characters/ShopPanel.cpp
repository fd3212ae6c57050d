/*
 * Builds a shop's panel from two templates and runs its pop-in, pop-out and coin shake. build
 * places the panel inactive, fills its list and sizes the card; bindParts then finds the parts by
 * path, and entry and entryCount read the list it found. With an animator, showPanel and hidePanel
 * only start an animation, and its disableAnim event brings control to DisableAnim, which ends it.
 * The hide flag tells that method which of the two has finished.
 */
#include "game/characters/ShopPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/ShopItemView.h"

namespace {

constexpr float kCell = 158, kCellHeight = 190, kGap = 10;
// The card's frame around the grid: its template's List is inset by these.
constexpr float kSidePadding = 20, kHeader = 90, kFooter = 20;
constexpr float kShakeSeconds = 0.45f;

} // namespace

engine::GameObject* ShopPanel::build(engine::GameObject& parent, const std::string& name, const std::string& title,
                                     int entries) {
    std::shared_ptr<engine::Template> panelT = engine::TemplateLibrary::get(kTemplate);
    std::shared_ptr<engine::Template> itemT = engine::TemplateLibrary::get(ShopItemView::kTemplate);
    // Both templates are checked before anything is instantiated, so a missing one leaves no
    // half-built panel under the parent.
    if (!panelT || !itemT) return nullptr;
    engine::World& world = parent.world();
    engine::GameObject* go = world.instantiate(*panelT, {}, {}, &parent.transform());
    go->name = name;
    go->setActive(false);
    if (engine::Transform* t = go->transform().find("Card/Title"))
        if (auto* text = t->gameObject().getComponent<engine::Text>()) text->setText(title);
    engine::Transform* content = go->transform().find("Card/List/Content");
    if (!content) {
        engine::Debug::logError(std::string(kTemplate) + ": no Card/List/Content to hold the entries");
        return go;
    }
    for (int i = 0; i < entries; ++i) {
        engine::GameObject* item = world.instantiate(*itemT, {}, {}, content);
        item->name = "Item" + std::to_string(i);
    }
    // The card fits its entries: up to kColumns across, kRows down before the list scrolls.
    const int columns = std::clamp(entries, 1, kColumns);
    // The division rounds up: 10 entries give 7 columns and (10 + 6) / 7 = 2 rows, a card of 1206
    // by 500. No entries still get one cell, and 30 need 5 rows but stop at 3.
    const int rows = std::clamp((entries + columns - 1) / columns, 1, kRows);
    if (engine::Transform* card = go->transform().find("Card"))
        if (auto* rect = card->gameObject().getComponent<engine::RectTransform>())
            rect->setSizeDelta({columns * kCell + (columns - 1) * kGap + 2 * kSidePadding,
                               kHeader + rows * kCellHeight + (rows - 1) * kGap + kFooter});
    return go;
}

void ShopPanel::awake() { bindParts(); }

void ShopPanel::bindParts() {
    if (!panel) panel = &gameObject();
    engine::Transform& root = panel->transform();
    if (!content) content = root.find("Card/List/Content");
    if (engine::Transform* card = root.find("Card"); card && !anim) anim = card->gameObject().getComponent<engine::Animator>();
    if (engine::Transform* close = root.find("Card/Close"); close && !btnClose)
        btnClose = close->gameObject().getComponent<engine::Button>();
    if (engine::Transform* c = root.find("Card/Coins"); c && !coins) coins = &c->gameObject();
    if (anim) anim->on("disableAnim", [this] { DisableAnim(); });
}

ShopItemView* ShopPanel::entry(int i) const {
    if (!content || i < 0 || i >= content->childCount()) return nullptr;
    return content->children()[static_cast<std::size_t>(i)]->gameObject().getComponent<ShopItemView>();
}

int ShopPanel::entryCount() const { return content ? content->childCount() : 0; }

void ShopPanel::showPanel() {
    // A show during a hide must cancel it, or the next disableAnim event would deactivate the
    // panel just shown.
    hide = false;
    if (panel) panel->setActive(true);
    if (!anim) return;
    anim->setEnabled(true);
    anim->rebind();
    anim->setTrigger("show");
}

void ShopPanel::hidePanel() {
    // Without an animator no event would come to end the hide, so the panel goes at once.
    if (!anim) {
        if (panel) panel->setActive(false);
        return;
    }
    anim->setEnabled(true);
    anim->setTrigger("hide");
    hide = true;
}

void ShopPanel::DisableAnim() {
    if (anim) anim->setEnabled(false);
    if (!hide) return;
    hide = false;
    if (panel) panel->setActive(false);
}

void ShopPanel::shakeCoins() {
    if (!coins) return;
    auto* a = coins->getComponent<engine::Animator>();
    // Made on the first shake; later calls find it, so its states are added once.
    if (!a) {
        a = coins->addComponent<engine::Animator>();
        a->addState({"idle", "", "", ""});
        a->addState({"shake", "shake", "", ""});
        a->addTransition("*", "shake", "shake");
    }
    a->setEnabled(true);
    a->rebind();
    a->setTrigger("shake");
    // The coroutine takes the reference as a parameter, which is kept in its frame; a capture
    // would die with the temporary lambda at the end of the statement. The reference lets it
    // notice an animator destroyed during the wait.
    engine::Ref<engine::Animator> ref = a;
    startCoroutine([](engine::Ref<engine::Animator> shaking) -> engine::Routine {
        co_await engine::WaitForSecondsRealtime(kShakeSeconds);
        if (!shaking) co_return;
        shaking->rebind();
        shaking->setEnabled(false);
    }(ref));
}

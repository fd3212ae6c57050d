/*
 * Turns one catalogue record into a tappable avatar card and keeps its look in step with the saved
 * unlock flag. place fills in the number, price and both pictures, then CheckSttAvatar derives the
 * lock state and repaints from it; enabling the card runs the same refresh. A tap goes through
 * UnlockAvatar while locked, and on to onPicked once the card is owned.
 */
#include "game/characters/AvatarItems.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/characters/CharacterCatalog.h"
#include "game/characters/ShopPicture.h"
#include "game/economy/CoinManager.h"
#include "game/persistence/Keys.h"
#include "game/persistence/Saved.h"
#include "game/ragdoll/PlayerMovement.h"
#include "game/scenes/PoseCatalog.h"

namespace {
constexpr const char* kPlainHead = "rag_head";
}

AvatarItems* AvatarItems::place(engine::GameObject& parent, int number, const AvatarEntry& entry,
                                const std::string& poseTemplate) {
    std::shared_ptr<engine::Template> t = engine::TemplateLibrary::get(kTemplate);
    if (!t) return nullptr;
    engine::GameObject* go = parent.world().instantiate(*t, {}, {}, &parent.transform());
    go->name = "Avatar" + std::to_string(number);
    auto* avatar = go->getComponent<AvatarItems>();
    if (!avatar) {
        engine::Debug::logError(std::string(kTemplate) + ": the root has no AvatarItems");
        return nullptr;
    }
    std::vector<Skins> skins = PoseCatalog::loadSkins();
    int skin = PlayerMovement::skinIndexFor(entry.character);
    // dress points into skins, so the vector has to outlive both picture calls; it is null when
    // the character has no skin in range.
    const Skins* dress = skin >= 0 && static_cast<std::size_t>(skin) < skins.size() ? &skins[static_cast<std::size_t>(skin)] : nullptr;
    avatar->avtBNum = number;
    avatar->price = entry.price;
    avatar->spColor = ShopPicture::character(poseTemplate, dress, entry.character, true);
    avatar->spGray = ShopPicture::character(poseTemplate, dress, entry.character, true, true);
    // Runs last because it looks the flag up by avtBNum and picks between spColor and spGray.
    avatar->CheckSttAvatar();
    return avatar;
}

// Takes the sprite that the character's skin holds for bone 0. A skin index out of range or an
// empty sprite name falls through to kPlainHead, so the result is never empty.
std::string AvatarItems::headSprite(const AvatarEntry& entry, const std::vector<Skins>& skins) {
    const int skin = PlayerMovement::skinIndexFor(entry.character);
    if (skin >= 0 && static_cast<std::size_t>(skin) < skins.size()) {
        const std::string& head =
            skins[static_cast<std::size_t>(skin)].bodysprites[static_cast<std::size_t>(PlayerMovement::skinSpriteOfBone(0))];
        if (!head.empty()) return head;
    }
    return kPlainHead;
}

void AvatarItems::awake() {
    if (!button) button = gameObject().getComponent<engine::Button>();
    if (button) button->onClick.addListener([this] {
        // Two separate tests, not an else: a purchase sets unlock, so the same tap also picks the
        // avatar, while a refused one leaves it false and picks nothing.
        if (!unlock) UnlockAvatar();
        if (unlock) onPicked.invoke(avtBNum);
    });
}

void AvatarItems::onEnable() { CheckSttAvatar(); }

void AvatarItems::CheckSttAvatar() {
    unlock = avtBNum == 0 || Saved::flag(Keys::Avatar(avtBNum));
    if (ImgPrice) ImgPrice->setActive(!unlock);
    if (!unlock && txtPrice) txtPrice->setText(std::to_string(price));
    if (imgAvatar) {
        const std::string& sprite = unlock ? spColor : spGray;
        if (!sprite.empty()) imgAvatar->setSprite(sprite);
    }
}

void AvatarItems::UnlockAvatar() {
    if (unlock) return;
    // A balance equal to the price is enough: with price 50, 50 coins buy, while 49 invoke
    // onTooPoor and change nothing.
    if (CoinManager::coin < price) {
        onTooPoor.invoke();
        return;
    }
    unlock = true;
    Saved::set(Keys::Avatar(avtBNum), 1);
    // The coin rule saves the balance and the unlock in one go and refreshes every coin label.
    CoinManager::GetCoin();
    CoinManager::add(-static_cast<std::int64_t>(price));
    engine::Debug::log("Need Event Show unlock avatar:" + std::to_string(price));
    CheckSttAvatar();
}

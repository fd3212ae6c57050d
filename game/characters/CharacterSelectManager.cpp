/*
 * Builds the character shop and links each catalogue record to a card by index. create loads the
 * catalogue, has ShopPanel lay out that many entries, and LoadCharacter gives each entry it finds
 * an ItemCharacter. Pictures wait until ShowCharacterSelect, which composes missing ones, marks
 * the current choice and then reveals the panel. iTEM_CHARACTERs and itemCharacters share indices,
 * and a slot may be null.
 */
#include "game/characters/CharacterSelectManager.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "game/characters/CharacterCatalog.h"
#include "game/characters/ItemCharacter.h"
#include "game/characters/ShopItemView.h"
#include "game/characters/ShopPicture.h"
#include "game/ragdoll/PlayerMovement.h"
#include "game/scenes/PoseCatalog.h"

CharacterSelectManager* CharacterSelectManager::create(engine::GameObject& parent) {
    CharacterCatalog catalog = CharacterCatalog::load();
    engine::GameObject* go =
        ShopPanel::build(parent, "CharacterSelect", "CHARACTERS", static_cast<int>(catalog.characters.size()));
    if (!go) return nullptr;
    auto* manager = go->addComponent<CharacterSelectManager>();
    // The records move in after the panel was sized from their count and before LoadCharacter,
    // which reads them.
    manager->iTEM_CHARACTERs = std::move(catalog.characters);
    manager->picturePose_ = catalog.picturePose;
    manager->LoadCharacter();
    return manager;
}

void CharacterSelectManager::composePictures() {
    std::vector<Skins> skins;
    for (std::size_t i = 0; i < iTEM_CHARACTERs.size(); ++i) {
        ITEM_CHARACTER& item = iTEM_CHARACTERs[i];
        // The record's sprite doubles as the cache: later openings skip filled records, and the
        // skins are loaded only if one still needs a picture.
        if (!item.sprite.empty()) continue;
        if (skins.empty()) skins = PoseCatalog::loadSkins();
        int skin = PlayerMovement::skinIndexFor(item.name);
        const Skins* dress = skin >= 0 && static_cast<std::size_t>(skin) < skins.size() ? &skins[static_cast<std::size_t>(skin)] : nullptr;
        item.sprite = ShopPicture::character(picturePose_, dress, item.name);
        if (i < itemCharacters.size() && itemCharacters[i]) itemCharacters[i]->showPicture(item.sprite);
    }
}

void CharacterSelectManager::awake() {
    Instance.claim(*this);
    // This override replaces the base awake, so the base version is called explicitly before panel
    // is read.
    ShopPanel::awake();
    panelCharacterSelect = panel;
    if (btnClose) btnClose->onClick.addListener([this] { HideCharacterSelect(); });
}

void CharacterSelectManager::onDestroy() { Instance.release(*this); }

void CharacterSelectManager::LoadCharacter() {
    bindParts();
    // Starts every slot at null; entries without a view or without a record stay so, which is why
    // the other loops test each slot.
    itemCharacters.assign(static_cast<std::size_t>(entryCount()), nullptr);
    if (iTEM_CHARACTERs.size() < itemCharacters.size())
        engine::Debug::logError(gameObject().name + ": " + std::to_string(itemCharacters.size()) + " entries but " +
                                std::to_string(iTEM_CHARACTERs.size()) + " catalogue records");
    for (std::size_t i = 0; i < itemCharacters.size() && i < iTEM_CHARACTERs.size(); ++i) {
        ShopItemView* view = entry(static_cast<int>(i));
        if (!view) continue;
        auto* item = view->gameObject().getComponent<ItemCharacter>();
        // Reuses a component already on the entry, so a second LoadCharacter does not stack
        // another.
        if (!item) item = view->gameObject().addComponent<ItemCharacter>();
        itemCharacters[i] = item;
        item->SetInfo(iTEM_CHARACTERs[i]);
    }
}

void CharacterSelectManager::refreshSelection() {
    for (auto& item : itemCharacters)
        if (item) item->refreshSelection();
}

void CharacterSelectManager::ShowCharacterSelect() {
    composePictures();
    refreshSelection();
    showPanel();
    engine::Debug::log("Need Event Show Character select");
}

void CharacterSelectManager::HideCharacterSelect() { hidePanel(); }

/*
 * Builds the vehicle shop and keeps its entries in step with the catalogue and the current ride.
 * create loads the catalogue, sizes the panel from it and fills the entries, while pictures wait
 * until ShowVehicleSelect. `_Vehicle` and `itemVehicles` share one index, and the methods here
 * rely on that pairing.
 */
#include "game/vehicles/VehicleSelectManager.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "game/characters/CharacterCatalog.h"
#include "game/characters/ShopItemView.h"
#include "game/characters/ShopPicture.h"
#include "game/persistence/Keys.h"
#include "game/persistence/Saved.h"
#include "game/ragdoll/PlayerMovement.h"
#include "game/scenes/PoseCatalog.h"
#include "game/screens/GUIManager.h"
#include "game/vehicles/ItemVehicleScript.h"
#include "game/vehicles/VehicleCatalog.h"

VehicleSelectManager* VehicleSelectManager::create(engine::GameObject& parent) {
    std::vector<ITEM_VEHICLE> catalog = VehicleCatalog::load();
    // The catalogue is loaded first because its size sets the number of entries to build.
    engine::GameObject* go = ShopPanel::build(parent, "VehicleSelect", "VEHICLES", static_cast<int>(catalog.size()));
    if (!go) return nullptr;
    auto* manager = go->addComponent<VehicleSelectManager>();
    // The records must be in place before LoadVehicles, which reads them from `_Vehicle`.
    manager->_Vehicle = std::move(catalog);
    manager->LoadVehicles();
    return manager;
}

void VehicleSelectManager::awake() {
    Instance.claim(*this);
    bindParts();
    panelVehicleSelect = panel;
    if (btnClose)
        btnClose->onClick.addListener([this] {
            if (GUIManager::Instance)
                GUIManager::Instance->HideSelectVehicle();
            else
                HideVehicleSelect();
        });
}

void VehicleSelectManager::onDestroy() { Instance.release(*this); }

void VehicleSelectManager::LoadVehicles() {
    bindParts();
    // Starts with nulls so that an entry without a view keeps its slot and later indexes still
    // match; the loops over the items skip nulls.
    itemVehicles.assign(static_cast<std::size_t>(entryCount()), nullptr);
    for (std::size_t i = 0; i < itemVehicles.size() && i < _Vehicle.size(); ++i) {
        ShopItemView* view = entry(static_cast<int>(i));
        if (!view) continue;
        auto* item = view->gameObject().getComponent<ItemVehicleScript>();
        // An existing script is reused, so loading again refills the entry and does not add a
        // second script.
        if (!item) item = view->gameObject().addComponent<ItemVehicleScript>();
        itemVehicles[i] = item;
        item->SetInfo(_Vehicle[i]);
    }
}

void VehicleSelectManager::refreshSelection() {
    for (auto& item : itemVehicles)
        if (item) item->refreshSelection();
}

// A vehicle's picture is made once and remembered in its record, while the on-foot picture is made
// again at every opening.
void VehicleSelectManager::composePictures() {
    for (std::size_t i = 0; i < _Vehicle.size(); ++i) {
        ITEM_VEHICLE& item = _Vehicle[i];
        // On foot is the player's own character, whichever was chosen since the last look.
        if (item.name.empty())
            item.sprite = currentCharacterPicture();
        else if (item.sprite.empty())
            item.sprite = ShopPicture::vehicle(item.name);
        else
            continue;
        if (i < itemVehicles.size() && itemVehicles[i]) itemVehicles[i]->showPicture(item.sprite);
    }
}

std::string VehicleSelectManager::currentCharacterPicture() {
    const std::string key = Saved::get(Keys::CurrentChar);
    const int skin = PlayerMovement::skinIndexFor(key);
    // The skins are loaded only when the chosen character has a skin index, and are then kept for
    // later openings.
    if (skin >= 0 && skins_.empty()) skins_ = PoseCatalog::loadSkins();
    // An index beyond the loaded skins gives no dress, and the picture is then requested with an
    // empty key.
    const Skins* dress = skin >= 0 && static_cast<std::size_t>(skin) < skins_.size() ? &skins_[static_cast<std::size_t>(skin)] : nullptr;
    return ShopPicture::character(CharacterCatalog().picturePose, dress, dress ? key : "");
}

void VehicleSelectManager::ShowVehicleSelect() {
    // Pictures and marks are brought up to date before the panel appears, since the character or
    // the ride may have changed while it was closed.
    composePictures();
    refreshSelection();
    showPanel();
}

void VehicleSelectManager::HideVehicleSelect() { hidePanel(); }

int VehicleSelectManager::CheckStatus() const {
    // Each entry is tested against the full balance: with 500 coins, entries at 300 and 400 count
    // as 2, although the coins cover only one of them.
    int count = 0;
    for (const auto& item : itemVehicles)
        if (item && item->CheckStatus()) ++count;
    return count;
}

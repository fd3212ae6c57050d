#pragma once
// The vehicle shop of the attempt scene: the on-foot entry, then one entry per vehicle; opened
// from the HUD's vehicle button, closed by its close button or a selection. Counts the vehicles
// the player could buy right now for the HUD's badge.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Singleton.h"
#include "game/characters/ShopPanel.h"
#include "game/ragdoll/Skins.h"
#include "game/vehicles/ITEM_VEHICLE.h"

namespace engine {
class GameObject;
}
class ItemVehicleScript;

class VehicleSelectManager : public ShopPanel {
public:
    static inline engine::SceneSingleton<VehicleSelectManager> Instance;

    engine::Ref<engine::GameObject> panelVehicleSelect;
    std::vector<engine::Ref<ItemVehicleScript>> itemVehicles;
    std::vector<ITEM_VEHICLE> _Vehicle;

    /// The shop under `parent` with the shipped catalogue; inactive until shown, when the
    /// pictures are made. Null (logged) when its templates are missing.
    static VehicleSelectManager* create(engine::GameObject& parent);

    void ShowVehicleSelect();
    void HideVehicleSelect();
    /// Entries that can be bought with coins right now.
    int CheckStatus() const;
    /// Fills the entries from the catalogue (one record per entry, in order).
    void LoadVehicles();
    void refreshSelection();

    void awake() override;
    void onDestroy() override;

private:
    /// Pictures cost a few milliseconds: they are made when the shop is first opened.
    void composePictures();
    std::string currentCharacterPicture();
    std::vector<Skins> skins_;
};

#pragma once
// The character shop of the attempt scene: one entry per catalogue record, in order; opened
// from the HUD's character button, closed by its close button or a selection.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Singleton.h"
#include "game/characters/ITEM_CHARACTER.h"
#include "game/characters/ShopPanel.h"

namespace engine {
class GameObject;
}
class ItemCharacter;

class CharacterSelectManager : public ShopPanel {
public:
    static inline engine::SceneSingleton<CharacterSelectManager> Instance;

    engine::Ref<engine::GameObject> panelCharacterSelect;
    std::vector<engine::Ref<ItemCharacter>> itemCharacters;
    std::vector<ITEM_CHARACTER> iTEM_CHARACTERs;

    /// The shop under `parent` with the shipped catalogue (content/characters.json); inactive
    /// until shown, when the pictures are made. Null (logged) when its templates are missing.
    static CharacterSelectManager* create(engine::GameObject& parent);

    void ShowCharacterSelect();
    void HideCharacterSelect();
    /// Fills the entries from the catalogue (one record per entry, in order).
    void LoadCharacter();
    /// Marks the entry of the saved character as in use.
    void refreshSelection();

    void awake() override;
    void onDestroy() override;

private:
    /// Pictures cost a few milliseconds: they are made when the shop is first opened.
    void composePictures();
    std::string picturePose_ = "ragdoll/standing";
};

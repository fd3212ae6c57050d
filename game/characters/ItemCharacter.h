#pragma once
// One entry of the character shop: shows a character locked (price, video progress or a
// not-for-sale notice) or unlocked, buys it with coins or rewarded videos, and selects it, which
// saves the choice and rebuilds the body in it at once.
#include <string>

#include "game/characters/ITEM_CHARACTER.h"
#include "game/characters/ShopEntry.h"

class ItemCharacter : public ShopEntry {
public:
    /// The label of the default character (the empty key).
    static constexpr const char* kDefaultName = "RurudAzi";
    /// What a rewarded video is requested as.
    static constexpr const char* kVideoPlacement = "unlockitemcharcters";

    /// Shown instead of a price by an entry priced -1.
    std::string notice;

    /// Takes the record and prepares the entry (_Start).
    void SetInfo(const ITEM_CHARACTER& TEMP);
    void _Start();
    void ClickUnlock();
    void WatchVideoToUnlock();
    void DoneVideo();
    void CheckAndUnlockByVideo();
    void SelectCharacter();
    /// Marks the entry in use when it is the saved character.
    void refreshSelection();

private:
    void showLocked();
};

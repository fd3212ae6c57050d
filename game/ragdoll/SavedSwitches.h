#pragma once
// The player's blood and vibration switches as the saved-data record ("savedata", JSON) holds
// them. A missing record or field reads as on, as in a new record.

class SavedSwitches {
public:
    static bool showBlood();
    static bool onVibra();
};

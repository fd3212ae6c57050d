#pragma once
// The stored records held in memory: read and parsed from the store once (on first use after a
// store is installed, or by load()), then read from memory. Changes go through change(), which
// writes the record back and saves at once, so a switch the player flips survives a crash.
#include <functional>

#include "game/persistence/SaveData.h"
#include "game/persistence/SaveMoreGame.h"

class SavedRecords {
public:
    /// The option record; parsed from the store on first use.
    static const SaveData& saveData();
    static const SaveMoreGame& saveMoreGame();

    /// Applies `edit` to the option record, stores it under its key and saves the store.
    static void change(const std::function<void(SaveData&)>& edit);
    static void change(const std::function<void(SaveMoreGame&)>& edit);

    /// Parses both records from the installed store again (the data controller's start).
    static void load();
    /// Counts one process start in the option record (saturating) and saves it.
    static void countSession();
    /// Writes both records and saves (focus loss, clean exit).
    static void saveAll();

    /// Forgets the records; the next read parses the store again.
    static void reset();
};

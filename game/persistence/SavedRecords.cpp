/*
 * Holds one parsed copy of each of two stored records in a function-local static and hands out
 * references to it. Reads and edits first pass through loadIfNeeded(), which parses both records
 * when one is absent or the installed store is not the one they came from. An edit changes the
 * copy in place, then writes it to the store as text and flushes.
 */
#include "game/persistence/SavedRecords.h"

#include <optional>

#include "engine/core/Saturate.h"
#include "engine/store/Prefs.h"
#include "game/persistence/Keys.h"
#include "game/persistence/Saved.h"

namespace {

struct Held {
    // The store the records were read from: a different store installed since means the
    // copies in memory are someone else's.
    const engine::SettingsStore* source = nullptr;
    std::optional<SaveData> saveData;
    std::optional<SaveMoreGame> saveMoreGame;
    // A stored text that was not fully understood is copied aside before it is first replaced.
    bool keepSaveData = false;
    bool keepSaveMoreGame = false;
};

Held& held() {
    static Held h;
    return h;
}

void loadIfNeeded() {
    Held& h = held();
    const engine::SettingsStore* current = &engine::Prefs::store();
    if (h.source == current && h.saveData && h.saveMoreGame) return;
    h.source = current;
    bool clean = true;
    h.saveData = SaveData::parse(Saved::get(Keys::savedata), &clean);
    h.keepSaveData = !clean;
    h.saveMoreGame = SaveMoreGame::parse(Saved::get(Keys::savemoregame), &clean);
    h.keepSaveMoreGame = !clean;
}

void write(const TextKey& key, const std::string& text, bool& keepOld) {
    // The copy must be made before set(), because keep() takes the text the key holds now.
    // Clearing the flag limits this to the first write after a load.
    if (keepOld) Saved::keep(key);
    keepOld = false;
    Saved::set(key, text);
}

void writeSaveData() { write(Keys::savedata, held().saveData->toJson(), held().keepSaveData); }
void writeSaveMoreGame() { write(Keys::savemoregame, held().saveMoreGame->toJson(), held().keepSaveMoreGame); }

} // namespace

// The reference points into the held copy, so do not keep it across reset() or load(), which
// destroy that object.
const SaveData& SavedRecords::saveData() {
    loadIfNeeded();
    return *held().saveData;
}

const SaveMoreGame& SavedRecords::saveMoreGame() {
    loadIfNeeded();
    return *held().saveMoreGame;
}

void SavedRecords::change(const std::function<void(SaveData&)>& edit) {
    loadIfNeeded();
    edit(*held().saveData);
    writeSaveData();
    Saved::save();
}

void SavedRecords::change(const std::function<void(SaveMoreGame&)>& edit) {
    loadIfNeeded();
    edit(*held().saveMoreGame);
    writeSaveMoreGame();
    Saved::save();
}

void SavedRecords::load() {
    // Without this, loadIfNeeded() would return early for a store that is already loaded.
    reset();
    loadIfNeeded();
}

void SavedRecords::countSession() {
    change([](SaveData& d) { d.session = engine::saturatingAdd(d.session, 1); });
}

void SavedRecords::saveAll() {
    loadIfNeeded();
    writeSaveData();
    writeSaveMoreGame();
    Saved::save();
}

void SavedRecords::reset() { held() = Held{}; }

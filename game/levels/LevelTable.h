#pragma once
// The level table in use for this run and how it is settled: from the text downloaded at
// start-up, else from the built-in copy (content/levels.json). Static, like the rest of the
// process-wide data; Statics::resetAll() clears it once registerGameComponents has run.
#include <string>

#include "game/levels/CreateLevel.h"

class LevelTable {
public:
    /// The table in use; an empty table with version "0.1" until one is settled.
    static inline CreateLevel createLevel;
    /// The downloaded table text; empty when the download failed.
    static inline std::string wwwLevel;
    /// The downloaded text did not parse as JSON.
    static inline bool jsonError = false;
    /// A table has been settled; the loading screen waits for it.
    static inline bool loadDoneLevel = false;
    /// Name of the built-in copy, a file under the content folder.
    static inline std::string path;

    /// Settles the table from wwwLevel, falling back to the built-in copy when it is empty,
    /// "[]", not JSON or not shaped like a table. Always ends with loadDoneLevel true.
    static void LoadInfoLevel();
    /// Settles the table from the built-in copy. The table keeps its previous entries when the
    /// copy is missing, empty, "[]" or malformed; its version becomes "ver" + the game's version
    /// in every case.
    static void ReadFromLocal();

    static constexpr const char* kBuiltInName = "levels.json";
    static void reset();
};

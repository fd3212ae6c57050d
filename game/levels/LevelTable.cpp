/*
 * Settles the level table from the downloaded text, or from the built-in file when that text holds
 * no table or does not parse. LoadInfoLevel reads wwwLevel, so that must be filled first; each of
 * its paths ends with loadDoneLevel set.
 */
#include "game/levels/LevelTable.h"

#include <fstream>
#include <sstream>

#include "engine/core/Content.h"
#include "engine/log/Debug.h"

using engine::Debug;

void LevelTable::reset() {
    createLevel = CreateLevel{};
    wwwLevel.clear();
    jsonError = false;
    loadDoneLevel = false;
    path.clear();
}

void LevelTable::LoadInfoLevel() {
    if (!CreateLevel::isNoTable(wwwLevel)) {
        std::string error;
        std::optional<CreateLevel> table = CreateLevel::parse(wwwLevel, &error);
        jsonError = !table;
        if (jsonError) {
            Debug::log("loi");
            Debug::logError("downloaded level table refused: " + error + "; using the built-in copy");
            ReadFromLocal();
        } else {
            Debug::log("ko  loi");
            createLevel = std::move(*table);
            loadDoneLevel = true;
        }
    } else {
        ReadFromLocal();
    }
    Debug::log("verrsion:" + createLevel.version);
}

void LevelTable::ReadFromLocal() {
    // path holds the file name only until the file is read, then it holds the file's whole text.
    path = kBuiltInName;
    const std::string file = engine::Content::path(path);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Debug::logError("built-in level table " + file + " is missing; every map uses the first level");
    } else {
        std::stringstream text;
        text << in.rdbuf();
        path = text.str();
        if (!CreateLevel::isNoTable(path)) {
            std::string error;
            if (std::optional<CreateLevel> table = CreateLevel::parse(path, &error))
                createLevel = std::move(*table);
            else
                Debug::logError("built-in level table " + file + ": " + error + "; the table stays as it was");
        }
    }
    // Set after parsing, so it replaces any version the file carried.
    createLevel.version = std::string("ver") + RAGFALL_VERSION;
    // Set even when no file could be read, so a waiting loading screen is not held up forever.
    loadDoneLevel = true;
    Debug::logError("=======Load info level from local");
}

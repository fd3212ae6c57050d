// Every content file refuses a key its reader does not know, by name, wherever it appears: the
// scan puts a misspelt key into objects of each shipped file in turn (a copy of content/) and
// runs the file's reader, which must log a line naming it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/AppOptions.h"
#include "app/ServiceSetup.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Content.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/render/SpriteLibrary.h"
#include "game/GameComponents.h"
#include "game/ads/AdsController.h"
#include "game/ads/AppOpenAdLauncher.h"
#include "game/characters/CharacterCatalog.h"
#include "game/levels/CreateLevel.h"
#include "game/levels/MapCatalogue.h"
#include "game/levels/MapCatalogue.h"
#include "game/persistence/Datacontroller.h"
#include "game/persistence/EventController.h"
#include "game/scenes/AttemptTuning.h"
#include "game/scenes/MenuTuning.h"
#include "game/scenes/MenuTuning.h"
#include "game/scenes/PoseCatalog.h"
#include "game/vehicles/VehicleCatalog.h"
#include "game/vehicles/VehicleList.h"
#include "services/ads/AdContent.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The log is searched for this text, so it must be neither a real key nor part of any other
// message.
constexpr const char* kMisspelt = "zzMisspelt";
/// Places of one file that are changed, spread over the file (the first always among them).
constexpr std::size_t kPlacesPerFile = 24;

std::string readText(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// Members holding a number, a string or a true/false, by their paths (notes for people aside).
void scalarPointers(const json& node, const json::json_pointer& at, std::vector<json::json_pointer>& out) {
    // Elements of an array that are plain values are not listed, because they have an index and no
    // name a message could quote. From {"a": 1, "b": [{"c": 2}, 3]} come /a and /b/0/c. A comment
    // or note is skipped with all that lies under it.
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            if (key == "comment" || key == "note") continue;
            // A null goes down the other branch, where it matches neither kind and adds nothing.
            if (value.is_primitive() && !value.is_null()) out.push_back(at / key);
            else scalarPointers(value, at / key, out);
        }
    } else if (node.is_array()) {
        for (std::size_t i = 0; i < node.size(); ++i) scalarPointers(node[i], at / i, out);
    }
}

// Parents come before their children, so for a file whose top is an object the first place is the
// file's root. Empty objects are listed too: {"a": {"b": {}}} gives the root, /a and /a/b.
void objectPointers(const json& node, const json::json_pointer& at, std::vector<json::json_pointer>& out) {
    if (node.is_object()) out.push_back(at);
    if (node.is_object())
        for (const auto& [key, value] : node.items()) objectPointers(value, at / key, out);
    else if (node.is_array())
        for (std::size_t i = 0; i < node.size(); ++i) objectPointers(node[i], at / i, out);
}

template <class T>
void configureFresh() {
    engine::World world;
    engine::GameObject* go = world.createGameObject("settings");
    // Made inactive before the component is added, as only the reading in configure() is wanted
    // here and not a component at work.
    go->setActive(false);
    go->addComponent<T>()->configure();
}

/// Runs the reader of the file at `relative` (under the content root); returns its own error
/// text for readers that report that way.
std::string readWithItsReader(const std::string& relative, const std::string& text) {
    // The branches fall into two groups. Some readers are handed the text; the others open the
    // file themselves through the content root, so the changed file must be on disk before this
    // call.
    const std::string path = engine::Content::path(relative);
    const fs::path file(relative);
    // Tested before the templates branch, because sprite files lie under templates/ as well.
    // Leaving off the first letter accepts both "Sprites.json" and "sprites.json".
    if (file.filename().string().ends_with("prites.json")) {
        // A library of its own, so the altered sprites do not end up in the shared one that
        // templates draw from.
        engine::SpriteLibrary library;
        library.loadText(text, path);
    } else if (relative.starts_with("templates/")) {
        // The library keeps what it has loaded. Without clearing it, the second change to a file
        // would be answered with the template from the first.
        engine::TemplateLibrary::clear();
        // The library's names have no folder prefix and no extension: templates/a/b.json becomes
        // a/b.
        std::string name = file.lexically_relative("templates").replace_extension().string();
        if (auto t = engine::TemplateLibrary::get(name)) {
            // Loading is not enough, as the field readers run when the objects are built.
            engine::World world;
            world.instantiate(*t);
        }
    } else if (relative.starts_with("sounds/")) {
        engine::AudioLibrary::synthesize(text, path);
    } else if (relative == AttemptTuning::kFile) {
        AttemptTuning::load();
    } else if (relative == "poses.json") {
        PoseCatalog::load();
    } else if (relative == "skins.json") {
        PoseCatalog::loadSkins();
    } else if (relative == "levels.json") {
        std::string error;
        CreateLevel::parse(text, &error);
        // This reader reports through its error string, which is handed back so that the scan can
        // search it beside the log.
        return error;
    } else if (relative == services::AdContent::kFile) {
        // Several readers share this file, and the complaint about a field may come from any of
        // them, so all three run.
        services::AdContent::load(path);
        configureFresh<AdsController>();
        configureFresh<AppOpenAdLauncher>();
    } else if (relative == "services.json") {
        configureFresh<Datacontroller>();
        configureFresh<EventController>();
        AppOptions options;
        // The services are installed without a window and with ads off, then removed again so that
        // the next change starts from nothing installed.
        options.headless = true;
        options.ads = "off";
        installServices(options, false);
        removeServices();
    } else if (relative == CharacterCatalog::kFile || relative == CharacterCatalog::kAvatars) {
        CharacterCatalog::load();
    } else if (relative == VehicleList::kFile) {
        VehicleList::entries();
    } else if (relative == VehicleCatalog::kFile) {
        VehicleCatalog::load();
    } else if (relative == MapCatalogue::kFile) {
        MapCatalogue::load();
    } else if (relative == MenuTuning::kFile) {
        MenuTuning::load();
    } else if (relative == MapCatalogue::kFile) {
        MapCatalogue::load();
    } else if (relative == MenuTuning::kFile) {
        MenuTuning::load();
    } else {
        // Fails instead of skipping, so a new kind of content file cannot go unscanned until it
        // has a branch here.
        ADD_FAILURE() << relative << ": no reader known to the scan; add it";
    }
    return "";
}

/// For each shipped file, each of `places(root)` in turn (spread over the file) is changed by
/// `change` and the file is read with its reader; returns the places whose change went unnamed
/// (no error line, nor the reader's own error, holding `named(place)`).
std::vector<std::string> scan(void (*places)(const json&, const json::json_pointer&, std::vector<json::json_pointer>&),
                              void (*change)(json& file, const json::json_pointer& place),
                              std::string (*named)(const json::json_pointer& place), int& files) {
    registerGameComponents(engine::ComponentRegistry::instance());
    const fs::path shipped = engine::Content::root();
    const fs::path copy = fs::temp_directory_path() / ("ragfall-scan-" + std::to_string(::getpid()));
    // Clears what an interrupted run with the same process id may have left, so the copy holds
    // nothing but the shipped files.
    fs::remove_all(copy);
    fs::copy(shipped, copy, fs::copy_options::recursive);
    const std::string previous = engine::Content::root();
    // From here on the readers that open files themselves see the copy, and the shipped content is
    // never written to.
    engine::Content::setRoot(copy.string());
    std::vector<std::string> silent;
    for (const auto& entry : fs::recursive_directory_iterator(copy)) {
        if (entry.path().extension() != ".json") continue;
        const std::string relative = fs::relative(entry.path(), copy).string();
        // Kept as text as well as parsed, so the file can be put back exactly and not as the JSON
        // library would format it.
        const std::string original = readText(entry.path());
        const json root = json::parse(original);
        std::vector<json::json_pointer> at;
        places(root, json::json_pointer(), at);
        // Whole division, so the constant is a guide and not a cap: 100 places give a step of 4
        // and 25 tries, 47 give a step of 1 and all 47 are tried. Fewer than 24 would give 0 and
        // an endless loop, which the lower bound of 1 prevents.
        const std::size_t step = std::max<std::size_t>(1, at.size() / kPlacesPerFile);
        for (std::size_t i = 0; i < at.size(); i += step) {
            // A fresh copy each time, so a file carries one change and a complaint can be traced
            // to it.
            json changed = root;
            change(changed, at[i]);
            const std::string text = changed.dump(1);
            // The stream is a temporary that closes at the end of this statement, so the reader
            // finds the file complete.
            std::ofstream(entry.path()) << text;
            engine::LogCapture log;
            std::string error;
            try {
                error = readWithItsReader(relative, text);
            } catch (const std::exception& e) {
                // A reader that throws counts as a failure even if it logged the name first. It is
                // recorded and the scan goes on with the next place.
                silent.push_back(relative + " at \"" + at[i].to_string() + "\": the reader threw " + e.what());
                continue;
            }
            const std::string name = named(at[i]);
            const std::vector<std::string> errors = log.errors();
            const bool refused = std::any_of(errors.begin(), errors.end(), [&](const std::string& line) {
                return line.find(name) != std::string::npos;
            });
            if (!refused && error.find(name) == std::string::npos)
                silent.push_back(relative + " at \"" + at[i].to_string() + "\"");
        }
        // Put back before the next file, because reading one file can draw on others, and a change
        // left here would raise complaints there.
        std::ofstream(entry.path()) << original;
        ++files;
    }
    engine::Content::setRoot(previous);
    // The templates still held were built from altered files and must not reach later tests.
    engine::TemplateLibrary::clear();
    fs::remove_all(copy);
    return silent;
}

std::string listed(const std::vector<std::string>& places) {
    std::string out;
    for (const std::string& p : places) out += "\n  " + p;
    return out;
}

TEST(ContentScan, AMisspeltKeyIsRefusedByNameInEveryObjectOfEveryFile) {
    int files = 0;
    std::vector<std::string> silent = scan(
        objectPointers, [](json& file, const json::json_pointer& at) { file[at][kMisspelt] = 1; },
        [](const json::json_pointer&) { return std::string(kMisspelt); }, files);
    // Guards against an empty pass: with no files found the list of silent places would be empty
    // too.
    EXPECT_GE(files, 20);
    EXPECT_TRUE(silent.empty()) << silent.size() << " places took a misspelt key in silence:" << listed(silent);
}

TEST(ContentScan, AValueOfTheWrongKindIsRefusedNamingItsField) {
    int files = 0;
    // An object stands in for each plain value, since no field that takes a number, a string or a
    // true/false can accept one. The expected name is the last step of the path, so for /a/0/size
    // a line has to mention size.
    std::vector<std::string> silent = scan(
        scalarPointers, [](json& file, const json::json_pointer& at) { file[at] = json::object({{"zz", 1}}); },
        [](const json::json_pointer& at) { return at.back(); }, files);
    EXPECT_GE(files, 20);
    EXPECT_TRUE(silent.empty()) << silent.size() << " fields took a value of the wrong kind in silence:" << listed(silent);
}

} // namespace

/*
 * Runs the content checker as a child process and judges it by its exit code and printed text. The
 * levels come from fixtures, from the shipped content or from temporary files, whose names carry
 * the process id so that test programs running at once do not share them. The tests expect code 0
 * when nothing failed, 1 when a level failed, and 2 when the request itself could not be met, such
 * as an unknown vehicle or an unusable screenshot folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "support/RunProcess.h"

using testsupport::runProcess;

namespace {

const std::string kChecker = RAGFALL_CHECKER;
const std::string kFixtures = RAGFALL_FIXTURES;

TEST(CheckContentTest, ALevelWithoutGroundFailsWithTheReason) {
    // The pipe reads standard output alone, so 2>&1 is needed to bring error messages into r.out
    // as well.
    auto r = runProcess(kChecker + " --level " + kFixtures + "/levels/NoGround.json --charges 1 2>&1");
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find("FAIL NO GROUND, pose 0, charge 1.00: the body left the level"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("0 passed"), std::string::npos) << r.out;
}

TEST(CheckContentTest, EveryVehicleRidesAndARideThatFailsIsNamed) {
    auto r = runProcess(kChecker + " --level " + kFixtures + "/levels/NoGround.json --charges 1 --vehicles GoKart,Bus 2>&1");
    EXPECT_EQ(r.exitCode, 1) << r.out;
    // Looking for pose 1, the second one, also shows that a failure at pose 0 does not stop the
    // checker from trying a vehicle's later poses.
    for (const char* ride : {"GoKart", "Bus"})
        EXPECT_NE(r.out.find(std::string("FAIL NO GROUND, ") + ride + " pose 1, charge 1.00: the body left the level"),
                  std::string::npos)
            << ride << "\n" << r.out;

    auto unknown = runProcess(kChecker + " --vehicles GoKart,Spaceship 2>&1");
    EXPECT_EQ(unknown.exitCode, 2) << unknown.out;
    EXPECT_NE(unknown.out.find("no vehicle \"Spaceship\""), std::string::npos) << unknown.out;
}

TEST(CheckContentTest, ABodyThatCannotRestInTimeFails) {
    // Nobody comes to rest within a tenth of a second of a launch.
    auto r = runProcess(kChecker + " --level " + RAGFALL_SOURCE_DIR +
                        "/content/templates/levels/SimpleStairs.json --charges 1 --rest-limit 0.1 2>&1");
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find("did not come to rest within 0.1 s"), std::string::npos) << r.out;
}

TEST(CheckContentTest, ShippedLevelsPassAtFullCharge) {
    auto r = runProcess(kChecker + " --charges 1 2>&1");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    for (const char* level : {"SIMPLE STAIRS", "LONG RAMP", "LEDGE TOWER", "GUN GALLERY", "ROCKET ALLEY", "TNT WAREHOUSE",
                              "ARROW CANYON", "METEOR FIELD", "PENDULUM RUN"})
        EXPECT_NE(r.out.find(level), std::string::npos) << level;
    // The expected count is read from the manager template, so a level added to its Maps list
    // needs no new number here. The names above are written out and have to be extended by hand.
    std::ifstream list(std::string(RAGFALL_SOURCE_DIR) + "/content/templates/levels/MapManager.json");
    const auto levels = nlohmann::json::parse(list)["components"][0]["Maps"].size();
    EXPECT_NE(r.out.find("on " + std::to_string(levels) + " levels"), std::string::npos) << r.out;
    // The leading space matters: "10 failed" contains "0 failed" but not " 0 failed".
    EXPECT_NE(r.out.find(" 0 failed"), std::string::npos) << r.out;
}

TEST(CheckContentTest, BadLevelFilesAndChargesAreRefused) {
    auto path = std::filesystem::temp_directory_path() / ("ragfall-broken-level-" + std::to_string(::getpid()) + ".json");
    // The unnamed stream is destroyed at the end of the statement, which closes the file before
    // the checker opens it. The JSON breaks off inside an open array, so it cannot parse.
    std::ofstream(path) << R"({"name": "BROKEN", "children": [)";
    auto malformed = runProcess(kChecker + " --level " + path.string() + " 2>&1");
    std::filesystem::remove(path);
    EXPECT_EQ(malformed.exitCode, 1);
    EXPECT_NE(malformed.out.find("FAIL " + path.string()), std::string::npos) << malformed.out;

    EXPECT_NE(runProcess(kChecker + " --level /nonexistent.json 2>&1").exitCode, 0);
    // In "0.5,nan" the bad value comes second, so checking just the first item of the list would
    // not be enough to pass.
    for (const char* bad : {"--charges 2", "--charges 0.5,nan", "--rest-limit nan", "--rest-limit inf", "--seed -1"}) {
        auto r = runProcess(kChecker + " " + bad + " 2>&1");
        EXPECT_NE(r.exitCode, 0) << bad;
        EXPECT_NE(r.out.find("' is not a"), std::string::npos) << bad << "\n" << r.out;
    }
}

/// Drops every object below `node` for which `gone` holds.
void prune(nlohmann::json& node, const std::function<bool(const nlohmann::json&)>& gone) {
    if (!node.contains("children")) return;
    auto& children = node["children"];
    // Erasing returns the iterator to the next element, so the step forward happens only when an
    // object is kept; otherwise the neighbour of a removed object would be skipped. Removal comes
    // before the descent, so dropped subtrees are not visited. The node passed in is not tested
    // itself.
    for (auto it = children.begin(); it != children.end();) it = gone(*it) ? children.erase(it) : it + 1;
    for (auto& child : children) prune(child, gone);
}

TEST(CheckContentTest, ALevelWithoutThePartsAnAttemptNeedsFailsByName) {
    struct Case {
        const char* missing;
        std::function<void(nlohmann::json&)> remove;
    };
    const std::vector<Case> cases = {
        {"no PlayerStart",
         [](nlohmann::json& level) { prune(level, [](const auto& o) { return o.value("name", "") == "PlayerStart"; }); }},
        {"no collider tagged CheckEnd",
         [](nlohmann::json& level) { prune(level, [](const auto& o) { return o.value("tag", "") == "CheckEnd"; }); }},
        {"no MapConfigScript",
         [](nlohmann::json& level) {
             // Looks at the components of the level's root alone, so the case relies on the
             // template carrying its MapConfigScript there.
             auto& components = level["components"];
             for (auto it = components.begin(); it != components.end();)
                 it = (*it)["type"] == "MapConfigScript" ? components.erase(it) : it + 1;
         }},
    };
    std::ifstream in(std::string(RAGFALL_SOURCE_DIR) + "/content/templates/levels/SimpleStairs.json");
    const auto shipped = nlohmann::json::parse(in);
    const auto path = std::filesystem::temp_directory_path() / ("ragfall-parts-" + std::to_string(::getpid()) + ".json");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        // Each case cuts its part from a fresh copy, so exactly one part is missing at a time.
        auto level = shipped;
        c.remove(level);
        // If the shipped level renamed or moved the part, the case would run on an intact level;
        // stopping here names that cause instead of a puzzling exit code.
        ASSERT_NE(level, shipped) << "the case removed nothing";
        std::ofstream(path) << level.dump();
        auto r = runProcess(kChecker + " --level " + path.string() + " --charges 1 2>&1");
        EXPECT_EQ(r.exitCode, 1) << r.out;
        EXPECT_NE(r.out.find(std::string("FAIL SIMPLE STAIRS: the level has ") + c.missing), std::string::npos) << r.out;
    }
    std::filesystem::remove(path);
}

TEST(CheckContentTest, ScreenshotsIntoAFolderThatCannotBeWrittenStopWithAClearError) {
    const auto file = std::filesystem::temp_directory_path() / ("ragfall-not-a-folder-" + std::to_string(::getpid()));
    // A path below a regular file cannot be created by any user, while a folder made read-only
    // would still let root write.
    std::ofstream(file) << "a file where the folder should be";
    auto r = runProcess(kChecker + " --charges 1 --screenshots " + (file / "shots").string() + " 2>&1");
    std::filesystem::remove(file);
    EXPECT_EQ(r.exitCode, 2) << r.out;
    EXPECT_NE(r.out.find("cannot write screenshots to " + (file / "shots").string()), std::string::npos) << r.out;
}

TEST(CheckContentTest, ProblemsWhileLoadingReachStderr) {
    // A shipped level that does not parse: the checker says so before it runs anything.
    const auto content = std::filesystem::temp_directory_path() / ("ragfall-check-content-" + std::to_string(::getpid()));
    std::filesystem::remove_all(content);
    // The whole content tree is copied so that one level can be damaged without touching the
    // source tree.
    std::filesystem::copy(RAGFALL_SOURCE_DIR "/content", content, std::filesystem::copy_options::recursive);
    std::ofstream(content / "templates/levels/LongRamp.json") << "{\"name\": ";
    // The order of the redirections matters: stderr is first pointed at the pipe, then stdout
    // alone goes to /dev/null. The other way round both would be discarded and r.out would be
    // empty.
    auto r = runProcess("RAGFALL_CONTENT=" + content.string() + " " + kChecker + " --charges 1 2>&1 >/dev/null");
    std::filesystem::remove_all(content);
    EXPECT_NE(r.out.find("LongRamp"), std::string::npos) << r.out;
}

} // namespace

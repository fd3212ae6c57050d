#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "support/RunProcess.h"

using testsupport::runProcess;

namespace {

const std::string kChecker = RAGFALL_CHECKER;
const std::string kFixtures = RAGFALL_FIXTURES;

TEST(CheckContentTest, ALevelWithoutGroundFailsWithTheReason) {
    auto r = runProcess(kChecker + " --level " + kFixtures + "/levels/NoGround.json --charges 1 2>&1");
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find("FAIL NO GROUND, pose 0, charge 1.00: the body left the level"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("0 passed"), std::string::npos) << r.out;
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
    for (const char* level : {"SIMPLE STAIRS", "LONG RAMP", "LEDGE TOWER"})
        EXPECT_NE(r.out.find(level), std::string::npos) << level;
    EXPECT_NE(r.out.find("on 3 levels"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" 0 failed"), std::string::npos) << r.out;
}

TEST(CheckContentTest, BadLevelFilesAndChargesAreRefused) {
    auto path = std::filesystem::temp_directory_path() / ("ragfall-broken-level-" + std::to_string(::getpid()) + ".json");
    std::ofstream(path) << R"({"name": "BROKEN", "children": [)";
    auto malformed = runProcess(kChecker + " --level " + path.string() + " 2>&1");
    std::filesystem::remove(path);
    EXPECT_EQ(malformed.exitCode, 1);
    EXPECT_NE(malformed.out.find("FAIL " + path.string()), std::string::npos) << malformed.out;

    EXPECT_NE(runProcess(kChecker + " --level /nonexistent.json 2>&1").exitCode, 0);
    EXPECT_NE(runProcess(kChecker + " --charges 2 2>&1").exitCode, 0) << "a charge above 1 is refused";
}

} // namespace

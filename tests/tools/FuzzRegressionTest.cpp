// Replays every input the fuzzer (tools/fuzz) ever found a crash or hang with, and the defects
// reported by hand: each must now load with a log line and a fallback, or be refused cleanly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "support/RunProcess.h"

using testsupport::runProcess;

namespace {

const std::filesystem::path kCases = std::filesystem::path(RAGFALL_FIXTURES) / "fuzz";
// Lines of a run that crashed rather than refused (sanitizers, aborts, uncaught exceptions).
const char* const kCrashMarks[] = {"ERROR: AddressSanitizer", "runtime error:", "terminate called", "Assertion `",
                                   "DEADLYSIGNAL"};

std::string quoted(const std::string& s) { return "'" + s + "'"; }

TEST(FuzzRegressionTest, EveryKeptInputRunsToACleanEnd) {
    std::vector<std::filesystem::path> cases;
    for (const auto& entry : std::filesystem::directory_iterator(kCases))
        if (entry.path().extension() == ".case") cases.push_back(entry.path());
    std::sort(cases.begin(), cases.end());
    ASSERT_FALSE(cases.empty()) << "no regression inputs under " << kCases;

    const auto scratch = std::filesystem::temp_directory_path() / ("ragfall-fuzz-replay-" + std::to_string(::getpid()));
    for (const auto& path : cases) {
        SCOPED_TRACE(path.filename().string());
        std::ifstream caseFile(path);
        const auto c = nlohmann::json::parse(caseFile);
        auto input = path;
        input.replace_extension(".input");
        ASSERT_TRUE(std::filesystem::exists(input));

        std::filesystem::remove_all(scratch);
        std::filesystem::create_directories(scratch);
        std::filesystem::copy(RAGFALL_SOURCE_DIR "/content", scratch / "content", std::filesystem::copy_options::recursive);
        std::string command = "cd " + quoted(scratch.string()) + " && HOME=" + quoted(scratch.string()) +
                              " RAGFALL_CONTENT=" + quoted((scratch / "content").string()) +
                              " ASAN_OPTIONS=detect_leaks=0 timeout 100 " RAGFALL_BINARY;
        for (const auto& arg : c.at("args")) command += " " + quoted(arg.get<std::string>());
        const std::string file = c.at("file").get<std::string>();
        if (file == "script") {
            std::filesystem::copy_file(input, scratch / "script.json");
            command += " --script " + quoted((scratch / "script.json").string());
        } else {
            std::filesystem::copy_file(input, scratch / "content" / file, std::filesystem::copy_options::overwrite_existing);
        }
        auto r = runProcess(command + " 2>&1 >/dev/null");
        EXPECT_TRUE(r.exitCode == 0 || r.exitCode == 1 || r.exitCode == 2)
            << "exit " << r.exitCode << " (124: hang, over 128: signal); found as: " << c.value("found", "?") << "\n"
            << r.out.substr(r.out.size() > 3000 ? r.out.size() - 3000 : 0);
        for (const char* mark : kCrashMarks) EXPECT_EQ(r.out.find(mark), std::string::npos) << mark << "\n" << r.out;
    }
    std::filesystem::remove_all(scratch);
}

} // namespace

// Replays every input the fuzzer (tools/fuzz) ever found a crash or hang with, and the defects
// reported by hand: each must now load with a log line and a fallback, or be refused cleanly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <cctype>
#include <iterator>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "support/RunProcess.h"

using testsupport::runProcess;

namespace {

// A case is a pair of files with the same stem: the .case file is JSON with "args", "file" and an
// optional "found", and the .input file holds the content to replay.
const std::filesystem::path kCases = std::filesystem::path(RAGFALL_FIXTURES) / "fuzz";
// Lines of a run that crashed rather than refused (sanitizers, aborts, uncaught exceptions).
const char* const kCrashMarks[] = {"ERROR: AddressSanitizer", "runtime error:", "terminate called", "Assertion `",
                                   "DEADLYSIGNAL"};

// Single quotes keep the shell from reading spaces and special characters; the text must not
// contain a single quote itself, as that would end the quoting.
std::string quoted(const std::string& s) { return "'" + s + "'"; }

std::vector<std::string> keptCases() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kCases))
        if (entry.path().extension() == ".case") names.push_back(entry.path().stem().string());
    // A directory iterator gives no fixed order, so sorting keeps the order of the tests stable
    // between runs and machines.
    std::sort(names.begin(), names.end());
    return names;
}

class FuzzRegressionTest : public ::testing::TestWithParam<std::string> {};

TEST_P(FuzzRegressionTest, RunsToACleanEnd) {
    const auto path = kCases / (GetParam() + ".case");
    std::ifstream caseFile(path);
    const auto c = nlohmann::json::parse(caseFile);
    const auto input = kCases / (GetParam() + ".input");
    ASSERT_TRUE(std::filesystem::exists(input));

    const auto scratch =
        std::filesystem::temp_directory_path() / ("ragfall-fuzz-replay-" + GetParam() + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch);
    // The input may overwrite a content file, so every case works on its own copy. The command
    // below also uses the scratch folder as working folder and HOME, so what the game writes there
    // goes away with it.
    std::filesystem::copy(RAGFALL_SOURCE_DIR "/content", scratch / "content", std::filesystem::copy_options::recursive);
    // Leak detection is off so that memory still held at exit does not count as a crash, and
    // timeout turns a hang into exit code 124.
    std::string command = "cd " + quoted(scratch.string()) + " && HOME=" + quoted(scratch.string()) +
                          " RAGFALL_CONTENT=" + quoted((scratch / "content").string()) +
                          " ASAN_OPTIONS=detect_leaks=0 timeout 100 " RAGFALL_BINARY;
    for (const auto& arg : c.at("args")) command += " " + quoted(arg.get<std::string>());
    const std::string file = c.at("file").get<std::string>();
    // "script" passes the input through --script; any other value is a path inside the content
    // folder whose file the input replaces.
    if (file == "script") {
        std::filesystem::copy_file(input, scratch / "script.json");
        command += " --script " + quoted((scratch / "script.json").string());
    } else {
        std::filesystem::copy_file(input, scratch / "content" / file, std::filesystem::copy_options::overwrite_existing);
    }
    auto r = runProcess(command + " 2>&1 >/dev/null");
    std::filesystem::remove_all(scratch);
    // A crash in the child shows as 128 plus the signal number, for example 139 for SIGSEGV (11),
    // or as -1 if the shell itself ended by a signal. Neither is accepted.
    EXPECT_TRUE(r.exitCode == 0 || r.exitCode == 1 || r.exitCode == 2)
        << "exit " << r.exitCode << " (124: hang, over 128: signal); found as: " << c.value("found", "?") << "\n"
        << r.out.substr(r.out.size() > 3000 ? r.out.size() - 3000 : 0);
    // The exit code is not enough: AddressSanitizer exits with 1 by default, which the check above
    // accepts, and "runtime error:" reports can be printed by a program that then carries on.
    for (const char* mark : kCrashMarks) EXPECT_EQ(r.out.find(mark), std::string::npos) << mark << "\n" << r.out;
}

INSTANTIATE_TEST_SUITE_P(Kept, FuzzRegressionTest, ::testing::ValuesIn(keptCases()),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must be unique. Two cases called "a-b" and "a_b"
                             // would both become "a_b" and clash.
                             std::string name = info.param;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

} // namespace

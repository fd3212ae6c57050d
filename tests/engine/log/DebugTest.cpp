// Log lines reach stderr and the log file whole, at once and in order, from any thread.
#include "engine/log/Debug.h"
#include "engine/store/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using storetest::TempDir;
using storetest::readFile;

/// Sends fd 2 to a file while it lives.
class StderrToFile {
public:
    // The duplicate keeps the real stderr open while fd 2 points elsewhere.
    explicit StderrToFile(const std::filesystem::path& file) : saved_(dup(STDERR_FILENO)) {
        const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, STDERR_FILENO);
        // Fd 2 now holds its own reference to the file, so this one is no longer needed.
        close(fd);
    }
    ~StderrToFile() {
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    // A copy would restore and close the same saved descriptor twice.
    StderrToFile(const StderrToFile&) = delete;
    StderrToFile& operator=(const StderrToFile&) = delete;

private:
    int saved_;
};

/// Restores the sink's switches and closes the log file.
struct SinkReset {
    ~SinkReset() {
        engine::Debug::setLogFile("");
        engine::Debug::setEcho(true);
        engine::Debug::setEchoInfo(true);
    }
};

// The newline is dropped from each line, and a last line without one still counts, so "a\nb" gives
// two lines.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Past a pipe's 4 KiB atomic write and past any stdio buffer.
const std::vector<std::size_t> kBodySizes = {0, 1, 100, 5000, 200000};

// The text depends only on its arguments, so the checker can rebuild the expected line. body(1, 2)
// is "t1 n2 " and 100 times 'b'; the size repeats every five lines.
std::string body(int thread, int n) {
    return "t" + std::to_string(thread) + " n" + std::to_string(n) + " " +
           std::string(kBodySizes[static_cast<std::size_t>(n) % kBodySizes.size()], static_cast<char>('a' + thread));
}

/// Every line is one a thread wrote, whole; each thread's lines come in the order it wrote them.
void expectWholeAndInOrder(const std::string& text, int threads, int perThread) {
    // The number expected next from each thread; a thread not seen yet starts at 0.
    std::map<int, int> next;
    int count = 0;
    for (const std::string& line : linesOf(text)) {
        ASSERT_EQ(line.rfind("error: t", 0), 0u) << line.substr(0, 60);
        // The prefix "error: t" is 8 characters long, so index 8 is the thread's digit. This works
        // for up to ten threads.
        const int thread = line[8] - '0';
        // A lost, repeated, swapped or mixed line fails here. The message is cut to 60 characters
        // because a line can exceed 200000.
        ASSERT_EQ(line, "error: " + body(thread, next[thread])) << line.substr(0, 60);
        ++next[thread];
        ++count;
    }
    // Catches lines missing at the end, which the checks on single lines cannot notice.
    EXPECT_EQ(count, threads * perThread);
}

TEST(Debug, LinesFromSeveralThreadsReachStderrAndTheLogFileWholeAndInOrder) {
    TempDir dir;
    // Declared after dir and so destroyed before it, which closes the log file first.
    SinkReset reset;
    constexpr int kThreads = 3;
    constexpr int kPerThread = 60;
    {
        StderrToFile redirect(dir / "stderr.txt");
        engine::Debug::setLogFile((dir / "ragfall.log").string());
        std::vector<std::thread> writers;
        // Each thread copies t, as the loop goes on changing it.
        for (int t = 0; t < kThreads; ++t)
            writers.emplace_back([t] {
                for (int n = 0; n < kPerThread; ++n) engine::Debug::logError(body(t, n));
            });
        // Joined inside the block, so every line is written before stderr is put back.
        for (std::thread& w : writers) w.join();
    }
    expectWholeAndInOrder(readFile(dir / "stderr.txt"), kThreads, kPerThread);
    expectWholeAndInOrder(readFile(dir / "ragfall.log"), kThreads, kPerThread);
}

TEST(Debug, ALineIsInTheLogFileAsSoonAsItIsWrittenAndTheFileIsAppendedTo) {
    TempDir dir;
    SinkReset reset;
    const auto log = dir / "ragfall.log";
    storetest::writeFile(log, "from the last run\n");
    // Turns off stderr only; the file must still get each line.
    engine::Debug::setEcho(false);
    engine::Debug::setLogFile(log.string());
    engine::Debug::log("first");
    // Read while the log is still open, so a line waiting in a buffer would be missing.
    EXPECT_EQ(readFile(log), "from the last run\nfirst\n");
    engine::Debug::logWarning("second");
    EXPECT_EQ(readFile(log), "from the last run\nfirst\nwarning: second\n");
}

TEST(Debug, TheEchoSwitchesChooseWhatReachesStderr) {
    struct Case {
        bool echo;
        bool echoInfo;
        std::string expected;
    };
    // Plain info needs both switches on, while warnings and errors need only echo.
    const std::vector<Case> cases = {
        {true, true, "info\nwarning: warn\nerror: err\n"},
        {true, false, "warning: warn\nerror: err\n"},
        {false, true, ""},
    };
    for (const Case& c : cases) {
        // The log file is appended to, so each case needs a directory of its own.
        TempDir dir;
        SinkReset reset;
        engine::Debug::setLogFile((dir / "ragfall.log").string());
        {
            StderrToFile redirect(dir / "stderr.txt");
            engine::Debug::setEcho(c.echo);
            engine::Debug::setEchoInfo(c.echoInfo);
            engine::Debug::log("info");
            engine::Debug::logWarning("warn");
            engine::Debug::logError("err");
        }
        EXPECT_EQ(readFile(dir / "stderr.txt"), c.expected) << "echo " << c.echo << ", info " << c.echoInfo;
        EXPECT_EQ(readFile(dir / "ragfall.log"), "info\nwarning: warn\nerror: err\n") << "the file gets every line";
    }
}

} // namespace

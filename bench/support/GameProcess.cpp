/*
 * Spawns a program with its stderr, and its stdout unless wanted, sent to /dev/null, then reaps it
 * with wait4, which returns the exit status and that one child's resource usage together. The
 * order is fixed: spawn, close the parent's write end, read to end of file, wait. If the spawn
 * fails, the result keeps its defaults, with ok false and zero figures.
 */
#include "bench/support/GameProcess.h"

#include <chrono>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

double seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; }

} // namespace

GameProcess runGameProcess(const std::string& binary, std::vector<std::string> args, bool keepOutput) {
    args.insert(args.begin(), binary);
    std::vector<char*> argv;
    // These pointers lead into the strings of args, so args must stay unchanged until the spawn
    // returns.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int out[2] = {-1, -1};
    // If the pipe cannot be made, the run goes on with stdout discarded and an empty output.
    if (keepOutput && pipe2(out, O_CLOEXEC) == 0) {
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    } else {
        keepOutput = false;
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    GameProcess r;
    pid_t pid = 0;
    const auto t0 = std::chrono::steady_clock::now();
    const bool spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    if (keepOutput) {
        // While the parent held this end open, read would not see end of file.
        close(out[1]);
        // Read to the end before waiting, so a chatty child never blocks on a full pipe.
        char buffer[4096];
        for (ssize_t n; spawned && (n = read(out[0], buffer, sizeof buffer)) > 0;) r.output.append(buffer, static_cast<std::size_t>(n));
        close(out[0]);
    }
    if (spawned) {
        int status = -1;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        r.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
        r.peakKb = usage.ru_maxrss;
        r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    posix_spawn_file_actions_destroy(&actions);
    return r;
}

#pragma once
// The game binary run as a child process and measured: the benchmarks that time whole processes
// (start-up, peak memory) share this one way of spawning, waiting and reading its usage.
#include <string>
#include <vector>

struct GameProcess {
    double wallSeconds = 0;
    double cpuSeconds = 0;  // user + system
    long peakKb = 0;        // peak resident size
    bool ok = false;        // exited with status 0
};

/// Runs `binary` with `args`, its stdout and stderr discarded, and waits for it.
GameProcess runGameProcess(const std::string& binary, std::vector<std::string> args);

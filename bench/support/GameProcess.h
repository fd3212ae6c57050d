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
    std::string output;     // its stdout, when asked for
};

/// Runs `binary` with `args`, its stderr discarded and its stdout kept in `output` when
/// `keepOutput` (else discarded), and waits for it.
GameProcess runGameProcess(const std::string& binary, std::vector<std::string> args, bool keepOutput = false);

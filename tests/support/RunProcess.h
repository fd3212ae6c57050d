#pragma once
// Runs a command line through the shell and captures its exit code and standard output.
#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace testsupport {

struct ProcessResult {
    int exitCode = -1;
    std::string out;
};

inline ProcessResult runProcess(const std::string& command) {
    ProcessResult r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) r.out.append(buf.data(), n);
    int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

} // namespace testsupport

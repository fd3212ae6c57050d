/*
 * Drives perf's sampling switch through two fifos, one carrying commands out and the other
 * bringing replies back. The environment is read once, on the first call, and the single shared
 * object holds both descriptors until the process exits. A malformed setting, a fifo that will not
 * open or a lost reply ends the process with status 2.
 */
#include "bench/attempt/PerfControl.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <unistd.h>

PerfControl& PerfControl::fromEnvironment() {
    static PerfControl control(std::getenv("RAGFALL_PERF_CONTROL"));
    return control;
}

PerfControl::PerfControl(const char* variable) {
    if (!variable) return;
    const std::string spec = variable;
    const std::size_t comma = spec.find(',');
    if (comma == std::string::npos) {
        std::fprintf(stderr, "RAGFALL_PERF_CONTROL must be \"CTL,ACK\" (perf's two fifos), not \"%s\"\n",
                     spec.c_str());
        std::exit(2);
    }
    // Opening a fifo for writing blocks until another process has it open for reading.
    control_ = ::open(spec.substr(0, comma).c_str(), O_WRONLY | O_CLOEXEC);
    ack_ = ::open(spec.substr(comma + 1).c_str(), O_RDONLY | O_CLOEXEC);
    if (control_ < 0 || ack_ < 0) {
        std::fprintf(stderr, "RAGFALL_PERF_CONTROL: cannot open \"%s\": %s\n", spec.c_str(), std::strerror(errno));
        std::exit(2);
    }
}

void PerfControl::sample(bool on) {
    if (control_ < 0 || on == sampling_) return;
    const char* command = on ? "enable\n" : "disable\n";
    char ack[8];
    // Waiting for the reply keeps the caller's next frame from starting before perf has switched.
    if (::write(control_, command, std::strlen(command)) < 0 || ::read(ack_, ack, sizeof ack) <= 0) {
        std::fprintf(stderr, "RAGFALL_PERF_CONTROL: perf stopped answering\n");
        std::exit(2);
    }
    sampling_ = on;
}

PerfControl::~PerfControl() {
    if (control_ >= 0) ::close(control_);
    if (ack_ >= 0) ::close(ack_);
}

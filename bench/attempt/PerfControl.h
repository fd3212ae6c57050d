#pragma once
// Lets a `perf record --control=fifo:CTL,ACK -D -1` run sample only the frames the attempt
// benchmarks choose (the flight), so that a profile of them is not diluted by set-up, charging
// and teardown. Off unless RAGFALL_PERF_CONTROL holds "CTL,ACK", the two fifos perf was given.
class PerfControl {
public:
    /// The control named by RAGFALL_PERF_CONTROL, or an inactive one.
    static PerfControl& fromEnvironment();

    /// Switches sampling on or off, waiting for perf's acknowledgement; nothing when it already
    /// is as asked or the control is inactive.
    void sample(bool on);

    PerfControl(const PerfControl&) = delete;
    PerfControl& operator=(const PerfControl&) = delete;
    ~PerfControl();

private:
    explicit PerfControl(const char* spec);

    int control_ = -1;
    int ack_ = -1;
    bool sampling_ = false;
};

#pragma once
// Autoplay attempts played in process with every frame timed by the phase it ran in, so that the
// attempt benchmarks read one set of figures: where the wall time of an attempt goes (charging,
// flight, end screen and retry), against the unscaled clock, scaled game time and Box2D's own
// step time.
#include <string>
#include <vector>

#include "app/Autoplay.h"

/// Frames of one phase, summed.
struct PhaseFigures {
    long frames = 0;
    double wall = 0;   // seconds inside the frames (the driver's own work excluded)
    double cpu = 0;    // the same in this thread's processor time (steadier on a busy machine)
    double real = 0;   // unscaled (virtual real-time) seconds those frames covered
    double game = 0;   // scaled game seconds
    double box2d = 0;  // seconds Box2D spent stepping
    long steps = 0;

    void add(const PhaseFigures& f);
};

struct AttemptRun {
    PhaseFigures charging;    // from the press to the release
    PhaseFigures flight;      // from the release to the end of the attempt
    PhaseFigures endScreen;   // the end screen, its panels and the retry, up to the next press
    PhaseFigures setUp;       // the scene's first frames and the pose choice
    std::vector<AttemptResult> results;
    bool ok = false;          // every attempt ended on its own (no timeout, halt or failure)

    /// From the press to the end: the attempt as a player lives it.
    PhaseFigures attempt() const;
    /// Sums the phases and appends the results (ok is left as it is).
    void add(const AttemptRun& r);
};

struct AttemptPlan {
    int map = 0;
    int pose = 0;
    float charge = 1;
    int attempts = 1;
    std::string vehicle;  // empty: on foot
};

/// Opens a session on the plan's map (seed 1), its settings in a fresh SQLite file as the game keeps
/// them, and plays its attempts to the end. Not ok when the scene did not open or an attempt did
/// not end on its own.
AttemptRun playAttempts(const AttemptPlan& plan);

/// This thread's processor time in seconds.
double threadCpuSeconds();

/// The median of `values` (0 when empty).
double medianOf(std::vector<double> values);

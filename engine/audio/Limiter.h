#pragma once
// A stereo-linked peak limiter for the mixer's bus: however many sounds pile up, no output sample
// goes past the ceiling. The gain drops at once to fit a peak and recovers over the release time,
// so a burst of hits is turned down rather than clipped into distortion.
namespace engine {

class Limiter {
public:
    /// `ceiling` is the loudest output allowed, 0..1 of full scale.
    Limiter(float ceiling, float releaseSeconds, int sampleRate);

    /// Scales `frames` interleaved left/right frames in place.
    void process(float* stereo, int frames);

    /// The gain applied to the last frame: 1 when nothing needed turning down.
    float gain() const { return gain_; }
    float ceiling() const { return ceiling_; }
    void reset() { gain_ = 1; }

private:
    float ceiling_;
    float release_;  // fraction of the way back to unity gain recovered per frame
    float gain_ = 1;
};

} // namespace engine

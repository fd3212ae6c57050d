#pragma once
// One drawable's last drawing, replayed while its look — a key holding everything the drawing
// depends on, compared each frame — stays the same. A drawing is recorded only once its key has
// held for two frames in a row, so something that changes every frame (a panel sliding in, a
// body in flight) pays nothing for being cacheable.
#include <utility>

#include "engine/render/SpanRecording.h"

namespace engine {

/// Process-wide switches and counters of every DrawingCache (tests and benchmarks use them).
struct DrawingCaches {
    /// Off: every drawing is drawn afresh and nothing is kept (reference frames, before/after figures).
    static void setEnabled(bool enabled);
    static bool enabled();
    /// Drawings replayed since the process started.
    static long replays();
    static void countReplay();
};

template <class Key>
class DrawingCache {
public:
    /// Replays what was recorded for `key`, or calls `draw(Renderer&)` to draw afresh (through a
    /// recorder when the key held since the last call).
    template <class Draw>
    void draw(Renderer& out, const Key& key, Draw&& draw) {
        if (!DrawingCaches::enabled()) {
            clear();
            std::forward<Draw>(draw)(out);
            return;
        }
        if (state_ != State::Unknown && key == key_) {
            if (state_ == State::Recorded) {
                recording_.replay(out);
                DrawingCaches::countReplay();
            } else if (state_ == State::Seen) {
                SpanRecorder recorder(out, recording_);
                draw(static_cast<Renderer&>(recorder));
                state_ = recording_.replayable() ? State::Recorded : State::NotReplayable;
            } else {
                draw(out);
            }
            return;
        }
        key_ = key;
        // A key unequal to itself (a NaN in it) never matches: such a drawing is always drawn afresh.
        state_ = key == key_ ? State::Seen : State::Unknown;
        recording_.clear();
        std::forward<Draw>(draw)(out);
    }

    /// Drops the recording (the next draw draws afresh).
    void clear() {
        state_ = State::Unknown;
        recording_.clear();
    }

private:
    enum class State { Unknown, Seen, Recorded, NotReplayable };
    Key key_{};
    State state_ = State::Unknown;
    SpanRecording recording_;
};

} // namespace engine

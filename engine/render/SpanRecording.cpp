/*
 * Records the span rows and clip changes a drawing sends to a renderer, and sends them again on
 * request. SpanRecorder stands in front of the real renderer, passing calls on while appending to
 * a SpanRecording; calls that cannot be kept clear its replayable flag. Process-wide atomics hold
 * a switch for caches and a count of replays.
 */
#include "engine/render/SpanRecording.h"

#include <atomic>

#include "engine/render/DrawingCache.h"

namespace engine {
namespace {
// Relaxed reads and increments are enough, as no other data is published through these two.
std::atomic<bool> cachesEnabled{true};
std::atomic<long> replayCount{0};
} // namespace

void DrawingCaches::setEnabled(bool enabled) { cachesEnabled = enabled; }
bool DrawingCaches::enabled() { return cachesEnabled.load(std::memory_order_relaxed); }
long DrawingCaches::replays() { return replayCount.load(std::memory_order_relaxed); }
void DrawingCaches::countReplay() { replayCount.fetch_add(1, std::memory_order_relaxed); }

void SpanRecording::clear() {
    ops_.clear();
    spans_.clear();
    colors_.clear();
    clips_.clear();
    replayable_ = true;
}

// Does not test replayable(), so callers must. A clip set before recording began is not part of
// the recording, and the last recorded clip stays set afterwards.
void SpanRecording::replay(Renderer& out) const {
    const std::size_t n = ops_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Op& op = ops_[i];
        switch (op.kind) {
        case Kind::Spans: {
            // With ops starting at 0, 3 and 3 and five spans in all, a row, a clip and a row get
            // spans 0-2, none and 3-4.
            const std::uint32_t end = i + 1 < n ? ops_[i + 1].first : static_cast<std::uint32_t>(spans_.size());
            out.fillSpans(op.y, spans_.data() + op.first, static_cast<int>(end - op.first), colors_[op.index]);
            break;
        }
        case Kind::Clip: out.setClip(&clips_[op.index]); break;
        case Kind::NoClip: out.setClip(nullptr); break;
        }
    }
}

SpanRecorder::SpanRecorder(Renderer& out, SpanRecording& into) : out_(out), into_(into) { into_.clear(); }

void SpanRecorder::beginFrame(Color clear) {
    into_.replayable_ = false;
    out_.beginFrame(clear);
}

void SpanRecorder::drawTriangles(const ColorVertex* v, int vc, const int* i, int ic) {
    into_.replayable_ = false;
    out_.drawTriangles(v, vc, i, ic);
}

void SpanRecorder::fillRect(const RectF& rect, Color color) {
    into_.replayable_ = false;
    out_.fillRect(rect, color);
}

void SpanRecorder::fillRects(const RectF* rects, int count, Color color) {
    into_.replayable_ = false;
    out_.fillRects(rects, count, color);
}

void SpanRecorder::fillSpans(int y, const CoverageSpan* spans, int count, Color color) {
    if (count > 0 && spans) {
        // Only the latest colour is compared, so colours A, B, A take three entries.
        if (into_.colors_.empty() || !(into_.colors_.back() == color)) into_.colors_.push_back(color);
        into_.ops_.push_back({SpanRecording::Kind::Spans, static_cast<std::uint32_t>(into_.colors_.size() - 1), y,
                              static_cast<std::uint32_t>(into_.spans_.size())});
        into_.spans_.insert(into_.spans_.end(), spans, spans + count);
    }
    out_.fillSpans(y, spans, count, color);
}

void SpanRecorder::drawText(std::string_view utf8, Vector2 topLeft, const TextStyle& style) {
    into_.replayable_ = false;
    out_.drawText(utf8, topLeft, style);
}

void SpanRecorder::drawPicture(const Picture& p, const RectF& dest, Color tint, const std::string& key) {
    into_.replayable_ = false;
    out_.drawPicture(p, dest, tint, key);
}

void SpanRecorder::setClip(const RectF* rect) {
    // The rect is copied, since the caller's pointer need not outlive the call.
    if (rect) into_.clips_.push_back(*rect);
    into_.ops_.push_back({rect ? SpanRecording::Kind::Clip : SpanRecording::Kind::NoClip,
                          rect ? static_cast<std::uint32_t>(into_.clips_.size() - 1) : 0, 0,
                          static_cast<std::uint32_t>(into_.spans_.size())});
    out_.setClip(rect);
}

void SpanRecorder::endFrame() {
    into_.replayable_ = false;
    out_.endFrame();
}

} // namespace engine

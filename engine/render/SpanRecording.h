#pragma once
// What one drawing sent to the renderer — its antialiased rows with their colours, and the clips
// it set — kept so that a drawing that has not changed is sent again instead of scan-converted
// again. Replaying makes the very same calls, so the pixels come out the same.
#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class SpanRecording {
public:
    void clear();
    /// False when the drawing made a call that is not kept (text, pictures, triangles, rects):
    /// such a drawing must be drawn afresh every time.
    bool replayable() const { return replayable_; }
    void replay(Renderer& out) const;

private:
    friend class SpanRecorder;
    enum class Kind : std::uint8_t { Spans, Clip, NoClip };
    // 16 bytes a row: a big shape keeps hundreds of them. Rows of one colour share an entry.
    struct Op {
        Kind kind;
        std::uint32_t index;  // Spans: into colors_; Clip: into clips_
        int y;                // Spans: the row
        std::uint32_t first;  // into spans_; an op's spans end where the next op's begin
    };
    std::vector<Op> ops_;
    std::vector<CoverageSpan> spans_;
    std::vector<Color> colors_;
    std::vector<RectF> clips_;
    bool replayable_ = true;
};

/// A Renderer that passes every call on to `out` and writes the rows and clips into `into`
/// (cleared first); any other drawing call marks the recording as not replayable.
class SpanRecorder final : public Renderer {
public:
    SpanRecorder(Renderer& out, SpanRecording& into);

    int width() const override { return out_.width(); }
    int height() const override { return out_.height(); }
    bool hasWindow() const override { return out_.hasWindow(); }
    void beginFrame(Color clear) override;
    void drawTriangles(const ColorVertex* v, int vc, const int* i, int ic) override;
    void fillRect(const RectF& rect, Color color) override;
    void fillRects(const RectF* rects, int count, Color color) override;
    void fillSpans(int y, const CoverageSpan* spans, int count, Color color) override;
    void drawText(std::string_view utf8, Vector2 topLeft, const TextStyle& style) override;
    Vector2 measureText(std::string_view utf8, const TextStyle& style) override { return out_.measureText(utf8, style); }
    void drawPicture(const Picture& p, const RectF& dest, Color tint, const std::string& key) override;
    void setClip(const RectF* rect) override;
    void endFrame() override;
    bool readPixels(Picture& out) override { return out_.readPixels(out); }
    RenderStats stats() const override { return out_.stats(); }

private:
    Renderer& out_;
    SpanRecording& into_;
};

} // namespace engine

#pragma once
// A Renderer that passes everything on to another one, except that antialiased shape rows
// (fillSpans) take their colour from a vertical gradient by row. The UI paints gradient shapes
// through it, so a gradient costs no more than a flat fill.
#include "engine/render/Renderer.h"

namespace engine {

class RowGradient final : public Renderer {
public:
    /// `bottom` at output row `bottomRow`, `top` at `topRow` (rows count down the output).
    RowGradient(Renderer& out, Color bottom, Color top, float bottomRow, float topRow)
        : out_(out), bottom_(bottom), top_(top), bottomRow_(bottomRow), topRow_(topRow) {}

    void fillSpans(int y, const CoverageSpan* spans, int count, Color color) override;

    int width() const override { return out_.width(); }
    int height() const override { return out_.height(); }
    bool hasWindow() const override { return out_.hasWindow(); }
    void beginFrame(Color clear) override { out_.beginFrame(clear); }
    void drawTriangles(const ColorVertex* v, int vc, const int* i, int ic) override { out_.drawTriangles(v, vc, i, ic); }
    void fillRect(const RectF& rect, Color color) override { out_.fillRect(rect, color); }
    void fillRects(const RectF* rects, int count, Color color) override { out_.fillRects(rects, count, color); }
    void drawText(std::string_view utf8, Vector2 topLeft, const TextStyle& style) override {
        out_.drawText(utf8, topLeft, style);
    }
    Vector2 measureText(std::string_view utf8, const TextStyle& style) override { return out_.measureText(utf8, style); }
    void drawPicture(const Picture& p, const RectF& dest, Color tint, const std::string& key) override {
        out_.drawPicture(p, dest, tint, key);
    }
    void setClip(const RectF* rect) override { out_.setClip(rect); }
    void endFrame() override { out_.endFrame(); }
    bool readPixels(Picture& out) override { return out_.readPixels(out); }
    RenderStats stats() const override { return out_.stats(); }

private:
    Renderer& out_;
    Color bottom_, top_;
    float bottomRow_, topRow_;
};

} // namespace engine

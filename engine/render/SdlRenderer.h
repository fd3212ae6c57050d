#pragma once
// The Renderer over an SDL_Renderer. Both backends are this class: a window (hardware renderer,
// or SDL's software one) drawing into an off-screen target so the last frame can be read back,
// and a software renderer drawing straight into an RGBA surface. On the surface, rectangle fills
// (the spans every antialiased shape is made of) are written into the pixels directly with SDL's
// own blend arithmetic: SDL spends ~25 ns setting up each rectangle, which edges multiply. In
// the window, coverage rows are batched into rectangles per coverage level.
// Internal to the backends: include only from their .cpp files (pulls in SDL).
#include <memory>
#include <vector>

#include <SDL.h>

#include "engine/render/CoverageSpans.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureLru.h"

namespace engine {

class TextCache;

class SdlRenderer final : public Renderer {
public:
    /// Takes ownership of everything given; `window` xor `surface` is set. `frameTarget` is the
    /// window backend's off-screen frame (nullptr: draw to the window directly).
    SdlRenderer(SDL_Window* window, SDL_Surface* surface, SDL_Renderer* renderer, SDL_Texture* frameTarget,
                int width, int height, bool ownsVideoSubsystem);
    ~SdlRenderer() override;

    int width() const override { return width_; }
    int height() const override { return height_; }
    bool hasWindow() const override { return window_ != nullptr; }

    void beginFrame(Color clear) override;
    void drawTriangles(const ColorVertex* vertices, int vertexCount, const int* indices, int indexCount) override;
    void fillRect(const RectF& rect, Color color) override;
    void fillRects(const RectF* rects, int count, Color color) override;
    void fillSpans(int y, const CoverageSpan* spans, int count, Color color) override;
    void drawText(std::string_view utf8, Vector2 topLeft, const TextStyle& style) override;
    Vector2 measureText(std::string_view utf8, const TextStyle& style) override;
    void drawPicture(const Picture& picture, const RectF& dest, Color tint, const std::string& cacheKey) override;
    void setClip(const RectF* rect) override;
    void endFrame() override;
    bool readPixels(Picture& out) override;
    RenderStats stats() const override { return stats_; }

private:
    void setBlend(bool blend);
    void setDrawColor(Color color);
    /// Runs SDL's queued commands before pixels are written directly.
    void syncSdl();
    void fillDirect(const SDL_Rect* rects, int count, SDL_Color color);
    void spansDirect(int y, const CoverageSpan* spans, int count, Color color);
    /// Draws the coverage rows batched for the window (before anything else is drawn).
    void flushCoverage();

    SDL_Window* window_;
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    SDL_Texture* frameTarget_;
    int width_;
    int height_;
    bool ownsVideo_;
    int blendMode_ = -1;
    bool clipEmpty_ = false;
    SDL_Rect clip_;             // the whole output when no clip is set
    bool sdlPending_ = false;   // SDL commands queued since the last flush
    std::unique_ptr<TextCache> text_;
    TextureLru pictures_;
    CoverageSpans pendingCoverage_;  // window: rows of one colour, drawn as rects in one go
    Color pendingColor_;
    int pendingLastRow_ = 0;
    bool flushingCoverage_ = false;
    struct LevelColor {
        unsigned a, r, g, b;  // alpha and premultiplied channels
    };
    LevelColor levels_[CoverageSpans::kLevels + 1];  // surface: the last coverage colour per level
    Color levelsColor_{-1, -1, -1, -1};
    Uint32 levelsPacked_ = 0;
    std::vector<SDL_Vertex> vertexScratch_;  // kept between calls
    std::vector<SDL_Rect> rectScratch_;
    std::vector<CoverageSpan> spanScratch_;
    bool warnedBadIndices_ = false;
    bool warnedBadPicture_ = false;
    RenderStats stats_;
};

} // namespace engine

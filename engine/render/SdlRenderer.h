#pragma once
// The Renderer of both backends: every frame is drawn into an RGBA surface in memory — shapes,
// rectangles and text straight into its pixels, triangles and pictures through SDL's software
// renderer on it. The window backend then shows the finished frame either through the window's
// GPU renderer as one streamed texture, or by copying it into the window's own surface (where
// the GPU would be software OpenGL: many small antialiased spans are cheap on the CPU, and a
// software GL only adds cost). The surface backend stops at the frame. Internal to the backends
// and their tests: include only from .cpp files (pulls in SDL).
#include <memory>
#include <vector>

#include <SDL.h>

#include "engine/render/Renderer.h"
#include "engine/render/TextureLru.h"

namespace engine {

class TextCache;

class SdlRenderer final : public Renderer {
public:
    /// Takes ownership of everything given. `surface` is ABGR8888 and `software` a software
    /// renderer on it; `window`, `presenter` and `screen` (a streaming texture of the frame's
    /// size) are null for the surface backend. A window without a presenter shows its frames
    /// through its window surface.
    SdlRenderer(SDL_Surface* surface, SDL_Renderer* software, SDL_Window* window, SDL_Renderer* presenter,
                SDL_Texture* screen);
    ~SdlRenderer() override;

    int width() const override { return surface_->w; }
    int height() const override { return surface_->h; }
    bool hasWindow() const override { return window_ != nullptr; }
    SDL_Window* window() const { return window_; }
    /// True when frames reach the window through its surface rather than a GPU renderer.
    bool presentsThroughWindowSurface() const { return window_ && !presenter_; }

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
    RenderStats stats() const override;

private:
    void setBlend(bool blend);
    /// Runs SDL's queued commands before pixels are written directly.
    void syncSdl();
    void fillDirect(const SDL_Rect* rects, int count, SDL_Color color);
    std::uint8_t* row(int y) const;
    /// The finished frame into the window's surface; false when it cannot be.
    bool copyToWindow(SDL_Surface* target);

    SDL_Surface* surface_;
    SDL_Renderer* software_;
    SDL_Window* window_;
    SDL_Renderer* presenter_;
    SDL_Texture* screen_;
    int blendMode_ = -1;
    bool clipEmpty_ = false;
    SDL_Rect clip_;            // the whole output when no clip is set
    bool sdlPending_ = false;  // SDL commands queued since the last flush
    Color spanColor_{-1, -1, -1, -1};  // the last fillSpans colour, converted
    SDL_Color spanSdl_{};
    Uint32 spanPacked_ = 0;
    std::unique_ptr<TextCache> text_;
    TextureLru pictures_;
    std::vector<SDL_Vertex> vertexScratch_;  // kept between calls
    std::vector<SDL_Rect> rectScratch_;
    std::vector<ColorVertex> clippedVertices_;  // triangles cut to the output, when needed
    std::vector<int> clippedIndices_;
    bool warnedBadIndices_ = false;
    bool warnedBadPicture_ = false;
    bool warnedPresent_ = false;
    RenderStats stats_;
};

} // namespace engine

#pragma once
// Text for the SDL backends: DejaVu fonts opened per (pixel size, weight) and each line
// rasterised once per colour, kept as a texture that is copied as it is: SDL's software blitter
// has a fast path for plain alpha blending, but tinting a texture per draw is several times slower.
// A new line waits in a small pool and joins the kept lines only when a later frame draws it
// again, so lines drawn in one frame only (a number counting up, a title fading in) pass through
// that pool instead of pushing the lines of a still screen out of the cache.
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureLru.h"

struct SDL_Renderer;

namespace engine {

struct TtfLibrary;

class TextCache {
public:
    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// The line's texture (coloured glyphs on transparent), or nullptr for empty text or no font.
    const CachedTexture* line(std::string_view utf8, const TextStyle& style, RenderStats& stats);
    Vector2 measure(std::string_view utf8, const TextStyle& style);
    /// Pixels of the lines held in both pools.
    std::size_t pixels() const { return lines_.pixels() + fresh_.pixels(); }
    /// Drops every line and font (the configured font files changed).
    void clear();

private:
    void* font(int pixelSize, bool bold);
    /// Loads and starts SDL_ttf the first time a font is wanted; false when text cannot be drawn.
    bool startTtf();
    static int pixelSizeOf(const TextStyle& style);

    SDL_Renderer* renderer_;
    const TtfLibrary* ttf_ = nullptr;
    bool ttfTried_ = false;
    bool ttfReady_ = false;
    std::map<std::pair<int, bool>, void*> fonts_;
    std::string files_[2];  // resolved regular and bold; "" = not yet resolved
    bool missing_[2] = {false, false};
    TextureLru lines_;  // drawn in more than one frame
    TextureLru fresh_;  // drawn in one frame so far
};

} // namespace engine

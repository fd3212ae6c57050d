#pragma once
// Text for the SDL backends: DejaVu fonts opened per (pixel size, weight) and each line
// rasterised once per colour, kept as its coverage mask (a byte a pixel) that the renderer blends
// in its colour straight into the frame.
// A new line waits in a small pool and joins the kept lines only when a later frame draws it
// again, so lines drawn in one frame only (a number counting up, a title fading in) pass through
// that pool instead of pushing the lines of a still screen out of the cache.
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

struct TtfLibrary;

/// One rasterised line: its glyphs' coverage (row by row, `width` bytes a row) and its colour.
struct GlyphLine {
    int width = 0, height = 0;
    std::uint8_t r = 0, g = 0, b = 0;
    std::vector<std::uint8_t> alpha;
    long frame = 0;  // the frame it was rasterised in
};

/// Lines by key, dropping the least recently used past a count or pixel budget.
class GlyphLineLru {
public:
    GlyphLineLru(std::size_t maxEntries, std::size_t maxPixels) : maxEntries_(maxEntries), maxPixels_(maxPixels) {}
    /// The entry, now the most recently used; nullptr when absent.
    const GlyphLine* find(const std::string& key);
    /// Lines made in frame `spare` are not dropped for the budgets (-1: none is spared).
    const GlyphLine* insert(const std::string& key, GlyphLine line, long spare = -1);
    /// Removes the entry and returns it (empty when absent).
    GlyphLine take(const std::string& key);
    void clear();
    std::size_t pixels() const { return pixels_; }

private:
    struct Entry {
        std::string key;
        GlyphLine line;
    };
    std::size_t maxEntries_, maxPixels_, pixels_ = 0;
    std::list<Entry> entries_;  // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

class TextCache {
public:
    TextCache();
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// The rasterised line, or nullptr for empty text or no font. Valid until the next call.
    const GlyphLine* line(std::string_view utf8, const TextStyle& style, RenderStats& stats);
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

    const TtfLibrary* ttf_ = nullptr;
    bool ttfTried_ = false;
    bool ttfReady_ = false;
    std::map<std::pair<int, bool>, void*> fonts_;
    std::string files_[2];  // resolved regular and bold; "" = not yet resolved
    bool missing_[2] = {false, false};
    GlyphLineLru lines_;  // drawn in more than one frame
    GlyphLineLru fresh_;  // drawn in one frame so far
};

} // namespace engine

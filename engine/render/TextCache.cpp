/*
 * Rasterises lines of text into coverage bitmaps and keeps them for reuse. TextCache::line looks
 * in `lines_`, then in `fresh_`, and only then renders; a new line goes into `fresh_` and moves to
 * `lines_` when a later frame asks for it again. Text shown for a single frame therefore does not
 * push out text that stays on screen. Fonts are opened on first use per size and weight, and
 * failures are remembered so they are not retried and logged on each call.
 */
#include "engine/render/TextCache.h"

#include <SDL.h>

#include "engine/log/Debug.h"
#include "engine/render/FontFiles.h"
#include "engine/render/TtfLibrary.h"

namespace engine {
namespace {

constexpr std::size_t kMaxLines = 512;
constexpr std::size_t kMaxLinePixels = 1u << 20;  // 1 MB of glyph coverage
constexpr std::size_t kMaxFreshLines = 128;
constexpr std::size_t kMaxFreshPixels = 1u << 18;
constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 256;

TTF_Font* asFont(void* f) { return static_cast<TTF_Font*>(f); }

// Clamped before scaling so the cast cannot wrap; 0.5 becomes 127.5 and rounds to 128.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

} // namespace

const GlyphLine* GlyphLineLru::find(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    // Moves the entry to the front, marking it as most recently used. Splicing keeps its iterator
    // valid, so the index needs no update.
    entries_.splice(entries_.begin(), entries_, it->second);
    return &it->second->line;
}

// The returned pointer stays valid until the entry is evicted, taken, replaced or cleared.
// Eviction goes from the back and stops at the first entry whose frame equals `spare`, even if the
// pool is still over its limits.
const GlyphLine* GlyphLineLru::insert(const std::string& key, GlyphLine line, long spare) {
    // Removes an older entry with the same key first; otherwise its pixels would be counted twice
    // and its list entry would lose its place in the index.
    take(key);
    pixels_ += line.alpha.size();
    entries_.push_front({key, std::move(line)});
    index_[key] = entries_.begin();
    // The newest entry always stays, even when it alone is over the pixel budget.
    while (entries_.size() > 1 && (entries_.size() > maxEntries_ || pixels_ > maxPixels_) &&
           entries_.back().line.frame != spare) {
        pixels_ -= entries_.back().line.alpha.size();
        index_.erase(entries_.back().key);
        entries_.pop_back();
    }
    return &entries_.front().line;
}

GlyphLine GlyphLineLru::take(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return {};
    GlyphLine out = std::move(it->second->line);
    // Read from `out`, because the entry's own buffer has just been moved away.
    pixels_ -= out.alpha.size();
    entries_.erase(it->second);
    index_.erase(it);
    return out;
}

void GlyphLineLru::clear() {
    entries_.clear();
    index_.clear();
    pixels_ = 0;
}

TextCache::TextCache() : lines_(kMaxLines, kMaxLinePixels), fresh_(kMaxFreshLines, kMaxFreshPixels) {}

TextCache::~TextCache() {
    // Fonts must be closed before the library shuts down.
    clear();
    if (ttfReady_) ttf_->quit();
}

bool TextCache::startTtf() {
    // Start-up is tried only once, whatever the outcome, so a failure is logged a single time;
    // clear() does not reset this.
    if (ttfTried_) return ttfReady_;
    ttfTried_ = true;
    ttf_ = TtfLibrary::get();
    if (!ttf_) return false;
    ttfReady_ = ttf_->init() == 0;
    if (!ttfReady_) Debug::logError(std::string("text: TTF_Init failed: ") + TTF_GetError() + "; text will not be drawn");
    return ttfReady_;
}

// Besides the lines and fonts this forgets the font paths and failures, so the next request looks
// for the files again. Pointers handed out by line() are invalid afterwards.
void TextCache::clear() {
    lines_.clear();
    fresh_.clear();
    for (auto& [key, f] : fonts_) ttf_->closeFont(asFont(f));
    fonts_.clear();
    files_[0].clear();
    files_[1].clear();
    missing_[0] = missing_[1] = false;
}

int TextCache::pixelSizeOf(const TextStyle& style) {
    int size = static_cast<int>(std::lround(style.pixelSize));
    return std::clamp(size, kMinPixelSize, kMaxPixelSize);
}

void* TextCache::font(int pixelSize, bool bold) {
    if (!startTtf()) return nullptr;
    auto key = std::make_pair(pixelSize, bold);
    // Looked up before the failure flag, so sizes already open keep working after another size of
    // the same weight has failed.
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const int w = bold ? 1 : 0;
    if (missing_[w]) return nullptr;
    if (files_[w].empty()) files_[w] = FontFiles::resolve(bold);
    if (files_[w].empty()) {
        missing_[w] = true;
        return nullptr;
    }
    // SDL_ttf sizes are points at 72 dpi, that is pixels per em.
    TTF_Font* f = ttf_->openFont(files_[w].c_str(), pixelSize);
    if (!f) {
        Debug::logError("text: cannot open font " + files_[w] + ": " + TTF_GetError() + "; text will not be drawn");
        // Blocks further opening for this weight at every size until clear().
        missing_[w] = true;
        return nullptr;
    }
    ttf_->setFontHinting(f, TTF_HINTING_LIGHT);
    fonts_[key] = f;
    return f;
}

Vector2 TextCache::measure(std::string_view utf8, const TextStyle& style) {
    const int size = pixelSizeOf(style);
    TTF_Font* f = asFont(font(size, style.bold));
    const std::string text(utf8);
    if (!f) {
        // A rough advance keeps layouts in shape when no font could be opened.
        return {0.56f * static_cast<float>(size) * static_cast<float>(text.size()), 1.17f * static_cast<float>(size)};
    }
    int w = 0, h = ttf_->fontHeight(f);
    // Empty text has no width but still the font's height, so an empty line keeps its place in a
    // layout.
    if (!text.empty() && ttf_->sizeUTF8(f, text.c_str(), &w, &h) != 0) return {0, static_cast<float>(ttf_->fontHeight(f))};
    return {static_cast<float>(w), static_cast<float>(h)};
}

const GlyphLine* TextCache::line(std::string_view utf8, const TextStyle& style, RenderStats& stats) {
    if (utf8.empty()) return nullptr;
    const int size = pixelSizeOf(style);
    // Size, weight letter and four colour bytes come before the text, so whatever the text
    // contains, two different requests cannot build the same key.
    std::string key;
    key.reserve(utf8.size() + 8);
    key += std::to_string(size);
    key += style.bold ? 'b' : 'r';
    const SDL_Color color{channel(style.color.r), channel(style.color.g), channel(style.color.b), channel(style.color.a)};
    key.append(reinterpret_cast<const char*>(&color), sizeof color);
    key += utf8;
    if (const GlyphLine* hit = lines_.find(key)) {
        ++stats.textCacheHits;
        return hit;
    }
    if (const GlyphLine* hit = fresh_.find(key)) {
        ++stats.textCacheHits;
        if (hit->frame == stats.frames) return hit;  // the same frame (an outline's copies)
        // Asked for again in a later frame: the bitmap moves to the long-lived pool without being
        // rendered anew.
        return lines_.insert(key, fresh_.take(key));
    }
    TTF_Font* f = asFont(font(size, style.bold));
    if (!f) return nullptr;
    const std::string text(utf8);
    SDL_Surface* rendered = ttf_->renderUTF8Blended(f, text.c_str(), color);
    // Blended lines are the colour everywhere, their coverage in the alpha byte.
    SDL_Surface* glyphs = rendered && rendered->format->format != SDL_PIXELFORMAT_ARGB8888
                              ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0)
                              : rendered;
    // Null when either the rendering or the conversion failed; in the second case the rendered
    // surface still has to be freed.
    if (!glyphs) {
        Debug::logWarning(std::string("text: cannot rasterise a line: ") + TTF_GetError());
        if (rendered) SDL_FreeSurface(rendered);
        return nullptr;
    }
    GlyphLine line;
    line.width = glyphs->w;
    line.height = glyphs->h;
    line.r = color.r;
    line.g = color.g;
    line.b = color.b;
    line.frame = stats.frames;
    line.alpha.resize(static_cast<std::size_t>(line.width) * line.height);
    for (int y = 0; y < line.height; ++y) {
        // Rows are stepped by pitch, in bytes, as a surface may pad them beyond width times 4.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(glyphs->pixels) + y * glyphs->pitch);
        for (int x = 0; x < line.width; ++x)
            line.alpha[static_cast<std::size_t>(y) * line.width + x] = static_cast<std::uint8_t>(row[x] >> 24);
    }
    // Without a conversion both pointers name the same surface, which must be freed only once.
    if (glyphs != rendered) SDL_FreeSurface(glyphs);
    SDL_FreeSurface(rendered);
    ++stats.textRasterised;
    // This frame's lines all wait for the next one, however many: a screen that opens with more
    // text than the pool holds must not push its own lines out before they are drawn again.
    return fresh_.insert(key, std::move(line), stats.frames);
}

} // namespace engine

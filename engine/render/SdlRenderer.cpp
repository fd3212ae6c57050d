#include "engine/render/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/log/Debug.h"
#include "engine/render/TextCache.h"

namespace engine {
namespace {

constexpr std::size_t kMaxPictures = 128;
constexpr std::size_t kMaxPicturePixels = 16u << 20;
// SDL's software rasteriser works in int: keep coordinates where its cross products cannot overflow.
constexpr float kCoordLimit = 8000;

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color toSdl(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

// Both backends snap to whole pixels (the software one truncates anyway), so they agree.
int snap(float v) {
    v = std::clamp(v, -kCoordLimit, kCoordLimit) + 0.5f;
    const int i = static_cast<int>(v);
    return v < static_cast<float>(i) ? i - 1 : i;  // floor without a libm call: this runs per span
}

SDL_Rect toRect(const RectF& r) {
    const int x0 = snap(r.x), y0 = snap(r.y);
    return {x0, y0, snap(r.x + r.w) - x0, snap(r.y + r.h) - y0};
}

// Stores one 32-bit pixel value `count` times.
void fillRow(std::uint8_t* p, int count, Uint32 value) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i v = _mm_set1_epi32(static_cast<int>(value));
    for (; x + 8 <= count; x += 8, p += 32) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 16), v);
    }
#endif
    std::fill_n(reinterpret_cast<Uint32*>(p), count - x, value);
}

// dst = src + dst × (255 − a) / 255 per byte, src premultiplied: SDL_BlendFillRect's arithmetic,
// so both backends agree to the bit. `p` holds R, G, B, A bytes.
void blendRow(std::uint8_t* p, int count, unsigned pr, unsigned pg, unsigned pb, unsigned a) {
    const unsigned inva = 255 - a;
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i scale = _mm_set1_epi16(static_cast<short>(inva));
    const __m128i div255 = _mm_set1_epi16(static_cast<short>(0x8081));  // (t × 0x8081) >> 23 == t / 255
    const __m128i src = _mm_setr_epi16(static_cast<short>(pr), static_cast<short>(pg), static_cast<short>(pb),
                                       static_cast<short>(a), static_cast<short>(pr), static_cast<short>(pg),
                                       static_cast<short>(pb), static_cast<short>(a));
    for (; x + 4 <= count; x += 4, p += 16) {
        const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(px, zero), scale);
        __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(px, zero), scale);
        lo = _mm_add_epi16(_mm_srli_epi16(_mm_mulhi_epu16(lo, div255), 7), src);
        hi = _mm_add_epi16(_mm_srli_epi16(_mm_mulhi_epu16(hi, div255), 7), src);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < count; ++x, p += 4) {
        p[0] = static_cast<std::uint8_t>(pr + p[0] * inva / 255);
        p[1] = static_cast<std::uint8_t>(pg + p[1] * inva / 255);
        p[2] = static_cast<std::uint8_t>(pb + p[2] * inva / 255);
        p[3] = static_cast<std::uint8_t>(a + p[3] * inva / 255);
    }
}

} // namespace

SdlRenderer::SdlRenderer(SDL_Window* window, SDL_Surface* surface, SDL_Renderer* renderer, SDL_Texture* frameTarget,
                         int width, int height, bool ownsVideoSubsystem)
    : window_(window),
      surface_(surface),
      renderer_(renderer),
      frameTarget_(frameTarget),
      width_(width),
      height_(height),
      ownsVideo_(ownsVideoSubsystem),
      text_(std::make_unique<TextCache>(renderer)),
      pictures_(kMaxPictures, kMaxPicturePixels) {
    clip_ = {0, 0, width, height};
    if (frameTarget_) SDL_SetTextureBlendMode(frameTarget_, SDL_BLENDMODE_NONE);
}

SdlRenderer::~SdlRenderer() {
    // Textures go before the renderer that made them.
    text_.reset();
    pictures_.clear();
    if (frameTarget_) SDL_DestroyTexture(frameTarget_);
    SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlRenderer::setBlend(bool blend) {
    const int mode = blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    if (mode == blendMode_) return;
    blendMode_ = mode;
    SDL_SetRenderDrawBlendMode(renderer_, static_cast<SDL_BlendMode>(mode));
}

void SdlRenderer::setDrawColor(Color color) {
    SDL_Color c = toSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
}

void SdlRenderer::syncSdl() {
    if (!sdlPending_) return;
    SDL_RenderFlush(renderer_);
    sdlPending_ = false;
}

void SdlRenderer::fillDirect(const SDL_Rect* rects, int count, SDL_Color c) {
    syncSdl();
    auto* base = static_cast<std::uint8_t*>(surface_->pixels);
    const int pitch = surface_->pitch;
    const unsigned a = c.a;
    const unsigned pr = c.r * a / 255, pg = c.g * a / 255, pb = c.b * a / 255;
    const Uint32 packed = SDL_MapRGBA(surface_->format, c.r, c.g, c.b, c.a);
    for (int i = 0; i < count; ++i) {
        SDL_Rect r;
        if (!SDL_IntersectRect(&rects[i], &clip_, &r)) continue;
        for (int y = r.y; y < r.y + r.h; ++y) {
            std::uint8_t* row = base + static_cast<std::ptrdiff_t>(y) * pitch + static_cast<std::ptrdiff_t>(r.x) * 4;
            if (a == 255)
                fillRow(row, r.w, packed);
            else
                blendRow(row, r.w, pr, pg, pb, a);
        }
    }
}

void SdlRenderer::spansDirect(int y, const CoverageSpan* spans, int count, Color color) {
    syncSdl();
    if (!(color == levelsColor_)) {
        // Alphas exactly as CoverageSpans gives them to fillRects, so both backends agree.
        levelsColor_ = color;
        const SDL_Color base = toSdl(color);
        levelsPacked_ = SDL_MapRGBA(surface_->format, base.r, base.g, base.b, 255);
        for (int level = 0; level <= CoverageSpans::kLevels; ++level) {
            Color c = color;
            c.a *= static_cast<float>(level) / CoverageSpans::kLevels;
            const unsigned a = channel(c.a);
            levels_[level] = {a, base.r * a / 255, base.g * a / 255, base.b * a / 255};
        }
    }
    std::uint8_t* row = static_cast<std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    for (int i = 0; i < count; ++i) {
        const CoverageSpan& s = spans[i];
        const LevelColor& c = levels_[CoverageSpans::levelOf(s.coverage)];
        std::uint8_t* p = row + static_cast<std::ptrdiff_t>(s.x0) * 4;
        if (c.a == 255)
            fillRow(p, s.x1 - s.x0, levelsPacked_);
        else if (c.a > 0)
            blendRow(p, s.x1 - s.x0, c.r, c.g, c.b, c.a);
    }
}

void SdlRenderer::fillSpans(int y, const CoverageSpan* spans, int count, Color color) {
    if (clipEmpty_ || !spans || count <= 0 || color.a <= 0) return;
    if (y < clip_.y || y >= clip_.y + clip_.h) return;
    // Clip to the clip rectangle (the whole output without one).
    const int left = clip_.x, right = clip_.x + clip_.w;
    spanScratch_.clear();
    for (int i = 0; i < count; ++i) {
        const int x0 = std::max(spans[i].x0, left), x1 = std::min(spans[i].x1, right);
        if (x0 < x1) spanScratch_.push_back({x0, x1, spans[i].coverage});
    }
    if (spanScratch_.empty()) return;
    const int n = static_cast<int>(spanScratch_.size());
    if (surface_) {
        spansDirect(y, spanScratch_.data(), n, color);
        return;
    }
    // A new colour, or a row not below the last one (another shape that may overlap), ends the batch.
    if (!pendingCoverage_.empty() && (!(color == pendingColor_) || y <= pendingLastRow_)) flushCoverage();
    pendingColor_ = color;
    pendingLastRow_ = y;
    pendingCoverage_.addRow(y, spanScratch_.data(), n);
}

void SdlRenderer::flushCoverage() {
    if (flushingCoverage_ || pendingCoverage_.empty()) return;
    flushingCoverage_ = true;
    pendingCoverage_.flush(*this, pendingColor_);
    flushingCoverage_ = false;
}

void SdlRenderer::beginFrame(Color clear) {
    flushCoverage();
    if (frameTarget_) SDL_SetRenderTarget(renderer_, frameTarget_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipEmpty_ = false;
    clip_ = {0, 0, width_, height_};
    sdlPending_ = true;
    setBlend(false);
    clear.a = 1;  // a frame is always opaque, so screenshots are too
    if (surface_) {
        const SDL_Rect whole{0, 0, width_, height_};
        fillDirect(&whole, 1, toSdl(clear));
        return;
    }
    setDrawColor(clear);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::drawTriangles(const ColorVertex* vertices, int vertexCount, const int* indices, int indexCount) {
    flushCoverage();
    if (clipEmpty_ || !vertices || !indices || vertexCount <= 0) return;
    const int triangles = indexCount / 3;
    if (triangles <= 0) return;
    for (int i = 0; i < triangles * 3; ++i) {
        if (indices[i] < 0 || indices[i] >= vertexCount) {
            if (!warnedBadIndices_) Debug::logError("renderer: triangle index out of range; the shape is not drawn");
            warnedBadIndices_ = true;
            return;
        }
    }
    vertexScratch_.resize(static_cast<std::size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const ColorVertex& v = vertices[i];
        vertexScratch_[i] = SDL_Vertex{{static_cast<float>(snap(v.position.x)), static_cast<float>(snap(v.position.y))},
                                       toSdl(v.color), {0, 0}};
    }
    auto translucent = [&](int t) {
        const int* k = indices + t * 3;
        return vertexScratch_[k[0]].color.a < 255 || vertexScratch_[k[1]].color.a < 255 ||
               vertexScratch_[k[2]].color.a < 255;
    };
    // Runs of equal opacity keep the draw order while opaque triangles skip blending (cheaper).
    auto flush = [&](int from, int to, bool blend) {
        setBlend(blend);
        SDL_RenderGeometry(renderer_, nullptr, vertexScratch_.data(), vertexCount, indices + from * 3, (to - from) * 3);
    };
    int runStart = 0;
    bool runBlend = translucent(0);
    for (int t = 1; t < triangles; ++t) {
        const bool blend = translucent(t);
        if (blend == runBlend) continue;
        flush(runStart, t, runBlend);
        runStart = t;
        runBlend = blend;
    }
    flush(runStart, triangles, runBlend);
    sdlPending_ = true;
}

void SdlRenderer::fillRect(const RectF& rect, Color color) {
    flushCoverage();
    if (clipEmpty_) return;
    SDL_Rect r = toRect(rect);
    if (r.w <= 0 || r.h <= 0 || color.a <= 0) return;
    if (surface_) {
        fillDirect(&r, 1, toSdl(color));
        return;
    }
    setBlend(channel(color.a) < 255);
    setDrawColor(color);
    SDL_RenderFillRect(renderer_, &r);
}

void SdlRenderer::fillRects(const RectF* rects, int count, Color color) {
    flushCoverage();
    if (clipEmpty_ || !rects || count <= 0 || color.a <= 0) return;
    rectScratch_.clear();
    for (int i = 0; i < count; ++i) {
        SDL_Rect r = toRect(rects[i]);
        if (r.w > 0 && r.h > 0) rectScratch_.push_back(r);
    }
    if (rectScratch_.empty()) return;
    if (surface_) {
        fillDirect(rectScratch_.data(), static_cast<int>(rectScratch_.size()), toSdl(color));
        return;
    }
    setBlend(channel(color.a) < 255);
    setDrawColor(color);
    SDL_RenderFillRects(renderer_, rectScratch_.data(), static_cast<int>(rectScratch_.size()));
}

void SdlRenderer::drawText(std::string_view utf8, Vector2 topLeft, const TextStyle& style) {
    flushCoverage();
    if (clipEmpty_ || style.color.a <= 0) return;
    const CachedTexture* line = text_->line(utf8, style, stats_);
    if (!line) return;
    SDL_Rect dst{snap(topLeft.x), snap(topLeft.y), line->width, line->height};
    SDL_RenderCopy(renderer_, line->texture, nullptr, &dst);
    sdlPending_ = true;
}

Vector2 SdlRenderer::measureText(std::string_view utf8, const TextStyle& style) { return text_->measure(utf8, style); }

void SdlRenderer::drawPicture(const Picture& picture, const RectF& dest, Color tint, const std::string& cacheKey) {
    flushCoverage();
    if (clipEmpty_ || tint.a <= 0) return;
    SDL_Rect dst = toRect(dest);
    if (dst.w <= 0 || dst.h <= 0) return;
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height * 4) {
        if (!warnedBadPicture_) Debug::logError("renderer: a picture's size does not match its pixels; not drawn");
        warnedBadPicture_ = true;
        return;
    }
    const CachedTexture* cached = cacheKey.empty() ? nullptr : pictures_.find(cacheKey);
    SDL_Texture* texture = cached ? cached->texture : nullptr;
    if (!texture) {
        texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, picture.width,
                                    picture.height);
        if (!texture) {
            Debug::logWarning(std::string("renderer: cannot make a picture texture: ") + SDL_GetError());
            return;
        }
        SDL_UpdateTexture(texture, nullptr, picture.pixels.data(), picture.width * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        if (!cacheKey.empty()) pictures_.insert(cacheKey, {texture, picture.width, picture.height});
    }
    SDL_Color c = toSdl(tint);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_RenderCopy(renderer_, texture, nullptr, &dst);
    sdlPending_ = true;
    if (cacheKey.empty()) SDL_DestroyTexture(texture);  // SDL flushes the queued copy first
}

void SdlRenderer::setClip(const RectF* rect) {
    flushCoverage();
    const SDL_Rect whole{0, 0, width_, height_};
    if (!rect) {
        clipEmpty_ = false;
        clip_ = whole;
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect r = toRect(*rect);
    clipEmpty_ = !SDL_IntersectRect(&r, &whole, &clip_);  // SDL would read an empty clip as "no clip"
    if (!clipEmpty_) SDL_RenderSetClipRect(renderer_, &clip_);
}

void SdlRenderer::endFrame() {
    flushCoverage();
    ++stats_.frames;
    if (!window_) {
        syncSdl();
        return;
    }
    if (frameTarget_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, frameTarget_, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_);
}

bool SdlRenderer::readPixels(Picture& out) {
    flushCoverage();
    out.width = width_;
    out.height = height_;
    out.pixels.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (frameTarget_) SDL_SetRenderTarget(renderer_, frameTarget_);
    const int rc =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, out.pixels.data(), width_ * 4);
    if (frameTarget_) SDL_SetRenderTarget(renderer_, previous);
    if (rc != 0) {
        Debug::logError(std::string("renderer: cannot read the frame back: ") + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace engine

/*
 * Draws frames into one RGBA surface by two routes: rects, spans and text write its pixels
 * directly, while triangles and pictures go through SDL's software renderer, which queues its
 * work. sdlPending_ marks queued work, and syncSdl flushes it before pixels are touched directly,
 * so draws land in call order. Both routes share one clip, kept in clip_ for direct writes and set
 * on the SDL renderer for queued ones. endFrame flushes, then shows the surface through the
 * presenter or the window's own surface, or stops there when no window exists.
 */
#include "engine/render/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/log/Debug.h"
#include "engine/render/PixelOps.h"
#include "engine/render/TextCache.h"
#include "engine/render/TriangleClip.h"

namespace engine {
namespace {

// Limits for the picture cache: 128 entries, and 16 << 20 = 16,777,216 pixels, which is 64 MiB at
// four bytes each.
constexpr std::size_t kMaxPictures = 128;
constexpr std::size_t kMaxPicturePixels = 16u << 20;
// SDL's software rasteriser works in int: keep coordinates where its cross products cannot overflow.
constexpr float kCoordLimit = 8000;

// Clamps, then rounds to nearest: 0.5 gives 127.5 and so 128.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color toSdl(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

// Vertices and rectangles snap to whole pixels (SDL's software rasteriser truncates anyway).
int snap(float v) {
    // Has to come before the clamp, which lets NaN through; casting NaN to int is undefined.
    if (!(v == v)) return 0;  // NaN
    v = std::clamp(v, -kCoordLimit, kCoordLimit) + 0.5f;
    // The cast truncates towards zero, which is one too high for negative fractions: -2.7 becomes
    // -2.2 with the half added, casts to -2 and is corrected to -3.
    const int i = static_cast<int>(v);
    return v < static_cast<float>(i) ? i - 1 : i;  // floor without a libm call: this runs per rectangle
}

// Snaps both edges instead of the size, so rects that share an edge leave no gap and do not
// overlap: x 0.4 with w 1.2 covers 0 to 2, and a neighbour starting at 1.6 begins at 2. A thin
// rect can end up with zero width, so callers test for that.
SDL_Rect toRect(const RectF& r) {
    const int x0 = snap(r.x), y0 = snap(r.y);
    return {x0, y0, snap(r.x + r.w) - x0, snap(r.y + r.h) - y0};
}

} // namespace

// Takes ownership of all the handles, which the destructor frees. Window, presenter and screen are
// null for a headless surface; presenter and screen are null when the window's own surface is
// used.
SdlRenderer::SdlRenderer(SDL_Surface* surface, SDL_Renderer* software, SDL_Window* window, SDL_Renderer* presenter,
                         SDL_Texture* screen)
    : surface_(surface),
      software_(software),
      window_(window),
      presenter_(presenter),
      screen_(screen),
      text_(std::make_unique<TextCache>()),
      pictures_(kMaxPictures, kMaxPicturePixels) {
    clip_ = {0, 0, surface->w, surface->h};
    // Copied to the window surface as it is: the frame is opaque, nothing to blend.
    SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);
}

SdlRenderer::~SdlRenderer() {
    // Textures go before the renderers that made them.
    text_.reset();
    pictures_.clear();
    // The software renderer draws into surface_, so it goes before the surface does.
    SDL_DestroyRenderer(software_);
    SDL_FreeSurface(surface_);
    if (screen_) SDL_DestroyTexture(screen_);
    if (presenter_) SDL_DestroyRenderer(presenter_);
    if (window_) {
        SDL_DestroyWindow(window_);
        // Balances the SDL_InitSubSystem call made when the window was created.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

// Goes by pitch because a surface row may be longer than width * 4 bytes.
std::uint8_t* SdlRenderer::row(int y) const {
    return static_cast<std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
}

// blendMode_ mirrors the mode last set on software_ to skip repeated calls; setting the mode
// elsewhere would leave it stale.
void SdlRenderer::setBlend(bool blend) {
    const int mode = blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    if (mode == blendMode_) return;
    blendMode_ = mode;
    SDL_SetRenderDrawBlendMode(software_, static_cast<SDL_BlendMode>(mode));
}

// Code that queues work on software_ must set sdlPending_, or a later direct write would land
// underneath work queued before it.
void SdlRenderer::syncSdl() {
    if (!sdlPending_) return;
    SDL_RenderFlush(software_);
    sdlPending_ = false;
}

void SdlRenderer::fillDirect(const SDL_Rect* rects, int count, SDL_Color c) {
    syncSdl();
    const unsigned a = c.a;
    // Colour is multiplied by alpha once for the whole call: red 200 at alpha 128 gives 200 * 128
    // / 255 = 100. The packed colour has full alpha since it serves opaque fills.
    const unsigned pr = c.r * a / 255, pg = c.g * a / 255, pb = c.b * a / 255;
    const Uint32 packed = SDL_MapRGBA(surface_->format, c.r, c.g, c.b, 255);
    for (int i = 0; i < count; ++i) {
        SDL_Rect r;
        // Besides honouring the clip, this keeps the writes below inside the surface, as clip_
        // never reaches past it.
        if (!SDL_IntersectRect(&rects[i], &clip_, &r)) continue;
        for (int y = r.y; y < r.y + r.h; ++y) {
            std::uint8_t* p = row(y) + static_cast<std::ptrdiff_t>(r.x) * 4;
            if (a == 255)
                pixels::fillRow(p, r.w, packed);
            else
                pixels::blendRow(p, r.w, pr, pg, pb, a);
        }
    }
}

void SdlRenderer::beginFrame(Color clear) {
    SDL_RenderSetClipRect(software_, nullptr);
    // Forces the flush in fillDirect, so work still queued runs before the clear and not on top of
    // it.
    sdlPending_ = true;
    clipEmpty_ = false;
    clip_ = {0, 0, surface_->w, surface_->h};
    clear.a = 1;  // a frame is always opaque, so screenshots are too
    fillDirect(&clip_, 1, toSdl(clear));
}

void SdlRenderer::drawTriangles(const ColorVertex* vertices, int vertexCount, const int* indices, int indexCount) {
    if (clipEmpty_ || !vertices || !indices || vertexCount <= 0) return;
    // One or two spare indices at the end are ignored: 8 indices make 2 triangles.
    int triangles = indexCount / 3;
    if (triangles <= 0) return;
    // Checked before anything reads a vertex through an index. One bad index drops the whole call,
    // and the error is logged once per renderer.
    for (int i = 0; i < triangles * 3; ++i) {
        if (indices[i] < 0 || indices[i] >= vertexCount) {
            if (!warnedBadIndices_) Debug::logError("renderer: triangle index out of range; the shape is not drawn");
            warnedBadIndices_ = true;
            return;
        }
    }
    // Written as a negated test so that NaN, which fails every comparison, counts as far too.
    auto far = [](Vector2 p) { return !(std::fabs(p.x) <= kCoordLimit && std::fabs(p.y) <= kCoordLimit); };
    if (std::any_of(vertices, vertices + vertexCount, [&](const ColorVertex& v) { return far(v.position); })) {
        // Past SDL's coordinate range: cut the triangles at the output's border rather than
        // pressing their corners inwards (which would turn the edges).
        clippedVertices_.clear();
        clippedIndices_.clear();
        // Leaves the cut edges just outside the visible output: for a width of 800 the bounds run
        // from -2 to 802.
        const float margin = 2;
        const RectF bounds{-margin, -margin, static_cast<float>(surface_->w) + 2 * margin,
                           static_cast<float>(surface_->h) + 2 * margin};
        clipTriangles(vertices, indices, triangles * 3, bounds, clippedVertices_, clippedIndices_);
        if (clippedIndices_.empty()) return;
        // From here on the inputs are the clipped copies, held in members that the next clipped
        // call overwrites.
        vertices = clippedVertices_.data();
        vertexCount = static_cast<int>(clippedVertices_.size());
        indices = clippedIndices_.data();
        triangles = static_cast<int>(clippedIndices_.size()) / 3;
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
        SDL_RenderGeometry(software_, nullptr, vertexScratch_.data(), vertexCount, indices + from * 3, (to - from) * 3);
    };
    int runStart = 0;
    bool runBlend = translucent(0);
    // Opaque, opaque, translucent, opaque makes three flushes: triangles 0 to 1, then 2, then 3.
    // The last run is still open when the loop ends, hence the flush after it.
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
    SDL_Rect r = toRect(rect);
    if (clipEmpty_ || r.w <= 0 || r.h <= 0 || color.a <= 0) return;
    fillDirect(&r, 1, toSdl(color));
}

void SdlRenderer::fillRects(const RectF* rects, int count, Color color) {
    if (clipEmpty_ || !rects || count <= 0 || color.a <= 0) return;
    // Rects are filled in turn, so where translucent ones overlap the colour blends more than
    // once.
    rectScratch_.clear();
    for (int i = 0; i < count; ++i) {
        SDL_Rect r = toRect(rects[i]);
        if (r.w > 0 && r.h > 0) rectScratch_.push_back(r);
    }
    fillDirect(rectScratch_.data(), static_cast<int>(rectScratch_.size()), toSdl(color));
}

void SdlRenderer::fillSpans(int y, const CoverageSpan* spans, int count, Color color) {
    if (clipEmpty_ || !spans || count <= 0 || color.a <= 0) return;
    // Keeps row(y) within the surface. clip_ is meaningful only while clipEmpty_ is false, so that
    // flag is tested first.
    if (y < clip_.y || y >= clip_.y + clip_.h) return;
    syncSdl();
    if (!(color == spanColor_)) {  // shapes send many rows of one colour
        spanColor_ = color;
        spanSdl_ = toSdl(color);
        spanPacked_ = SDL_MapRGBA(surface_->format, spanSdl_.r, spanSdl_.g, spanSdl_.b, 255);
    }
    const SDL_Color c = spanSdl_;
    const Uint32 packed = spanPacked_;
    const int left = clip_.x, right = clip_.x + clip_.w;
    std::uint8_t* pixels = row(y);
    for (int i = 0; i < count; ++i) {
        // Trims the span to the clip, since the pixel writers get a bare pointer and a length.
        const int x0 = std::max(spans[i].x0, left), x1 = std::min(spans[i].x1, right);
        if (x0 >= x1) continue;
        // Coverage scales alpha, rounded to nearest: alpha 128 at coverage 128 gives (16384 + 127)
        // / 255 = 64. The result is 255 only when both are 255, so the plain fill is used for
        // whole, opaque pixels alone.
        const unsigned a = (c.a * spans[i].coverage + 127) / 255;
        std::uint8_t* p = pixels + static_cast<std::ptrdiff_t>(x0) * 4;
        if (a == 255)
            pixels::fillRow(p, x1 - x0, packed);
        else if (a > 0 && x1 - x0 == 1)
            pixels::blendPixel(p, c.r * a / 255, c.g * a / 255, c.b * a / 255, a);
        else if (a > 0)
            pixels::blendRow(p, x1 - x0, c.r * a / 255, c.g * a / 255, c.b * a / 255, a);
    }
}

void SdlRenderer::drawText(std::string_view utf8, Vector2 topLeft, const TextStyle& style) {
    if (clipEmpty_ || style.color.a <= 0) return;
    const GlyphLine* line = text_->line(utf8, style, stats_);
    if (!line) return;
    const SDL_Rect dst{snap(topLeft.x), snap(topLeft.y), line->width, line->height};
    SDL_Rect shown;
    if (!SDL_IntersectRect(&dst, &clip_, &shown)) return;
    syncSdl();
    // The mask has line->width values per row, so the clipped part starts (y - dst.y) rows down
    // and (shown.x - dst.x) values in: text at x 10 under a clip starting at 14 skips 4 values per
    // row.
    for (int y = shown.y; y < shown.y + shown.h; ++y)
        pixels::blendMaskRow(row(y) + static_cast<std::ptrdiff_t>(shown.x) * 4,
                             line->alpha.data() + static_cast<std::size_t>(y - dst.y) * line->width + (shown.x - dst.x),
                             shown.w, line->r, line->g, line->b);
}

Vector2 SdlRenderer::measureText(std::string_view utf8, const TextStyle& style) { return text_->measure(utf8, style); }

void SdlRenderer::drawPicture(const Picture& picture, const RectF& dest, Color tint, const std::string& cacheKey) {
    if (clipEmpty_ || tint.a <= 0) return;
    SDL_Rect dst = toRect(dest);
    if (dst.w <= 0 || dst.h <= 0) return;
    // SDL_UpdateTexture reads height rows of width * 4 bytes, so a short buffer would be read past
    // its end. A 2 by 2 picture must hold exactly 16 bytes.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height * 4) {
        if (!warnedBadPicture_) Debug::logError("renderer: a picture's size does not match its pixels; not drawn");
        warnedBadPicture_ = true;
        return;
    }
    // Found by key alone: different pixels under a key still in the cache are not uploaded, so
    // changed content needs a new key.
    const CachedTexture* cached = cacheKey.empty() ? nullptr : pictures_.find(cacheKey);
    SDL_Texture* texture = cached ? cached->texture : nullptr;
    if (!texture) {
        texture = SDL_CreateTexture(software_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, picture.width,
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
    // Set on every draw because a cached texture keeps the tint of its last use.
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_RenderCopy(software_, texture, nullptr, &dst);
    sdlPending_ = true;
    if (cacheKey.empty()) SDL_DestroyTexture(texture);  // SDL flushes the queued copy first
}

void SdlRenderer::setClip(const RectF* rect) {
    const SDL_Rect whole{0, 0, surface_->w, surface_->h};
    if (!rect) {
        clipEmpty_ = false;
        clip_ = whole;
        SDL_RenderSetClipRect(software_, nullptr);
        return;
    }
    SDL_Rect r = toRect(*rect);
    clipEmpty_ = !SDL_IntersectRect(&r, &whole, &clip_);  // SDL would read an empty clip as "no clip"
    // An empty clip leaves SDL's own clip as it was; the drawing methods return early on
    // clipEmpty_ instead.
    if (!clipEmpty_) SDL_RenderSetClipRect(software_, &clip_);
}

void SdlRenderer::endFrame() {
    // Counts finished frames, whether or not they could be shown.
    ++stats_.frames;
    syncSdl();
    if (!window_) return;
    if (presenter_) {
        SDL_UpdateTexture(screen_, nullptr, surface_->pixels, surface_->pitch);
        SDL_RenderCopy(presenter_, screen_, nullptr, nullptr);
        SDL_RenderPresent(presenter_);
        return;
    }
    // Asked for every frame: SDL makes a new surface when the window changed size.
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    // A failure in any of the three steps falls through to the error, which is logged once so a
    // broken window does not fill the log.
    if (target && copyToWindow(target) && SDL_UpdateWindowSurface(window_) == 0) return;
    if (!warnedPresent_) Debug::logError(std::string("window: cannot show the frame (") + SDL_GetError() + ")");
    warnedPresent_ = true;
}

bool SdlRenderer::copyToWindow(SDL_Surface* target) {
    // The usual display format, 32-bit with blue lowest, is a byte swap away from ours: done
    // here in a fraction of what SDL's general converter takes.
    const SDL_PixelFormat* f = target->format;
    if (f->BytesPerPixel != 4 || f->Bmask != 0xFFu || f->Gmask != 0xFF00u || f->Rmask != 0xFF0000u)
        return SDL_BlitSurface(surface_, nullptr, target, nullptr) == 0;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return false;
    // After a resize the two sizes can differ; the shared top-left area is copied, without
    // scaling.
    const int w = std::min(surface_->w, target->w), h = std::min(surface_->h, target->h);
    for (int y = 0; y < h; ++y)
        pixels::toBgra(row(y), static_cast<std::uint8_t*>(target->pixels) + static_cast<std::ptrdiff_t>(y) * target->pitch, w);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    return true;
}

RenderStats SdlRenderer::stats() const {
    // The text cache counts its own pixels, so the figure is filled into a copy when asked for.
    RenderStats s = stats_;
    s.textPixelsCached = static_cast<long>(text_->pixels());
    return s;
}

bool SdlRenderer::readPixels(Picture& out) {
    // Without the flush, triangles and pictures still queued would be absent from the copy.
    syncSdl();
    out.width = surface_->w;
    out.height = surface_->h;
    const std::size_t rowBytes = static_cast<std::size_t>(out.width) * 4;
    out.pixels.resize(rowBytes * out.height);
    // Row by row, because the surface may pad its rows while the picture's are packed.
    for (int y = 0; y < out.height; ++y) std::memcpy(out.pixels.data() + rowBytes * y, row(y), rowBytes);
    return true;
}

} // namespace engine

#include "engine/render/SdlRenderer.h"

#include <algorithm>
#include <cmath>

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
int snap(float v) { return static_cast<int>(std::floor(std::clamp(v, -kCoordLimit, kCoordLimit) + 0.5f)); }

SDL_Rect toRect(const RectF& r) {
    const int x0 = snap(r.x), y0 = snap(r.y);
    return {x0, y0, snap(r.x + r.w) - x0, snap(r.y + r.h) - y0};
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

void SdlRenderer::beginFrame(Color clear) {
    if (frameTarget_) SDL_SetRenderTarget(renderer_, frameTarget_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipEmpty_ = false;
    setBlend(false);
    clear.a = 1;  // a frame is always opaque, so screenshots are too
    setDrawColor(clear);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::drawTriangles(const ColorVertex* vertices, int vertexCount, const int* indices, int indexCount) {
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
}

void SdlRenderer::fillRect(const RectF& rect, Color color) {
    if (clipEmpty_) return;
    SDL_Rect r = toRect(rect);
    if (r.w <= 0 || r.h <= 0 || color.a <= 0) return;
    setBlend(channel(color.a) < 255);
    setDrawColor(color);
    SDL_RenderFillRect(renderer_, &r);
}

void SdlRenderer::fillRects(const RectF* rects, int count, Color color) {
    if (clipEmpty_ || !rects || count <= 0 || color.a <= 0) return;
    rectScratch_.clear();
    for (int i = 0; i < count; ++i) {
        SDL_Rect r = toRect(rects[i]);
        if (r.w > 0 && r.h > 0) rectScratch_.push_back(r);
    }
    if (rectScratch_.empty()) return;
    setBlend(channel(color.a) < 255);
    setDrawColor(color);
    SDL_RenderFillRects(renderer_, rectScratch_.data(), static_cast<int>(rectScratch_.size()));
}

void SdlRenderer::drawText(std::string_view utf8, Vector2 topLeft, const TextStyle& style) {
    if (clipEmpty_ || style.color.a <= 0) return;
    const CachedTexture* line = text_->line(utf8, style, stats_);
    if (!line) return;
    SDL_Color c = toSdl(style.color);
    SDL_SetTextureColorMod(line->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(line->texture, c.a);
    SDL_Rect dst{snap(topLeft.x), snap(topLeft.y), line->width, line->height};
    SDL_RenderCopy(renderer_, line->texture, nullptr, &dst);
}

Vector2 SdlRenderer::measureText(std::string_view utf8, const TextStyle& style) { return text_->measure(utf8, style); }

void SdlRenderer::drawPicture(const Picture& picture, const RectF& dest, Color tint, const std::string& cacheKey) {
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
    if (cacheKey.empty()) SDL_DestroyTexture(texture);  // SDL flushes the queued copy first
}

void SdlRenderer::setClip(const RectF* rect) {
    if (!rect) {
        clipEmpty_ = false;
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect r = toRect(*rect);
    clipEmpty_ = r.w <= 0 || r.h <= 0;  // SDL would read an empty clip as "no clip"
    if (!clipEmpty_) SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::endFrame() {
    ++stats_.frames;
    if (!window_) {
        SDL_RenderFlush(renderer_);
        return;
    }
    if (frameTarget_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, frameTarget_, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_);
}

bool SdlRenderer::readPixels(Picture& out) {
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

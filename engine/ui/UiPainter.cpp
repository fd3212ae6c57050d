#include "engine/ui/UiPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiWalker.h"

namespace engine {
namespace {

Vector2 outwardNormal(Vector2 a, Vector2 b, float orientation) {
    Vector2 e = b - a;
    float len = e.magnitude();
    if (len < 1e-5f) return {};
    return Vector2{e.y, -e.x} * (orientation / len);
}

} // namespace

void UiPainter::begin(Renderer& renderer) {
    renderer_ = &renderer;
    clipOn_ = false;
    renderer_->setClip(nullptr);
}

void UiPainter::useClip(const UiNode& node) {
    if (node.clipped == clipOn_ && (!clipOn_ || (node.clip.x == clip_.x && node.clip.y == clip_.y &&
                                                 node.clip.w == clip_.w && node.clip.h == clip_.h)))
        return;
    clipOn_ = node.clipped;
    clip_ = node.clip;
    renderer_->setClip(clipOn_ ? &clip_ : nullptr);
}

void UiPainter::resetClip() {
    if (!clipOn_) return;
    clipOn_ = false;
    renderer_->setClip(nullptr);
}

void UiPainter::narrowClip(const RectF& screen) {
    RectF r = screen;
    if (clipOn_) {
        float x0 = std::max(r.x, clip_.x), y0 = std::max(r.y, clip_.y);
        float x1 = std::min(r.x + r.w, clip_.x + clip_.w), y1 = std::min(r.y + r.h, clip_.y + clip_.h);
        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    renderer_->setClip(&r);
}

void UiPainter::restoreClip() { renderer_->setClip(clipOn_ ? &clip_ : nullptr); }

void UiPainter::fill(const UiShape& shape, const Affine2& m, const Paint& paint) {
    if (shape.empty() || !renderer_) return;
    const int width = renderer_->width(), height = renderer_->height();
    float span = paint.yTop - paint.yBottom;
    bool gradient = !(paint.bottom == paint.top) && std::fabs(span) > 1e-6f;
    bool upright = std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f && std::fabs(m.d) > 1e-9f;
    if (!gradient || !upright) {
        // One colour (a turned gradient is drawn in its middle colour).
        raster_.clear();
        for (int i = 0; i < shape.contourCount(); ++i) {
            auto c = shape.contour(i);
            contour_.resize(c.size());
            for (std::size_t k = 0; k < c.size(); ++k) contour_[k] = m.apply(c[k]);
            raster_.addContour(contour_.data(), static_cast<int>(contour_.size()));
        }
        raster_.rasterise(width, height, spans_);
        spans_.flush(*renderer_, gradient ? Color::lerp(paint.bottom, paint.top, 0.5f) : paint.bottom);
        return;
    }

    // A vertical gradient: bands of whole pixel rows, each in the colour at its middle. Cuts on
    // row boundaries leave the antialiasing of the sides untouched.
    float minY = 1e30f, maxY = -1e30f;
    for (int i = 0; i < shape.contourCount(); ++i)
        for (Vector2 p : shape.contour(i)) {
            float y = m.apply(p).y;
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    int row0 = std::max(0, static_cast<int>(std::floor(minY)));
    int row1 = std::min(height, static_cast<int>(std::ceil(maxY)));
    if (row0 >= row1) return;
    auto channel = [](float v) { return std::fabs(v) * 255.0f; };
    float steps = std::max({channel(paint.top.r - paint.bottom.r), channel(paint.top.g - paint.bottom.g),
                            channel(paint.top.b - paint.bottom.b), channel(paint.top.a - paint.bottom.a)});
    int bands = std::clamp(static_cast<int>(steps), 1, row1 - row0);
    for (int band = 0; band < bands; ++band) {
        int y0 = row0 + (row1 - row0) * band / bands, y1 = row0 + (row1 - row0) * (band + 1) / bands;
        if (y0 >= y1) continue;
        float localY = (0.5f * static_cast<float>(y0 + y1) - m.ty) / m.d;
        Color c = Color::lerp(paint.bottom, paint.top, Mathf::clamp01((localY - paint.yBottom) / span));
        raster_.clear();
        for (int i = 0; i < shape.contourCount(); ++i) {
            auto src = shape.contour(i);
            contour_.resize(src.size());
            for (std::size_t k = 0; k < src.size(); ++k) contour_[k] = m.apply(src[k]);
            // Keep the rows [y0, y1): clip against both lines.
            for (int side = 0; side < 2; ++side) {
                clipped_.clear();
                float line = side == 0 ? static_cast<float>(y0) : static_cast<float>(y1);
                std::size_t n = contour_.size();
                for (std::size_t k = 0; k < n; ++k) {
                    Vector2 s = contour_[k], e = contour_[(k + 1) % n];
                    float ds = side == 0 ? s.y - line : line - s.y;
                    float de = side == 0 ? e.y - line : line - e.y;
                    if (ds >= 0) clipped_.push_back(s);
                    if ((ds >= 0) != (de >= 0)) clipped_.push_back(Vector2::lerp(s, e, ds / (ds - de)));
                }
                contour_.swap(clipped_);
            }
            raster_.addContour(contour_.data(), static_cast<int>(contour_.size()));
        }
        raster_.rasterise(width, height, spans_);
        spans_.flush(*renderer_, c);
    }
}

void UiPainter::fill(const UiMesh& mesh, const Affine2& m, const Paint& paint) {
    if (mesh.empty() || !renderer_) return;
    bodyVerts_.clear();
    bodyIdx_.clear();
    featherVerts_.clear();
    featherIdx_.clear();
    float span = paint.yTop - paint.yBottom;
    bool gradient = !(paint.bottom == paint.top) && std::fabs(span) > 1e-6f;
    float w = paint.feather;

    for (int pi = 0; pi < mesh.polygonCount(); ++pi) {
        auto poly = mesh.polygon(pi);
        std::size_t n = poly.size();
        screen_.resize(n);
        colors_.resize(n);
        float area = 0;
        for (std::size_t i = 0; i < n; ++i) {
            screen_[i] = m.apply(poly[i].p);
            colors_[i] = gradient ? Color::lerp(paint.bottom, paint.top, (poly[i].p.y - paint.yBottom) / span)
                                  : paint.bottom;
        }
        for (std::size_t i = 0; i < n; ++i) {
            const Vector2& a = screen_[i];
            const Vector2& b = screen_[(i + 1) % n];
            area += a.x * b.y - b.x * a.y;
        }
        if (std::fabs(area) < 1e-4f) continue;
        float orient = area > 0 ? 1.0f : -1.0f;

        if (!paint.featherOnly) {
            int base = static_cast<int>(bodyVerts_.size());
            for (std::size_t i = 0; i < n; ++i) bodyVerts_.push_back({screen_[i], colors_[i]});
            for (std::size_t i = 1; i + 1 < n; ++i) {
                bodyIdx_.push_back(base);
                bodyIdx_.push_back(base + static_cast<int>(i));
                bodyIdx_.push_back(base + static_cast<int>(i) + 1);
            }
        }
        if (w <= 0) continue;

        // Per point: how far its feather copy moves out (mitred where two visible edges meet).
        offsets_.assign(n, Vector2{});
        for (std::size_t i = 0; i < n; ++i) {
            std::size_t prev = (i + n - 1) % n;
            Vector2 nIn = poly[prev].edge ? outwardNormal(screen_[prev], screen_[i], orient) : Vector2{};
            Vector2 nOut = poly[i].edge ? outwardNormal(screen_[i], screen_[(i + 1) % n], orient) : Vector2{};
            Vector2 sum = nIn + nOut;
            float len = sum.magnitude();
            if (len < 1e-5f) continue;
            Vector2 dir = sum / len;
            float cosHalf = Vector2::dot(dir, nOut.sqrMagnitude() > 0 ? nOut : nIn);
            offsets_[i] = dir * (w / std::max(cosHalf, 0.35f));
        }
        for (std::size_t i = 0; i < n; ++i) {
            if (!poly[i].edge) continue;
            std::size_t j = (i + 1) % n;
            if ((screen_[j] - screen_[i]).sqrMagnitude() < 1e-8f) continue;
            int f = static_cast<int>(featherVerts_.size());
            Color ci = colors_[i], cj = colors_[j];
            Color oi = ci, oj = cj;
            oi.a = 0;
            oj.a = 0;
            featherVerts_.push_back({screen_[i], ci});
            featherVerts_.push_back({screen_[j], cj});
            featherVerts_.push_back({screen_[j] + offsets_[j], oj});
            featherVerts_.push_back({screen_[i] + offsets_[i], oi});
            for (int k : {0, 1, 2, 0, 2, 3}) featherIdx_.push_back(f + k);
        }
    }
    if (!bodyIdx_.empty())
        renderer_->drawTriangles(bodyVerts_.data(), static_cast<int>(bodyVerts_.size()), bodyIdx_.data(),
                                 static_cast<int>(bodyIdx_.size()));
    if (!featherIdx_.empty())
        renderer_->drawTriangles(featherVerts_.data(), static_cast<int>(featherVerts_.size()), featherIdx_.data(),
                                 static_cast<int>(featherIdx_.size()));
}

} // namespace engine

#include "engine/ui/UiPainter.h"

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

        int base = static_cast<int>(bodyVerts_.size());
        for (std::size_t i = 0; i < n; ++i) bodyVerts_.push_back({screen_[i], colors_[i]});
        for (std::size_t i = 1; i + 1 < n; ++i) {
            bodyIdx_.push_back(base);
            bodyIdx_.push_back(base + static_cast<int>(i));
            bodyIdx_.push_back(base + static_cast<int>(i) + 1);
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

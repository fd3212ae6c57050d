#pragma once
// A 2D affine map (translation, rotation, scale): how a UI rect's local units reach output pixels.
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

struct Affine2 {
    // x' = a·x + c·y + tx,  y' = b·x + d·y + ty
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Vector2 apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vector2 applyLinear(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    /// This map after `o` (o first, then this).
    constexpr Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr float determinant() const { return a * d - b * c; }
    /// False for a degenerate map (a zero scale): nothing can be hit through it.
    bool invertible() const { return std::fabs(determinant()) > 1e-12f; }
    Affine2 inverse() const {
        float det = determinant();
        if (std::fabs(det) <= 1e-12f) return {0, 0, 0, 0, 0, 0};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    /// The average length one local unit covers (text size, outline widths).
    float uniformScale() const { return std::sqrt(std::fabs(determinant())); }

    static constexpr Affine2 translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Affine2 scaling(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    /// Counter-clockwise in a y-up space.
    static Affine2 rotation(float degrees) {
        float r = degrees * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
};

} // namespace engine

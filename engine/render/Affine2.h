#pragma once
// A 2D affine map (rotation, scale, shear, translation): local units to world units to pixels.
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

struct Affine2 {
    // p' = (a·x + c·y + tx, b·x + d·y + ty)
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 scale(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine2 rotation(float degrees) {
        const float r = degrees * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    /// Scale, then rotate, then translate: how a transform places its object.
    static Affine2 trs(Vector2 position, float degrees, Vector2 scaleBy) {
        return translation(position) * rotation(degrees) * scale(scaleBy);
    }

    Vector2 apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// Direction only (no translation).
    Vector2 applyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    /// This map after `o`: (this * o)(p) = this(o(p)).
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    float determinant() const { return a * d - b * c; }
    Affine2 inverse() const {
        const float det = determinant();
        if (std::fabs(det) < 1e-12f) return {};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    bool operator==(const Affine2&) const = default;
};

} // namespace engine

/*
 * Quaternion ties these types together: its builders turn degrees into half-angle form, its
 * product chains rotations, and multiplying by a vector applies them. The inverse, the vector
 * product and the angle readers assume unit length, and nothing here renormalises after a long
 * chain of products. Vectors convert implicitly between two and three dimensions, so 2D code can
 * use the 3D operations. Vector and colour interpolation leaves t unclamped, while Mathf offers
 * both forms.
 */
#pragma once
// Small value types the game code shares with the engine: vectors, quaternions, colours.
// Angles at the API are degrees, as the game's rules are written in degrees.
#include <algorithm>
#include <cmath>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Compares components exactly, so values reached by different calculations can differ through
    // rounding alone.
    constexpr bool operator==(const Vector2&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // A length of 1e-6 or less gives the zero vector instead of dividing by almost nothing, so the
    // result is not always of unit length.
    Vector2 normalized() const {
        float m = magnitude();
        return m > 1e-6f ? Vector2{x / m, y / m} : Vector2{};
    }
    static constexpr float dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static constexpr Vector2 lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    // Drops z without a cast, so a Vector3 passed where a Vector2 is expected loses its depth.
    constexpr operator Vector2() const { return {x, y}; }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-6f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    static constexpr Vector3 scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Argument order matters: x cross y gives +z, and swapping them flips the sign.
    static constexpr Vector3 cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static constexpr Vector3 lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
};
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

/// Unit quaternion rotation. Euler angles are degrees, applied z, then x, then y.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion identity() { return {}; }

    // Needs an axis long enough to normalise, since a zero axis leaves only w.
    static Quaternion angleAxis(float degrees, Vector3 axis) {
        Vector3 a = axis.normalized();
        float h = degrees * kDeg2Rad * 0.5f, s = std::sin(h);
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }
    /// angleAxis(degrees, {0, 0, 1}) to the bit, without normalising the axis.
    static Quaternion zRotation(float degrees) {
        float h = degrees * kDeg2Rad * 0.5f, s = std::sin(h);
        // Multiplying by zero keeps its sign: when s is negative, x and y become -0, exactly as
        // angleAxis produces them.
        return {0.0f * s, 0.0f * s, s, std::cos(h)};
    }
    static Quaternion euler(float xDeg, float yDeg, float zDeg) {
        // The rightmost factor acts on a vector first, so changing this order changes the
        // rotation.
        return angleAxis(yDeg, {0, 1, 0}) * angleAxis(xDeg, {1, 0, 0}) * angleAxis(zDeg, {0, 0, 1});
    }
    static Quaternion euler(Vector3 e) { return euler(e.x, e.y, e.z); }

    constexpr Quaternion operator*(Quaternion q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // Rotates without building a matrix: t is twice u cross v, and the result is v + w*t + u cross
    // t. For 90 degrees about z and v = (1, 0, 0), t is about (0, 1.414, 0), the last two terms
    // are (0, 1, 0) and (-1, 0, 0), and the sum is (0, 1, 0).
    constexpr Vector3 operator*(Vector3 v) const {
        Vector3 u{x, y, z};
        Vector3 t = Vector3::cross(u, v) * 2.0f;
        return v + t * w + Vector3::cross(u, t);
    }
    // The conjugate, which equals the inverse only at unit length.
    constexpr Quaternion inverse() const { return {-x, -y, -z, w}; }
    // A quaternion and its negation describe the same rotation but compare unequal here.
    constexpr bool operator==(const Quaternion&) const = default;

    /// Euler angles in degrees, each in [0, 360), matching euler(x, y, z).
    Vector3 eulerAngles() const {
        float sx = 2 * (w * x - y * z);
        // sx is the sine of the x angle; rounding can push it just past 1, where asin would return
        // NaN.
        sx = std::clamp(sx, -1.0f, 1.0f);
        float ex = std::asin(sx);
        float ey, ez;
        // Near x = 90 or -90 degrees, y and z turn about the same line and cannot be told apart.
        // The other branch sets z to 0 and gives y the combined turn: euler(90, 50, 20) reads back
        // as about (90, 30, 0).
        if (std::fabs(sx) < 0.9999f) {
            ey = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y));
            ez = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z));
        } else {
            ey = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z));
            ez = 0;
        }
        // fmod keeps the sign of its input, so negative angles need a full turn added: -30 becomes
        // 330.
        auto wrap = [](float r) {
            float d = std::fmod(r * kRad2Deg, 360.0f);
            return d < 0 ? d + 360.0f : d;
        };
        return {wrap(ex), wrap(ey), wrap(ez)};
    }
    /// The rotation's angle about z in degrees, (-180, 180]: what 2D code reads.
    float zAngle() const {
        // Turns the x axis and measures its heading in the xy plane, so a 270 degree z rotation
        // reads as -90.
        Vector3 r = (*this) * Vector3{1, 0, 0};
        return std::atan2(r.y, r.x) * kRad2Deg;
    }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    // Channels are not clamped, so inputs should be 0 to 255; 51 becomes 0.2.
    static constexpr Color rgba8(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

namespace Mathf {
inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Stops at the ends: lerp(0, 10, 1.5) gives 10, where lerpUnclamped gives 15.
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Lands exactly on the target once within maxDelta, so repeated calls settle without overshooting:
// with a step of 1 towards 5, 3 gives 4 and 4.5 gives 5. maxDelta should not be negative, as that
// moves away from the target.
inline float moveTowards(float cur, float target, float maxDelta) {
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
/// Difference between two angles in degrees, in (-180, 180].
inline float deltaAngle(float from, float to) {
    // fmod leaves a value between -360 and 360, so one correction is enough: from 350 to 10 gives
    // -340, then 20.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}
} // namespace Mathf

} // namespace engine

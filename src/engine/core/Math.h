/*
 * Value types for vectors, colours and rectangles, with angle constants and scalar helpers.
 * Operations return new values and leave their operands alone, so they chain freely. The
 * interpolating functions do not limit t: outside 0..1 they extrapolate, so a caller that needs
 * the range kept has to pass t through Clamp01 first.
 */
#pragma once
#include <cmath>
#include <cstdint>

namespace engine {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr bool operator==(const Vector2&) const = default;
    [[nodiscard]] float Magnitude() const { return std::sqrt(x * x + y * y); }
    [[nodiscard]] Vector2 Normalized() const {
        // Lengths up to 1e-6 give the zero vector, which avoids dividing by zero or nearly zero.
        // (3, 4) has length 5 and becomes (0.6, 0.8).
        float m = Magnitude();
        return m > 1e-6f ? Vector2{x / m, y / m} : Vector2{};
    }
    [[nodiscard]] static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    [[nodiscard]] static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vector2 can be passed wherever a Vector3 is expected and lands on z = 0;
    // xy() goes the other way and drops z.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr bool operator==(const Vector3&) const = default;
    [[nodiscard]] constexpr Vector2 xy() const { return {x, y}; }
    [[nodiscard]] float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    [[nodiscard]] Vector3 Normalized() const {
        float m = Magnitude();
        return m > 1e-6f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    [[nodiscard]] static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    [[nodiscard]] static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
};

// Colour with float channels in 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    // Takes a byte per channel, red highest, and ignores the bits above the lower 24; alpha comes
    // only from the second argument. 0xff8000 gives r = 255/255 = 1, g = 128/255, about 0.502, and
    // b = 0.
    [[nodiscard]] static constexpr Color Rgb(std::uint32_t hex, float alpha = 1.f) {
        return {((hex >> 16) & 0xff) / 255.f, ((hex >> 8) & 0xff) / 255.f, (hex & 0xff) / 255.f, alpha};
    }
    [[nodiscard]] constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    [[nodiscard]] static Color Lerp(Color p, Color q, float t) {
        return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // x, y: lower-left corner in world units
    // All four edges count as inside, so a point on the border shared by two adjoining rectangles
    // is in both. A negative w or h contains nothing.
    [[nodiscard]] constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h;
    }
    [[nodiscard]] constexpr Vector2 Center() const { return {x + w / 2, y + h / 2}; }
};

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.f;

// NaN fails both comparisons and comes back unchanged.
[[nodiscard]] inline float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
[[nodiscard]] inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace engine

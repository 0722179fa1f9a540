#pragma once
// Small value types shared by the engine and the game: vectors, colours, rectangles.
#include <cmath>
#include <cstdint>

namespace eng {

struct Vec2 {
    float x = 0;
    float y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2, Vec2) = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3, Vec3) = default;
    Vec2 xy() const { return {x, y}; }
};

// Rotates v by the angle in degrees, counter-clockwise.
inline Vec2 rotated(Vec2 v, float degrees) {
    // Most objects are not turned: at 0 (or -0) the cosine is 1 and the sine the angle itself, so
    // the same sums are made, to the bit and the sign of a zero, without working them out.
    if (degrees == 0) return {v.x - v.y * degrees, v.x * degrees + v.y};
    const float r = degrees * 3.14159265358979f / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Moves `from` toward `to` by at most maxStep, landing exactly on `to` when closer.
inline Vec2 moveTowards(Vec2 from, Vec2 to, float maxStep) {
    const Vec2 d = to - from;
    const float len = d.length();
    if (len <= maxStep || len == 0.0f) return to;
    return from + d * (maxStep / len);
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color, Color) = default;
    static constexpr Color rgba8(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
};

// A rectangle of the UI's 1920x1080 reference layout: origin top-left, y grows downward.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    Vec2 center() const { return {x + w / 2, y + h / 2}; }
    friend bool operator==(Rect, Rect) = default;
};

}  // namespace eng

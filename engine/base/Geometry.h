// Plain value types of 2D geometry: points, sizes, rectangles and transforms.
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
inline float degreesToRadians(float d) { return d * kPi / 180.0f; }
inline float radiansToDegrees(float r) { return r * 180.0f / kPi; }

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    // Skips the square root, so compare it with a squared distance, as in lengthSquared() <= r *
    // r.
    float lengthSquared() const { return x * x + y * y; }
    float distance(Vec2 o) const { return (*this - o).length(); }
    float dot(Vec2 o) const { return x * o.x + y * o.y; }
    // (3, 4) has length 5 and gives (0.6, 0.8). A zero vector has no direction and comes back as
    // zero instead of being divided by 0.
    Vec2 normalized() const { float l = length(); return l > 0 ? *this / l : Vec2{}; }
    // Each axis is tested alone, so the tolerance is a square: (0, 0) and (1, 1) match with eps 1
    // although they lie 1.41 apart.
    bool fuzzyEquals(Vec2 o, float eps) const { return std::fabs(x - o.x) <= eps && std::fabs(y - o.y) <= eps; }
    // t is not clamped: from (0, 0) to (10, 20), 0.25 gives (2.5, 5) and 1.5 runs past the end to
    // (15, 30).
    static Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
};

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr bool operator==(const Size&) const = default;
    constexpr explicit operator Vec2() const { return {width, height}; }
};

struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect&) const = default;
    float minX() const { return origin.x; }
    // The far edge is derived from the size, so a negative width puts it left of minX() and
    // containsPoint() then accepts nothing.
    float maxX() const { return origin.x + size.width; }
    float midX() const { return origin.x + size.width * 0.5f; }
    float minY() const { return origin.y; }
    float maxY() const { return origin.y + size.height; }
    float midY() const { return origin.y + size.height * 0.5f; }
    // Edges count as inside, as a touch on a widget's border should.
    bool containsPoint(Vec2 p) const { return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY(); }
    bool intersectsRect(const Rect& r) const {
        // Looks for a gap on either axis and negates the answer. The comparisons are strict, so
        // rectangles that only share an edge or corner do intersect.
        return !(maxX() < r.minX() || r.maxX() < minX() || maxY() < r.minY() || r.maxY() < minY());
    }
    // The overlapping part; an empty rectangle at the origin when they do not overlap.
    Rect intersection(const Rect& r) const {
        float x0 = std::max(minX(), r.minX()), y0 = std::max(minY(), r.minY());
        float x1 = std::min(maxX(), r.maxX()), y1 = std::min(maxY(), r.maxY());
        // Touching rectangles get past this test: (0, 0, 10, 10) with (10, 0, 5, 5) has x0 = x1 =
        // 10 and gives (10, 0, 0, 5), of zero width but still in its place.
        if (x1 < x0 || y1 < y0) return {};
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // The smallest rectangle around both, gap included. An empty one still counts through its
    // origin: a default Rect joined with (10, 10, 5, 5) gives (0, 0, 15, 15).
    Rect unionWith(const Rect& r) const {
        float x0 = std::min(minX(), r.minX()), y0 = std::min(minY(), r.minY());
        float x1 = std::max(maxX(), r.maxX()), y1 = std::max(maxY(), r.maxY());
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

// Column-major 4x4 matrix: node transforms are 4x4 so a turn about the y axis shows as a card flip.
struct Mat4 {
    // Row r of column c is m[c * 4 + r]. The defaults are the identity, so a plain Mat4 is a
    // neutral starting transform.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 identity() { return {}; }
    static Mat4 translation(float x, float y, float z = 0);
    static Mat4 scale(float x, float y, float z = 1);
    static Mat4 rotationZ(float radians);
    static Mat4 rotationX(float radians);
    static Mat4 rotationY(float radians);
    static Mat4 orthographic(float left, float right, float bottom, float top, float nearZ, float farZ);
    static Mat4 perspective(float fovYRadians, float aspect, float nearZ, float farZ);
    static Mat4 lookAt(Vec3 eye, Vec3 center, Vec3 up);

    Mat4 operator*(const Mat4& o) const;
    bool operator==(const Mat4& o) const;
    Vec3 transformPoint(Vec3 p) const;  // with perspective divide
    // Puts the point on the z = 0 plane, takes the 3D route and drops the resulting z, so the
    // perspective divide applies here too.
    Vec2 transformPoint(Vec2 p) const { Vec3 r = transformPoint(Vec3{p.x, p.y, 0}); return {r.x, r.y}; }
    Mat4 inverse() const;
    bool isAffine2D() const;
};

// Rectangle covering `r` after transformation (its four corners).
Rect transformRect(const Rect& r, const Mat4& t);

}  // namespace engine

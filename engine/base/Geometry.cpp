/*
 * Builds, combines and inverts 4x4 transforms and applies them to points and rectangles. Cells are
 * stored by column, row r of column c at m[c * 4 + r], so a translation sits in m[12] to m[14].
 * Points are column vectors, which means that in a * b the transform b acts first. Apart from
 * perspective(), the builders write only the cells that differ from a default Mat4 and rely on
 * that being the identity.
 */
#include "engine/base/Geometry.h"

#include <cstring>

namespace engine {

Mat4 Mat4::translation(float x, float y, float z) {
    Mat4 r;
    r.m[12] = x; r.m[13] = y; r.m[14] = z;
    return r;
}

Mat4 Mat4::scale(float x, float y, float z) {
    Mat4 r;
    r.m[0] = x; r.m[5] = y; r.m[10] = z;
    return r;
}

// Radians; a quarter turn takes (1, 0) to (0, 1).
Mat4 Mat4::rotationZ(float a) {
    Mat4 r;
    float c = std::cos(a), s = std::sin(a);
    r.m[0] = c; r.m[1] = s; r.m[4] = -s; r.m[5] = c;
    return r;
}

Mat4 Mat4::rotationX(float a) {
    Mat4 r;
    float c = std::cos(a), s = std::sin(a);
    r.m[5] = c; r.m[6] = s; r.m[9] = -s; r.m[10] = c;
    return r;
}

// The signs are mirrored against the other two rotations because the cycle runs z to x: a quarter
// turn takes (0, 0, 1) to (1, 0, 0).
Mat4 Mat4::rotationY(float a) {
    Mat4 r;
    float c = std::cos(a), s = std::sin(a);
    r.m[0] = c; r.m[2] = -s; r.m[8] = s; r.m[10] = c;
    return r;
}

// Maps the box to -1..1 on each axis. With l = 0 and rt = 800, m[0] is 0.0025 and m[12] is -1, so
// x = 0 gives -1 and x = 800 gives 1. Each pair of bounds must differ, or the division is by zero.
Mat4 Mat4::orthographic(float l, float rt, float b, float t, float n, float f) {
    Mat4 r;
    r.m[0] = 2 / (rt - l);
    r.m[5] = 2 / (t - b);
    r.m[10] = -2 / (f - n);
    r.m[12] = -(rt + l) / (rt - l);
    r.m[13] = -(t + b) / (t - b);
    r.m[14] = -(f + n) / (f - n);
    return r;
}

Mat4 Mat4::perspective(float fovY, float aspect, float n, float f) {
    Mat4 r;
    float t = 1.0f / std::tan(fovY / 2);
    // The identity's 1 in m[15] has to go: w must come out as exactly -z for the divide in
    // transformPoint().
    std::memset(r.m, 0, sizeof r.m);
    r.m[0] = t / aspect;
    r.m[5] = t;
    // Depth runs from -1 at the near plane to 1 at the far one. With n = 1 and f = 3 the cells are
    // -2 and -3: z = -1 gives -1 / 1, and z = -3 gives 3 / 3.
    r.m[10] = (f + n) / (n - f);
    r.m[11] = -1;
    r.m[14] = 2 * f * n / (n - f);
    return r;
}

Mat4 Mat4::lookAt(Vec3 eye, Vec3 c, Vec3 up) {
    auto norm = [](Vec3 v) { float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); return l > 0 ? v * (1 / l) : v; };
    auto cross = [](Vec3 a, Vec3 b) { return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; };
    auto dot = [](Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
    // u needs no norm, being the cross product of two perpendicular unit vectors. The view
    // direction and up must not be parallel, since s would then be zero and the matrix could not
    // be inverted.
    Vec3 fw = norm(c - eye), s = norm(cross(fw, up)), u = cross(s, fw);
    Mat4 r;
    r.m[0] = s.x; r.m[4] = s.y; r.m[8] = s.z;
    r.m[1] = u.x; r.m[5] = u.y; r.m[9] = u.z;
    r.m[2] = -fw.x; r.m[6] = -fw.y; r.m[10] = -fw.z;
    // Moves the eye to the origin, measured along the new axes. From (0, 0, 5) towards the origin,
    // fw is (0, 0, -1) and m[14] is -5, so the target lies 5 ahead on -z.
    r.m[12] = -dot(s, eye); r.m[13] = -dot(u, eye); r.m[14] = dot(fw, eye);
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += m[k * 4 + row] * o.m[c * 4 + k];
            r.m[c * 4 + row] = s;
        }
    return r;
}

// Compares bits, with no tolerance: 0 and -0 differ, so rotationZ(0), whose m[4] is -0, does not
// equal a default Mat4.
bool Mat4::operator==(const Mat4& o) const { return std::memcmp(m, o.m, sizeof m) == 0; }

Vec3 Mat4::transformPoint(Vec3 p) const {
    float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
    float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    // Affine transforms leave w at 1 and skip the divide; a w of 0 has no finite point, so the
    // undivided values are returned.
    if (w != 0 && w != 1) { x /= w; y /= w; z /= w; }
    return {x, y, z};
}

// True when x and y depend on x and y alone and z passes through unchanged. translation(1, 2, 0)
// qualifies, translation(1, 2, 3) does not.
bool Mat4::isAffine2D() const {
    return m[2] == 0 && m[3] == 0 && m[6] == 0 && m[7] == 0 && m[8] == 0 && m[9] == 0 && m[10] == 1 &&
           m[11] == 0 && m[14] == 0 && m[15] == 1;
}

Mat4 Mat4::inverse() const {
    const float* a = m;
    float inv[16];
    // Inverse by cofactors: inv collects the transposed cofactors, each a signed sum of products
    // from the nine cells outside one row and column, and is divided by the determinant at the
    // end.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands along the first column, reusing cofactors already computed. For scale(2, 2, 1),
    // inv[0] is 2 and det is 4, so r.m[0] becomes 0.5.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 r;
    if (det == 0) return r;  // a degenerate transform (scale 0) maps nothing back; identity is the safe answer
    float id = 1.0f / det;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] * id;
    return r;
}

// Gives the axis-aligned box around the transformed rectangle. All four corners are needed, since
// a rotation can make any of them the extreme: a 2 by 1 rectangle at the origin, turned a quarter
// by rotationZ, becomes x -1, y 0, width 1, height 2.
Rect transformRect(const Rect& r, const Mat4& t) {
    Vec2 p[4] = {t.transformPoint(Vec2{r.minX(), r.minY()}), t.transformPoint(Vec2{r.maxX(), r.minY()}),
                 t.transformPoint(Vec2{r.minX(), r.maxY()}), t.transformPoint(Vec2{r.maxX(), r.maxY()})};
    // Starting from a real corner rather than 0 keeps the origin out of the box.
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) { x0 = std::min(x0, q.x); x1 = std::max(x1, q.x); y0 = std::min(y0, q.y); y1 = std::max(y1, q.y); }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine

/*
 * Turns shapes into one growing triangle list, which draw() hands to the renderer in a single
 * call. Each shape first asks room() for the vertices it needs, then appends them with addVertex
 * and joins them with addTriangle, so a shape that does not fit leaves no partial vertices of its
 * own. Compound shapes such as bordered polygons and thick segments are built from the simpler
 * ones, and each piece makes its own check.
 */
#include "engine/scene/DrawNode.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
// Indices are 16-bit, so with this limit the highest index is 65534 and the casts to uint16_t lose
// nothing.
constexpr size_t kMaxVertices = 65535;
}

DrawNode* DrawNode::create() { return createAutoreleased<DrawNode>(); }

bool DrawNode::init() {
    Node::init();
    return true;
}

bool DrawNode::room(size_t n) const {
    if (vertices_.size() + n <= kMaxVertices) return true;
    Log::error("DrawNode: too many shapes (more than %zu vertices); shape skipped", kMaxVertices);
    return false;
}

uint16_t DrawNode::addVertex(const Vec2& p, const Color4F& c) {
    V3F_C4B_T2F v;
    v.x = p.x;
    v.y = p.y;
    // Clamps before scaling and rounds to nearest: 0.5 gives 0.5 * 255 + 0.5 = 128. Colour (1,
    // 0.5, 0, 0.5) is stored as (128, 64, 0, 128), since alpha is multiplied in first.
    auto byte = [](float f) { return static_cast<uint8_t>(std::clamp(f, 0.f, 1.f) * 255 + 0.5f); };
    v.r = byte(c.r * c.a);
    v.g = byte(c.g * c.a);
    v.b = byte(c.b * c.a);
    v.a = byte(c.a);
    v.u = v.v = 0.5f;
    vertices_.push_back(v);
    return static_cast<uint16_t>(vertices_.size() - 1);
}

void DrawNode::addTriangle(uint16_t a, uint16_t b, uint16_t c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

void DrawNode::drawDot(const Vec2& center, float radius, const Color4F& color) {
    drawSolidCircle(center, radius, 0, 32, color);
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned segments, const Color4F& color) {
    if (segments < 3) segments = 3;
    // One vertex for the centre plus one for each rim point; a dot with 32 segments takes 33.
    if (!room(segments + 1)) return;
    uint16_t c = addVertex(center, color);
    uint16_t first = 0, prev = 0;
    for (unsigned i = 0; i < segments; ++i) {
        float t = angle + 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        uint16_t v = addVertex(Vec2(center.x + radius * std::cos(t), center.y + radius * std::sin(t)), color);
        if (i == 0) first = v;
        else addTriangle(c, prev, v);
        prev = v;
    }
    // Closes the fan from the last rim point back to the first, which the loop never joins.
    addTriangle(c, prev, first);
}

void DrawNode::drawCircle(const Vec2& center, float radius, unsigned segments, float width, const Color4F& color) {
    if (segments < 3) segments = 3;
    if (!room(segments * 2)) return;
    // Half the width lies on each side of the radius: radius 10 and width 4 give 8 and 12. A width
    // above twice the radius would make the inner radius negative, so it stops at 0.
    float inner = std::max(0.f, radius - width / 2), outer = radius + width / 2;
    uint16_t start = static_cast<uint16_t>(vertices_.size());
    for (unsigned i = 0; i < segments; ++i) {
        float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        Vec2 d(std::cos(t), std::sin(t));
        addVertex(center + d * inner, color);
        addVertex(center + d * outer, color);
    }
    for (unsigned i = 0; i < segments; ++i) {
        // Inner points sit at even offsets from start and outer points one after. The modulo joins
        // the last quad to the first: with 3 segments, i = 2 gives offsets 4 and 0.
        auto a = static_cast<uint16_t>(start + 2 * i), b = static_cast<uint16_t>(start + 2 * ((i + 1) % segments));
        addTriangle(a, static_cast<uint16_t>(a + 1), b);
        addTriangle(b, static_cast<uint16_t>(a + 1), static_cast<uint16_t>(b + 1));
    }
}

void DrawNode::drawSolidRect(const Vec2& o, const Vec2& d, const Color4F& color) {
    drawPolygon({o, Vec2(d.x, o.y), d, Vec2(o.x, d.y)}, color, 0, color);
}

void DrawNode::drawRect(const Vec2& o, const Vec2& d, const Color4F& color) {
    drawLine(o, Vec2(d.x, o.y), color);
    drawLine(Vec2(d.x, o.y), d, color);
    drawLine(d, Vec2(o.x, d.y), color);
    drawLine(Vec2(o.x, d.y), o, color);
}

void DrawNode::drawTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color) {
    if (!room(3)) return;
    uint16_t i = addVertex(a, color), j = addVertex(b, color), k = addVertex(c, color);
    addTriangle(i, j, k);
}

void DrawNode::drawPolygon(const std::vector<Vec2>& pts, const Color4F& fill, float borderWidth, const Color4F& border) {
    if (pts.size() < 3) return;
    if (fill.a > 0) {
        if (!room(pts.size())) return;
        uint16_t first = addVertex(pts[0], fill), prev = addVertex(pts[1], fill);
        // A fan from the first point: n points give n - 2 triangles, which fills the outline
        // correctly only if it is convex.
        for (size_t i = 2; i < pts.size(); ++i) {
            uint16_t v = addVertex(pts[i], fill);
            addTriangle(first, prev, v);
            prev = v;
        }
    }
    if (borderWidth > 0 && border.a > 0)
        for (size_t i = 0; i < pts.size(); ++i) drawSegment(pts[i], pts[(i + 1) % pts.size()], borderWidth / 2, border);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    Vec2 dir = (to - from).normalized();
    // Equal end points have no direction to build a normal from, so the segment becomes a dot.
    if (dir == Vec2()) {
        drawDot(from, radius, color);
        return;
    }
    if (!room(4)) return;
    // The direction turned a quarter and scaled to the radius: direction (1, 0) with radius 2
    // gives (0, 2), so the quad is 4 units wide.
    Vec2 n(-dir.y * radius, dir.x * radius);
    uint16_t a = addVertex(from - n, color), b = addVertex(to - n, color), c = addVertex(from + n, color),
             d = addVertex(to + n, color);
    addTriangle(a, b, c);
    addTriangle(c, b, d);
    // Thin segments skip the round caps and cost 4 vertices; with caps it is 4 + 17 + 17 = 38.
    if (radius > 1) {
        drawSolidCircle(from, radius, 0, 16, color);
        drawSolidCircle(to, radius, 0, 16, color);
    }
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) { drawSegment(from, to, 0.5f, color); }

void DrawNode::clear() {
    vertices_.clear();
    indices_.clear();
}

void DrawNode::draw(Renderer& renderer, const Mat4& transform, uint32_t) {
    if (indices_.empty()) return;
    if (displayedOpacity_ == 255) {
        renderer.drawTriangles(Renderer::State{nullptr, nullptr, blend_}, transform, vertices_.data(), vertices_.size(),
                               indices_.data(), indices_.size());
        return;
    }
    // The node's opacity scales the (premultiplied) colours.
    std::vector<V3F_C4B_T2F> faded = vertices_;
    // Works on a copy so the stored colours keep full strength for later opacity changes. Alpha
    // and colour scale together to stay premultiplied: 200 at opacity 128 becomes 100.
    for (auto& v : faded) {
        v.r = static_cast<uint8_t>(v.r * displayedOpacity_ / 255);
        v.g = static_cast<uint8_t>(v.g * displayedOpacity_ / 255);
        v.b = static_cast<uint8_t>(v.b * displayedOpacity_ / 255);
        v.a = static_cast<uint8_t>(v.a * displayedOpacity_ / 255);
    }
    renderer.drawTriangles(Renderer::State{nullptr, nullptr, blend_}, transform, faded.data(), faded.size(), indices_.data(),
                           indices_.size());
}

}  // namespace engine

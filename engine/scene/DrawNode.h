// DrawNode: filled shapes kept in the node's space until clear(): dots, circles, rectangles,
// polygons, triangles and lines (segments with a width). Colours are straight alpha; they are
// premultiplied for the default blend (ONE, ONE_MINUS_SRC_ALPHA).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

namespace engine {

class DrawNode : public Node {
public:
    static DrawNode* create();
    bool init() override;
    const char* typeName() const override { return "DrawNode"; }

    void drawDot(const Vec2& center, float radius, const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned segments, const Color4F& color);
    // Outline of `width` units (1 = a hairline).
    void drawCircle(const Vec2& center, float radius, unsigned segments, float width, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color);
    // A convex polygon, filled, with an optional border.
    void drawPolygon(const std::vector<Vec2>& points, const Color4F& fill, float borderWidth, const Color4F& border);
    // A segment with rounded ends, `radius` units either side.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    // A one-unit line.
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    void clear();
    bool isEmpty() const { return indices_.empty(); }

    void setBlendFunc(const BlendFunc& b) { blend_ = b; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

private:
    uint16_t addVertex(const Vec2& p, const Color4F& c);
    void addTriangle(uint16_t a, uint16_t b, uint16_t c);
    bool room(size_t vertices) const;
    std::vector<V3F_C4B_T2F> vertices_;
    std::vector<uint16_t> indices_;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace engine

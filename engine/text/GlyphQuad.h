// The quad one glyph is drawn with, shared by the TTF labels (Label) and the bitmap-font labels
// (BMFontLabel): the glyph's rectangle of its page, its top-left corner at (left, top) in the
// label's space, one colour (premultiplied) on all four corners.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Texture2D.h"

namespace engine {

inline Quad GlyphQuad(float left, float top, const Rect& rect, const Texture2D& page, Color4B colour) {
    const float w = static_cast<float>(page.getPixelsWide()), h = static_cast<float>(page.getPixelsHigh());
    Quad q;
    q.bl.x = q.tl.x = left;
    q.br.x = q.tr.x = left + rect.size.width;
    q.tl.y = q.tr.y = top;
    q.bl.y = q.br.y = top - rect.size.height;
    q.tl.u = q.bl.u = rect.minX() / w;
    q.tr.u = q.br.u = rect.maxX() / w;
    q.tl.v = q.tr.v = rect.minY() / h;
    q.bl.v = q.br.v = rect.maxY() / h;
    for (V3F_C4B_T2F* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
        v->r = colour.r;
        v->g = colour.g;
        v->b = colour.b;
        v->a = colour.a;
    }
    return q;
}

}  // namespace engine

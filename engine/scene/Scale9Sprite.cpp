/*
 * Draws one picture as up to nine quads, so that its borders keep their thickness while the middle
 * fills the content size. The inner sprite is never added as a child or drawn; it only holds the
 * texture, its rectangle, the program state and the blend function, which draw reads each time.
 * Opacity and colour come from this node instead. Nothing is cached between frames, so new insets
 * or a new size need no dirty flag.
 */
#include "engine/scene/Scale9Sprite.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

// Defined here, where Sprite is a complete type, because the header only declares it and the
// RefPtr member has to release it.
Scale9Sprite::Scale9Sprite() = default;
Scale9Sprite::~Scale9Sprite() = default;

Scale9Sprite* Scale9Sprite::create() { return createAutoreleased<Scale9Sprite>(); }

Scale9Sprite* Scale9Sprite::create(const std::string& filename, const Rect& capInsets) {
    Texture2D* tex = TextureCache::shared().addImage(filename);
    if (!tex) return nullptr;
    Size s = tex->getContentSize();
    return createWithSpriteFrame(SpriteFrame::createWithTexture(tex, Rect(0, 0, s.width, s.height)), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    auto* s = new Scale9Sprite();
    if (s->initWithSpriteFrame(frame, capInsets)) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::shared().getSpriteFrameByName(name);
    if (!frame) {
        Log::error("Scale9Sprite: no sprite frame named \"%s\"", name.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame, capInsets);
}

bool Scale9Sprite::init() {
    Node::init();
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Must exist before setSpriteFrame, which uses it unchecked. It has no texture yet, so a node
    // from plain create() draws nothing until it is given a picture.
    sprite_ = Sprite::create();
    return true;
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame) return false;
    init();
    return setSpriteFrame(frame, capInsets);
}

bool Scale9Sprite::setSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame) return false;
    // A size taken from an earlier frame counts as set too: after a 40x40 frame, a 60x20 one is
    // still shown at 40x40. Only a node with no size in either direction takes the new frame's.
    bool hadSize = contentSize_.width > 0 || contentSize_.height > 0;
    Size keep = contentSize_;
    sprite_->setSpriteFrame(frame);
    capInsets_ = capInsets;
    setContentSize(hadSize ? keep : frame->getRect().size);
    return true;
}

bool Scale9Sprite::setTexture(const std::string& filename) {
    Texture2D* tex = TextureCache::shared().addImage(filename);
    if (!tex) return false;
    Size s = tex->getContentSize();
    // Passes the current insets on, since leaving them out would reset them to the default empty
    // rectangle.
    return setSpriteFrame(SpriteFrame::createWithTexture(tex, Rect(0, 0, s.width, s.height)), capInsets_);
}

Size Scale9Sprite::getOriginalSize() const { return sprite_ ? sprite_->getTextureRect().size : Size(); }

void Scale9Sprite::draw(Renderer& renderer, const Mat4& transform, uint32_t) {
    Texture2D* tex = sprite_ ? sprite_->getTexture() : nullptr;
    if (!tex || contentSize_.width <= 0 || contentSize_.height <= 0) return;
    const Rect& fr = sprite_->getTextureRect();
    bool rotated = sprite_->isTextureRectRotated();
    float W = fr.size.width, H = fr.size.height;

    uint8_t a = displayedOpacity_;
    Color3B c = displayedColor_;
    // Colour is scaled by opacity to match the texture's own pixels: 200 at opacity 128 becomes
    // 200 * 128 / 255 = 100. The product is computed as int, so it does not overflow the byte.
    if (tex->hasPremultipliedAlpha()) {
        c.r = static_cast<uint8_t>(c.r * a / 255);
        c.g = static_cast<uint8_t>(c.g * a / 255);
        c.b = static_cast<uint8_t>(c.b * a / 255);
    }
    Renderer::State state{tex, sprite_->getGLProgramState(), sprite_->getBlendFunc()};
    auto emit = [&](float x0, float y0, float x1, float y1, const Rect& src) {
        // Empty slices are normal, for instance when an inset touches the picture's edge or the
        // corners use up the whole size, and they cost no quad.
        if (x1 - x0 <= 0 || y1 - y0 <= 0 || src.size.width <= 0 || src.size.height <= 0) return;
        Quad q;
        q.bl.x = q.tl.x = x0;
        q.br.x = q.tr.x = x1;
        q.bl.y = q.br.y = y0;
        q.tl.y = q.tr.y = y1;
        setQuadTexCoords(q, tex, fr, rotated, src);
        for (V3F_C4B_T2F* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
            v->r = c.r; v->g = c.g; v->b = c.b; v->a = a;
        }
        renderer.drawQuad(state, transform, q);
    };
    if (!scale9Enabled_) {
        emit(0, 0, contentSize_.width, contentSize_.height, Rect(0, 0, W, H));
        return;
    }
    Rect in = capInsets_;
    // A 90x60 picture without insets gets the centre (30, 20, 30, 20), hence corners of 30x20.
    if (in.size.width <= 0 || in.size.height <= 0) in = Rect(W / 3, H / 3, W / 3, H / 3);
    // Cuts at 0, both inset edges and the far side. Clamping keeps them inside the picture and in
    // order: insets from 10 to 210 on a width of 90 give 0, 10, 90, 90, so the right column is
    // empty.
    float sx[4] = {0, std::clamp(in.minX(), 0.f, W), std::clamp(in.maxX(), 0.f, W), W};
    float sy[4] = {0, std::clamp(in.minY(), 0.f, H), std::clamp(in.maxY(), 0.f, H), H};  // from the top
    // Destination columns and rows; the corners shrink evenly when the size is below them.
    float left = sx[1], right = W - sx[2], top = sy[1], bottom = H - sy[2];
    // With left and right both 30, a width of 200 keeps kx at 1 and puts the columns at 0, 30,
    // 170, 200. A width of 40 gives kx = 40 / 60 and columns 0, 20, 20, 40, with no middle. The
    // division runs only when the sum exceeds a positive size, so it is never by zero.
    float kx = left + right > contentSize_.width ? contentSize_.width / (left + right) : 1;
    float ky = top + bottom > contentSize_.height ? contentSize_.height / (top + bottom) : 1;
    float dx[4] = {0, left * kx, contentSize_.width - right * kx, contentSize_.width};
    // Source rows count down from the top but node space counts up, so this array descends and the
    // loop passes dy[row + 1] as the lower edge. Height 100 with margins of 20 gives 100, 80, 20,
    // 0, and row 0 covers 80 to 100.
    float dy[4] = {contentSize_.height, contentSize_.height - top * ky, bottom * ky, 0};  // top to bottom
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            emit(dx[col], dy[row + 1], dx[col + 1], dy[row],
                 Rect(sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]));
}

}  // namespace engine

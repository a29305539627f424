/*
 * Turns a region of a texture into a quad and hands it to the renderer with a tint, a blend
 * function and an optional program state. The factories and init methods end in setTextureRect,
 * directly or through setSpriteFrame, which stores the region and marks the quad dirty. The quad
 * is rebuilt only when getQuad, draw or addDrawSignature next needs it, so several setters in a
 * row cost one rebuild. draw and addDrawSignature must agree on what is sent, since the signature
 * stands for what the sprite would draw.
 */
#include "engine/scene/Sprite.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/DrawSignature.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

Sprite::Sprite() = default;
Sprite::~Sprite() = default;

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& filename) {
    auto* s = new Sprite();
    if (s->initWithFile(filename)) {
        s->autorelease();
        return s;
    }
    // Autorelease is reached only after a successful init, so a failed object is deleted directly.
    // The other factories here follow the same pattern.
    delete s;
    return nullptr;
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    auto* s = new Sprite();
    if (s->initWithFile(filename, rect)) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    auto* s = new Sprite();
    if (s->initWithTexture(texture)) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    auto* s = new Sprite();
    if (s->initWithTexture(texture, rect, rotated)) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* s = new Sprite();
    if (s->initWithSpriteFrame(frame)) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::shared().getSpriteFrameByName(name);
    if (!frame) {
        Log::error("Sprite: no sprite frame named \"%s\"", name.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

bool Sprite::init() {
    Node::init();
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

// The atlas lookup may load the atlas on the spot. It gives null when the picture is not packed,
// its atlas fails to load or the frame is absent from it, and the picture's own file is then used.
bool Sprite::initWithFile(const std::string& filename) {
    // A picture packed into an atlas draws from it (and batches with its other frames).
    if (SpriteFrame* packed = SpriteFrameCache::shared().frameForPicture(filename)) return initWithSpriteFrame(packed);
    Texture2D* tex = TextureCache::shared().addImage(filename);
    if (!tex) return false;
    return initWithTexture(tex);
}

// The rectangle is measured in the picture's own file, so the atlas lookup is left out here.
bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
    Texture2D* tex = TextureCache::shared().addImage(filename);
    if (!tex) return false;
    return initWithTexture(tex, rect, false);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) return false;
    Size s = texture->getContentSize();
    return initWithTexture(texture, Rect(0, 0, s.width, s.height), false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture) return false;
    init();
    texture_ = texture;
    // The blend function follows the texture's alpha kind and replaces one set earlier, so a
    // custom blend function has to be set after the picture. setTexture and setSpriteFrame do the
    // same.
    blend_ = texture->hasPremultipliedAlpha() ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    frameOffset_ = Vec2();
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !frame->getTexture()) return false;
    init();
    setSpriteFrame(frame);
    return true;
}

// A non-null texture also resets the region and the content size to the whole texture. Null leaves
// region, size and blend function as they were, and draw then returns early.
void Sprite::setTexture(Texture2D* texture) {
    texture_ = texture;
    frameOffset_ = Vec2();
    if (texture) {
        blend_ = texture->hasPremultipliedAlpha() ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
        Size s = texture->getContentSize();
        setTextureRect(Rect(0, 0, s.width, s.height), false, s);
    }
    quadDirty_ = true;
}

void Sprite::setTexture(const std::string& filename) {
    Texture2D* tex = TextureCache::shared().addImage(filename);
    setTexture(tex);
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

// The content size becomes the untrimmed size, while rect holds just the pixels stored in the
// texture. updateQuad places the smaller rectangle inside the larger one.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    rect_ = rect;
    rotated_ = rotated;
    untrimmedSize_ = untrimmedSize;
    setContentSize(untrimmedSize);
    quadDirty_ = true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    // A frame without a texture clears the sprite's texture but still sets the region and size.
    texture_ = frame->getTexture();
    if (texture_)
        blend_ = texture_->hasPremultipliedAlpha() ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    frameOffset_ = frame->getOffset();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::shared().getSpriteFrameByName(frameName);
    if (!frame) {
        Log::error("Sprite: no sprite frame named \"%s\"", frameName.c_str());
        return;
    }
    setSpriteFrame(frame);
}

// Builds a new frame at each call, so compare with isFrameDisplayed rather than by pointer.
SpriteFrame* Sprite::getSpriteFrame() const {
    if (!texture_) return nullptr;
    return SpriteFrame::createWithTexture(texture_.get(), rect_, rotated_, frameOffset_, untrimmedSize_);
}

// Compares texture and rectangle; rotation, offset and original size play no part.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && frame->getTexture() == texture_.get() && frame->getRect() == rect_;
}

void Sprite::setFlippedX(bool f) {
    if (flipX_ != f) quadDirty_ = true;
    flipX_ = f;
}

void Sprite::setFlippedY(bool f) {
    if (flipY_ != f) quadDirty_ = true;
    flipY_ = f;
}

void Sprite::setGLProgramState(GLProgramState* state) { programState_ = state; }

void Sprite::setGLProgram(GLProgram* program) { programState_ = GLProgramState::getOrCreateWithGLProgram(program); }

const Quad& Sprite::getQuad() const {
    if (quadDirty_) updateQuad();
    return quad_;
}

void Sprite::updateQuad() const {
    quadDirty_ = false;
    float w = rect_.size.width, h = rect_.size.height;
    // Centres the trimmed picture in the untrimmed size, then shifts it by the frame's offset.
    // With an untrimmed width of 100, a stored width of 60 and an offset of 5, ox is 20 + 5 = 25
    // and the quad spans 25 to 85. Flipped, ox is 15 and it spans 15 to 75, the mirror image
    // within the same 100.
    float ox = (untrimmedSize_.width - w) / 2 + (flipX_ ? -frameOffset_.x : frameOffset_.x);
    float oy = (untrimmedSize_.height - h) / 2 + (flipY_ ? -frameOffset_.y : frameOffset_.y);
    Quad q;
    q.bl.x = q.tl.x = ox;
    q.br.x = q.tr.x = ox + w;
    q.bl.y = q.br.y = oy;
    q.tl.y = q.tr.y = oy + h;
    setQuadTexCoords(q, texture_.get(), rect_, rotated_, Rect(0, 0, w, h));
    auto swapUV = [](V3F_C4B_T2F& a, V3F_C4B_T2F& b) {
        std::swap(a.u, b.u);
        std::swap(a.v, b.v);
    };
    // The mirrored offset has already moved the corners, so flipping only exchanges texture
    // coordinates between them. With both flips on, the two swaps together turn the picture by 180
    // degrees.
    if (flipX_) {
        swapUV(q.tl, q.tr);
        swapUV(q.bl, q.br);
    }
    if (flipY_) {
        swapUV(q.tl, q.bl);
        swapUV(q.tr, q.br);
    }
    quad_ = q;
}

void Sprite::addDrawSignature(DrawSignature& sig, const Mat4& world) const {
    if (!texture_) return;
    if (quadDirty_) updateQuad();
    sig.add(texture_.get());
    // The texture pointer stays the same when its pixels are redrawn, as after RenderTexture::end,
    // so the revision is what shows the change.
    sig.add(texture_->revision());
    sig.addBytes(&quad_, sizeof quad_);
    sig.addBytes(&blend_, sizeof blend_);
    sig.add(programState_.get());
    if (programState_) {
        sig.add(programState_->revision());
        sig.add(programState_->texturesRevision());
        // A shader that reads the time changes every frame.
        if (GLProgram* p = programState_->getGLProgram(); p && p->timeLocation() >= 0) sig.add(Renderer::current().time());
    }
    if (displayedOpacity_ == 0 && !programState_) return;  // draw() sends nothing
    if (!(blend_ == BlendFunc::ALPHA_PREMULTIPLIED)) sig.markUncacheable();
    // Starts from an empty rectangle at the bottom left corner and grows it over the other three,
    // giving the quad's bounds before the world transform.
    Rect r(quad_.bl.x, quad_.bl.y, 0, 0);
    for (const V3F_C4B_T2F* v : {&quad_.br, &quad_.tl, &quad_.tr}) r = r.unionWith(Rect(v->x, v->y, 0, 0));
    sig.addDrawn(1, transformRect(r, world));
}

void Sprite::draw(Renderer& renderer, const Mat4& transform, uint32_t) {
    if (!texture_) return;
    if (quadDirty_) updateQuad();
    uint8_t a = displayedOpacity_;
    // A fully transparent quad of the standard program adds nothing to the picture; leaving it
    // out keeps it from splitting a batch (pictures that wait at opacity 0 over their own file).
    if (a == 0 && !programState_) return;
    Color3B c = displayedColor_;
    // Premultiplied texels need a tint scaled by opacity as well: a channel of 200 at opacity 128
    // becomes 200 * 128 / 255 = 100. For straight alpha the colour goes out unscaled and the alpha
    // value alone carries the fade.
    if (texture_->hasPremultipliedAlpha()) {
        c.r = static_cast<uint8_t>(c.r * a / 255);
        c.g = static_cast<uint8_t>(c.g * a / 255);
        c.b = static_cast<uint8_t>(c.b * a / 255);
    }
    renderer.drawQuad(Renderer::State{texture_.get(), programState_.get(), blend_}, transform, quad_, Color4B(c.r, c.g, c.b, a));
}

}  // namespace engine

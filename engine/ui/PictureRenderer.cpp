/*
 * Shows one picture through a plain sprite or a nine-slice sprite, of which only the active one is
 * a child of the node. Loading finds a sprite frame, resets the old picture and hands the frame to
 * both sprites where they exist, so slicing can be switched without a reload. Changes of size,
 * flip or slicing end in fit(), which passes the node's size and flips to the active sprite.
 * init() must have run first, since the plain sprite is made there.
 */
#include "engine/ui/PictureRenderer.h"

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace engine::ui {

PictureRenderer* PictureRenderer::create() { return createAutoreleased<PictureRenderer>(); }

PictureRenderer::PictureRenderer() = default;
PictureRenderer::~PictureRenderer() = default;

bool PictureRenderer::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    sprite_ = Sprite::create();
    addChild(sprite_.get());
    return true;
}

bool PictureRenderer::load(const std::string& name, Widget::TextureResType type) {
    // Looked up before clear() runs and held here, so the reset cannot release the frame when the
    // same one is loaded again.
    RefPtr<SpriteFrame> frame;
    if (type == Widget::TextureResType::PLIST) {
        frame = SpriteFrameCache::shared().getSpriteFrameByName(name);
        if (!frame) Log::error("ui: no sprite frame named \"%s\"", name.c_str());
    } else if (SpriteFrame* packed = SpriteFrameCache::shared().frameForPicture(name)) {
        frame = packed;  // a file picture packed into an atlas draws from it
    } else if (Texture2D* tex = TextureCache::shared().addImage(name)) {  // a missing file is logged there
        Size s = tex->getContentSize();
        frame = SpriteFrame::createWithTexture(tex, Rect(0, 0, s.width, s.height));
    }
    // A failed load drops the old picture too. The requested name and type are kept, so
    // hasPicture(), not the name, tells whether a frame was found.
    clear();
    name_ = name;
    type_ = type;
    if (!frame) return false;
    frame_ = frame;
    sprite_->setSpriteFrame(frame_.get());
    if (slices_) slices_->setSpriteFrame(frame_.get(), capInsets_);
    fit();
    return true;
}

void PictureRenderer::clear() {
    frame_ = nullptr;
    name_.clear();
    sprite_->setTexture(static_cast<Texture2D*>(nullptr));
    sprite_->setTextureRect(Rect());
    if (slices_) {
        // A nine-slice sprite cannot drop its picture: start a fresh one with the same look.
        RefPtr<Scale9Sprite> fresh = Scale9Sprite::create();
        fresh->getSprite()->setGLProgramState(slices_->getSprite()->getGLProgramState());
        fresh->setCapInsets(capInsets_);
        // With slicing off the old slices are not in the tree, so only the pointer is swapped.
        if (scale9_) {
            removeChild(slices_.get());
            addChild(fresh.get());
        }
        slices_ = fresh;
    }
}

bool PictureRenderer::hasPicture() const { return frame_ != nullptr; }

void PictureRenderer::setScale9Enabled(bool on) {
    if (on == scale9_) return;
    scale9_ = on;
    if (on) {
        if (!slices_) {
            slices_ = Scale9Sprite::create();
            slices_->setCapInsets(capInsets_);
            if (frame_) slices_->setSpriteFrame(frame_.get(), capInsets_);
        }
        // The look set on the picture carries over to the slices and back.
        slices_->getSprite()->setGLProgramState(sprite_->getGLProgramState());
        // Removal does not destroy the sprite, because sprite_ still holds a reference for the
        // switch back.
        removeChild(sprite_.get());
        addChild(slices_.get());
    } else {
        sprite_->setGLProgramState(slices_->getSprite()->getGLProgramState());
        removeChild(slices_.get());
        addChild(sprite_.get());
    }
    fit();
}

void PictureRenderer::setCapInsets(const Rect& insets) {
    capInsets_ = insets;
    if (slices_) slices_->setCapInsets(insets);
}

// Read from the plain sprite even while slicing is on: load() gives it the frame in both modes.
Size PictureRenderer::getOriginalSize() const { return frame_ ? sprite_->getContentSize() : Size(); }

void PictureRenderer::setContentSize(const Size& size) {
    Node::setContentSize(size);
    fit();
}

void PictureRenderer::setFlippedX(bool flipped) {
    flipX_ = flipped;
    fit();
}

void PictureRenderer::setFlippedY(bool flipped) {
    flipY_ = flipped;
    fit();
}

// With slicing on, the inner sprite belongs to the current slices_, which clear(), and so load(),
// replaces; fetch it again after either.
Sprite* PictureRenderer::getSprite() const { return scale9_ ? slices_->getSprite() : sprite_.get(); }
Scale9Sprite* PictureRenderer::getScale9Sprite() const { return scale9_ ? slices_.get() : nullptr; }

void PictureRenderer::fit() {
    Vec2 centre(contentSize_.width / 2, contentSize_.height / 2);
    if (scale9_) {
        slices_->setPosition(centre);
        slices_->setContentSize(contentSize_);
        slices_->setScaleX(flipX_ ? -1.0f : 1.0f);
        slices_->setScaleY(flipY_ ? -1.0f : 1.0f);
        return;
    }
    Size own = sprite_->getContentSize();
    sprite_->setPosition(centre);
    sprite_->setFlippedX(flipX_);
    sprite_->setFlippedY(flipY_);
    // A picture 100 wide in a node 250 wide gets a scale of 2.5. An empty sprite keeps 1, which
    // avoids a division by zero.
    sprite_->setScaleX(own.width > 0 ? contentSize_.width / own.width : 1.0f);
    sprite_->setScaleY(own.height > 0 ? contentSize_.height / own.height : 1.0f);
}

}  // namespace engine::ui

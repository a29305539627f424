/*
 * A panel that can have a colour layer and a picture behind its children and can clip them to its
 * rectangle. The background settings live in fields apart from the nodes that show them, so they
 * can be set before those nodes exist, outlive their removal and be copied to a clone.
 * fitBackGround() brings both nodes in line with the panel's size and runs whenever that changes.
 */
#include "engine/ui/Layout.h"

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/PictureRenderer.h"

namespace engine::ui {

namespace {
// Drawn below everything else the panel has.
constexpr int kColorZ = -2;
// One above the colour, so the picture covers it.
constexpr int kImageZ = -1;
}  // namespace

Layout* Layout::create() { return createAutoreleased<Layout>(); }

// The sprite starts at x = 4, beyond the 2 x 2 panel, so visiting the panel goes through the whole
// clipping path while the sprite stays out of sight.
Layout* Layout::createClipWarmUp() {
    Layout* panel = create();
    if (!panel) return nullptr;
    panel->setContentSize(Size(2, 2));
    panel->setClippingEnabled(true);
    if (Sprite* outside = Sprite::createWithTexture(TextureCache::shared().whiteTexture())) {
        outside->setAnchorPoint(Vec2(0, 0));
        outside->setPosition(Vec2(4, 0));
        panel->addChild(outside);
    }
    return panel;
}

Layout::Layout() = default;
Layout::~Layout() = default;

bool Layout::init() {
    if (!Widget::init()) return false;
    // Panels are laid out from their corner, as the editor places them.
    setAnchorPoint(Vec2(0, 0));
    return true;
}

// NONE drops the layer but keeps colour and opacity, which a later call uses to build it again.
void Layout::setBackGroundColorType(BackGroundColorType type) {
    colorType_ = type;
    if (type == BackGroundColorType::NONE) {
        if (colorRenderer_) removeProtectedChild(colorRenderer_);
        colorRenderer_ = nullptr;
        return;
    }
    if (!colorRenderer_) {
        colorRenderer_ = LayerColor::create(Color4B(bgColor_, bgOpacity_), contentSize_.width, contentSize_.height);
        colorRenderer_->setIgnoreAnchorPointForPosition(false);
        colorRenderer_->setAnchorPoint(Vec2(0, 0));
        colorRenderer_->setPosition(Vec2(0, 0));
        addProtectedChild(colorRenderer_, kColorZ);
    }
    colorRenderer_->setColor(bgColor_);
    colorRenderer_->setOpacity(bgOpacity_);
}

void Layout::setBackGroundColor(const Color3B& color) {
    bgColor_ = color;
    if (colorRenderer_) colorRenderer_->setColor(color);
}

void Layout::setBackGroundColorOpacity(uint8_t opacity) {
    bgOpacity_ = opacity;
    if (colorRenderer_) colorRenderer_->setOpacity(opacity);
}

void Layout::setBackGroundImage(const std::string& name, TextureResType type) {
    if (name.empty()) {
        removeBackGroundImage();
        return;
    }
    if (!bgImage_) {
        bgImage_ = PictureRenderer::create();
        addProtectedChild(bgImage_, kImageZ);
    }
    bgImageFile_ = name;
    bgImageType_ = type;
    // Slicing and insets may have been set while there was no picture, so they are handed over
    // here. The fit comes after the load because it reads the picture's original size.
    bgImage_->setScale9Enabled(bgScale9_);
    bgImage_->setCapInsets(bgCapInsets_);
    bgImage_->load(name, type);
    fitBackGround();
}

// Slicing and insets stay stored and apply to the next picture.
void Layout::removeBackGroundImage() {
    if (bgImage_) removeProtectedChild(bgImage_);
    bgImage_ = nullptr;
    bgImageFile_.clear();
}

void Layout::setBackGroundImageScale9Enabled(bool enabled) {
    bgScale9_ = enabled;
    if (bgImage_) {
        bgImage_->setScale9Enabled(enabled);
        fitBackGround();
    }
}

void Layout::setBackGroundImageCapInsets(const Rect& insets) {
    bgCapInsets_ = insets;
    if (bgImage_) bgImage_->setCapInsets(insets);
}

Size Layout::getBackGroundImageTextureSize() const { return bgImage_ ? bgImage_->getOriginalSize() : Size(); }

// A sliced picture fills the panel; otherwise it keeps its own size, centred. In a 300 x 200 panel
// a 100 x 40 picture covers x 100 to 200 and y 80 to 120.
void Layout::fitBackGround() {
    if (colorRenderer_) colorRenderer_->setContentSize(contentSize_);
    if (bgImage_) {
        bgImage_->setAnchorPoint(Vec2(0.5f, 0.5f));
        bgImage_->setPosition(Vec2(contentSize_.width / 2, contentSize_.height / 2));
        bgImage_->setPreferredSize(bgScale9_ ? contentSize_ : bgImage_->getOriginalSize());
    }
}

void Layout::onSizeChanged() {
    fitBackGround();
    // Keep this call: the layout pass reaches nested widgets through it.
    Widget::onSizeChanged();
}

// The picture wins over the colour layer; null when the panel has neither.
Node* Layout::getVirtualRenderer() {
    if (bgImage_) return bgImage_;
    return colorRenderer_;
}

void Layout::visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!clipping_ || !visible_) {
        Widget::visit(renderer, parentTransform, parentFlags);
        return;
    }
    // The whole panel, background included, is drawn inside the stencil of its rectangle.
    renderer.noteNodeVisited();
    updateModelView(parentTransform);
    // The order matters: what is drawn before beginClippedContent() forms the mask, what follows
    // is cut to it, and endClipping() must close the pair on every path.
    renderer.beginClippingMask(false, 1.0f);
    renderer.drawSolidRect(modelView_, Rect(0, 0, contentSize_.width, contentSize_.height), Color4F(1, 1, 1, 1));
    renderer.beginClippedContent();
    // The loops below split the list at the first child with z 0 or more, which only works when it
    // is sorted. `i` carries over, so with z -2, -1, 0, 3 two children are visited before draw()
    // and two after.
    sortAllChildren();
    size_t i = 0;
    for (; i < children_.size() && children_[i]->getLocalZOrder() < 0; ++i) children_[i]->visit(renderer, modelView_, parentFlags);
    draw(renderer, modelView_, parentFlags);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, modelView_, parentFlags);
    renderer.endClipping();
}

Widget* Layout::createCloneInstance() const { return Layout::create(); }

void Layout::copySpecialProperties(const Widget* model) {
    auto* m = dynamic_cast<const Layout*>(model);
    if (!m) return;
    // Colour and opacity go first so the layer is made with them, and slicing and insets are set
    // before setBackGroundImage(), which reads both.
    setBackGroundColor(m->bgColor_);
    setBackGroundColorOpacity(m->bgOpacity_);
    setBackGroundColorType(m->colorType_);
    bgScale9_ = m->bgScale9_;
    bgCapInsets_ = m->bgCapInsets_;
    if (!m->bgImageFile_.empty()) setBackGroundImage(m->bgImageFile_, m->bgImageType_);
    clipping_ = m->clipping_;
    clippingType_ = m->clippingType_;
}

}  // namespace engine::ui

/*
 * Shows one picture through a single protected child and hands the picture's name, type, slices
 * and insets to that renderer instead of keeping copies. Loading a picture or switching slices
 * refreshes the content size, and onSizeChanged then stretches and centres the renderer to match.
 * The renderer is made in init(), which must run before the other setters.
 */
#include "engine/ui/ImageView.h"

#include "engine/ui/PictureRenderer.h"

namespace engine::ui {

ImageView* ImageView::create() { return createAutoreleased<ImageView>(); }

ImageView* ImageView::create(const std::string& name, TextureResType type) {
    ImageView* v = create();
    v->loadTexture(name, type);
    return v;
}

ImageView::ImageView() = default;
ImageView::~ImageView() = default;

bool ImageView::init() {
    if (!Widget::init()) return false;
    ignoreSize_ = true;
    renderer_ = PictureRenderer::create();
    addProtectedChild(renderer_, -1);
    return true;
}

void ImageView::loadTexture(const std::string& name, TextureResType type) {
    // An empty name keeps the current picture and size.
    if (name.empty()) return;
    renderer_->load(name, type);
    refreshContentSize();
}

const std::string& ImageView::getTextureFile() const { return renderer_->getPictureName(); }
ImageView::TextureResType ImageView::getTextureType() const { return renderer_->getPictureType(); }

void ImageView::setScale9Enabled(bool enabled) {
    renderer_->setScale9Enabled(enabled);
    // A sliced picture fills a given size, so the view stops adapting. Turning slices off doesn't
    // bring adapting back.
    if (enabled) ignoreSize_ = false;
    refreshContentSize();
}

bool ImageView::isScale9Enabled() const { return renderer_->isScale9Enabled(); }
void ImageView::setCapInsets(const Rect& insets) { renderer_->setCapInsets(insets); }
const Rect& ImageView::getCapInsets() const { return renderer_->getCapInsets(); }

// Zero until init() has made the renderer.
Size ImageView::getVirtualRendererSize() const { return renderer_ ? renderer_->getOriginalSize() : Size(); }
Node* ImageView::getVirtualRenderer() { return renderer_; }

void ImageView::onSizeChanged() {
    // The renderer gets the view's size in both modes. A view of 120 x 50 centres it at (60, 25).
    renderer_->setPreferredSize(contentSize_);
    renderer_->setPosition(Vec2(contentSize_.width / 2, contentSize_.height / 2));
    Widget::onSizeChanged();
}

void ImageView::onFlipChanged() {
    renderer_->setFlippedX(flippedX_);
    renderer_->setFlippedY(flippedY_);
}

Widget* ImageView::createCloneInstance() const { return ImageView::create(); }

void ImageView::copySpecialProperties(const Widget* model) {
    auto* m = dynamic_cast<const ImageView*>(model);
    if (!m) return;
    // These go straight to the renderer, so this method leaves ignoreSize_ as it is, unlike
    // setScale9Enabled.
    renderer_->setCapInsets(m->getCapInsets());
    renderer_->setScale9Enabled(m->isScale9Enabled());
    if (m->renderer_->hasPicture()) renderer_->load(m->getTextureFile(), m->getTextureType());
}

}  // namespace engine::ui

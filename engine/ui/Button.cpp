/*
 * Keeps three overlapping pictures and a title label as protected children and, on each press
 * state, makes exactly one picture visible and sets the zoom. Loading a picture or changing the
 * title leads to a size refresh. The size comes from the normal picture, or from the title when
 * there is none, and onSizeChanged then fits and centres the children to it. Title settings are
 * kept in fields, so they can be set before the label exists, and refreshTitle applies them all.
 * The pictures are made in init(), so it must have run before any loader or setter that touches
 * them.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/text/Label.h"
#include "engine/ui/PictureRenderer.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {
constexpr float kZoomTime = 0.05f;
// Marks the zoom actions, so that zoomTo can stop its own earlier action and leave a node's other
// actions running.
constexpr int kZoomActionTag = 0x7a00;
}  // namespace

Button* Button::create() { return createAutoreleased<Button>(); }

// Pressed and disabled names left empty are skipped by the loaders, so those states fall back to
// the normal picture.
Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled, TextureResType type) {
    Button* b = create();
    b->loadTextures(normal, pressed, disabled, type);
    return b;
}

Button::Button() = default;
Button::~Button() = default;

bool Button::init() {
    if (!Widget::init()) return false;
    ignoreSize_ = true;
    normal_ = PictureRenderer::create();
    pressed_ = PictureRenderer::create();
    disabled_ = PictureRenderer::create();
    // The pictures lie at -2 and the title at -1, so the title is drawn over whichever picture is
    // visible.
    addProtectedChild(normal_, -2);
    addProtectedChild(pressed_, -2);
    addProtectedChild(disabled_, -2);
    setTouchEnabled(true);
    refreshVisualState();
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled, TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

// The normal picture decides the button's size, so a new one needs the content size worked out
// again. The other two loaders only refit the pictures to the size the button has.
void Button::loadTextureNormal(const std::string& name, TextureResType type) {
    if (name.empty()) return;
    normal_->load(name, type);
    refreshContentSize();
    refreshVisualState();
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) {
    if (name.empty()) return;
    pressed_->load(name, type);
    onSizeChanged();
    refreshVisualState();
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    if (name.empty()) return;
    disabled_->load(name, type);
    onSizeChanged();
    refreshVisualState();
}

void Button::setScale9Enabled(bool enabled) {
    scale9_ = enabled;
    for (PictureRenderer* r : {normal_, pressed_, disabled_}) r->setScale9Enabled(enabled);
    // Slices stretch to a given size, so the button stops adapting to its picture. Turning slices
    // off leaves ignoreSize_ as it is.
    if (enabled) ignoreSize_ = false;
    refreshContentSize();
}

void Button::setCapInsets(const Rect& insets) {
    capInsets_ = insets;
    for (PictureRenderer* r : {normal_, pressed_, disabled_}) r->setCapInsets(insets);
}

// ---- title ---------------------------------------------------------------------------------

void Button::refreshTitle() {
    std::string font = titleFont_.empty() ? Text::getDefaultFontName() : titleFont_;
    if (!title_) {
        if (titleText_.empty()) return;
        if (font.empty()) {
            Log::error("Button \"%s\": the title \"%s\" has no font", name_.c_str(), titleText_.c_str());
            return;
        }
        title_ = Label::createWithTTF("", font, titleSize_, Size(), TextHAlignment::CENTER, TextVAlignment::CENTER);
        addProtectedChild(title_, -1);
    }
    // With neither a title font nor a default font, an existing label keeps the font it has.
    if (!font.empty() && title_->getFontFile() != font) title_->setFontFile(font);
    if (title_->getFontSize() != titleSize_) title_->setFontSize(titleSize_);
    title_->setTextColor(Color4B(titleColor_, 255));
    title_->setString(titleText_);
    // With a picture or a fixed size the title can't change the button's size, so placing it at
    // the centre again is enough.
    if (normal_->hasPicture() || !ignoreSize_)
        onSizeChanged();
    else
        refreshContentSize();  // a button without a picture is as large as its title
}

void Button::setTitleText(const std::string& text) {
    titleText_ = text;
    refreshTitle();
}

void Button::setTitleColor(const Color3B& color) {
    titleColor_ = color;
    // Before there is a label the colour is only stored; refreshTitle applies it when the label is
    // made.
    if (title_) refreshTitle();
}

Color3B Button::getTitleColor() const { return titleColor_; }

void Button::setTitleFontSize(float size) {
    titleSize_ = size;
    if (title_) refreshTitle();
}

float Button::getTitleFontSize() const { return titleSize_; }

void Button::setTitleFontName(const std::string& fontFile) {
    titleFont_ = fontFile;
    // Called even without a label, because text set earlier may have been waiting for a font.
    refreshTitle();
}

const std::string& Button::getTitleFontName() const { return titleFont_; }

// ---- sizes and looks -----------------------------------------------------------------------

Size Button::getVirtualRendererSize() const {
    // normal_ is null until init() has made it, so the size is zero before then.
    if (normal_ && normal_->hasPicture()) return normal_->getOriginalSize();
    if (title_) return title_->getContentSize();
    return Size();
}

Node* Button::getVirtualRenderer() {
    if (!enabled_ || !bright_) return disabled_->hasPicture() ? disabled_ : normal_;
    if (highlighted_ && pressed_->hasPicture()) return pressed_;
    return normal_;
}

void Button::onSizeChanged() {
    // A 200 x 80 button puts the pictures and the title at (100, 40).
    Vec2 centre(contentSize_.width / 2, contentSize_.height / 2);
    for (PictureRenderer* r : {normal_, pressed_, disabled_}) {
        // Each picture fills the button; without slices an adapting button shows it at its own size.
        r->setPreferredSize(ignoreSize_ && r->hasPicture() ? r->getOriginalSize() : contentSize_);
        r->setPosition(centre);
    }
    if (title_) title_->setPosition(centre);
    Widget::onSizeChanged();
}

void Button::onFlipChanged() {
    for (PictureRenderer* r : {normal_, pressed_, disabled_}) {
        r->setFlippedX(flippedX_);
        r->setFlippedY(flippedY_);
    }
}

void Button::show(PictureRenderer* which) {
    for (PictureRenderer* r : {normal_, pressed_, disabled_}) r->setVisible(r == which);
}

// Scales the protected children and not the button itself. The scale is absolute, so repeated
// presses don't add up.
void Button::zoomTo(float scale, bool animated) {
    for (Node* n : getProtectedChildren()) {
        // Stopped first, since two scale actions on one node would both write its scale, and a
        // running one would override the direct setScale below.
        n->stopActionByTag(kZoomActionTag);
        if (animated) {
            Action* a = ScaleTo::create(kZoomTime, scale);
            a->setTag(kZoomActionTag);
            n->runAction(a);
        } else {
            n->setScale(scale);
        }
    }
}

void Button::onPressStateChangedToNormal() {
    show(normal_);
    // The scale goes back to 1 even with the pressed action off, in case it was turned off during
    // a press. Outside a running scene it is set at once.
    zoomTo(1.0f, pressedAction_ && isRunning());
}

void Button::onPressStateChangedToPressed() {
    show(pressed_->hasPicture() ? pressed_ : normal_);
    // A zoom scale of 0.1 gives 1.1. With the pressed action off the scale is left alone.
    if (pressedAction_) zoomTo(1.0f + zoomScale_, isRunning());
}

void Button::onPressStateChangedToDisabled() {
    show(disabled_->hasPicture() ? disabled_ : normal_);
    // Set at once, which also ends a zoom still under way.
    zoomTo(1.0f, false);
}

// ---- clone ---------------------------------------------------------------------------------

Widget* Button::createCloneInstance() const { return Button::create(); }

void Button::copySpecialProperties(const Widget* model) {
    auto* m = dynamic_cast<const Button*>(model);
    if (!m) return;
    scale9_ = m->scale9_;
    capInsets_ = m->capInsets_;
    // Slices and insets are set before the pictures are loaded.
    for (PictureRenderer* r : {normal_, pressed_, disabled_}) {
        r->setScale9Enabled(scale9_);
        r->setCapInsets(capInsets_);
    }
    const PictureRenderer* from[3] = {m->normal_, m->pressed_, m->disabled_};
    PictureRenderer* to[3] = {normal_, pressed_, disabled_};
    for (int i = 0; i < 3; ++i)
        if (from[i]->hasPicture()) to[i]->load(from[i]->getPictureName(), from[i]->getPictureType());
    pressedAction_ = m->pressedAction_;
    zoomScale_ = m->zoomScale_;
    titleFont_ = m->titleFont_;
    titleSize_ = m->titleSize_;
    titleColor_ = m->titleColor_;
    // Comes last: it runs refreshTitle, which reads the font, size and colour copied above.
    setTitleText(m->titleText_);
}

}  // namespace engine::ui

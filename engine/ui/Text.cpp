/*
 * Keeps the text's properties in the widget and pushes them into a Label that is made once a font
 * name is known. Most setters store a value and call refreshLabel(), which applies the whole set
 * and then has the widget's size worked out again. Because the values live here, they can be set
 * in any order before the label exists.
 */
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {
// A static inside the function is built on first use, so it is ready even for calls made during
// static initialization.
std::string& defaultFont() {
    static std::string font;
    return font;
}
}  // namespace

void Text::setDefaultFontName(const std::string& fontFile) { defaultFont() = fontFile; }
const std::string& Text::getDefaultFontName() { return defaultFont(); }

Text* Text::create() { return createAutoreleased<Text>(); }

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    Text* t = create();
    // The fields are written directly so that setString() builds the label once, with the final
    // font and size. The given font name replaces the default even if it is empty.
    t->fontName_ = fontName;
    t->fontSize_ = fontSize;
    t->setString(text);
    return t;
}

Text::Text() = default;
Text::~Text() = default;

bool Text::init() {
    if (!Widget::init()) return false;
    ignoreSize_ = true;
    // The default is copied, so changing it later does not affect widgets that already exist.
    fontName_ = defaultFont();
    return true;
}

void Text::refreshLabel() {
    if (fontName_.empty() && !label_) return;  // nothing to draw with yet
    if (!label_) {
        label_ = Label::createWithTTF("", fontName_, fontSize_);
        addProtectedChild(label_, -1);
    }
    // Font file and size are set again just when they differ from the label's.
    if (label_->getFontFile() != fontName_) label_->setFontFile(fontName_);
    if (label_->getFontSize() != fontSize_) label_->setFontSize(fontSize_);
    label_->setTextColor(textColor_);
    if (outlineWidth_ > 0)
        label_->enableOutline(outlineColor_, outlineWidth_);
    else if (label_->getOutlineWidth() > 0)
        label_->disableOutline();
    label_->setAlignment(hAlign_, vAlign_);
    // A widget that takes the text's size lays it out in the text area; one with a fixed size uses
    // that size instead.
    Size box = ignoreSize_ ? areaSize_ : customSize_;
    label_->setDimensions(box.width, box.height);
    label_->setString(text_);
    // Comes last because the measured size depends on everything set above.
    refreshContentSize();
}

void Text::setString(const std::string& text) {
    text_ = text;
    refreshLabel();
}

size_t Text::getStringLength() const { return decodeUtf8(text_).size(); }

void Text::setFontSize(float size) {
    fontSize_ = size;
    refreshLabel();
}

void Text::setFontName(const std::string& fontFile) {
    fontName_ = fontFile;
    refreshLabel();
}

void Text::setTextColor(const Color4B& color) {
    textColor_ = color;
    // A colour does not change the text's size, so the full refresh is skipped. Without a label
    // the stored colour is applied when one is made.
    if (label_) label_->setTextColor(color);
}

void Text::setTextAreaSize(const Size& size) {
    areaSize_ = size;
    refreshLabel();
}

void Text::setTextHorizontalAlignment(TextHAlignment a) {
    hAlign_ = a;
    refreshLabel();
}

void Text::setTextVerticalAlignment(TextVAlignment a) {
    vAlign_ = a;
    refreshLabel();
}

void Text::enableOutline(const Color4B& color, int width) {
    outlineColor_ = color;
    outlineWidth_ = width;
    refreshLabel();
}

void Text::disableOutline() {
    // A zero width makes refreshLabel() take its branch that removes the outline.
    outlineWidth_ = 0;
    refreshLabel();
}

Size Text::getVirtualRendererSize() const { return label_ ? label_->getContentSize() : areaSize_; }

void Text::onSizeChanged() {
    if (label_) {
        // In fixed-size mode the label's box follows the widget, so the text wraps again to the
        // new width.
        if (!ignoreSize_ && label_->getDimensions() != contentSize_) label_->setDimensions(contentSize_.width, contentSize_.height);
        label_->setPosition(Vec2(contentSize_.width / 2, contentSize_.height / 2));
    }
    Widget::onSizeChanged();
}

Widget* Text::createCloneInstance() const { return Text::create(); }

void Text::copySpecialProperties(const Widget* model) {
    auto* m = dynamic_cast<const Text*>(model);
    if (!m) return;
    // The fields are copied directly, so the label is built or updated once, at the end.
    fontName_ = m->fontName_;
    fontSize_ = m->fontSize_;
    textColor_ = m->textColor_;
    outlineColor_ = m->outlineColor_;
    outlineWidth_ = m->outlineWidth_;
    areaSize_ = m->areaSize_;
    hAlign_ = m->hAlign_;
    vAlign_ = m->vAlign_;
    text_ = m->text_;
    refreshLabel();
}

}  // namespace engine::ui

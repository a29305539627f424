/*
 * Shows text through a BMFontLabel that init makes and holds as a protected child. The label alone
 * stores the font file and the string, so init must have run before a setter is called. A setter
 * changes the label and then calls refreshContentSize, which reads the label's new size through
 * getVirtualRendererSize and ends in onSizeChanged, where the label is centred again.
 */
#include "engine/ui/TextBMFont.h"

#include "engine/text/Label.h"
#include "engine/text/BMFont.h"

namespace engine::ui {

TextBMFont* TextBMFont::create() { return createAutoreleased<TextBMFont>(); }

TextBMFont* TextBMFont::create(const std::string& text, const std::string& fntFile) {
    TextBMFont* t = create();
    t->setFntFile(fntFile);
    t->setString(text);
    return t;
}

TextBMFont::TextBMFont() = default;
TextBMFont::~TextBMFont() = default;

bool TextBMFont::init() {
    if (!Widget::init()) return false;
    ignoreSize_ = true;
    label_ = BMFontLabel::create("", "");
    addProtectedChild(label_, -1);
    return true;
}

void TextBMFont::setFntFile(const std::string& fntFile) {
    label_->setFntFile(fntFile);
    refreshContentSize();
}

const std::string& TextBMFont::getFntFile() const { return label_->getFntFile(); }

void TextBMFont::setString(const std::string& text) {
    label_->setString(text);
    refreshContentSize();
}

const std::string& TextBMFont::getString() const { return label_->getString(); }
// Counts characters, not bytes: "é" takes two bytes in UTF-8 but counts as one.
size_t TextBMFont::getStringLength() const { return decodeUtf8(label_->getString()).size(); }

// The size is zero while init has not yet made the label.
Size TextBMFont::getVirtualRendererSize() const { return label_ ? label_->getContentSize() : Size(); }
Node* TextBMFont::getVirtualRenderer() { return label_; }

void TextBMFont::onSizeChanged() {
    label_->setPosition(Vec2(contentSize_.width / 2, contentSize_.height / 2));
    Widget::onSizeChanged();
}

Widget* TextBMFont::createCloneInstance() const { return TextBMFont::create(); }

void TextBMFont::copySpecialProperties(const Widget* model) {
    auto* m = dynamic_cast<const TextBMFont*>(model);
    if (!m) return;
    // Written straight to the label, so the size is worked out once, after both values are in
    // place.
    label_->setFntFile(m->getFntFile());
    label_->setString(m->getString());
    refreshContentSize();
}

}  // namespace engine::ui

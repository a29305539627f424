/*
 * Shows text through a LabelAtlas that setProperty() builds anew on each call. The widget keeps
 * its own copy of the settings, which lets a clone build an equal label, and it takes its size
 * from the label.
 */
#include "engine/ui/TextAtlas.h"

#include "engine/text/LabelAtlas.h"

namespace engine::ui {

TextAtlas* TextAtlas::create() { return createAutoreleased<TextAtlas>(); }

TextAtlas* TextAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                             const std::string& startCharMap) {
    TextAtlas* t = create();
    t->setProperty(text, charMapFile, itemWidth, itemHeight, startCharMap);
    return t;
}

TextAtlas::TextAtlas() = default;
TextAtlas::~TextAtlas() = default;

bool TextAtlas::init() {
    if (!Widget::init()) return false;
    ignoreSize_ = true;
    return true;
}

void TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                            const std::string& startCharMap) {
    text_ = text;
    charMap_ = charMapFile;
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startChar_ = startCharMap;
    // The old label has to go before the pointer is overwritten, or it would stay as a child
    // beside the new one.
    if (label_) removeProtectedChild(label_);
    // The cast keeps a byte above 127 from becoming negative where char is signed. An empty start
    // string makes the first cell '0', which suits a map of digits.
    int first = startCharMap.empty() ? '0' : static_cast<unsigned char>(startCharMap[0]);
    label_ = LabelAtlas::create(text, charMapFile, itemWidth, itemHeight, first);  // logs when it cannot
    if (label_) addProtectedChild(label_, -1);
    // Runs even if no label could be made; the measured size is then zero.
    refreshContentSize();
}

void TextAtlas::setString(const std::string& text) {
    text_ = text;
    if (label_) label_->setString(text);
    refreshContentSize();
}

Size TextAtlas::getVirtualRendererSize() const { return label_ ? label_->getContentSize() : Size(); }
Node* TextAtlas::getVirtualRenderer() { return label_; }

void TextAtlas::onSizeChanged() {
    // Keeps the label's position at the middle of the widget when its size changes.
    if (label_) label_->setPosition(Vec2(contentSize_.width / 2, contentSize_.height / 2));
    Widget::onSizeChanged();
}

Widget* TextAtlas::createCloneInstance() const { return TextAtlas::create(); }

void TextAtlas::copySpecialProperties(const Widget* model) {
    auto* m = dynamic_cast<const TextAtlas*>(model);
    // A model without a picture name has nothing to build a label from, so the clone is left as it
    // is.
    if (m && !m->charMap_.empty()) setProperty(m->text_, m->charMap_, m->itemWidth_, m->itemHeight_, m->startChar_);
}

}  // namespace engine::ui

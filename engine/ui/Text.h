// Text: a TTF text widget. It takes the text's size unless a text area is set or it is told not
// to adapt (then the text wraps and aligns inside the widget's size).
#pragma once

#include <string>

#include "engine/text/Label.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Text : public Widget {
public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    Text();
    ~Text() override;
    bool init() override;
    const char* typeName() const override { return "Text"; }

    // The font used when none is given (empty until the game sets one).
    static void setDefaultFontName(const std::string& fontFile);
    static const std::string& getDefaultFontName();

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // In characters (UTF-8 decoded).
    size_t getStringLength() const;
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setFontName(const std::string& fontFile);
    const std::string& getFontName() const { return fontName_; }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }
    // 0 x 0: no area (the text decides the size).
    void setTextAreaSize(const Size& size);
    const Size& getTextAreaSize() const { return areaSize_; }
    void setTextHorizontalAlignment(TextHAlignment a);
    TextHAlignment getTextHorizontalAlignment() const { return hAlign_; }
    void setTextVerticalAlignment(TextVAlignment a);
    TextVAlignment getTextVerticalAlignment() const { return vAlign_; }
    void enableOutline(const Color4B& color, int width);
    void disableOutline();
    int getOutlineWidth() const { return outlineWidth_; }
    const Color4B& getOutlineColor() const { return outlineColor_; }

    Size getVirtualRendererSize() const override;
    // The label (null until the text has a font).
    Node* getVirtualRenderer() override { return label_; }
    Label* getLabel() const { return label_; }

protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void onSizeChanged() override;

private:
    // Applies every property to the label, made on first need.
    void refreshLabel();
    Label* label_ = nullptr;  // a protected child
    std::string text_, fontName_;
    float fontSize_ = 20;
    Color4B textColor_ = Color4B::WHITE;
    Color4B outlineColor_ = Color4B::BLACK;
    int outlineWidth_ = 0;
    Size areaSize_;
    TextHAlignment hAlign_ = TextHAlignment::LEFT;
    TextVAlignment vAlign_ = TextVAlignment::TOP;
};

}  // namespace engine::ui

// TextBMFont: a bitmap-font text widget (see engine/text/BMFont.h for the file subset read). It always
// takes the text's size.
#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class BMFontLabel;
}

namespace engine::ui {

class TextBMFont : public Widget {
public:
    static TextBMFont* create();
    static TextBMFont* create(const std::string& text, const std::string& fntFile);
    TextBMFont();
    ~TextBMFont() override;
    bool init() override;
    const char* typeName() const override { return "TextBMFont"; }

    // A missing or broken font file is logged once; the widget then shows nothing.
    void setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const;
    void setString(const std::string& text);
    const std::string& getString() const;
    size_t getStringLength() const;

    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;
    BMFontLabel* getLabel() const { return label_; }

protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void onSizeChanged() override;

private:
    BMFontLabel* label_ = nullptr;  // a protected child
};

}  // namespace engine::ui

// TextAtlas: a number (or short text) drawn from a character-map picture of equal cells; the
// first cell shows `startCharMap`'s first character. It always takes the text's size.
#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class LabelAtlas;
}

namespace engine::ui {

class TextAtlas : public Widget {
public:
    static TextAtlas* create();
    static TextAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                             const std::string& startCharMap);
    TextAtlas();
    ~TextAtlas() override;
    bool init() override;
    const char* typeName() const override { return "TextAtlas"; }

    // A missing picture or a cell size that is not positive is logged; the widget stays empty.
    void setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                     const std::string& startCharMap);
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    size_t getStringLength() const { return text_.size(); }
    const std::string& getCharMapFile() const { return charMap_; }

    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;

protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void onSizeChanged() override;

private:
    LabelAtlas* label_ = nullptr;  // a protected child
    std::string text_, charMap_, startChar_;
    int itemWidth_ = 0, itemHeight_ = 0;
};

}  // namespace engine::ui

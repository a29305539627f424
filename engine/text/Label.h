// Label: text in a TTF font (FreeType), with colour, an optional outline, alignment and an
// optional box (dimensions) the text is wrapped and aligned in.
//
// Without a box the content size fits the text; with one it is the box, lines wrap at spaces
// (or inside a word too long for a line) and are aligned inside it. '\n' starts a new line.
// A missing font logs one line and the label draws nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class FontAtlas;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class Label : public Node {
public:
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(), TextHAlignment hAlign = TextHAlignment::LEFT,
                                TextVAlignment vAlign = TextVAlignment::TOP);
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                     TextHAlignment hAlign, TextVAlignment vAlign);
    const char* typeName() const override { return "Label"; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontFile(const std::string& fontFile);
    const std::string& getFontFile() const { return fontFile_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }
    // An outline `width` pixels wide around every glyph.
    void enableOutline(const Color4B& color, int width);
    void disableOutline();
    const Color4B& getOutlineColor() const { return outlineColor_; }
    int getOutlineWidth() const { return outlineWidth_; }
    void setAlignment(TextHAlignment h) { hAlign_ = h; layout(); }
    void setAlignment(TextHAlignment h, TextVAlignment v) { hAlign_ = h; vAlign_ = v; layout(); }
    void setHorizontalAlignment(TextHAlignment h) { setAlignment(h); }
    void setVerticalAlignment(TextVAlignment v) { vAlign_ = v; layout(); }
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }
    // 0 x 0: no box (the label fits its text).
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    int getStringNumLines() const { return lines_; }
    // Whether the font could be opened.
    bool hasFont() const { return atlas() != nullptr; }

    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

private:
    struct Placed {
        uint32_t codepoint;
        float x, y;  // pen position on the baseline
    };
    FontAtlas* atlas() const;
    void layout();
    std::string text_, fontFile_;
    float fontSize_ = 12;
    Color4B textColor_ = Color4B::WHITE, outlineColor_ = Color4B::BLACK;
    int outlineWidth_ = 0;
    TextHAlignment hAlign_ = TextHAlignment::LEFT;
    TextVAlignment vAlign_ = TextVAlignment::TOP;
    Size dimensions_;
    std::vector<Placed> placed_;
    int lines_ = 0;
};

// Decodes UTF-8; invalid bytes become U+FFFD.
std::vector<uint32_t> decodeUtf8(const std::string& text);

}  // namespace engine

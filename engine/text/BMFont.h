// Bitmap fonts: the text form of the .fnt format (lines of key=value pairs) and a label that
// draws from it.
//
// Read: "common" (lineHeight, base), "page" (id, file beside the .fnt), "char" (id, x, y, width,
// height, xoffset, yoffset, xadvance, page) and "kerning" (first, second, amount); "info",
// "chars", "kernings" and unknown keys are skipped. The binary and XML forms are not read.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

struct BMFontConfig {
    struct Char {
        Rect rect;  // in the page, pixels from the top left
        float xOffset = 0, yOffset = 0, xAdvance = 0;
        int page = 0;
    };
    float lineHeight = 0;
    float base = 0;
    std::vector<std::string> pageFiles;  // full paths
    std::unordered_map<uint32_t, Char> chars;
    std::unordered_map<uint64_t, float> kerning;

    // Parsed once per file and kept; null (one log line) when missing or without characters.
    static const BMFontConfig* get(const std::string& fntFile);
    static bool parse(const std::string& text, const std::string& fntDir, BMFontConfig& out);
    static void purgeAll();
    float kerningBetween(uint32_t left, uint32_t right) const;
};

// Text drawn from a bitmap font: lines split at '\n', left aligned; the content size is the
// widest line by the line count times the line height. Unknown characters are skipped.
class BMFontLabel : public Node {
public:
    static BMFontLabel* create(const std::string& text, const std::string& fntFile);
    using Node::init;
    bool init(const std::string& text, const std::string& fntFile);
    const char* typeName() const override { return "BMFontLabel"; }
    void setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return fntFile_; }
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    bool hasFont() const { return config_ != nullptr; }
    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

private:
    struct Placed {
        const BMFontConfig::Char* ch;
        float x, top;  // the glyph's top-left corner in the label
    };
    void layout();
    const BMFontConfig* config_ = nullptr;
    std::vector<RefPtr<Texture2D>> pages_;
    std::string text_, fntFile_;
    std::vector<Placed> placed_;
};

}  // namespace engine

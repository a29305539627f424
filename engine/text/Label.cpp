/*
 * Turns a string into positioned glyphs once and draws them many times. Setters that change the
 * text, font, outline width or box store the value and run layout(), which decodes the UTF-8,
 * breaks lines and fills placed_ with pen positions. draw() only reads placed_ and applies colour
 * and opacity, so a colour change needs no new layout. Both ask atlas() for the font each time
 * instead of keeping a pointer.
 */
#include "engine/text/Label.h"

#include "engine/text/GlyphQuad.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/text/FontAtlas.h"

namespace engine {

// The high bits of the lead byte tell how many continuation bytes follow, each adding six bits. C3
// A9: one extra byte, 3 from the lead, then (3 << 6) | 0x29 = 0xE9.
std::vector<uint32_t> decodeUtf8(const std::string& text) {
    std::vector<uint32_t> out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // Also catches a sequence cut off by the end of the text, which keeps text[i + k] below in
        // range.
        if (extra < 0 || (extra > 0 && i + extra >= text.size())) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto n = static_cast<unsigned char>(text[i + k]);
            if ((n >> 6) != 2) ok = false;
            cp = (cp << 6) | (n & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // A broken sequence skips only its lead byte, so the bytes after it are decoded afresh: C3
        // 41 gives U+FFFD and then 'A'.
        i += ok ? extra + 1 : 1;
    }
    return out;
}

// A missing font does not make this return null, since initWithTTF() still succeeds; hasFont()
// tells the difference.
Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                            TextHAlignment hAlign, TextVAlignment vAlign) {
    auto* l = new Label();
    if (l->initWithTTF(text, fontFile, fontSize, dimensions, hAlign, vAlign)) {
        l->autorelease();
        return l;
    }
    delete l;
    return nullptr;
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                        TextHAlignment hAlign, TextVAlignment vAlign) {
    Node::init();
    setAnchorPoint(Vec2(0.5f, 0.5f));
    text_ = text;
    fontFile_ = fontFile;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlign_ = hAlign;
    vAlign_ = vAlign;
    layout();
    return true;
}

// Outline width is part of the lookup, so changing it needs a new layout just as a new font or
// size does. Null when there is no font, which callers must check.
FontAtlas* Label::atlas() const { return FontAtlas::get(fontFile_, fontSize_, outlineWidth_); }

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layout();
}

void Label::setFontFile(const std::string& fontFile) {
    fontFile_ = fontFile;
    layout();
}

void Label::setFontSize(float size) {
    fontSize_ = size;
    layout();
}

void Label::enableOutline(const Color4B& color, int width) {
    outlineColor_ = color;
    outlineWidth_ = std::max(0, width);
    layout();
}

void Label::disableOutline() {
    outlineWidth_ = 0;
    layout();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(std::max(0.f, width), std::max(0.f, height));
    layout();
}

// Clears the old result first, so without a font draw() finds nothing to place and the content
// size falls back to the box.
void Label::layout() {
    placed_.clear();
    lines_ = 0;
    FontAtlas* a = atlas();
    if (!a) {
        setContentSize(dimensions_);
        return;
    }
    std::vector<uint32_t> cps = decodeUtf8(text_);
    auto advance = [a](uint32_t cp) { return a->glyph(cp, false).advance; };
    float maxWidth = dimensions_.width;

    // Break into lines: at '\n', and at the last space (or inside the word) when a box is too narrow.
    std::vector<std::vector<uint32_t>> lines(cps.empty() ? 0 : 1);
    float width = 0;
    for (uint32_t cp : cps) {
        if (cp == '\n') {
            lines.emplace_back();
            width = 0;
            continue;
        }
        auto& line = lines.back();
        float adv = advance(cp);
        // A space never starts a new line, and an empty line takes its first character however
        // wide, so no character is left unplaced. With a box of 50 and advances of 10, "abc defg"
        // overflows at 'e': "abc" stays, the space is dropped and 'd' moves down to begin "defg".
        if (maxWidth > 0 && width + adv > maxWidth && !line.empty() && cp != ' ') {
            auto space = std::find(line.rbegin(), line.rend(), static_cast<uint32_t>(' '));
            std::vector<uint32_t> rest;
            if (space != line.rend()) {
                auto at = space.base();  // just after the space
                rest.assign(at, line.end());
                line.erase(at - 1, line.end());
            }
            // This may reallocate `lines` and leave `line` dangling, hence lines.back() from here
            // on. `rest` is empty when the line had no space, which splits the word at this point.
            lines.push_back(std::move(rest));
            width = 0;
            for (uint32_t c : lines.back()) width += advance(c);
        }
        lines.back().push_back(cp);
        width += adv;
    }

    std::vector<float> widths;
    float widest = 0;
    for (auto& line : lines) {
        float w = 0;
        for (size_t i = 0; i < line.size(); ++i) w += advance(line[i]) + (i ? a->kerning(line[i - 1], line[i]) : 0);
        // Trailing spaces do not count for alignment.
        for (size_t i = line.size(); i > 0 && line[i - 1] == ' '; --i) w -= advance(' ');
        // Room for the outline at both ends of the line; the pen start below is moved in by one
        // outline to match.
        w += 2.0f * static_cast<float>(a->outline());
        widths.push_back(w);
        widest = std::max(widest, w);
    }
    lines_ = static_cast<int>(lines.size());
    float textHeight = a->lineHeight() * static_cast<float>(lines.size());
    // Each side is chosen separately: a box of 200 x 0 is 200 wide and as high as its lines.
    Size size(dimensions_.width > 0 ? dimensions_.width : widest, dimensions_.height > 0 ? dimensions_.height : textHeight);
    setContentSize(size);
    // Gap between the box's top edge and the text. It goes negative when the text is too tall: 140
    // of text centred in 100 gives -20, so it sticks out 20 at both ends.
    float top = vAlign_ == TextVAlignment::TOP ? 0 : vAlign_ == TextVAlignment::CENTER ? (size.height - textHeight) / 2 : size.height - textHeight;
    for (size_t i = 0; i < lines.size(); ++i) {
        // y grows upwards from the bottom edge. With height 60, no gap, ascender 15 and line
        // height 20, the baselines are at 45 and 25.
        float baseline = size.height - top - a->ascender() - a->lineHeight() * static_cast<float>(i);
        float x = hAlign_ == TextHAlignment::LEFT ? 0 : hAlign_ == TextHAlignment::CENTER ? (size.width - widths[i]) / 2 : size.width - widths[i];
        x += static_cast<float>(a->outline());
        for (size_t k = 0; k < lines[i].size(); ++k) {
            if (k) x += a->kerning(lines[i][k - 1], lines[i][k]);
            placed_.push_back({lines[i][k], x, baseline});
            x += advance(lines[i][k]);
        }
    }
}

void Label::draw(Renderer& renderer, const Mat4& transform, uint32_t) {
    FontAtlas* a = placed_.empty() ? nullptr : atlas();
    if (!a) return;
    auto emitAll = [&](bool outlined, const Color4B& color) {
        uint8_t alpha = static_cast<uint8_t>(color.a * displayedOpacity_ / 255);
        // Multiplies by alpha as well, because the quads are blended as premultiplied: channel 200
        // with white display colour and alpha 128 becomes 100.
        auto tint = [&](uint8_t ch, uint8_t d) { return static_cast<uint8_t>(ch * d / 255 * alpha / 255); };
        uint8_t r = tint(color.r, displayedColor_.r), g = tint(color.g, displayedColor_.g), b = tint(color.b, displayedColor_.b);
        for (const Placed& p : placed_) {
            const Glyph& gl = a->glyph(p.codepoint, outlined);
            // Glyphs without a picture draw nothing, but layout() has already counted their
            // advance.
            if (!gl.valid || gl.rect.size.width <= 0) continue;
            Texture2D* page = a->page(gl.page);
            renderer.drawQuad(Renderer::State{page, nullptr, BlendFunc::ALPHA_PREMULTIPLIED}, transform,
                              GlyphQuad(p.x + gl.left, p.y + gl.top, gl.rect, *page, Color4B(r, g, b, alpha)));
        }
    };
    // All outlines go down before any fill, so a glyph's outline cannot cover its neighbour's
    // face.
    if (a->outline() > 0) emitAll(true, outlineColor_);
    emitAll(false, textColor_);
}

}  // namespace engine

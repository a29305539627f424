// FontAtlas: the glyphs of one TTF font at one size (and outline width), rendered by FreeType
// on first use into shared RGBA pages (white, premultiplied coverage). Labels draw from it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Texture2D;

struct Glyph {
    bool valid = false;
    int page = 0;
    Rect rect;             // in the page, pixels from the top left
    float left = 0, top = 0;  // bitmap offset from the pen (top = above the baseline)
    float advance = 0;
};

class FontAtlas {
public:
    // Shared atlases by font file, size and outline; null (one log line per font file) when the
    // font cannot be opened.
    static FontAtlas* get(const std::string& fontFile, float size, int outline);
    // Drops every atlas (tear-down, or a GL context change).
    static void purgeAll();
    ~FontAtlas();

    // The fill glyph, or with `outlined` the stroked shape behind it (only when the atlas has an outline).
    const Glyph& glyph(uint32_t codepoint, bool outlined);
    float kerning(uint32_t left, uint32_t right) const;
    float lineHeight() const { return lineHeight_; }
    float ascender() const { return ascender_; }
    int outline() const { return outline_; }
    Texture2D* page(int index) const;

private:
    FontAtlas() = default;
    bool open(const std::string& path, float size, int outline);
    bool insert(const uint8_t* alpha, int w, int h, int pitch, Glyph& g);
    void newPage();

    struct Face;
    std::unique_ptr<Face> face_;
    float lineHeight_ = 0, ascender_ = 0;
    int outline_ = 0;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::vector<RefPtr<Texture2D>> pages_;
    int penX_ = 0, penY_ = 0, rowHeight_ = 0;
};

}  // namespace engine

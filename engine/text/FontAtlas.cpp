/*
 * Opens TTF fonts through FreeType and packs their rendered glyphs into square pages, in rows from
 * the top left. get() finds or opens the atlas for a font, size and outline; glyph() renders a
 * code point on first request, passes the bitmap to insert() for a place and an upload, and caches
 * the result. insert() and newPage() share the pen fields, which describe the last page only.
 * Pages are added but not repacked, so a glyph's page and rect hold for the atlas's life.
 */
#include "engine/text/FontAtlas.h"

#include <cmath>
#include <map>
#include <tuple>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLSupport.h"
#include "engine/render/LoadWork.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {
constexpr int kPageSize = 512;
// Kept clear on each side of a glyph, so neighbours lie two pixels apart and filtered sampling at
// a glyph's edge does not pick up the next one.
constexpr int kPadding = 1;

// Started on first use and not shut down here, so faces can still be closed whenever the static
// atlases are destroyed.
FT_Library library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l)) Log::error("FontAtlas: FreeType cannot start");
        return l;
    }();
    return lib;
}

using Key = std::tuple<std::string, int, int>;
std::map<Key, std::unique_ptr<FontAtlas>>& atlases() {
    static std::map<Key, std::unique_ptr<FontAtlas>> m;
    return m;
}
// Keyed by file alone: a font that failed at one size is not tried again at another until
// purgeAll().
std::map<std::string, bool>& badFonts() {
    static std::map<std::string, bool> m;
    return m;
}
}  // namespace

struct FontAtlas::Face {
    FT_Face face = nullptr;
    FT_Stroker stroker = nullptr;
    std::string bytes;  // FreeType reads the font from memory for as long as the face lives
    // Runs before the members are destroyed, so bytes is still there while FreeType closes the
    // face.
    ~Face() {
        if (stroker) FT_Stroker_Done(stroker);
        if (face) FT_Done_Face(face);
    }
};

FontAtlas* FontAtlas::get(const std::string& fontFile, float size, int outline) {
    // Sizes are whole pixels: 23.6 and 24 share one atlas, and anything that rounds below 1
    // becomes 1.
    int px = std::max(1, static_cast<int>(std::lround(size)));
    outline = std::max(0, outline);
    Key key{fontFile, px, outline};
    auto& all = atlases();
    if (auto it = all.find(key); it != all.end()) return it->second.get();
    if (badFonts().count(fontFile)) return nullptr;
    std::unique_ptr<FontAtlas> a(new FontAtlas());
    if (!a->open(fontFile, static_cast<float>(px), outline)) {
        badFonts()[fontFile] = true;
        return nullptr;
    }
    return (all[key] = std::move(a)).get();
}

// Ends the life of every pointer that get() handed out; callers must fetch their atlas again.
void FontAtlas::purgeAll() {
    atlases().clear();
    badFonts().clear();
}

// Defined here because Face is incomplete in the header, and unique_ptr needs the full type to
// delete it.
FontAtlas::~FontAtlas() = default;

bool FontAtlas::open(const std::string& path, float size, int outline) {
    if (!library()) return false;
    face_ = std::make_unique<Face>();
    std::string full = FileUtils::shared().fullPathForFilename(path);
    if (full.empty() || !FileUtils::shared().readFile(full, face_->bytes)) {
        Log::error("Label: font \"%s\" not found", path.c_str());
        return false;
    }
    if (FT_New_Memory_Face(library(), reinterpret_cast<const FT_Byte*>(face_->bytes.data()),
                           static_cast<FT_Long>(face_->bytes.size()), 0, &face_->face) ||
        FT_Set_Pixel_Sizes(face_->face, 0, static_cast<FT_UInt>(size))) {
        Log::error("Label: \"%s\" is not a usable TTF font", path.c_str());
        return false;
    }
    FT_Select_Charmap(face_->face, FT_ENCODING_UNICODE);
    outline_ = outline;
    if (outline > 0) {
        FT_Stroker_New(library(), &face_->stroker);
        // The radius is in 1/64 pixel, so an outline of 2 is passed as 128.
        FT_Stroker_Set(face_->stroker, outline * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    }
    const FT_Size_Metrics& m = face_->face->size->metrics;
    // FreeType's metrics are in 1/64 pixel too. The stroke adds the outline above and below: an
    // ascender of 1216 with outline 2 gives 19 + 2 = 21, and a height of 1472 gives 23 + 4 = 27.
    ascender_ = static_cast<float>(m.ascender) / 64.0f + static_cast<float>(outline);
    lineHeight_ = static_cast<float>(m.height) / 64.0f + 2.0f * static_cast<float>(outline);
    return true;
}

Texture2D* FontAtlas::page(int index) const {
    return index >= 0 && index < static_cast<int>(pages_.size()) ? pages_[index].get() : nullptr;
}

void FontAtlas::newPage() {
    auto* t = new Texture2D();
    if (glContextReady()) {
        // Zeroed so that the padding and unused space are transparent.
        std::vector<uint8_t> clear(static_cast<size_t>(kPageSize) * kPageSize * 4, 0);
        t->initWithData(clear.data(), kPageSize, kPageSize, true);
        // A large upload too: named in the frame trace, as a picture's is.
        if (clear.size() >= LoadWork::kLargeUploadBytes) LoadWork::counted().name("font_page");
    } else {
        // Without a GL context the page gets only its size. insert() then skips the upload but
        // still places glyphs, so text can be measured.
        t->initWithSize(kPageSize, kPageSize, true);
    }
    pages_.push_back(RefPtr<Texture2D>::adopt(t));
    penX_ = penY_ = rowHeight_ = 0;
}

bool FontAtlas::insert(const uint8_t* alpha, int w, int h, int pitch, Glyph& g) {
    // Refuses a glyph over 510 pixels either way before touching the pen or the pages.
    if (w + 2 * kPadding > kPageSize || h + 2 * kPadding > kPageSize) return false;
    if (pages_.empty()) newPage();
    // With the pen at 500, a glyph 20 wide needs 522 > 512 and starts a new row below the tallest
    // glyph of this one.
    if (penX_ + w + 2 * kPadding > kPageSize) {
        penX_ = 0;
        penY_ += rowHeight_;
        rowHeight_ = 0;
    }
    // Checked after the row change, which may have moved penY_. newPage() resets the pen, so x and
    // y must be computed after it.
    if (penY_ + h + 2 * kPadding > kPageSize) newPage();
    int x = penX_ + kPadding, y = penY_ + kPadding;
    if (w > 0 && h > 0 && glContextReady()) {
        std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col) {
                // Source rows are pitch bytes apart, which can be more than w. The coverage goes
                // into all four channels: 128 becomes (128, 128, 128, 128), half-transparent white
                // when premultiplied, ready to be tinted.
                uint8_t a = alpha[row * pitch + col];
                uint8_t* p = &rgba[(static_cast<size_t>(row) * w + col) * 4];
                p[0] = p[1] = p[2] = p[3] = a;
            }
        pages_.back()->updateSubImage(x, y, w, h, rgba.data());
    }
    g.page = static_cast<int>(pages_.size()) - 1;
    g.rect = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
    penX_ += w + 2 * kPadding;
    rowHeight_ = std::max(rowHeight_, h + 2 * kPadding);
    return true;
}

const Glyph& FontAtlas::glyph(uint32_t cp, bool outlined) {
    // Without an outline both requests share the fill glyph. The lowest key bit tells them apart
    // otherwise: code point 65 is 130 filled and 131 outlined.
    outlined = outlined && outline_ > 0;
    uint64_t key = (static_cast<uint64_t>(cp) << 1) | (outlined ? 1u : 0u);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    // Entered before rendering, so a glyph that fails stays cached with valid false and is not
    // tried again. References to unordered_map values survive later insertions, so callers can
    // keep the result while asking for more glyphs.
    Glyph& g = glyphs_[key];
    FT_Face face = face_->face;
    // NO_BITMAP passes over bitmaps embedded in the font, because the stroker needs an outline.
    if (FT_Load_Char(face, cp, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP)) return g;
    FT_Glyph ftGlyph = nullptr;
    if (FT_Get_Glyph(face->glyph, &ftGlyph)) return g;
    if (outlined && ftGlyph->format == FT_GLYPH_FORMAT_OUTLINE) FT_Glyph_Stroke(&ftGlyph, face_->stroker, 1);
    if (FT_Glyph_To_Bitmap(&ftGlyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
        auto* bmp = reinterpret_cast<FT_BitmapGlyph>(ftGlyph);
        g.left = static_cast<float>(bmp->left);
        g.top = static_cast<float>(bmp->top);
        // Taken from the face's slot, which still holds this character's unstroked advance, so the
        // fill and its outline step the pen equally.
        g.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
        // An empty bitmap, such as a space, also passes insert() and is valid, which keeps its
        // advance usable.
        g.valid = insert(bmp->bitmap.buffer, static_cast<int>(bmp->bitmap.width), static_cast<int>(bmp->bitmap.rows),
                         bmp->bitmap.pitch, g);
    }
    // The conversions above replace ftGlyph and free the one before, so this releases whichever
    // glyph is current, also when rendering failed.
    FT_Done_Glyph(ftGlyph);
    return g;
}

float FontAtlas::kerning(uint32_t left, uint32_t right) const {
    FT_Face face = face_->face;
    if (!FT_HAS_KERNING(face)) return 0;
    FT_Vector k{};
    // k starts at zero, so a failed lookup means no kerning.
    FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_DEFAULT, &k);
    return static_cast<float>(k.x) / 64.0f;
}

}  // namespace engine

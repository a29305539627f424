/*
 * Draws a string as one row of equal cells cut from a single texture. Initialisation checks the
 * cell size and loads the texture through the shared cache, then setString stores the text and
 * sizes the node. At draw time the cell grid is worked out from the texture's pixel size, and each
 * byte that falls inside it becomes one quad.
 */
#include "engine/text/LabelAtlas.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

LabelAtlas::LabelAtlas() = default;
LabelAtlas::~LabelAtlas() = default;

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                               int startChar) {
    auto* l = new LabelAtlas();
    if (l->initWithString(text, charMapFile, itemWidth, itemHeight, startChar)) {
        l->autorelease();
        return l;
    }
    delete l;
    return nullptr;
}

bool LabelAtlas::initWithString(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                                int startChar) {
    // Both sizes must be positive because draw divides by them.
    if (itemWidth <= 0 || itemHeight <= 0) {
        Log::error("LabelAtlas: cell size %dx%d of \"%s\" is not positive", itemWidth, itemHeight, charMapFile.c_str());
        return false;
    }
    Texture2D* tex = TextureCache::shared().addImage(charMapFile);
    if (!tex) return false;
    Node::init();
    setAnchorPoint(Vec2(0.5f, 0.5f));
    texture_ = tex;
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startChar_ = startChar;
    setString(text);
    return true;
}

void LabelAtlas::setString(const std::string& text) {
    text_ = text;
    // Width counts bytes, not characters: 5 bytes in 20-pixel cells give 100. Empty text keeps the
    // height of one cell.
    setContentSize(Size(static_cast<float>(itemWidth_ * static_cast<int>(text.size())), static_cast<float>(itemHeight_)));
}

void LabelAtlas::draw(Renderer& renderer, const Mat4& transform, uint32_t) {
    if (!texture_ || text_.empty()) return;
    // Whole cells only: a 130-pixel-wide picture with 20-pixel cells has 6 columns.
    int columns = texture_->getPixelsWide() / itemWidth_, rows = texture_->getPixelsHigh() / itemHeight_;
    if (columns <= 0 || rows <= 0) return;
    float W = static_cast<float>(texture_->getPixelsWide()), H = static_cast<float>(texture_->getPixelsHigh());
    uint8_t a = displayedOpacity_;
    // Colour is scaled by opacity to suit the premultiplied blend: 200 at opacity 128 becomes 100.
    uint8_t r = static_cast<uint8_t>(displayedColor_.r * a / 255), g = static_cast<uint8_t>(displayedColor_.g * a / 255),
            b = static_cast<uint8_t>(displayedColor_.b * a / 255);
    for (size_t i = 0; i < text_.size(); ++i) {
        // The unsigned cast keeps bytes above 127 from turning negative. With startChar 48, '7'
        // (55) gives index 7, which in a 4-column map is column 3, row 1.
        int index = static_cast<unsigned char>(text_[i]) - startChar_;
        if (index < 0 || index >= columns * rows) continue;
        float cx = static_cast<float>((index % columns) * itemWidth_), cy = static_cast<float>((index / columns) * itemHeight_);
        Quad q;
        float x0 = static_cast<float>(i) * static_cast<float>(itemWidth_);
        q.bl.x = q.tl.x = x0;
        q.br.x = q.tr.x = x0 + static_cast<float>(itemWidth_);
        q.bl.y = q.br.y = 0;
        q.tl.y = q.tr.y = static_cast<float>(itemHeight_);
        q.tl.u = q.bl.u = cx / W;
        q.tr.u = q.br.u = (cx + static_cast<float>(itemWidth_)) / W;
        q.tl.v = q.tr.v = cy / H;
        q.bl.v = q.br.v = (cy + static_cast<float>(itemHeight_)) / H;
        for (V3F_C4B_T2F* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
            v->r = r; v->g = g; v->b = b; v->a = a;
        }
        renderer.drawQuad(Renderer::State{texture_.get(), nullptr, BlendFunc::ALPHA_PREMULTIPLIED}, transform, q);
    }
}

}  // namespace engine

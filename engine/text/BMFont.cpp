/*
 * Turns text .fnt files into cached configs and lays out a label's text as quads cut from their
 * page pictures. BMFontConfig::get() parses a file at most once, and the label keeps a raw pointer
 * to the result. A change of font or text ends in layout(), which fills placed_ with pointers into
 * that config, and draw() then only walks placed_. After purgeAll() those pointers are dead, so a
 * label needs setFntFile() again before it is laid out or drawn.
 */
#include "engine/text/BMFont.h"

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/text/GlyphQuad.h"
#include "engine/text/Label.h"

namespace engine {

namespace {

// A null entry marks a file that failed to load. The configs are held by pointer, so adding
// another font does not move the ones labels already use.
std::map<std::string, std::unique_ptr<BMFontConfig>>& configs() {
    static std::map<std::string, std::unique_ptr<BMFontConfig>> all;
    return all;
}

// key=value pairs of one line; values may be quoted.
std::unordered_map<std::string, std::string> pairsOf(const std::string& line, size_t from) {
    // For id=0 file="my font.png" this gives id -> 0 and file -> my font.png: quotes keep the
    // space in the value. A repeated key keeps its last value.
    std::unordered_map<std::string, std::string> out;
    size_t i = from;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t eq = line.find('=', i);
        if (eq == std::string::npos) break;
        std::string key = line.substr(i, eq - i);
        size_t v = eq + 1;
        std::string value;
        if (v < line.size() && line[v] == '"') {
            size_t close = line.find('"', v + 1);
            // An unclosed quote takes the rest of the line. i then ends up past the end, which
            // stops the loop.
            if (close == std::string::npos) close = line.size();
            value = line.substr(v + 1, close - v - 1);
            i = close + 1;
        } else {
            size_t end = line.find_first_of(" \t", v);
            if (end == std::string::npos) end = line.size();
            value = line.substr(v, end - v);
            i = end;
        }
        out[key] = value;
    }
    return out;
}

// A missing key and a value that is not a number both read as 0, so optional keys need no check by
// the caller.
float num(const std::unordered_map<std::string, std::string>& kv, const char* key) {
    auto it = kv.find(key);
    if (it == kv.end()) return 0;
    return std::strtof(it->second.c_str(), nullptr);
}

// Going through float loses nothing for Unicode: the highest code point, 1114111, is well below
// 2^24, up to which a float holds every integer.
uint32_t code(const std::unordered_map<std::string, std::string>& kv, const char* key) { return clampToInt<uint32_t>(num(kv, key)); }

// The left character fills the high 32 bits, so the pair (65, 86) and the pair (86, 65) get
// different keys.
uint64_t pairKey(uint32_t a, uint32_t b) { return (static_cast<uint64_t>(a) << 32) | b; }

// Real fonts have a page or two; a broken id must not size the page list.
constexpr int kMaxPages = 256;

}  // namespace

bool BMFontConfig::parse(const std::string& text, const std::string& fntDir, BMFontConfig& out) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Files with Windows line endings leave a '\r' that would otherwise become part of the
        // line's last unquoted value.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t sp = line.find(' ');
        std::string tag = line.substr(0, sp);
        if (sp == std::string::npos) continue;
        auto kv = pairsOf(line, sp + 1);
        if (tag == "common") {
            out.lineHeight = num(kv, "lineHeight");
            out.base = num(kv, "base");
        } else if (tag == "page") {
            int id = clampToInt<int>(num(kv, "id"), -1);
            if (id < 0 || id >= kMaxPages) {
                Log::error("TextBMFont: page id \"%s\" is not 0-%d; skipped", kv["id"].c_str(), kMaxPages - 1);
                continue;
            }
            // Pages may come in any order. If id 2 comes first the list grows to three, and
            // entries 0 and 1 stay empty strings until their own lines fill them.
            if (out.pageFiles.size() <= static_cast<size_t>(id)) out.pageFiles.resize(id + 1);
            out.pageFiles[id] = fntDir + kv["file"];
        } else if (tag == "char") {
            Char c;
            c.rect = Rect(num(kv, "x"), num(kv, "y"), num(kv, "width"), num(kv, "height"));
            c.xOffset = num(kv, "xoffset");
            c.yOffset = num(kv, "yoffset");
            c.xAdvance = num(kv, "xadvance");
            // The page is not checked against the list here, since page lines may still follow;
            // draw() skips a glyph whose page does not exist.
            c.page = clampToInt<int>(num(kv, "page"), -1);
            out.chars[code(kv, "id")] = c;
        } else if (tag == "kerning") {
            out.kerning[pairKey(code(kv, "first"), code(kv, "second"))] = num(kv, "amount");
        }
    }
    // A missing "common" line is not a failure: lineHeight then stays 0.
    return !out.chars.empty() && !out.pageFiles.empty();
}

const BMFontConfig* BMFontConfig::get(const std::string& fntFile) {
    auto& all = configs();
    // The key is the name as passed, not the resolved path, so two spellings of one file are
    // parsed separately.
    if (auto it = all.find(fntFile); it != all.end()) return it->second.get();
    std::string text;
    std::string full = FileUtils::shared().fullPathForFilename(fntFile);
    auto config = std::make_unique<BMFontConfig>();
    if (full.empty() || !FileUtils::shared().readFile(full, text)) {
        Log::error("TextBMFont: font file \"%s\" not found", fntFile.c_str());
        config.reset();
    } else {
        size_t slash = full.rfind('/');
        // Keeps the trailing slash, so parse() can put a page's file name straight after it:
        // "/fonts/a.fnt" gives "/fonts/".
        std::string dir = slash == std::string::npos ? std::string() : full.substr(0, slash + 1);
        if (!parse(text, dir, *config)) {
            Log::error("TextBMFont: \"%s\" is not a text .fnt file with pages and characters", fntFile.c_str());
            config.reset();
        }
    }
    // A broken file is remembered too, so it is reported once.
    return (all[fntFile] = std::move(config)).get();
}

void BMFontConfig::purgeAll() { configs().clear(); }

float BMFontConfig::kerningBetween(uint32_t left, uint32_t right) const {
    auto it = kerning.find(pairKey(left, right));
    return it == kerning.end() ? 0 : it->second;
}

// ---- label ---------------------------------------------------------------------------------

BMFontLabel* BMFontLabel::create(const std::string& text, const std::string& fntFile) {
    return createAutoreleased<BMFontLabel>(text, fntFile);
}

bool BMFontLabel::init(const std::string& text, const std::string& fntFile) {
    Node::init();
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Set before the font, because setFntFile() runs the layout and so covers both. A font that
    // fails to load does not fail init(); hasFont() tells.
    text_ = text;
    setFntFile(fntFile);
    return true;
}

void BMFontLabel::setFntFile(const std::string& fntFile) {
    fntFile_ = fntFile;
    config_ = fntFile.empty() ? nullptr : BMFontConfig::get(fntFile);
    pages_.clear();
    // An entry is added for an empty file name as well, as null, so that Char::page can index
    // pages_ directly.
    if (config_)
        for (const std::string& f : config_->pageFiles) pages_.emplace_back(f.empty() ? nullptr : TextureCache::shared().addImage(f));
    // Needed even when the text is unchanged: placed_ still points at the previous font's
    // characters.
    layout();
}

void BMFontLabel::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layout();
}

void BMFontLabel::layout() {
    placed_.clear();
    if (!config_) {
        setContentSize(Size());
        return;
    }
    std::vector<uint32_t> cps = decodeUtf8(text_);
    int lines = cps.empty() ? 0 : 1;
    // Every '\n' adds a line, even a trailing one: "ab\n" counts as two lines, while empty text
    // has none and a height of 0.
    for (uint32_t cp : cps) lines += cp == '\n';
    float height = config_->lineHeight * static_cast<float>(lines);
    // y points up, so the first line's top is the full height and later lines go down. With a line
    // height of 30, "A\nB" is 60 high, with tops at 60 and 30; a yOffset of 4 puts B's top edge at
    // 26.
    float x = 0, top = height, widest = 0;
    uint32_t prev = 0;
    for (uint32_t cp : cps) {
        if (cp == '\n') {
            widest = std::max(widest, x);
            x = 0;
            top -= config_->lineHeight;
            // 0 means no left neighbour, so the first character of a line is never kerned against
            // the end of the line before.
            prev = 0;
            continue;
        }
        auto it = config_->chars.find(cp);
        // prev is left alone here, so the characters on either side of an unknown one are kerned
        // as neighbours.
        if (it == config_->chars.end()) continue;
        if (prev) x += config_->kerningBetween(prev, cp);
        // The offsets move only this glyph's picture. The pen moves by xAdvance alone, so the
        // measured width is the sum of advances and kerning, not the extent of the drawn pixels.
        placed_.push_back({&it->second, x + it->second.xOffset, top - it->second.yOffset});
        x += it->second.xAdvance;
        prev = cp;
    }
    // The last line has no '\n' after it to record its width.
    widest = std::max(widest, x);
    setContentSize(Size(widest, height));
}

void BMFontLabel::draw(Renderer& renderer, const Mat4& transform, uint32_t) {
    uint8_t a = displayedOpacity_;
    // The blend function expects premultiplied colour, so each channel is scaled by the opacity:
    // red 200 at opacity 128 becomes 200 * 128 / 255 = 100.
    uint8_t r = static_cast<uint8_t>(displayedColor_.r * a / 255), g = static_cast<uint8_t>(displayedColor_.g * a / 255),
            b = static_cast<uint8_t>(displayedColor_.b * a / 255);
    for (const Placed& p : placed_) {
        const auto& c = *p.ch;
        // Glyphs without width, such as a space, take part in the layout but need no quad. Those
        // on a missing or unloaded page are left out while the rest of the text still draws.
        if (c.page < 0 || static_cast<size_t>(c.page) >= pages_.size() || !pages_[c.page] || c.rect.size.width <= 0) continue;
        Texture2D* tex = pages_[c.page].get();
        renderer.drawQuad(Renderer::State{tex, nullptr, BlendFunc::ALPHA_PREMULTIPLIED}, transform,
                          GlyphQuad(p.x, p.top, c.rect, *tex, Color4B(r, g, b, a)));
    }
}

}  // namespace engine

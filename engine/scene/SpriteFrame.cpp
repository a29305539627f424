/*
 * Describes regions of textures as sprite frames, maps them to texture coordinates, and keeps a
 * shared cache of frames by name. An atlas plist is resolved to a key, parsed, paired with its
 * texture and split by addFrames into named entries, while byFile_ remembers which names each
 * atlas supplied. Preloading parks the parsed plist in preloaded_ until the real load takes it. A
 * separate index, packed_, maps single picture files to an atlas and a frame, which lets a request
 * for a plain file be answered from an atlas.
 */
#include "engine/scene/SpriteFrame.h"

#include <rapidjson/document.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Plist.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

SpriteFrame::SpriteFrame() = default;
SpriteFrame::~SpriteFrame() = default;

SpriteFrame* SpriteFrame::create(const std::string& textureFile, const Rect& rect) {
    Texture2D* tex = TextureCache::shared().addImage(textureFile);
    return tex ? createWithTexture(tex, rect) : nullptr;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize) {
    return createAutoreleased<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize) {
    if (!texture) return false;
    texture_ = texture;
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    // A width of zero or less counts as no original size, and the rectangle's own size stands in,
    // as for an untrimmed picture.
    originalSize_ = originalSize.width > 0 ? originalSize : rect.size;
    return true;
}

void SpriteFrame::setTexture(Texture2D* t) { texture_ = t; }

// fr is the picture's region in texture pixels, with y growing downward, and sub is the wanted
// part measured from the picture's upright top left. In a 200x100 texture, fr (20, 10, 40, 30)
// with sub (0, 0, 40, 30) gives u from 0.1 to 0.3 and v from 0.1 to 0.4.
void setQuadTexCoords(Quad& q, const Texture2D* texture, const Rect& fr, bool rotated, const Rect& sub) {
    float W = texture ? static_cast<float>(texture->getPixelsWide()) : 1, H = texture ? static_cast<float>(texture->getPixelsHigh()) : 1;
    // Keeps the divisions below from dividing by zero when the texture reports no size.
    if (W <= 0) W = 1;
    if (H <= 0) H = 1;
    if (!rotated) {
        float l = (fr.origin.x + sub.origin.x) / W, r = (fr.origin.x + sub.maxX()) / W;
        float t = (fr.origin.y + sub.origin.y) / H, b = (fr.origin.y + sub.maxY()) / H;
        q.tl.u = q.bl.u = l;
        q.tr.u = q.br.u = r;
        q.tl.v = q.tr.v = t;
        q.bl.v = q.br.v = b;
        return;
    }
    // Stored turned 90° clockwise: the picture's top edge is the region's right edge.
    float hs = fr.size.height;
    // fr's size is the upright size, so the stored region is height wide and width tall. c and r
    // are the column and row in the upright picture. In a 100x100 texture with fr (10, 20, 30,
    // 40), the top left maps to u = (10 + 40 - 0) / 100 = 0.5, v = 0.2, and the top right to u =
    // 0.5, v = 0.5. The bottom left lands at u = 0.1, v = 0.2.
    auto set = [&](V3F_C4B_T2F& v, float c, float r) {
        v.u = (fr.origin.x + hs - r) / W;
        v.v = (fr.origin.y + c) / H;
    };
    set(q.tl, sub.minX(), sub.minY());
    set(q.tr, sub.maxX(), sub.minY());
    set(q.bl, sub.minX(), sub.maxY());
    set(q.br, sub.maxX(), sub.maxY());
}

// ---- SpriteFrameCache -------------------------------------------------------------------------

namespace {
SpriteFrameCache* g_frames = nullptr;

// Keeps the trailing slash, so a file name can be appended directly: "ui/menu.plist" gives "ui/".
// A path without a slash gives an empty string.
std::string directoryOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
}  // namespace

SpriteFrameCache& SpriteFrameCache::shared() {
    if (!g_frames) g_frames = new SpriteFrameCache();
    return *g_frames;
}

// A later shared() call builds a new, empty cache, so a reference obtained before this call must
// not be used again.
void SpriteFrameCache::destroy() {
    delete g_frames;
    g_frames = nullptr;
}

// Keying by full path lets different spellings of one file count as the same atlas. A file that
// cannot be found is keyed by the name as given.
std::string SpriteFrameCache::keyFor(const std::string& plist) const {
    std::string full = FileUtils::shared().fullPathForFilename(plist);
    return full.empty() ? plist : full;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return byFile_.count(keyFor(plist)) != 0;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) { return addSpriteFramesWithFile(plist, std::string()); }

// The name in the plist's metadata comes first. Without one, the plist's own path is used with its
// extension replaced, so "ui/menu.plist" gives "ui/menu.png".
std::string SpriteFrameCache::textureFileFor(const std::string& key, const PlistValue& root) const {
    std::string texName;
    if (const PlistValue* meta = root.find("metadata")) texName = meta->stringFor("textureFileName");
    if (!texName.empty() && !FileUtils::shared().isAbsolutePath(texName)) {
        // Named relative to the plist; fall back to the search paths.
        std::string beside = directoryOf(key) + texName;
        if (FileUtils::shared().isFileExist(beside)) texName = beside;
    }
    if (texName.empty()) {
        texName = key;
        auto dot = texName.find_last_of('.');
        texName = (dot == std::string::npos ? texName : texName.substr(0, dot)) + ".png";
    }
    return texName;
}

// Failures return without a log line and store nothing, so a later addSpriteFramesWithFile tries
// the file afresh and reports the outcome.
void SpriteFrameCache::preloadSpriteFramesWithFile(const std::string& plist) {
    std::string key = keyFor(plist);
    if (byFile_.count(key)) return;
    if (auto it = preloaded_.find(key); it != preloaded_.end()) {
        // Asked again (to go up ahead this time, say): the texture's request is free if made.
        TextureCache::shared().preloadImage(textureFileFor(key, it->second));
        return;
    }
    std::string full = FileUtils::shared().fullPathForFilename(plist);
    std::string xml, error;
    PlistValue root;
    if (full.empty() || !FileUtils::shared().readFile(full, xml) || !root.parse(xml, error)) return;
    // The texture name is worked out by the same function the real load uses, so the request is
    // for the image that load will ask for when no texture file is passed.
    TextureCache::shared().preloadImage(textureFileFor(key, root));
    preloaded_.emplace(key, std::move(root));
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    std::string key = keyFor(plist);
    if (byFile_.count(key)) return true;
    PlistValue root;
    if (auto it = preloaded_.find(key); it != preloaded_.end()) {
        // The parsed plist is moved out and its entry erased, so each preload serves one load. If
        // the texture then fails, the next attempt reads the file again.
        root = std::move(it->second);
        preloaded_.erase(it);
    } else if (!root.loadFile(plist)) {
        return false;
    }
    std::string texName = textureFile.empty() ? textureFileFor(key, root) : textureFile;
    Texture2D* tex = TextureCache::shared().addImage(texName);
    if (!tex) {
        Log::error("SpriteFrameCache: the texture of \"%s\" cannot be loaded; atlas skipped", plist.c_str());
        return false;
    }
    return addFrames(key, root, tex, plist);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    std::string key = keyFor(plist);
    // An atlas that is already loaded keeps its frames, and the texture passed in is ignored.
    if (byFile_.count(key)) return true;
    if (!texture) {
        Log::error("SpriteFrameCache: no texture for \"%s\"", plist.c_str());
        return false;
    }
    std::string xml;
    std::string full = FileUtils::shared().fullPathForFilename(plist);
    if (full.empty() || !FileUtils::shared().readFile(full, xml)) {
        Log::error("SpriteFrameCache: atlas \"%s\" not found", plist.c_str());
        return false;
    }
    PlistValue root;
    std::string error;
    if (!root.parse(xml, error)) {
        Log::error("SpriteFrameCache: atlas \"%s\" is broken: %s", plist.c_str(), error.c_str());
        return false;
    }
    return addFrames(key, root, texture, plist);
}

bool SpriteFrameCache::addFrames(const std::string& key, const PlistValue& root, Texture2D* tex, const std::string& plistName) {
    const PlistValue* frames = root.find("frames");
    // Checked before anything is stored, so a plist without frames leaves the cache as it was.
    if (!frames || !frames->isDict()) {
        Log::error("SpriteFrameCache: atlas \"%s\" has no frames dictionary", plistName.c_str());
        return false;
    }
    std::vector<std::string> names;
    for (size_t i = 0; i < frames->keys().size(); ++i) {
        const std::string& name = frames->keys()[i];
        const PlistValue& f = frames->items()[i];
        float x, y, w, h, ox = 0, oy = 0, sw = 0, sh = 0;
        // Two sets of key names are accepted, here and for rotation, offset and source size; the
        // second is the fallback for the first.
        std::string frameText = f.stringFor("frame", f.stringFor("textureRect"));
        if (!parsePlistRect(frameText, x, y, w, h)) {
            Log::error("SpriteFrameCache: frame \"%s\" of \"%s\" has no valid rect \"%s\"; skipped", name.c_str(),
                       plistName.c_str(), frameText.c_str());
            // One bad frame does not reject the atlas: the others are still added and the method
            // returns true.
            continue;
        }
        bool rotated = f.boolFor("rotated", f.boolFor("textureRotated"));
        parsePlistPoint(f.stringFor("offset", f.stringFor("spriteOffset", "{0,0}")), ox, oy);
        if (!parsePlistPoint(f.stringFor("sourceSize", f.stringFor("spriteSourceSize")), sw, sh)) {
            // Without a source size the frame counts as untrimmed, so the quad fills the sprite's
            // content size.
            sw = w;
            sh = h;
        }
        SpriteFrame* frame = SpriteFrame::createWithTexture(tex, Rect(x, y, w, h), rotated, Vec2(ox, oy), Size(sw, sh));
        // Names are shared by all atlases, so a frame loaded later replaces an earlier one of the
        // same name. Sprites already showing the earlier frame hold the texture themselves and do
        // not change.
        frames_[name] = frame;
        names.push_back(name);
    }
    byFile_[key] = std::move(names);
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) frames_[name] = frame;
}

// The cache keeps its reference to the returned frame, so a caller that needs the frame after a
// removal must retain it.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = byFile_.find(keyFor(plist));
    if (it == byFile_.end()) return;
    for (const auto& n : it->second) frames_.erase(n);
    byFile_.erase(it);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of 1 means the cache holds the last reference. erase returns the next iterator,
        // which is why the loop header does not advance.
        if (it->second->referenceCount() == 1) it = frames_.erase(it);
        else ++it;
    }
    // An atlas whose frames are all gone counts as not loaded any more.
    for (auto it = byFile_.begin(); it != byFile_.end();) {
        bool any = false;
        // One surviving name is enough to keep the atlas listed as loaded.
        for (const auto& n : it->second) any = any || frames_.count(n);
        if (any) ++it;
        else it = byFile_.erase(it);
    }
}

// The picture index in packed_ is kept, so packed pictures can still find and reload their atlases
// afterwards.
void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    byFile_.clear();
    preloaded_.clear();
}

// Adds to the entries already held. A missing or malformed index leaves them untouched, and an
// entry that is not a string is logged and passed over.
bool SpriteFrameCache::loadPictureIndex(const std::string& indexFile) {
    FileUtils& files = FileUtils::shared();
    std::string full = files.fullPathForFilename(indexFile), text;
    if (full.empty() || !files.readFile(full, text)) {
        Log::error("SpriteFrameCache: picture index \"%s\" not found; pictures load from their own files", indexFile.c_str());
        return false;
    }
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());  // deep nesting must not blow the stack
    if (doc.HasParseError() || !doc.IsObject()) {
        Log::error("SpriteFrameCache: picture index \"%s\" is not a JSON object; pictures load from their own files",
                   indexFile.c_str());
        return false;
    }
    for (const auto& m : doc.GetObject()) {
        std::string picture = m.name.GetString();
        if (!m.value.IsString()) {
            Log::error("SpriteFrameCache: picture index \"%s\": \"%s\" names no atlas", indexFile.c_str(), picture.c_str());
            continue;
        }
        std::string pictureFull = files.fullPathForFilename(picture);
        std::string plist = m.value.GetString();
        // Quietly: the picture's own loading says when it is missing.
        if (pictureFull.empty() || !files.isFileExist(plist)) continue;
        // Keyed by the picture's full path, while the frame name stays exactly as written in the
        // index, because that is what the atlas is searched for. A later entry for the same
        // picture replaces the earlier one.
        packed_[pictureFull] = PackedPicture{plist, picture};
    }
    return true;
}

const SpriteFrameCache::PackedPicture* SpriteFrameCache::packedPicture(const std::string& file) const {
    // With no index loaded this returns before any path lookup, so plain pictures skip that cost.
    if (packed_.empty() || file.empty()) return nullptr;
    auto it = packed_.find(FileUtils::shared().fullPathForFilename(file));
    return it == packed_.end() ? nullptr : &it->second;
}

SpriteFrame* SpriteFrameCache::frameForPicture(const std::string& file) {
    const PackedPicture* packed = packedPicture(file);
    // Loading an atlas does not touch packed_, so the pointer stays valid for the lookup below.
    // Null sends Sprite::initWithFile to the picture's own file.
    if (!packed || !addSpriteFramesWithFile(packed->plist)) return nullptr;
    return getSpriteFrameByName(packed->frame);
}

// Makes the same choice between atlas and single file as Sprite::initWithFile, so what is fetched
// ahead is what the sprite will normally ask for.
void SpriteFrameCache::preloadPicture(const std::string& file) {
    if (const PackedPicture* packed = packedPicture(file))
        preloadSpriteFramesWithFile(packed->plist);
    else
        TextureCache::shared().preloadImage(file);
}

}  // namespace engine

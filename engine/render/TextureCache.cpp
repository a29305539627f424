/*
 * Maps resolved file paths to textures, loading a picture at its first request and handing out the
 * same texture afterwards. The cache holds one reference to each texture, so a reference count of
 * 1 means nothing else uses it, and the clean-up passes rely on that. Preloading hands files to
 * the picture decoder; those meant for the GPU also wait in a queue that a step drains within an
 * upload budget. Two lists of names, uploaded ahead and kept, sit beside the map and are looked up
 * in it before use.
 */
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLSupport.h"
#include "engine/render/Image.h"
#include "engine/render/LoadWork.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {
TextureCache* g_cache = nullptr;
}

TextureCache& TextureCache::shared() {
    if (!g_cache) g_cache = new TextureCache();
    return *g_cache;
}

void TextureCache::destroy() {
    delete g_cache;
    g_cache = nullptr;
    PictureDecoder::shared().clear();  // pictures decoded ahead and never asked for
}

// A name that resolves to no file is its own key, so pictures added under made-up names can still
// be found.
std::string TextureCache::keyFor(const std::string& filename) const {
    std::string full = FileUtils::shared().fullPathForFilename(filename);
    return full.empty() ? filename : full;
}

Texture2D* TextureCache::addImage(const std::string& filename) {
    if (filename.empty()) {
        Log::error("TextureCache: empty picture name");
        return nullptr;
    }
    std::string key = keyFor(filename);
    // Before the lookup, so a picture already loaded is kept too; one still to be loaded counts 0
    // bytes until the next trim.
    if (within(Within::Keep)) keep(key);
    if (auto it = textures_.find(key); it != textures_.end()) {
        if (!uploadedAhead_.empty()) forgetAhead(key);  // asked for: the screen it was for came
        return it->second.get();
    }
    return uploadDecoded(key);
}

// Does not look for an existing entry, so callers check textures_ first. The new texture's first
// reference passes to the map, or is released on failure.
Texture2D* TextureCache::uploadDecoded(const std::string& key) {
    auto* tex = new Texture2D();
    bool ok = false;
    if (glContextReady()) {
        Image image;
        std::string error;
        PictureDecoder& decoder = PictureDecoder::shared();
        LoadWork& work = LoadWork::counted();
        // Read before take(): requested but not yet decoded means the frame has to wait for the
        // decoder.
        const bool waits = decoder.isRequested(key) && !decoder.isDecoded(key);
        if (waits) ++work.decodeWaits;
        switch (decoder.take(key, image, error)) {
            case PictureDecoder::Taken::Decoded:
                // Premultiplied by the decoder already. Named when it held the frame up.
                if (waits || image.byteCount() >= LoadWork::kLargeUploadBytes) work.name(key);
                ok = tex->initWithData(image.data(), image.width(), image.height(), true);
                break;
            case PictureDecoder::Taken::Failed: Log::error("%s", error.c_str()); break;
            case PictureDecoder::Taken::NotRequested:
                ++work.decodes;
                work.name(key);
                ok = image.initWithFile(key) && tex->initWithImageInPlace(image);
                break;
        }
    } else {
        // No GPU: only the size is kept, but the file is still checked to be a real picture.
        int w = 0, h = 0;
        ok = Image::readSize(key, w, h) && tex->initWithSize(w, h, true);
    }
    if (!ok) {
        tex->release();
        return nullptr;
    }
    tex->setPath(key);
    textures_[key] = RefPtr<Texture2D>::adopt(tex);
    return tex;
}

void TextureCache::preloadImage(const std::string& filename) {
    if (within(Within::UploadAhead)) {
        uploadAhead(filename);
        return;
    }
    if (!glContextReady() || filename.empty()) return;
    std::string full = FileUtils::shared().fullPathForFilename(filename);
    if (full.empty() || textures_.count(full)) return;
    PictureDecoder::shared().request(full);
}

void TextureCache::uploadAhead(const std::string& filename) {
    if (!glContextReady() || filename.empty()) return;
    PictureDecoder& decoder = PictureDecoder::shared();
    if (decoder.isSynchronous()) return;  // nothing decodes ahead: nothing to upload ahead
    std::string full = FileUtils::shared().fullPathForFilename(filename);
    if (full.empty() || textures_.count(full)) return;
    // Requested before it is queued, because uploadAheadStep drops queued names the decoder does
    // not hold as requested.
    decoder.request(full);
    if (std::find(aheadQueue_.begin(), aheadQueue_.end(), full) == aheadQueue_.end()) aheadQueue_.push_back(full);
}

void TextureCache::uploadAheadStep() {
    // What the frame uploaded before this step (a screen built) is taken from its room first.
    const Texture2D::UploadTotals now = Texture2D::uploadTotals();
    size_t frameBytes = now.bytes - frameStart_.bytes;
    int frameLarge = now.large - frameStart_.large;
    PictureDecoder& decoder = PictureDecoder::shared();
    for (auto it = aheadQueue_.begin(); it != aheadQueue_.end() && frameLarge == 0;) {
        const std::string key = *it;
        // Loaded meanwhile, or forgotten by the decoder (it decodes again when loaded).
        if (textures_.count(key) || !decoder.isRequested(key)) {
            it = aheadQueue_.erase(it);
            continue;
        }
        if (!decoder.isDecoded(key)) {  // a later frame takes it, and the next ones may go first
            ++it;
            continue;
        }
        const size_t bytes = decoder.decodedBytes(key);
        if (bytes == 0) {  // it failed: left to the load, which logs it once
            it = aheadQueue_.erase(it);
            continue;
        }
        const bool large = bytes >= LoadWork::kLargeUploadBytes;
        // A large picture goes only into a frame that has uploaded nothing; small ones share the
        // limit. With a limit of 100 and 60 bytes sent, 40 more fit, 41 do not. Stopping here
        // instead of skipping on keeps smaller pictures further back from using up the room a
        // large one waits for.
        if (large ? frameBytes > 0 : frameBytes + bytes > LoadWork::kLargeUploadBytes) break;
        it = aheadQueue_.erase(it);
        if (uploadDecoded(key)) {
            uploadedAhead_.push_back(key);
            trimUploadedAhead();
        }
        frameBytes += bytes;
        if (large) ++frameLarge;
    }
    // Taken after this step's own uploads, so they are not charged to the next frame.
    frameStart_ = Texture2D::uploadTotals();
}

void TextureCache::trimUploadedAhead() {
    // The oldest first, never the one just uploaded.
    while (uploadedAhead_.size() > 1 && uploadedAheadBytes() > kMaxUploadedAheadBytes) {
        std::string oldest = std::move(uploadedAhead_.front());
        uploadedAhead_.pop_front();
        auto it = textures_.find(oldest);
        // A texture in use stays in the map; its name leaves the list either way, so the loop
        // ends.
        if (it != textures_.end() && it->second->referenceCount() == 1) textures_.erase(it);
    }
}

// Requests already made to the decoder stand, so addImage can still take those pictures.
void TextureCache::cancelUploadsAhead() { aheadQueue_.clear(); }

void TextureCache::dropUnusedUploadsAhead() {
    for (const std::string& key : uploadedAhead_) {
        auto it = textures_.find(key);
        if (it != textures_.end() && it->second->referenceCount() == 1 && !isKept(key)) textures_.erase(it);
    }
    uploadedAhead_.clear();
}

// Computed from the size, so it gives the same without a GL context: 100 x 50 is 20000 bytes.
static size_t bytesOf(const Texture2D& t) { return static_cast<size_t>(t.getPixelsWide()) * t.getPixelsHigh() * 4; }

size_t TextureCache::uploadedAheadBytes() const {
    size_t bytes = 0;
    for (const std::string& key : uploadedAhead_)
        if (auto it = textures_.find(key); it != textures_.end()) bytes += bytesOf(*it->second);
    return bytes;
}

// Only the name goes: the texture stays, out of reach of the two passes that drop pictures
// uploaded ahead.
void TextureCache::forgetAhead(const std::string& key) {
    if (auto it = std::find(uploadedAhead_.begin(), uploadedAhead_.end(), key); it != uploadedAhead_.end())
        uploadedAhead_.erase(it);
}

void TextureCache::keep(const std::string& filename) {
    if (filename.empty()) return;
    std::string key = keyFor(filename);
    // Moved to the back, so kept_ runs from least to most recently kept without duplicates:
    // keeping a, b, a leaves b, a.
    if (auto it = std::find(kept_.begin(), kept_.end(), key); it != kept_.end()) kept_.erase(it);
    kept_.push_back(std::move(key));
    trimKept();
}

bool TextureCache::isKept(const std::string& filename) const {
    return std::find(kept_.begin(), kept_.end(), keyFor(filename)) != kept_.end();
}

size_t TextureCache::keptBytes() const {
    size_t bytes = 0;
    for (const std::string& key : kept_)
        if (auto it = textures_.find(key); it != textures_.end()) bytes += bytesOf(*it->second);
    return bytes;
}

void TextureCache::trimKept() {
    // From the most recently kept back: the first that no longer fits and all before it go.
    size_t bytes = 0;
    for (auto it = kept_.rbegin(); it != kept_.rend(); ++it) {
        if (auto t = textures_.find(*it); t != textures_.end()) bytes += bytesOf(*t->second);
        if (bytes > kMaxKeptBytes) {
            // base() points one past the entry that broke the limit, so that entry goes too. With
            // a limit of 100 and sizes 50, 30, 40, 40, the sum reaches 110 at the 30 and the last
            // two stay. Only names go; the textures wait for removeUnusedTextures.
            kept_.erase(kept_.begin(), it.base());
            return;
        }
    }
}

void TextureCache::forgetRemoved() {
    std::erase_if(uploadedAhead_, [this](const std::string& key) { return !textures_.count(key); });
}

// Uses the key as given and replaces whatever was stored under it; holders of the old texture keep
// it alive through their own references.
Texture2D* TextureCache::addImage(const Image& image, const std::string& key) {
    auto* tex = new Texture2D();
    if (!tex->initWithImage(image, true)) {
        Log::error("TextureCache: cannot make a texture for \"%s\"", key.c_str());
        tex->release();
        return nullptr;
    }
    tex->setPath(key);
    textures_[key] = RefPtr<Texture2D>::adopt(tex);
    return tex;
}

// Tries the exact key first, as pictures added from memory are stored under it, then the resolved
// path.
Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    if (it == textures_.end()) it = textures_.find(keyFor(key));
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& key) {
    if (textures_.erase(key) == 0) textures_.erase(keyFor(key));
    forgetRemoved();
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it)
        if (it->second.get() == texture) {
            // This may free the texture, and it invalidates the iterator, so the loop ends here.
            textures_.erase(it);
            forgetRemoved();
            return;
        }
}

void TextureCache::removeUnusedTextures() {
    // Trimmed again because kept names may have gained textures since the last keep().
    trimKept();
    const std::unordered_set<std::string> kept(kept_.begin(), kept_.end());
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->referenceCount() == 1 && !kept.count(it->first)) it = textures_.erase(it);
        else ++it;
    }
    forgetRemoved();
}

void TextureCache::removeAllTextures() {
    textures_.clear();
    aheadQueue_.clear();
    uploadedAhead_.clear();
    kept_.clear();
}

// Lives outside textures_, so the removal methods do not touch it. Its 16 bytes of 255 are four
// opaque white pixels.
Texture2D* TextureCache::whiteTexture() {
    // Made again once a GL context exists, if it was first made without one.
    if (!white_ || (glContextReady() && white_->getName() == 0)) {
        std::vector<uint8_t> px(2 * 2 * 4, 255);
        auto* t = new Texture2D();
        t->initWithData(px.data(), 2, 2, true);
        t->setPath("builtin:white");
        white_ = RefPtr<Texture2D>::adopt(t);
    }
    return white_.get();
}

}  // namespace engine

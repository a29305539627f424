#include "engine/render/TextureCache.h"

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
    if (auto it = textures_.find(key); it != textures_.end()) return it->second.get();
    auto* tex = new Texture2D();
    bool ok = false;
    if (glContextReady()) {
        Image image;
        std::string error;
        PictureDecoder& decoder = PictureDecoder::shared();
        LoadWork& work = LoadWork::counted();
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
    if (!glContextReady() || filename.empty()) return;
    std::string full = FileUtils::shared().fullPathForFilename(filename);
    if (full.empty() || textures_.count(full)) return;
    PictureDecoder::shared().request(full);
}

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

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    if (it == textures_.end()) it = textures_.find(keyFor(key));
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& key) {
    if (textures_.erase(key) == 0) textures_.erase(keyFor(key));
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it)
        if (it->second.get() == texture) {
            textures_.erase(it);
            return;
        }
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->referenceCount() == 1) it = textures_.erase(it);
        else ++it;
    }
}

void TextureCache::removeAllTextures() { textures_.clear(); }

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

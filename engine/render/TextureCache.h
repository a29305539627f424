// TextureCache: every picture file is loaded once and shared by key (its full path).
#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"

namespace engine {

class Image;
class Texture2D;

class TextureCache {
public:
    static TextureCache& shared();
    // Releases every texture and the cache itself (tear-down); shared() starts a fresh one.
    static void destroy();

    // The texture of a picture file (PNG or JPG), loaded on first use. Null (one log line) when
    // the file is missing or broken. A picture preloaded earlier is only uploaded here (after
    // waiting for its decoder when it is not done yet).
    Texture2D* addImage(const std::string& filename);
    // Starts decoding the picture on the picture decoder's worker thread (PictureDecoder), so a
    // later addImage costs the main thread only the upload. Nothing without a GL context (only
    // sizes are kept then), for a missing file (addImage logs it) or a picture already loaded.
    void preloadImage(const std::string& filename);
    // Adds (or replaces) a texture made from decoded pixels under a key of the caller's choice.
    Texture2D* addImage(const Image& image, const std::string& key);
    // Null when not loaded (nothing is loaded by this call).
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeTexture(Texture2D* texture);
    // Drops textures nobody else holds.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t count() const { return textures_.size(); }
    // A 2x2 opaque white texture for solid colours, shared by everything that fills.
    Texture2D* whiteTexture();

private:
    TextureCache() = default;
    std::string keyFor(const std::string& filename) const;
    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
    RefPtr<Texture2D> white_;
};

}  // namespace engine

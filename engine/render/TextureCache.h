// TextureCache: every picture file is loaded once and shared by key (its full path).
//
// Uploading ahead: a picture a coming screen shows can be decoded on the decoder's thread and
// made a texture on an earlier frame that has room (uploadAhead, uploadAheadStep), so the frame
// that builds the screen finds it loaded. A frame has room for one large upload
// (LoadWork::kLargeUploadBytes) when it uploaded nothing else, or for small ones up to that
// size together; the uploads of the frame itself (a screen built) come first. Textures uploaded
// ahead and not asked for yet are kept within kMaxUploadedAheadBytes (the oldest go first) and go
// with the sweeps (removeUnusedTextures, dropUnusedUploadsAhead) while nobody took them.
//
// Kept textures (keep) outlive the sweeps, for screens that come and go and come again, within
// kMaxKeptBytes.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Image;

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
    // Also makes it a texture on a frame with room (uploadAheadStep), in the order asked. Nothing
    // where preloadImage does nothing, for a synchronous decoder (it decodes nothing ahead) or a
    // picture already loaded or queued.
    void uploadAhead(const std::string& filename);
    // While a Scope lives (they nest), its way of loading holds for every picture asked:
    //   UploadAheadScope  preloadImage uploads ahead too: for what asks ahead through layouts,
    //                     atlases and particles (LayoutReader::preloadPictures, ...)
    //   KeepScope         every picture addImage loads or finds is kept (keep): for the screens
    //                     that keep what their layouts load
    enum class Within { UploadAhead, Keep };
    template <Within W>
    class Scope {
    public:
        Scope() { ++shared().scopes_[static_cast<int>(W)]; }
        ~Scope() { --shared().scopes_[static_cast<int>(W)]; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };
    using UploadAheadScope = Scope<Within::UploadAhead>;
    using KeepScope = Scope<Within::Keep>;
    // Once a frame, after it is drawn (Director::step): uploads the queued pictures that are
    // decoded, in order, as far as the frame has room. Never waits for the decoder; a picture it
    // no longer holds (its memory budget, or loaded meanwhile) leaves the queue.
    void uploadAheadStep();
    // Forgets what is queued and not uploaded yet.
    void cancelUploadsAhead();
    size_t uploadsAheadQueued() const { return aheadQueue_.size(); }
    // Drops the textures uploaded ahead that nobody asked for (the screen they were for did not
    // come); the rest stay.
    void dropUnusedUploadsAhead();
    // Bytes of textures uploaded ahead and not asked for yet.
    size_t uploadedAheadBytes() const;
    static constexpr size_t kMaxUploadedAheadBytes = 32u << 20;

    // Keeps the texture of a picture (loaded now or later) through removeUnusedTextures. Kept
    // textures together stay within kMaxKeptBytes: past it, the least recently kept ones are
    // swept again as any other.
    void keep(const std::string& filename);
    bool isKept(const std::string& filename) const;
    size_t keptBytes() const;
    static constexpr size_t kMaxKeptBytes = 24u << 20;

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
    TextureCache() : frameStart_(Texture2D::uploadTotals()) {}
    std::string keyFor(const std::string& filename) const;
    Texture2D* uploadDecoded(const std::string& key);
    void forgetAhead(const std::string& key);
    void forgetRemoved();  // the lists' keys whose textures went
    void trimUploadedAhead();
    void trimKept();
    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
    std::deque<std::string> aheadQueue_;     // to upload ahead, in order
    std::deque<std::string> uploadedAhead_;  // uploaded ahead, not asked for yet, oldest first
    std::deque<std::string> kept_;           // kept keys, the most recently kept last
    bool within(Within w) const { return scopes_[static_cast<int>(w)] > 0; }
    int scopes_[2] = {0, 0};  // the Scopes alive, by their Within
    Texture2D::UploadTotals frameStart_;  // the uploads so far when the last frame's step ended
    RefPtr<Texture2D> white_;
};

}  // namespace engine

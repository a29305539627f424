// SpriteFrame: a picture inside a texture (usually an atlas), and SpriteFrameCache, the atlases
// loaded from plist files.
//
// A frame's rect is where it lies in the texture, in pixels from the top left, with the size of
// the picture as it shows (for a rotated frame the region in the texture is turned 90° clockwise,
// rect.height wide and rect.width high). A trimmed frame also has the size of the untrimmed
// picture and the offset of the trimmed part's centre from the untrimmed centre (y up).
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/platform/Plist.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Texture2D;

class SpriteFrame : public Ref {
public:
    // Null (logged) when the picture cannot be loaded.
    static SpriteFrame* create(const std::string& textureFile, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                          const Size& originalSize);
    bool init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);
    SpriteFrame();
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return texture_.get(); }
    void setTexture(Texture2D* t);
    const Rect& getRect() const { return rect_; }
    void setRect(const Rect& r) { rect_ = r; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

// Texture coordinates of part of a frame. `sub` is in the frame's own picture (pixels from its
// top left, as it shows); fills the u, v of the quad's corners.
void setQuadTexCoords(Quad& quad, const Texture2D* texture, const Rect& frameRect, bool rotated, const Rect& sub);

class SpriteFrameCache {
public:
    static SpriteFrameCache& shared();
    static void destroy();

    // Loads every frame of an atlas plist; the texture is metadata.textureFileName beside the
    // plist (or the plist's name with .png). A broken plist or missing texture is logged and
    // skipped (false). Loading the same file again does nothing.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // Reads the plist now and starts decoding its picture on the picture decoder's worker
    // (TextureCache::preloadImage), so that addSpriteFramesWithFile later only uploads it. Says
    // nothing about a missing or broken file: loading it will.
    void preloadSpriteFramesWithFile(const std::string& plist);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when there is no such frame (nothing is logged here; callers say what they wanted).
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    // Removes the frames an atlas file added.
    void removeSpriteFramesFromFile(const std::string& plist);
    // Removes frames nobody else holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    size_t count() const { return frames_.size(); }

    // Pictures packed into atlases under their asset paths (the atlas build's
    // data/atlas_pictures.json: {"ui/libao/common_ui/suo_xx.png": "ui/ui_part_2.plist", ...}).
    // Once an index is loaded, a picture loaded as a file (Sprite::create(file), a widget's
    // file picture) that the index names is drawn from its atlas, so it batches with the atlas's
    // other frames. Each entry is added once its picture and atlas are found; a broken index is
    // logged and adds nothing (every picture then loads from its own file, as before).
    bool loadPictureIndex(const std::string& indexFile);
    // The frame of a packed picture, its atlas loaded on first use; null for a picture no
    // index names (load it as a file) or whose atlas cannot be loaded (logged by the loading).
    SpriteFrame* frameForPicture(const std::string& file);
    // Starts decoding what loading `file` will need on the picture decoder's worker: its
    // atlas's picture when it is packed, the file's own otherwise.
    void preloadPicture(const std::string& file);

private:
    SpriteFrameCache() = default;
    bool addFrames(const std::string& plistKey, const PlistValue& root, Texture2D* texture, const std::string& plistPath);
    std::string keyFor(const std::string& plist) const;
    std::string textureFileFor(const std::string& plistKey, const PlistValue& root) const;
    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::unordered_map<std::string, std::vector<std::string>> byFile_;
    std::unordered_map<std::string, PlistValue> preloaded_;  // read ahead, by plist key
    struct PackedPicture {
        std::string plist;  // the atlas, as the index names it
        std::string frame;  // the frame's name in it (the picture's asset path)
    };
    std::unordered_map<std::string, PackedPicture> packed_;  // by the picture's full path
    // The index's entry for `file`; null when no index names it.
    const PackedPicture* packedPicture(const std::string& file) const;
};

}  // namespace engine

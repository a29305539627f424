// Texture2D: a picture on the GPU, or only its size when no GL context exists.
//
// Pictures are uploaded with premultiplied alpha, so the default blend of what draws them is
// (ONE, ONE_MINUS_SRC_ALPHA). Sizes are in pixels; the content size is the same in points
// (the content scale is 1).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Image;

class Texture2D : public Ref {
public:
    Texture2D() = default;
    ~Texture2D() override;

    bool initWithImage(const Image& image, bool premultiply = true);
    // The same for a picture the caller gives up: premultiplied where it lies, no copy.
    bool initWithImageInPlace(Image& image);
    // RGBA8 rows from top to bottom (null: uninitialised pixels, e.g. for a render target).
    bool initWithData(const uint8_t* rgba, int width, int height, bool premultiplied);
    // A texture that knows only its size (no GL context): what render logic needs without a GPU.
    bool initWithSize(int width, int height, bool premultiplied = true);
    // Replaces a sub-rectangle (x, y from the top); ignored without GL.
    void updateSubImage(int x, int y, int w, int h, const uint8_t* rgba);

    unsigned getName() const { return name_; }
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
    bool hasPremultipliedAlpha() const { return premultiplied_; }
    // Linear filtering (default) or nearest.
    void setAntiAliasTexParameters();
    void setAliasTexParameters();
    const std::string& getPath() const { return path_; }
    void setPath(const std::string& p) { path_ = p; }

    // Counts changes of the pixels (an upload, a sub-image, a render target drawn into): a
    // picture cached from this texture is stale when the number moved.
    uint64_t revision() const { return revision_; }
    void bumpRevision() { ++revision_; }

    // Bytes of every texture alive on the GPU (RGBA8, width x height x 4 each): the texture
    // memory the program holds. Nothing counts without a GL context.
    static size_t gpuBytes() { return gpuBytes_; }
    // Every picture sent to the GPU so far (its bytes, and how many were of at least
    // LoadWork::kLargeUploadBytes): what a stretch of work uploaded is the difference of two.
    struct UploadTotals {
        size_t bytes = 0;
        int large = 0;
    };
    static UploadTotals uploadTotals() { return uploadTotals_; }

private:
    void forgetGpuPixels();
    static inline size_t gpuBytes_ = 0;
    static UploadTotals uploadTotals_;
    size_t bytesOnGpu_ = 0;
    unsigned name_ = 0;
    int width_ = 0, height_ = 0;
    bool premultiplied_ = true;
    std::string path_;
    uint64_t revision_ = 0;
};

}  // namespace engine

/*
 * Creates, replaces and frees one GL texture object while keeping totals of the bytes alive and
 * uploaded. Both image loaders end in initWithData, which first drops the pixels held before, so
 * one object can be filled again. Without a GL context the same calls still record size, alpha
 * mode and revision, and name_ stays 0.
 */
#include "engine/render/Texture2D.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/render/GLHeaders.h"
#include "engine/render/GLSupport.h"
#include "engine/render/Image.h"
#include "engine/render/LoadWork.h"

namespace engine {

Texture2D::UploadTotals Texture2D::uploadTotals_;

Texture2D::~Texture2D() { forgetGpuPixels(); }

// The totals are settled even when the context is gone and there is nothing to delete. Zeroing
// name_ and bytesOnGpu_ makes a second call harmless, as when the destructor follows an earlier
// one.
void Texture2D::forgetGpuPixels() {
    if (name_ && glContextReady()) {
        GLuint n = name_;
        glDeleteTextures(1, &n);
    }
    name_ = 0;
    gpuBytes_ -= bytesOnGpu_;
    bytesOnGpu_ = 0;
}

bool Texture2D::initWithImage(const Image& image, bool premultiply) {
    if (image.empty()) return false;
    path_ = image.path();
    // Opaque pictures look the same premultiplied: they go up as they are, without a copy.
    if (!premultiply || !glContextReady() || !image.hasTransparency())
        return initWithData(glContextReady() ? image.data() : nullptr, image.width(), image.height(), premultiply);
    Image copy = image;
    copy.premultiplyAlpha();
    return initWithData(copy.data(), copy.width(), copy.height(), true);
}

bool Texture2D::initWithImageInPlace(Image& image) {
    if (image.empty()) return false;
    path_ = image.path();
    if (glContextReady()) image.premultiplyAlpha();
    return initWithData(glContextReady() ? image.data() : nullptr, image.width(), image.height(), true);
}

bool Texture2D::initWithData(const uint8_t* rgba, int width, int height, bool premultiplied) {
    if (width <= 0 || height <= 0) return false;
    ++revision_;
    width_ = width;
    height_ = height;
    premultiplied_ = premultiplied;
    forgetGpuPixels();  // made again: the old pixels go
    if (!glContextReady()) return true;
    GLuint n = 0;
    glGenTextures(1, &n);
    name_ = n;
    // The cast comes first so the product is computed in size_t, not int: 512 x 256 gives 524288
    // bytes.
    bytesOnGpu_ = static_cast<size_t>(width) * height * 4;
    gpuBytes_ += bytesOnGpu_;
    if (rgba) {  // a render target's storage is no upload
        LoadWork& work = LoadWork::counted();
        ++work.uploads;
        work.uploadBytes += bytesOnGpu_;
        uploadTotals_.bytes += bytesOnGpu_;
        if (bytesOnGpu_ >= LoadWork::kLargeUploadBytes) {
            ++work.largeUploads;
            ++uploadTotals_.large;
        }
    }
    glBindTexture(GL_TEXTURE_2D, n);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // GL ES 2 samples a texture whose sides are not powers of two as black unless it clamps and
    // uses no mipmap filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return checkGLError("Texture2D::initWithData");
}

bool Texture2D::initWithSize(int width, int height, bool premultiplied) {
    if (width <= 0 || height <= 0) return false;
    ++revision_;
    width_ = width;
    height_ = height;
    premultiplied_ = premultiplied;
    return true;
}

// The rectangle must lie inside the texture and rgba must hold w * h * 4 bytes; neither is checked
// here. The upload totals do not move.
void Texture2D::updateSubImage(int x, int y, int w, int h, const uint8_t* rgba) {
    if (!name_ || !glContextReady() || w <= 0 || h <= 0) return;
    ++revision_;
    glBindTexture(GL_TEXTURE_2D, name_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

// Filters belong to the GL object, so a later initWithData, which makes a new one, returns to
// linear.
static void setFilter(unsigned name, GLint filter) {
    if (!name || !glContextReady()) return;
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

void Texture2D::setAntiAliasTexParameters() { setFilter(name_, GL_LINEAR); }
void Texture2D::setAliasTexParameters() { setFilter(name_, GL_NEAREST); }

}  // namespace engine

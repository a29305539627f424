// Image: decoded RGBA8 pixels (rows top to bottom) from PNG or JPG, and PNG writing.
//
// A decoded picture lives in the one buffer the decoder filled (no copy on the way in) and
// remembers whether its file had an alpha channel: pictures without one (JPG, RGB or grey PNG)
// need no premultiplying. decodeFile() touches no engine state and logs nothing, so the
// picture decoder's worker thread may call it.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace engine {

class Image {
public:
    Image() = default;
    Image(const Image& other);
    Image& operator=(const Image& other);
    Image(Image&&) noexcept = default;
    Image& operator=(Image&&) noexcept = default;

    // Looks the name up through FileUtils and decodes it; logs one line and returns false when
    // the file is missing or not a picture.
    bool initWithFile(const std::string& filename);
    bool initWithEncodedData(const uint8_t* data, size_t size, const std::string& nameForLog);
    bool initWithRawData(const uint8_t* rgba, int width, int height);
    // Reads and decodes the file at a full path; on failure `error` holds the line to log.
    // Thread-safe: no engine state, no log.
    static bool decodeFile(const std::string& fullPath, Image& out, std::string& error);
    // Only the size from the file's header (no decoding).
    static bool readSize(const std::string& filename, int& width, int& height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return !pixels_; }
    const uint8_t* data() const { return pixels_.get(); }
    uint8_t* data() { return pixels_.get(); }
    const std::string& path() const { return path_; }
    // False for a picture decoded from a file without alpha: every pixel is opaque.
    bool hasAlphaChannel() const { return hasAlpha_; }
    // Whether any pixel is not fully opaque.
    bool hasTransparency() const;
    // In place; nothing to do (and nothing done) without an alpha channel.
    void premultiplyAlpha();
    void unpremultiplyAlpha();
    void flipVertically();
    // The pixel at (x, y), y from the top.
    const uint8_t* pixel(int x, int y) const { return pixels_.get() + (static_cast<size_t>(y) * width_ + x) * 4; }

    // Bytes of the pixels (RGBA8).
    size_t byteCount() const { return static_cast<size_t>(width_) * height_ * 4; }
    // Writes a PNG (RGBA, or RGB when withAlpha is false). Creates no directories.
    bool saveToPNG(const std::string& path, bool withAlpha = true) const;

private:
    // stb_image allocates with malloc (its default STBI_MALLOC), so one deleter frees both kinds.
    struct Free {
        void operator()(uint8_t* p) const { std::free(p); }
    };
    bool decode(const uint8_t* data, size_t size, std::string& error);

    int width_ = 0, height_ = 0;
    std::unique_ptr<uint8_t, Free> pixels_;
    std::string path_;
    bool hasAlpha_ = true;
};

// Writes RGBA rows (top to bottom) as PNG; used by captures and render textures.
bool writePNG(const std::string& path, const uint8_t* rgba, int width, int height, bool withAlpha);

}  // namespace engine

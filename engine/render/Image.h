// Image: decoded RGBA8 pixels (rows top to bottom) from PNG or JPG, and PNG writing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Image {
public:
    // Looks the name up through FileUtils and decodes it; logs one line and returns false when
    // the file is missing or not a picture.
    bool initWithFile(const std::string& filename);
    bool initWithEncodedData(const uint8_t* data, size_t size, const std::string& nameForLog);
    bool initWithRawData(const uint8_t* rgba, int width, int height);
    // Only the size from the file's header (no decoding).
    static bool readSize(const std::string& filename, int& width, int& height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return pixels_.empty(); }
    const uint8_t* data() const { return pixels_.data(); }
    uint8_t* data() { return pixels_.data(); }
    const std::string& path() const { return path_; }
    // Whether any pixel is not fully opaque.
    bool hasTransparency() const;
    void premultiplyAlpha();
    void unpremultiplyAlpha();
    void flipVertically();
    // The pixel at (x, y), y from the top.
    const uint8_t* pixel(int x, int y) const { return pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4; }

    // Writes a PNG (RGBA, or RGB when withAlpha is false). Creates no directories.
    bool saveToPNG(const std::string& path, bool withAlpha = true) const;

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    std::string path_;
};

// Writes RGBA rows (top to bottom) as PNG; used by captures and render textures.
bool writePNG(const std::string& path, const uint8_t* rgba, int width, int height, bool withAlpha);

}  // namespace engine

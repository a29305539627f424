#include "engine/render/Image.h"

#include <cstring>
#include <fstream>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

bool Image::initWithFile(const std::string& filename) {
    std::string full = FileUtils::shared().fullPathForFilename(filename);
    if (full.empty()) {
        Log::error("Image: picture \"%s\" not found", filename.c_str());
        return false;
    }
    std::string bytes;
    if (!FileUtils::shared().readFile(full, bytes) || bytes.empty()) {
        Log::error("Image: cannot read \"%s\"", full.c_str());
        return false;
    }
    path_ = full;
    return initWithEncodedData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), full);
}

bool Image::initWithEncodedData(const uint8_t* data, size_t size, const std::string& nameForLog) {
    int w = 0, h = 0, channels = 0;
    uint8_t* px = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    if (!px) {
        Log::error("Image: \"%s\" is not a PNG or JPG picture (%s)", nameForLog.c_str(), stbi_failure_reason());
        return false;
    }
    width_ = w;
    height_ = h;
    pixels_.assign(px, px + static_cast<size_t>(w) * h * 4);
    stbi_image_free(px);
    return true;
}

bool Image::initWithRawData(const uint8_t* rgba, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    width_ = width;
    height_ = height;
    size_t n = static_cast<size_t>(width) * height * 4;
    if (rgba) pixels_.assign(rgba, rgba + n);
    else pixels_.assign(n, 0);
    return true;
}

bool Image::readSize(const std::string& filename, int& width, int& height) {
    std::string full = FileUtils::shared().fullPathForFilename(filename);
    if (full.empty()) {
        Log::error("Image: picture \"%s\" not found", filename.c_str());
        return false;
    }
    // The header is within the first bytes for PNG; JPG may need more, so read the whole file.
    std::string bytes;
    if (!FileUtils::shared().readFile(full, bytes)) {
        Log::error("Image: cannot read \"%s\"", full.c_str());
        return false;
    }
    int channels = 0;
    if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &width,
                               &height, &channels)) {
        Log::error("Image: \"%s\" is not a PNG or JPG picture (%s)", full.c_str(), stbi_failure_reason());
        return false;
    }
    return true;
}

bool Image::hasTransparency() const {
    for (size_t i = 3; i < pixels_.size(); i += 4)
        if (pixels_[i] != 255) return true;
    return false;
}

void Image::premultiplyAlpha() {
    for (size_t i = 0; i + 3 < pixels_.size(); i += 4) {
        unsigned a = pixels_[i + 3];
        if (a == 255) continue;
        for (int c = 0; c < 3; ++c) pixels_[i + c] = static_cast<uint8_t>((pixels_[i + c] * a + 127) / 255);
    }
}

void Image::unpremultiplyAlpha() {
    for (size_t i = 0; i + 3 < pixels_.size(); i += 4) {
        unsigned a = pixels_[i + 3];
        if (a == 255 || a == 0) continue;
        for (int c = 0; c < 3; ++c) {
            unsigned v = (pixels_[i + c] * 255u + a / 2) / a;
            pixels_[i + c] = static_cast<uint8_t>(v > 255 ? 255 : v);
        }
    }
}

void Image::flipVertically() {
    size_t row = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> tmp(row);
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* a = pixels_.data() + y * row;
        uint8_t* b = pixels_.data() + (height_ - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

bool Image::saveToPNG(const std::string& path, bool withAlpha) const {
    if (empty()) {
        Log::error("Image: nothing to save to \"%s\"", path.c_str());
        return false;
    }
    return writePNG(path, pixels_.data(), width_, height_, withAlpha);
}

namespace {
void appendToString(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
}
}  // namespace

bool writePNG(const std::string& path, const uint8_t* rgba, int width, int height, bool withAlpha) {
    std::string encoded;
    int ok;
    if (withAlpha) {
        ok = stbi_write_png_to_func(appendToString, &encoded, width, height, 4, rgba, width * 4);
    } else {
        std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
        for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i)
            std::memcpy(&rgb[i * 3], &rgba[i * 4], 3);
        ok = stbi_write_png_to_func(appendToString, &encoded, width, height, 3, rgb.data(), width * 3);
    }
    if (!ok) {
        Log::error("Image: cannot encode PNG for \"%s\"", path.c_str());
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(encoded.data(), static_cast<std::streamsize>(encoded.size()));
    out.close();
    if (!out) {
        Log::error("Image: cannot write \"%s\"", path.c_str());
        return false;
    }
    return true;
}

}  // namespace engine

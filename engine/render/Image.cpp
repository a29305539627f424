/*
 * Turns PNG or JPG bytes into RGBA8 pixels, changes those pixels in place and encodes them back to
 * PNG. A load by name is resolved through FileUtils, then goes through decodeFile() and decode();
 * these two hand failures back as text, and the init functions around them do the logging.
 * Decoded, copied and raw pixels all end up in one malloc-family buffer, so a single deleter
 * serves them all. Saving runs through writePNG(), which builds the whole file in memory before
 * anything touches the disk.
 */
#include "engine/render/Image.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <vector>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

Image::Image(const Image& o) { *this = o; }

Image& Image::operator=(const Image& o) {
    // Without this check the reset below would free the very pixels that are about to be copied.
    if (this == &o) return *this;
    width_ = o.width_;
    height_ = o.height_;
    path_ = o.path_;
    hasAlpha_ = o.hasAlpha_;
    pixels_.reset();
    if (o.pixels_) {
        // byteCount() works from width_ and height_, so both must already hold the other picture's
        // values here. The buffer comes from malloc because the deleter calls free().
        pixels_.reset(static_cast<uint8_t*>(std::malloc(byteCount())));
        std::memcpy(pixels_.get(), o.pixels_.get(), byteCount());
    }
    return *this;
}

namespace {
// The whole of a regular file, sized from the file itself (a directory is not a picture).
bool readWholeFile(const std::string& path, std::vector<uint8_t>& out) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    // An empty file counts as unreadable, so the decoder is not called with zero bytes.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
    if (ok) {
        out.resize(static_cast<size_t>(st.st_size));
        size_t got = 0;
        while (got < out.size()) {
            ssize_t n = ::read(fd, out.data() + got, out.size() - got);
            // A signal may interrupt a read before any byte arrives; that is no failure, so the
            // read is tried again.
            if (n < 0 && errno == EINTR) continue;
            // Zero means the file ended early, for example because it shrank after fstat(). The
            // loop stops and the size comparison below turns the short read into a failure.
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        ok = got == out.size();
    }
    ::close(fd);
    return ok;
}
}  // namespace

// The members are written only once stb_image has succeeded, so a failed decode leaves the picture
// as it was.
bool Image::decode(const uint8_t* data, size_t size, std::string& error) {
    int w = 0, h = 0, channels = 0;
    // stb_image takes the length as an int; a larger size would be cut by the cast.
    if (size > static_cast<size_t>(std::numeric_limits<int>::max())) {
        error = "too big";
        return false;
    }
    // The 4 asks for RGBA whatever the file holds, while `channels` still reports the file's own
    // count.
    uint8_t* px = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    if (!px) {
        error = stbi_failure_reason();
        return false;
    }
    width_ = w;
    height_ = h;
    pixels_.reset(px);
    // Two channels are grey with alpha and four are RGBA. With one or three, the decoder filled in
    // an alpha of 255.
    hasAlpha_ = channels == 2 || channels == 4;
    return true;
}

bool Image::decodeFile(const std::string& fullPath, Image& out, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!readWholeFile(fullPath, bytes)) {
        error = "Image: cannot read \"" + fullPath + "\"";
        return false;
    }
    std::string why;
    if (!out.decode(bytes.data(), bytes.size(), why)) {
        error = "Image: \"" + fullPath + "\" is not a PNG or JPG picture (" + why + ")";
        return false;
    }
    out.path_ = fullPath;
    return true;
}

bool Image::initWithFile(const std::string& filename) {
    std::string full = FileUtils::shared().fullPathForFilename(filename);
    if (full.empty()) {
        Log::error("Image: picture \"%s\" not found", filename.c_str());
        return false;
    }
    std::string error;
    if (!decodeFile(full, *this, error)) {
        Log::error("%s", error.c_str());
        return false;
    }
    return true;
}

bool Image::initWithEncodedData(const uint8_t* data, size_t size, const std::string& nameForLog) {
    std::string why;
    if (!decode(data, size, why)) {
        Log::error("Image: \"%s\" is not a PNG or JPG picture (%s)", nameForLog.c_str(), why.c_str());
        return false;
    }
    return true;
}

// Copies the caller's pixels, which must hold width * height * 4 bytes. A null `rgba` gives a
// zeroed picture, which is fully transparent black.
bool Image::initWithRawData(const uint8_t* rgba, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    width_ = width;
    height_ = height;
    hasAlpha_ = true;
    size_t n = byteCount();
    pixels_.reset(static_cast<uint8_t*>(rgba ? std::malloc(n) : std::calloc(n, 1)));
    if (rgba) std::memcpy(pixels_.get(), rgba, n);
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
    if (!hasAlpha_ || !pixels_) return false;
    const uint8_t* p = pixels_.get();
    // Alpha is the fourth byte of each pixel, so the walk starts at byte 3 and steps by 4. The
    // first alpha below 255 settles the answer.
    for (size_t i = 3, n = byteCount(); i < n; i += 4)
        if (p[i] != 255) return true;
    return false;
}

void Image::premultiplyAlpha() {
    if (!hasAlpha_ || !pixels_) return;
    uint8_t* p = pixels_.get();
    for (size_t i = 0, n = byteCount(); i + 3 < n; i += 4) {
        unsigned a = p[i + 3];
        if (a == 255) continue;
        // Adding 127 rounds to the nearest value instead of down: 200 at alpha 128 gives (25600 +
        // 127) / 255 = 100. Running this twice would darken the picture, as nothing records that
        // it was done.
        for (int c = 0; c < 3; ++c) p[i + c] = static_cast<uint8_t>((p[i + c] * a + 127) / 255);
    }
}

void Image::unpremultiplyAlpha() {
    if (!hasAlpha_ || !pixels_) return;
    uint8_t* p = pixels_.get();
    for (size_t i = 0, n = byteCount(); i + 3 < n; i += 4) {
        unsigned a = p[i + 3];
        // Alpha 255 changes nothing, and alpha 0 would divide by zero; its colour cannot be
        // recovered anyway.
        if (a == 255 || a == 0) continue;
        for (int c = 0; c < 3; ++c) {
            // The division rounds to nearest too, but what premultiplying lost stays lost: 100 at
            // alpha 128 gives (25500 + 64) / 128 = 199, where 200 went in. A colour above its
            // alpha would pass 255, such as 200 at alpha 100, which gives 510, so the next line
            // clamps it.
            unsigned v = (p[i + c] * 255u + a / 2) / a;
            p[i + c] = static_cast<uint8_t>(v > 255 ? 255 : v);
        }
    }
}

void Image::flipVertically() {
    size_t row = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> tmp(row);
    // Swaps rows from the outside in. With an odd height the middle row stays: of 5 rows, 0 and 4
    // swap, then 1 and 3.
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* a = pixels_.get() + y * row;
        uint8_t* b = pixels_.get() + (height_ - 1 - y) * row;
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
    return writePNG(path, pixels_.get(), width_, height_, withAlpha);
}

namespace {
// stb_image_write may deliver the file in pieces, so each call appends to the string passed as
// `context`.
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
        // Without alpha the rows are repacked to 3 bytes a pixel. The colours are copied as they
        // are, so premultiplied pixels must be unpremultiplied by the caller first.
        std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
        for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i)
            std::memcpy(&rgb[i * 3], &rgba[i * 4], 3);
        ok = stbi_write_png_to_func(appendToString, &encoded, width, height, 3, rgb.data(), width * 3);
    }
    if (!ok) {
        Log::error("Image: cannot encode PNG for \"%s\"", path.c_str());
        return false;
    }
    // Under a temporary name, then renamed into place: a full disk or a kill never leaves a
    // half picture under the real name, and a failed write leaves nothing.
    if (!FileUtils::shared().writeFileAtomically(path, encoded, false)) {
        Log::error("Image: cannot write \"%s\"", path.c_str());
        return false;
    }
    return true;
}

}  // namespace engine

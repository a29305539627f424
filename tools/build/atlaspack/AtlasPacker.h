// The sprite-atlas packer of the content pipeline.
//
// Frames are trimmed of their transparent borders, packed with stb_rect_pack into the smallest
// power-of-two sheet that holds them (padding between frames), optionally turned 90° clockwise
// when that gives a smaller sheet, and described by an XML plist in the layout the engine's
// sprite-frame cache reads (docs/formats.md, "Sprite atlases"). Nothing here draws or scales:
// frames keep their pixels exactly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace atlaspack {

// An RGBA picture, 8 bits a channel, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    static Image blank(int width, int height);
    std::uint8_t* at(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    const std::uint8_t* at(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};

struct IntRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The smallest rectangle holding every pixel whose alpha is above zero; a picture with no such
// pixel keeps its top-left pixel (1 × 1), so every frame has a size.
IntRect opaqueBounds(const Image& image);

struct SourceFrame {
    std::string name;
    Image image;
    // A picture the game also ships as a file of its own: packed untrimmed, and its border
    // pixels repeated one pixel into the padding, so a scaled frame's edges filter as the
    // file's do (a texture clamps at its edge). Unturned frames only.
    bool extrude = false;
};

struct PackedFrame {
    std::string name;
    // Where the frame lies in the sheet. Width and height are the trimmed frame's own, unturned
    // size; a rotated frame covers height × width pixels of the sheet.
    IntRect frame;
    bool rotated = false;
    // The trimmed part of the source picture.
    IntRect trim;
    int sourceWidth = 0;
    int sourceHeight = 0;

    // Centre of the trimmed part minus centre of the source, x right and y up (may be a half).
    double offsetX() const;
    double offsetY() const;
};

struct PackOptions {
    int padding = 2;         // transparent pixels between frames
    int maxSize = 2048;      // largest sheet side
    bool allowRotation = false;
};

struct Atlas {
    Image sheet;
    std::vector<PackedFrame> frames;  // sorted by name
};

// Packs `frames` into `out`. False with a message in `error` when a name repeats, a picture is
// empty, or the frames do not fit a sheet of maxSize × maxSize.
bool pack(const std::vector<SourceFrame>& frames, const PackOptions& options, Atlas& out,
          std::string& error);

// The plist text describing `atlas`, whose picture is `textureFileName` (beside the plist).
std::string plistText(const Atlas& atlas, const std::string& textureFileName);

bool loadPng(const std::string& path, Image& out, std::string& error);
bool savePng(const std::string& path, const Image& image, std::string& error);
// JPEG has no alpha: pixels are laid over `background` (0xRRGGBB) first.
bool saveJpg(const std::string& path, const Image& image, int quality, std::uint32_t background,
             std::string& error);

}  // namespace atlaspack

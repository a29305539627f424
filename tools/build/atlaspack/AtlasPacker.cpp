/*
 * Packs a set of RGBA pictures into one sheet, describes where each landed as a property list, and
 * reads and writes the picture files. pack() does the main work: it sorts frames by name, trims
 * them with opaqueBounds(), has place() look for a sheet size, then copies the pixels and records
 * a PackedFrame for each frame. The Atlas it fills is what plistText() turns into text, so pack()
 * has to succeed first. Failures come back as false with a message in the caller's error string.
 */
#include "AtlasPacker.h"

#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_rect_pack.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace atlaspack {

Image Image::blank(int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    // Zero bytes make the pixels fully transparent, so the gaps that no frame is copied into stay
    // invisible. The cast comes first so that the product is not computed in int.
    image.pixels.assign(static_cast<size_t>(width) * height * 4, 0);
    return image;
}

IntRect opaqueBounds(const Image& image) {
    // The bounds start inverted, so the first visible pixel sets all four. Visible pixels spanning
    // x 2 to 5 and y 1 to 4 give {2, 1, 4, 4}.
    int minX = image.width, minY = image.height, maxX = -1, maxY = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Even the faintest alpha counts as visible; only fully transparent pixels are
            // trimmed.
            if (image.at(x, y)[3] == 0) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    // With no visible pixel maxX is still -1. One transparent pixel is kept so that the frame
    // still has a rectangle to pack and to name.
    if (maxX < 0) return {0, 0, 1, 1};
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

double PackedFrame::offsetX() const {
    // Distance from the centre of the source picture to the centre of the trimmed part. A trim at
    // x 2, 4 wide, in a source 10 wide gives (2 + 2) - 5 = -1, one pixel left of centre.
    return (trim.x + trim.width / 2.0) - sourceWidth / 2.0;
}

double PackedFrame::offsetY() const {
    // The subtraction is the other way round from offsetX() because image rows count downwards
    // while this offset counts upwards. A trim at y 1, 4 high, in a source 8 high gives 4 - 3 = 1,
    // above the centre.
    return sourceHeight / 2.0 - (trim.y + trim.height / 2.0);
}

namespace {

// What a successful place() hands back. The sheet size is the real one, without the extra padding
// that the packing target gets.
struct Placement {
    int sheetWidth = 0;
    int sheetHeight = 0;
    std::vector<stbrp_rect> rects;  // in frame order; w/h include padding and rotation
};

// Sheet sizes to try, powers of two, smallest area first, squarer first, wider before taller.
std::vector<std::pair<int, int>> candidateSizes(int maxSize, long long minArea) {
    // Sizes double from 16, so a limit of 1000 tries sides up to 512 and a limit below 16 gives an
    // empty list. For limit 64 and area 1000 the order is 32x32, 64x16, 16x64, 64x32, 32x64,
    // 64x64.
    std::vector<std::pair<int, int>> sizes;
    for (int w = 16; w <= maxSize; w *= 2)
        for (int h = 16; h <= maxSize; h *= 2)
            if (static_cast<long long>(w) * h >= minArea) sizes.emplace_back(w, h);
    std::sort(sizes.begin(), sizes.end(), [](auto a, auto b) {
        long long areaA = static_cast<long long>(a.first) * a.second;
        long long areaB = static_cast<long long>(b.first) * b.second;
        if (areaA != areaB) return areaA < areaB;
        int skewA = std::abs(a.first - a.second), skewB = std::abs(b.first - b.second);
        if (skewA != skewB) return skewA < skewB;
        return a.first > b.first;
    });
    return sizes;
}

// Tries every candidate size for one choice of turned frames; false when none fits.
bool place(const std::vector<IntRect>& trims, const std::vector<bool>& turned, const PackOptions& options,
           Placement& out) {
    const int pad = options.padding;
    std::vector<stbrp_rect> rects(trims.size());
    long long area = 0;
    for (size_t i = 0; i < trims.size(); ++i) {
        int w = turned[i] ? trims[i].height : trims[i].width;
        int h = turned[i] ? trims[i].width : trims[i].height;
        rects[i].id = static_cast<int>(i);
        rects[i].w = w + pad;
        rects[i].h = h + pad;
        // The area is summed without padding, as a lower bound that cannot rule out a size that
        // would fit. One 16x16 frame with padding 2 fits a 16x16 sheet, but counting its padding
        // (18 x 18 = 324) would skip that size.
        area += static_cast<long long>(w) * h;
    }
    for (auto [width, height] : candidateSizes(options.maxSize, area)) {
        // Packing into a target one padding larger keeps the last row and column inside the sheet
        // while every pair of frames stays `pad` apart.
        stbrp_context context;
        // One node per unit of target width lets stb_rect_pack work at full precision instead of
        // rounding widths up.
        std::vector<stbrp_node> nodes(width + pad);
        stbrp_init_target(&context, width + pad, height + pad, nodes.data(), static_cast<int>(nodes.size()));
        // The packer writes positions into the rectangles it is given, so each size starts from an
        // untouched copy.
        std::vector<stbrp_rect> attempt = rects;
        if (stbrp_pack_rects(&context, attempt.data(), static_cast<int>(attempt.size()))) {
            // pack() reads rects[i] as the place of frame i, so the result must be in id order.
            std::sort(attempt.begin(), attempt.end(), [](auto& a, auto& b) { return a.id < b.id; });
            out.sheetWidth = width;
            out.sheetHeight = height;
            out.rects = std::move(attempt);
            return true;
        }
    }
    return false;
}

void copyFrame(const Image& source, const PackedFrame& frame, Image& sheet) {
    const IntRect& t = frame.trim;
    for (int sy = 0; sy < t.height; ++sy) {
        for (int sx = 0; sx < t.width; ++sx) {
            // Turned 90° clockwise: the top row of the frame becomes the right column.
            int dx = frame.rotated ? frame.frame.x + (t.height - 1 - sy) : frame.frame.x + sx;
            // A trim 3 wide and 2 high turned at (10, 20) covers 2 x 3 sheet pixels: its top left
            // pixel goes to (11, 20) and its bottom right one to (10, 22).
            int dy = frame.rotated ? frame.frame.y + sx : frame.frame.y + sy;
            std::copy_n(source.at(t.x + sx, t.y + sy), 4, sheet.at(dx, dy));
        }
    }
}

// One pixel of the frame's border repeated outwards on each side where the trimmed part touches
// the source picture's edge (and the sheet goes on). The padding is at least 2 wide, so the
// neighbours' extrusions never meet.
void extrudeFrame(const PackedFrame& frame, Image& sheet) {
    const IntRect& t = frame.trim;
    const IntRect& f = frame.frame;
    // A side is widened only where the trim reaches the source edge and the sheet has a pixel
    // beyond it; a frame at x 0 gets no left copy, which would fall outside the sheet.
    const bool left = t.x == 0 && f.x > 0, top = t.y == 0 && f.y > 0;
    const bool right = t.x + t.width == frame.sourceWidth && f.x + f.width < sheet.width;
    const bool bottom = t.y + t.height == frame.sourceHeight && f.y + f.height < sheet.height;
    const int x0 = f.x - (left ? 1 : 0), x1 = f.x + f.width - 1 + (right ? 1 : 0);
    const int y0 = f.y - (top ? 1 : 0), y1 = f.y + f.height - 1 + (bottom ? 1 : 0);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Clamping finds the nearest pixel inside the frame, which also fills the corners: for
            // a frame at x 10, 4 wide, columns 9 and 14 read 10 and 13. The source is the sheet
            // itself, so copyFrame() must have run before.
            const int sx = std::clamp(x, f.x, f.x + f.width - 1), sy = std::clamp(y, f.y, f.y + f.height - 1);
            if (sx != x || sy != y) std::copy_n(sheet.at(sx, sy), 4, sheet.at(x, y));
        }
}

std::string xmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string number(double value) {
    char text[32];
    // Negative zero equals 0.0 and is replaced, so it prints as 0 and not -0. %g drops trailing
    // zeros: 3.0 becomes 3 and 12.5 stays 12.5.
    std::snprintf(text, sizeof text, "%g", value == 0.0 ? 0.0 : value);
    return text;
}

}  // namespace

bool pack(const std::vector<SourceFrame>& frames, const PackOptions& options, Atlas& out, std::string& error) {
    std::vector<const SourceFrame*> sorted;
    for (const SourceFrame& frame : frames) sorted.push_back(&frame);
    // Names are unique once the check below has passed, so this order, and with it the layout,
    // does not depend on the order the caller listed the frames in.
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->name < b->name; });

    std::vector<IntRect> trims;
    std::set<std::string> names;
    for (const SourceFrame* frame : sorted) {
        if (!names.insert(frame->name).second) {
            error = "frame name used twice: " + frame->name;
            return false;
        }
        if (frame->image.width <= 0 || frame->image.height <= 0) {
            error = "frame has no pixels: " + frame->name;
            return false;
        }
        // A picture also shipped as a file keeps its whole rectangle: drawn from the atlas it lies
        // exactly where the file's pixels would.
        IntRect trim = frame->extrude ? IntRect{0, 0, frame->image.width, frame->image.height} : opaqueBounds(frame->image);
        if (std::max(trim.width, trim.height) > options.maxSize) {
            error = "frame larger than the largest sheet (" + std::to_string(options.maxSize) + "): " + frame->name;
            return false;
        }
        trims.push_back(trim);
    }
    if (sorted.empty()) {
        error = "no frames to pack";
        return false;
    }

    Placement best;
    // Starts with every frame upright; trims, bestTurned and best.rects all share the index order
    // of sorted.
    std::vector<bool> bestTurned(trims.size(), false);
    bool found = place(trims, bestTurned, options, best);
    if (options.allowRotation) {
        // Laying tall frames on their side packs better with the skyline packer's height sort.
        std::vector<bool> turned(trims.size());
        for (size_t i = 0; i < trims.size(); ++i) turned[i] = trims[i].height > trims[i].width;
        Placement placement;
        // The second attempt is skipped when no frame is taller than wide, as it would repeat the
        // first. It wins only with a strictly smaller sheet, so on a tie the frames stay upright.
        if (turned != bestTurned && place(trims, turned, options, placement) &&
            (!found || static_cast<long long>(placement.sheetWidth) * placement.sheetHeight <
                           static_cast<long long>(best.sheetWidth) * best.sheetHeight)) {
            best = std::move(placement);
            bestTurned = turned;
            found = true;
        }
    }
    if (!found) {
        error = "frames do not fit a " + std::to_string(options.maxSize) + " x " +
                std::to_string(options.maxSize) + " sheet";
        return false;
    }

    // The caller's atlas is first touched here, so every failure above leaves it as it was.
    out.sheet = Image::blank(best.sheetWidth, best.sheetHeight);
    out.frames.clear();
    for (size_t i = 0; i < sorted.size(); ++i) {
        PackedFrame frame;
        frame.name = sorted[i]->name;
        frame.trim = trims[i];
        frame.rotated = bestTurned[i];
        // Width and height stay those of the upright trim even for a turned frame, which covers
        // height x width pixels on the sheet. copyFrame() relies on this.
        frame.frame = {best.rects[i].x, best.rects[i].y, trims[i].width, trims[i].height};
        frame.sourceWidth = sorted[i]->image.width;
        frame.sourceHeight = sorted[i]->image.height;
        copyFrame(sorted[i]->image, frame, out.sheet);
        // extrudeFrame() takes the frame's rectangle as upright, so turned frames are left out.
        // Two neighbours may each add a pixel to the same gap, hence the padding of 2.
        if (sorted[i]->extrude && !frame.rotated && options.padding >= 2) extrudeFrame(frame, out.sheet);
        out.frames.push_back(std::move(frame));
    }
    return true;
}

std::string plistText(const Atlas& atlas, const std::string& textureFileName) {
    std::string s;
    s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    s += "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";
    s += "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
    for (const PackedFrame& f : atlas.frames) {
        s += "    <key>" + xmlEscaped(f.name) + "</key>\n    <dict>\n";
        s += "      <key>frame</key>\n      <string>{{" + number(f.frame.x) + "," + number(f.frame.y) + "},{" +
             number(f.frame.width) + "," + number(f.frame.height) + "}}</string>\n";
        // The offset counts upwards from the centre, while sourceColorRect below counts down from
        // the top left corner.
        s += "      <key>offset</key>\n      <string>{" + number(f.offsetX()) + "," + number(f.offsetY()) +
             "}</string>\n";
        s += std::string("      <key>rotated</key>\n      ") + (f.rotated ? "<true/>" : "<false/>") + "\n";
        s += "      <key>sourceColorRect</key>\n      <string>{{" + number(f.trim.x) + "," + number(f.trim.y) +
             "},{" + number(f.trim.width) + "," + number(f.trim.height) + "}}</string>\n";
        s += "      <key>sourceSize</key>\n      <string>{" + number(f.sourceWidth) + "," +
             number(f.sourceHeight) + "}</string>\n";
        s += "    </dict>\n";
    }
    s += "  </dict>\n  <key>metadata</key>\n  <dict>\n";
    s += "    <key>format</key>\n    <integer>2</integer>\n";
    s += "    <key>size</key>\n    <string>{" + number(atlas.sheet.width) + "," + number(atlas.sheet.height) +
         "}</string>\n";
    s += "    <key>textureFileName</key>\n    <string>" + xmlEscaped(textureFileName) + "</string>\n";
    s += "  </dict>\n</dict>\n</plist>\n";
    return s;
}

bool loadPng(const std::string& path, Image& out, std::string& error) {
    int width = 0, height = 0, channels = 0;
    // Asking for 4 channels gives RGBA whatever the file holds, which is the layout the rest of
    // the code indexes by.
    stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!data) {
        error = "cannot read picture " + path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown");
        return false;
    }
    out.width = width;
    out.height = height;
    // The pixels are copied because the buffer belongs to stb_image and is freed on the next line.
    out.pixels.assign(data, data + static_cast<size_t>(width) * height * 4);
    stbi_image_free(data);
    return true;
}

bool savePng(const std::string& path, const Image& image, std::string& error) {
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool saveJpg(const std::string& path, const Image& image, int quality, std::uint32_t background,
             std::string& error) {
    // The background is read as 0xRRGGBB; higher bits are ignored.
    const int back[3] = {static_cast<int>(background >> 16 & 0xff), static_cast<int>(background >> 8 & 0xff),
                         static_cast<int>(background & 0xff)};
    std::vector<std::uint8_t> rgb(static_cast<size_t>(image.width) * image.height * 3);
    for (size_t i = 0; i < rgb.size() / 3; ++i) {
        const std::uint8_t* p = &image.pixels[i * 4];
        // JPEG has no alpha, so each pixel is blended over the background. Adding 127 rounds to
        // the nearest value: 200 at alpha 130 over 0 is 26000 / 255 = 101.96, stored as 102.
        // Opaque pixels keep their exact colour.
        for (int c = 0; c < 3; ++c)
            rgb[i * 3 + c] = static_cast<std::uint8_t>((p[c] * p[3] + back[c] * (255 - p[3]) + 127) / 255);
    }
    if (!stbi_write_jpg(path.c_str(), image.width, image.height, 3, rgb.data(), quality)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace atlaspack

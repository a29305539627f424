// Checks a picture the game wrote during an integration run:
//
//     velmora_png_check FILE WIDTH HEIGHT
//
// Exit 0 when FILE is a PNG of WIDTH x HEIGHT pixels that is not blank: many colours, and no
// single colour covering nearly all of it. Otherwise one line on stderr saying why, and exit 1.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/render/Image.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: velmora_png_check FILE WIDTH HEIGHT\n");
        return 2;
    }
    const std::string file = argv[1];
    const int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
    engine::Image image;
    if (!image.initWithFile(file)) {
        std::fprintf(stderr, "%s: not a picture that can be read\n", file.c_str());
        return 1;
    }
    if (image.width() != width || image.height() != height) {
        std::fprintf(stderr, "%s: %dx%d, expected %dx%d\n", file.c_str(), image.width(), image.height(), width, height);
        return 1;
    }
    // Every 5th pixel both ways is plenty to tell a photo from a flat or empty picture.
    std::map<unsigned, int> colours;
    int samples = 0;
    for (int y = 0; y < height; y += 5)
        for (int x = 0; x < width; x += 5) {
            const uint8_t* p = image.pixel(x, y);
            ++colours[static_cast<unsigned>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]];
            ++samples;
        }
    int most = 0;
    for (const auto& [colour, count] : colours) most = count > most ? count : most;
    constexpr size_t kMinColours = 64;
    constexpr double kMaxShare = 0.9;
    if (colours.size() < kMinColours || most > kMaxShare * samples) {
        std::fprintf(stderr, "%s: looks blank (%zu colours, the commonest on %d of %d samples)\n", file.c_str(),
                     colours.size(), most, samples);
        return 1;
    }
    std::printf("%s: %dx%d, %zu colours\n", file.c_str(), width, height, colours.size());
    return 0;
}

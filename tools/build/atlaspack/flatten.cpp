// velmora_flatten: turns a rasterised PNG into the JPEG the game names ("loading.jpg").
//
//   velmora_flatten IN.png OUT.jpg [--quality Q] [--background RRGGBB]
//
// JPEG keeps no alpha, so the picture is laid over the background colour (white by default).
#include "AtlasPacker.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    std::string input, output;
    int quality = 90;
    std::uint32_t background = 0xffffff;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--quality" && i + 1 < argc) {
            quality = std::atoi(argv[++i]);
        } else if (arg == "--background" && i + 1 < argc) {
            background = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 16));
        } else if (input.empty()) {
            input = arg;
        } else {
            output = arg;
        }
    }
    if (input.empty() || output.empty() || quality < 1 || quality > 100) {
        std::fprintf(stderr, "usage: velmora_flatten IN.png OUT.jpg [--quality 1-100] [--background RRGGBB]\n");
        return 1;
    }
    atlaspack::Image image;
    std::string error;
    if (!atlaspack::loadPng(input, image, error) || !atlaspack::saveJpg(output, image, quality, background, error)) {
        std::fprintf(stderr, "velmora_flatten: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

// velmora_atlaspack: packs PNG frames into one atlas picture and its plist.
//
//   velmora_atlaspack --output BASE [--padding N] [--max-size N] [--rotate] [NAME=]FRAME.png...
//
// Writes BASE.png and BASE.plist; each frame is named after its file ("btn_ok.png"), or NAME
// when one is given: a picture the game loads as a file is packed under its asset path
// ("libao/common_ui/suo_xx.png=work/suo_xx.png"), so the engine can draw it from the atlas.
#include "AtlasPacker.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

int fail(const std::string& message) {
    std::fprintf(stderr, "velmora_atlaspack: %s\n", message.c_str());
    return 1;
}

bool readCount(const char* text, int& out) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (!*text || *end || value < 0 || value > 16384) return false;
    out = static_cast<int>(value);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    atlaspack::PackOptions options;
    std::string output;
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--output" && hasValue) {
            output = argv[++i];
        } else if (arg == "--padding" && hasValue) {
            if (!readCount(argv[++i], options.padding)) return fail("bad --padding value");
        } else if (arg == "--max-size" && hasValue) {
            if (!readCount(argv[++i], options.maxSize) || options.maxSize < 16) return fail("bad --max-size value");
        } else if (arg == "--rotate") {
            options.allowRotation = true;
        } else if (arg.rfind("--", 0) == 0) {
            return fail("unknown option " + arg);
        } else {
            inputs.push_back(arg);
        }
    }
    if (output.empty() || inputs.empty())
        return fail("usage: velmora_atlaspack --output BASE [--padding N] [--max-size N] [--rotate] [NAME=]FRAME.png...");

    std::vector<atlaspack::SourceFrame> frames;
    std::string error;
    for (const std::string& input : inputs) {
        atlaspack::SourceFrame frame;
        std::string file = input;
        if (auto eq = input.find('='); eq != std::string::npos) {
            frame.name = input.substr(0, eq);
            file = input.substr(eq + 1);
            frame.extrude = true;  // also a file of its own: its edges filter as the file's
        } else {
            frame.name = fs::path(input).filename().string();
        }
        if (frame.name.empty()) return fail("an empty frame name in \"" + input + "\"");
        if (!atlaspack::loadPng(file, frame.image, error)) return fail(error);
        frames.push_back(std::move(frame));
    }
    atlaspack::Atlas atlas;
    if (!atlaspack::pack(frames, options, atlas, error)) return fail(output + ": " + error);

    const fs::path base(output);
    fs::create_directories(base.parent_path().empty() ? fs::path(".") : base.parent_path());
    const std::string picture = base.string() + ".png";
    const std::string plist = base.string() + ".plist";
    if (!atlaspack::savePng(picture, atlas.sheet, error)) return fail(error);
    std::ofstream file(plist, std::ios::binary | std::ios::trunc);
    file << atlaspack::plistText(atlas, base.filename().string() + ".png");
    if (!file.flush()) {
        fs::remove(picture);
        return fail("cannot write " + plist);
    }
    return 0;
}

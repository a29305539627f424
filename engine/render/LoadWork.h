// LoadWork: what the main thread spent on pictures and shaders, counted as it happens, so the
// host can put it beside each frame's times (--frame-trace) and a benchmark can tell which
// frame decoded, waited for the decoder, uploaded or compiled.
//
//   LoadWork::counted()   the counts since the last take (main thread only)
//   LoadWork::take()      those counts, and zero again
//
// A large upload is one of at least kLargeUploadBytes (a 512 x 512 picture and more): the
// uploads a frame can afford only one of on a phone.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

struct LoadWork {
    static constexpr size_t kLargeUploadBytes = 512 * 512 * 4;

    int decodes = 0;         // pictures decoded on the main thread
    int decodeWaits = 0;     // pictures the main thread waited for on the decoder
    int uploads = 0;         // textures sent to the GPU
    int largeUploads = 0;    // of them, at least kLargeUploadBytes
    size_t uploadBytes = 0;
    int programs = 0;        // shader programs compiled and linked
    // The file names (without folders) of the pictures decoded on the main thread, waited for,
    // or uploaded large, comma-separated: what to look at when a frame is slow.
    std::string what;

    // Adds a picture's file name to `what`.
    void name(const std::string& path);

    static LoadWork& counted();
    static LoadWork take();
};

}  // namespace engine

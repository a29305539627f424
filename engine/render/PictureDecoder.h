// PictureDecoder: decodes picture files on a worker thread, so that a big picture (a 2048 x 1024
// atlas takes some 20 ms to decode) does not hold up a frame. The upload to the GPU stays on the
// main thread.
//
// NOTE: this is the one thread besides the main thread. It is kept small on purpose: it reads a
// file whose full path the main thread resolved, decodes it with stb_image and premultiplies the
// pixels (Image::decodeFile), and hands the picture back. It touches no engine or game state
// (no FileUtils, no log, no caches, no GL); everything it shares is the queue below, behind one
// mutex. Failures come back as the line to log, which the main thread logs when it takes them.
//
//   request(path)      main thread: start decoding (once per path; repeated requests are free)
//   take(path, ...)    main thread: the picture, waiting for the worker if it is not done yet
//
// Nothing requested is decoded twice while it waits to be taken; what is never taken is dropped
// by clear(). Pictures decoded ahead and not taken are kept up to kMaxWaitingBytes: past that the
// oldest ones are forgotten (a later take() finds them not requested and the caller decodes
// them itself), so asking ahead for many pictures a child may never pick costs bounded memory.
//
// NOTE: where a program may not start threads (the web build) the decoder is synchronous, the
// one switch: setSynchronous(true), the default when VELMORA_PICTURE_DECODER_THREAD is 0 (it is
// for a browser build without threads), or the desktop's --decode-inline. Requests are then
// ignored and every picture is decoded on the main thread when it is loaded
// (TextureCache::addImage), exactly as a picture nobody preloaded is: asking ahead costs
// nothing, and no frame decodes what it does not show.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "engine/render/Image.h"

#ifndef VELMORA_PICTURE_DECODER_THREAD
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define VELMORA_PICTURE_DECODER_THREAD 0  // no threads in such a page
#else
#define VELMORA_PICTURE_DECODER_THREAD 1
#endif
#endif

namespace engine {

class PictureDecoder {
public:
    static PictureDecoder& shared();
    PictureDecoder() = default;
    ~PictureDecoder();  // stops and joins the worker
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // Queues the file at `fullPath` (already resolved) for decoding, unless it is queued, being
    // decoded or decoded and not taken yet. Ignored when the decoder is synchronous.
    void request(const std::string& fullPath);
    bool isRequested(const std::string& fullPath) const;
    // Requested and finished (decoded or failed): take() would not wait.
    bool isDecoded(const std::string& fullPath) const;
    // The bytes of a picture decoded and waiting to be taken (0 when it is not).
    size_t decodedBytes(const std::string& fullPath) const;
    enum class Taken { NotRequested, Decoded, Failed };
    // The picture of an earlier request (premultiplied), waiting while it is decoded; Failed
    // with the line to log in `error`. The request is done with once taken.
    Taken take(const std::string& fullPath, Image& out, std::string& error);
    // Forgets queued and finished work (the picture being decoded finishes and is dropped).
    void clear();
    size_t pending() const;
    // Bytes of decoded pictures waiting to be taken.
    size_t waitingBytes() const;
    static constexpr size_t kMaxWaitingBytes = 32u << 20;

    // The switch between the worker (the default where threads exist) and decoding on the main
    // thread when a picture is loaded; turning it on forgets what was requested and not taken.
    void setSynchronous(bool on);
    bool isSynchronous() const;

private:
    struct Result {
        bool done = false;
        bool ok = false;
        Image image;
        std::string error;
    };
    void run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;  // the worker: work arrived or stop
    std::condition_variable done_;  // the main thread: a picture was finished
    std::deque<std::string> queue_;
    std::unordered_map<std::string, Result> results_;  // every request until taken
    std::deque<std::string> finished_;                  // decoded and waiting, oldest first
    size_t waitingBytes_ = 0;
    bool stop_ = false;
    bool synchronous_ = VELMORA_PICTURE_DECODER_THREAD == 0;
    std::thread worker_;  // started by the first request
};

}  // namespace engine

// Uploading ahead: pictures decoded on the decoder's thread go up at the end of frames that have
// room (one large upload a frame, in the order asked), within their memory bound, and go with
// the sweeps while nobody asked for them; kept textures outlive the sweeps within theirs.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <stb/stb_image_write.h>

#include "RenderTestSupport.h"
#include "engine/base/Log.h"
#include "engine/render/LoadWork.h"
#include "engine/render/PictureDecoder.h"
#include "tests/test_folder.h"

using namespace engine;
using namespace engine::test;

namespace {

class UploadAhead : public GLRenderFixture {
protected:
    // A `w` x `h` PNG of one opaque colour in the test's folder.
    std::string picture(const std::string& name, int w, int h) {
        std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
        for (size_t i = 0; i < px.size(); i += 4) std::memcpy(&px[i], "\x40\x80\xc0\xff", 4);
        std::string bytes;
        stbi_write_png_to_func([](void* to, void* data, int size) { static_cast<std::string*>(to)->append(static_cast<char*>(data), size); },
                               &bytes, w, h, 4, px.data(), w * 4);
        std::string path = folder_.file(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Waits until the decoder finished what it was asked (the thread's pace is not under test).
    static void waitForDecoder(const std::vector<std::string>& files) {
        PictureDecoder& decoder = PictureDecoder::shared();
        for (const std::string& f : files)
            while (decoder.isRequested(f) && !decoder.isDecoded(f)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    static bool loaded(const std::string& file) { return TextureCache::shared().getTextureForKey(file) != nullptr; }
    // One frame's end: what it uploaded ahead.
    static LoadWork step() {
        LoadWork::take();
        TextureCache::shared().uploadAheadStep();
        return LoadWork::take();
    }
    void SetUp() override {
        GLRenderFixture::SetUp();
        PictureDecoder::shared().clear();
        TextureCache::shared().uploadAheadStep();  // the first frame starts clean
    }
};

TEST_F(UploadAhead, OneLargeUploadAFrameInTheOrderAskedAndTheFramesOwnUploadsFirst) {
    // 512 x 512 is a large upload (1 MB); 64 x 64 a small one.
    const std::vector<std::string> files = {picture("large1.png", 512, 512), picture("small1.png", 64, 64),
                                            picture("large2.png", 512, 512), picture("small2.png", 64, 64),
                                            picture("small3.png", 64, 64),   picture("large3.png", 512, 512)};
    TextureCache& cache = TextureCache::shared();
    for (const std::string& f : files) cache.uploadAhead(f);
    cache.uploadAhead(files[0]);  // asked twice, queued once
    EXPECT_EQ(cache.uploadsAheadQueued(), files.size());
    waitForDecoder(files);

    struct Frame {
        std::vector<size_t> up;  // the files uploaded at its end
        bool ownLarge;           // the frame itself uploaded a large picture first
    };
    const Frame frames[] = {{{0}, false}, {{1}, false}, {{}, true}, {{2}, false}, {{3, 4}, false}, {{5}, false}};
    size_t done = 0;
    for (const Frame& frame : frames) {
        SCOPED_TRACE("frame " + std::to_string(&frame - frames));
        if (frame.ownLarge) {
            ASSERT_NE(solidTexture(Color4B(1, 2, 3, 255), 512, 512, "own_large"), nullptr);
        }
        LoadWork work = step();
        EXPECT_LE(work.largeUploads, 1);
        EXPECT_EQ(work.uploads, static_cast<int>(frame.up.size()));
        done += frame.up.size();
        for (size_t i = 0; i < files.size(); ++i) EXPECT_EQ(loaded(files[i]), i < done) << files[i];
    }
    EXPECT_EQ(cache.uploadsAheadQueued(), 0u);
    EXPECT_EQ(step().uploads, 0) << "nothing left";
    EXPECT_EQ(cache.uploadedAheadBytes(), 3u * 512 * 512 * 4 + 3u * 64 * 64 * 4);
    // Asked for: an upload no more, nothing sent again.
    LoadWork::take();
    ASSERT_NE(cache.addImage(files[2]), nullptr);
    EXPECT_EQ(LoadWork::take().uploads, 0);
    EXPECT_EQ(cache.uploadedAheadBytes(), 2u * 512 * 512 * 4 + 3u * 64 * 64 * 4);
}

TEST_F(UploadAhead, NothingIsWaitedForNorUploadedWhereNothingDecodesAhead) {
    TextureCache& cache = TextureCache::shared();
    const std::string file = picture("ahead.png", 256, 256);
    PictureDecoder::shared().setSynchronous(true);
    cache.uploadAhead(file);
    PictureDecoder::shared().setSynchronous(false);
    EXPECT_EQ(cache.uploadsAheadQueued(), 0u) << "a synchronous decoder decodes nothing ahead";
    // Without GL nothing is asked (only sizes are kept there).
    setGLContextReady(false);
    cache.uploadAhead(file);
    setGLContextReady(true);
    EXPECT_EQ(cache.uploadsAheadQueued(), 0u);
    EXPECT_FALSE(PictureDecoder::shared().isRequested(file));
    // Forgotten by the decoder (its memory budget; here cleared): it leaves the queue without
    // a wait or a decode, and a load decodes it on the main thread as any picture not asked.
    cache.uploadAhead(file);
    EXPECT_EQ(cache.uploadsAheadQueued(), 1u);
    PictureDecoder::shared().clear();
    LoadWork work = step();
    EXPECT_EQ(work.uploads + work.decodes + work.decodeWaits, 0);
    EXPECT_EQ(cache.uploadsAheadQueued(), 0u);
    EXPECT_FALSE(loaded(file));
    // Loaded meanwhile: it leaves the queue, nothing sent twice.
    cache.uploadAhead(file);
    ASSERT_NE(cache.addImage(file), nullptr);
    EXPECT_EQ(step().uploads, 0);
    EXPECT_EQ(cache.uploadsAheadQueued(), 0u);
    EXPECT_EQ(cache.uploadedAheadBytes(), 0u) << "loaded by its screen, not ahead";
    // A broken picture is left to its load, which logs it once.
    const std::string broken = folder_.file("broken.png");
    std::ofstream(broken) << "not a picture";
    cache.uploadAhead(broken);
    waitForDecoder({broken});
    LogCapture log;
    EXPECT_EQ(step().uploads, 0);
    EXPECT_EQ(log.errorCount(), 0) << "nothing logged ahead";
    EXPECT_EQ(cache.addImage(broken), nullptr);
    EXPECT_EQ(log.errorCount(), 1) << "logged once, when asked for";
    EXPECT_TRUE(log.contains("is not a PNG or JPG picture"));
}

TEST_F(UploadAhead, UploadsAheadStayWithinTheirBoundAndGoWithTheSweepsUntilUsed) {
    TextureCache& cache = TextureCache::shared();
    const size_t before = Texture2D::gpuBytes();
    // 1024 x 1024 pictures (4 MB each), one more than the bound holds, asked one at a time.
    const size_t fit = TextureCache::kMaxUploadedAheadBytes / (1024u * 1024 * 4);
    std::vector<std::string> files;
    for (size_t i = 0; i <= fit; ++i) {
        files.push_back(picture("big" + std::to_string(i) + ".png", 1024, 1024));
        cache.uploadAhead(files.back());
        waitForDecoder({files.back()});
        EXPECT_EQ(step().uploads, 1);
        EXPECT_LE(cache.uploadedAheadBytes(), TextureCache::kMaxUploadedAheadBytes);
    }
    EXPECT_FALSE(loaded(files[0])) << "the oldest went";
    EXPECT_TRUE(loaded(files[1]));
    EXPECT_TRUE(loaded(files.back()));

    // One asked for, one held elsewhere: the sweep of what was not used leaves those two.
    RefPtr<Texture2D> used(cache.addImage(files[1]));
    RefPtr<Texture2D> held(cache.getTextureForKey(files[2]));
    cache.dropUnusedUploadsAhead();
    for (size_t i = 0; i < files.size(); ++i) EXPECT_EQ(loaded(files[i]), i == 1 || i == 2) << files[i];
    EXPECT_EQ(cache.uploadedAheadBytes(), 0u);
    used.reset();
    held.reset();
    cache.removeUnusedTextures();
    EXPECT_EQ(Texture2D::gpuBytes(), before) << "nothing uploaded ahead outlives the sweeps";

    // The usual sweep takes unused uploads ahead as well.
    const std::string again = picture("again.png", 64, 64);
    cache.uploadAhead(again);
    waitForDecoder({again});
    step();
    ASSERT_TRUE(loaded(again));
    cache.removeUnusedTextures();
    EXPECT_FALSE(loaded(again));
    EXPECT_EQ(cache.uploadedAheadBytes(), 0u);
}

TEST_F(UploadAhead, KeptTexturesOutliveTheSweepsWithinTheirBound) {
    TextureCache& cache = TextureCache::shared();
    const size_t big = 1024u * 1024 * 4;
    const size_t fit = TextureCache::kMaxKeptBytes / big;
    std::vector<std::string> files;
    for (size_t i = 0; i <= fit; ++i) {
        files.push_back(picture("kept" + std::to_string(i) + ".png", 1024, 1024));
        TextureCache::KeepScope keep;  // what a screen loads within it is kept
        ASSERT_NE(cache.addImage(files.back()), nullptr);
    }
    const std::string other = picture("other.png", 16, 16);
    ASSERT_NE(cache.addImage(other), nullptr);
    cache.keep(files[1]);  // kept again: the most recent now
    cache.removeUnusedTextures();
    EXPECT_FALSE(loaded(other)) << "not kept: swept";
    EXPECT_LE(cache.keptBytes(), TextureCache::kMaxKeptBytes);
    // Past the bound the least recently kept one is swept as any other.
    EXPECT_FALSE(loaded(files[0]));
    EXPECT_FALSE(cache.isKept(files[0]));
    for (size_t i = 1; i < files.size(); ++i) EXPECT_TRUE(loaded(files[i])) << files[i];
    cache.removeAllTextures();
    EXPECT_EQ(cache.keptBytes(), 0u);
}

}  // namespace

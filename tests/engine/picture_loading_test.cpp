// Picture loading: opaque pictures skip premultiplying, pictures decoded ahead on the decoder's
// worker upload the same textures as pictures loaded at once, failures are logged once, when
// asked for, and texture memory is counted.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <stb/stb_image_write.h>

#include "RenderTestSupport.h"
#include "tests/test_folder.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/render/LoadWork.h"
#include "engine/render/PictureDecoder.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"

using namespace engine;
using namespace engine::test;

namespace {

// 4 x 2 pixels: opaque red, half-transparent green, transparent, opaque blue, repeated.
Image sample() {
    Image img;
    // No source pixels are given, so the loop below has to fill the whole buffer: 4 x 2 pixels of
    // 4 bytes, 32 bytes in all.
    img.initWithRawData(nullptr, 4, 2);
    const uint8_t px[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 0, 0}, {0, 0, 255, 255}};
    // The four colours repeat with i % 4 and the picture is 4 wide, so both rows are the same. The
    // tests that draw it can read row 1 without caring which row is on top.
    for (int i = 0; i < 8; ++i) std::memcpy(img.data() + i * 4, px[i % 4], 4);
    return img;
}

// The stb writers may hand over their output in several pieces, so each piece is added to the end
// of the string passed as context.
void appendTo(void* context, void* data, int size) { static_cast<std::string*>(context)->append(static_cast<char*>(data), size); }

// Writes `img` as PNG (4 or 3 channels) or JPG; returns the path.
std::string writeAs(const std::string& path, const Image& img, const char* kind) {
    std::string bytes;
    const int w = img.width(), h = img.height();
    std::string rgb;
    // Three bytes of each pixel are kept and the alpha byte is dropped, not blended in. The
    // transparent pixel therefore becomes plain black, and the half-transparent green becomes full
    // green.
    for (int i = 0; i < w * h; ++i) rgb.append(reinterpret_cast<const char*>(img.data() + i * 4), 3);
    // The last argument is the length of a row in bytes: w * 4 for the image's own pixels, w * 3
    // for the packed copy.
    if (std::string(kind) == "rgba") stbi_write_png_to_func(appendTo, &bytes, w, h, 4, img.data(), w * 4);
    else if (std::string(kind) == "rgb") stbi_write_png_to_func(appendTo, &bytes, w, h, 3, rgb.data(), w * 3);
    else stbi_write_jpg_to_func(appendTo, &bytes, w, h, 3, rgb.data(), 95);
    // The stream is a temporary, closed at the end of this statement, so the file is complete on
    // disk before the path is returned and someone decodes it.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

using PictureFolder = velmora_test::TestFolder;

// Runs one picture through three encodings. The alpha flag has to follow what the file stores, and
// premultiplying may change pixels only where that flag is set.
TEST(PictureLoading, PicturesWithoutAlphaAreNeitherScannedNorPremultiplied) {
    PictureFolder folder;
    struct Case {
        const char* kind;
        bool alpha;
    };
    // The kind also serves as the file's extension, giving p.rgba, p.rgb and p.jpg. Decoding must
    // therefore go by the bytes in the file, since two of these PNGs have no name that says so.
    for (const Case& c : {Case{"rgba", true}, Case{"rgb", false}, Case{"jpg", false}}) {
        SCOPED_TRACE(c.kind);
        Image img;
        std::string error;
        ASSERT_TRUE(Image::decodeFile(writeAs(folder.file(std::string("p.") + c.kind), sample(), c.kind), img, error)) << error;
        EXPECT_EQ(img.hasAlphaChannel(), c.alpha);
        EXPECT_EQ(img.hasTransparency(), c.alpha);
        // Premultiplying works in place, so the comparison needs a copy from before. With alpha,
        // the green at (1, 0) goes from 255 to 255 * 128 / 255 = 128.
        Image before = img;
        img.premultiplyAlpha();
        // The half-transparent green of the picture with alpha is halved; the others keep theirs.
        EXPECT_EQ(img.pixel(1, 0)[1] != before.pixel(1, 0)[1], c.alpha);
        // Pixel 0 is opaque red, and multiplying by an alpha of 255 changes nothing. It has to
        // stay the same byte for byte in all three cases.
        EXPECT_EQ(std::memcmp(img.pixel(0, 0), before.pixel(0, 0), 4), 0);
    }
    // A copy owns its pixels.
    Image a = sample(), b = a;
    // Written through b only. If the two images shared one buffer, the red 255 at the start of a
    // would turn into 7.
    b.data()[0] = 7;
    EXPECT_EQ(a.data()[0], 255);
}

// Covers three ways to fail: bytes that are no picture, a folder where a file is expected, and no
// file at all. The reason travels back through take() in `error`, so the caller decides when it is
// logged.
TEST(PictureLoading, DecoderFailuresComeBackAsTheLineToLog) {
    PictureFolder folder;
    std::ofstream(folder.file("text.png")) << "not a picture";
    std::filesystem::create_directory(folder.file("folder.png"));
    auto& decoder = PictureDecoder::shared();
    // The capture starts before the requests, so a line written by the worker at any point up to
    // the check below would be counted.
    LogCapture log;
    for (const char* name : {"text.png", "folder.png", "missing.png"}) decoder.request(folder.file(name));
    Image img;
    std::string error;
    EXPECT_EQ(decoder.take(folder.file("text.png"), img, error), PictureDecoder::Taken::Failed);
    EXPECT_NE(error.find("is not a PNG or JPG picture"), std::string::npos) << error;
    EXPECT_EQ(decoder.take(folder.file("folder.png"), img, error), PictureDecoder::Taken::Failed);
    EXPECT_EQ(decoder.take(folder.file("missing.png"), img, error), PictureDecoder::Taken::Failed);
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
    // The first take() used the request up, failure included. Asking again gives NotRequested, not
    // a second Failed, which keeps one failure from being reported twice.
    EXPECT_EQ(decoder.take(folder.file("missing.png"), img, error), PictureDecoder::Taken::NotRequested) << "taken once";
    EXPECT_EQ(log.lines().size(), 0u) << "the worker logs nothing itself";
    EXPECT_TRUE(img.empty());
}

// Fills the decoder past its limit and checks which picture gives way. Requests are decoded in the
// order they were made, so the first file is the oldest and is the one dropped.
TEST(PictureLoading, PicturesWaitingToBeTakenStayWithinTheirBudget) {
    PictureFolder folder;
    // One picture more than the budget holds, each 2048 x 192 (1.5 MB decoded).
    Image big;
    // 2048 * 192 * 4 is 1,572,864 bytes decoded. The budget counts decoded pixels, not the size of
    // the PNG, which is far smaller for a picture of one colour.
    big.initWithRawData(nullptr, 2048, 192);
    std::memset(big.data(), 200, big.byteCount());
    // The division rounds down and the loop below runs to i <= fit, so fit + 1 files are written.
    // If the budget held ten such pictures, there would be eleven files. The check on files[1]
    // needs fit to be at least 2, or that file would be the last one, already taken.
    const size_t fit = PictureDecoder::kMaxWaitingBytes / big.byteCount();
    std::vector<std::string> files;
    for (size_t i = 0; i <= fit; ++i) files.push_back(writeAs(folder.file("big" + std::to_string(i) + ".png"), big, "rgba"));
    auto& decoder = PictureDecoder::shared();
    // The decoder is shared by the whole process. Pictures left waiting by another test would use
    // up budget and change which one is dropped here.
    decoder.clear();
    for (const std::string& f : files) decoder.request(f);
    Image out;
    std::string error;
    // The last one waits for the worker, which has decoded every one before it by then.
    EXPECT_EQ(decoder.take(files.back(), out, error), PictureDecoder::Taken::Decoded);
    EXPECT_EQ(decoder.take(files.front(), out, error), PictureDecoder::Taken::NotRequested) << "the oldest was forgotten";
    EXPECT_LE(decoder.waitingBytes(), PictureDecoder::kMaxWaitingBytes);
    EXPECT_EQ(decoder.take(files[1], out, error), PictureDecoder::Taken::Decoded) << "the others wait";
    decoder.clear();
    EXPECT_EQ(decoder.waitingBytes(), 0u);
}

// Tests on this fixture upload textures or draw them. The plain tests above work on pixels in
// memory and the decoder alone.
class GLPictureLoading : public GLRenderFixture {};

TEST_F(GLPictureLoading, APreloadedPictureUploadsWhatALoadedOneDoes) {
    PictureFolder folder;
    Image pic = sample();
    // Two files with equal pixels, so that each has its own cache key. With one file, the second
    // addImage would just return the first texture and prove nothing.
    std::string now = writeAs(folder.file("now.png"), pic, "rgba");
    std::string ahead = writeAs(folder.file("ahead.png"), pic, "rgba");
    auto& cache = TextureCache::shared();
    // The count covers all live textures, including those made elsewhere, so the checks compare
    // against this starting value and not against zero.
    size_t bytesBefore = Texture2D::gpuBytes();
    cache.preloadImage(ahead);
    EXPECT_TRUE(PictureDecoder::shared().isRequested(ahead));
    Texture2D* loaded = cache.addImage(now);
    Texture2D* preloaded = cache.addImage(ahead);
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(preloaded, nullptr);
    EXPECT_FALSE(PictureDecoder::shared().isRequested(ahead)) << "taken by the upload";
    // Two textures of 4 x 2 pixels at 4 bytes each: 64 bytes more than before.
    EXPECT_EQ(Texture2D::gpuBytes(), bytesBefore + 2 * 4 * 2 * 4);

    for (Texture2D* t : {loaded, preloaded}) {
        RefPtr<Sprite> s = Sprite::createWithTexture(t);
        // With the anchor at the corner instead of the middle, the sprite covers the 4 x 2 output
        // exactly, one texture pixel to one output pixel.
        s->setAnchorPoint(Vec2());
        Image out = renderToImage(s.get(), 4, 2);
        // Premultiplied on the way in, whichever way it came.
        EXPECT_COLOR_NEAR(at(out, 0, 1), 255, 0, 0, 255);
        EXPECT_COLOR_NEAR(at(out, 1, 1), 0, 128, 0, 128);
        EXPECT_COLOR_NEAR(at(out, 2, 1), 0, 0, 0, 0);
        EXPECT_COLOR_NEAR(at(out, 3, 1), 0, 0, 255, 255);
    }
    cache.removeTextureForKey(now);
    cache.removeTextureForKey(ahead);
    // Objects created above may still be held by the autorelease pool, and a texture's memory is
    // returned only when its last reference goes. Hence the drain comes before the count.
    AutoreleasePool::shared().drain();
    EXPECT_EQ(Texture2D::gpuBytes(), bytesBefore) << "their memory went with them";
}

TEST_F(GLPictureLoading, ASynchronousDecoderLoadsOnTheMainThreadWhatTheWorkerWould) {
    PictureFolder folder;
    std::string file = writeAs(folder.file("inline.png"), sample(), "rgba");
    auto& decoder = PictureDecoder::shared();
    auto& cache = TextureCache::shared();
    // take() returns the counts and starts them again from zero. The result is thrown away here so
    // that loading done by earlier tests is not counted below.
    LoadWork::take();
    decoder.setSynchronous(true);
    cache.preloadImage(file);
    EXPECT_FALSE(decoder.isRequested(file)) << "a synchronous decoder takes no requests";
    Texture2D* tex = cache.addImage(file);
    // Switched back before the first ASSERT that follows the load. An ASSERT leaves the test at
    // once, and the shared decoder would stay synchronous for later tests.
    decoder.setSynchronous(false);
    ASSERT_NE(tex, nullptr);
    LoadWork work = LoadWork::take();
    EXPECT_EQ(work.decodes, 1) << "decoded on the main thread when loaded";
    EXPECT_EQ(work.what, "inline.png") << "named for the frame trace";
    EXPECT_EQ(work.decodeWaits, 0);
    EXPECT_EQ(work.uploads, 1);
    EXPECT_EQ(work.uploadBytes, 4u * 2 * 4);
    RefPtr<Sprite> s = Sprite::createWithTexture(tex);
    s->setAnchorPoint(Vec2());
    Image out = renderToImage(s.get(), 4, 2);
    EXPECT_COLOR_NEAR(at(out, 1, 1), 0, 128, 0, 128);  // premultiplied all the same
    // On the worker again: a request is decoded there, and the main thread waits at most.
    cache.removeTextureForKey(file);
    // The texture was dropped from the cache first, so the next addImage has to upload again. That
    // is why one upload is expected below.
    cache.preloadImage(file);
    EXPECT_TRUE(decoder.isRequested(file));
    ASSERT_NE(cache.addImage(file), nullptr);
    work = LoadWork::take();
    EXPECT_EQ(work.decodes, 0);
    EXPECT_EQ(work.uploads, 1);
    // Whether the worker has finished by the time addImage asks depends on timing, so no fixed
    // number of waits can be expected. What must hold is the link: the name is there if there was
    // a wait, and absent if there was none.
    EXPECT_EQ(work.what.find("inline.png") != std::string::npos, work.decodeWaits > 0) << "named only if it held the frame up";
    cache.removeTextureForKey(file);
}

TEST_F(GLPictureLoading, AnOpaquePictureGoesUpAsItIs) {
    PictureFolder folder;
    std::string jpg = writeAs(folder.file("opaque.jpg"), sample(), "jpg");
    Texture2D* t = TextureCache::shared().addImage(jpg);
    ASSERT_NE(t, nullptr);
    RefPtr<Sprite> s = Sprite::createWithTexture(t);
    s->setAnchorPoint(Vec2());
    // JPG loses some detail even at quality 95, so green is checked against a lower bound of 200
    // and not for exactly 255. Alpha is not stored in the file and can be checked exactly.
    Image out = renderToImage(s.get(), 4, 2);
    // The JPG has no alpha: what was transparent black is opaque black, green is full green.
    EXPECT_EQ(at(out, 2, 1).a, 255);
    EXPECT_GT(at(out, 1, 1).g, 200);
}

// Each kind of preload is followed by the real load of the same file. Errors are counted after
// both steps, which shows that the second step does the reporting.
TEST_F(GLPictureLoading, PicturesAtlasesAndAnimationsDecodedAheadAreLoggedOnceWhenAskedFor) {
    PictureFolder folder;
    std::ofstream(folder.file("broken.png")) << "not a picture";
    // A minimal atlas: one 2 x 2 frame, a.png, cut from atlas.png. The picture is named without a
    // folder and is looked for beside the plist.
    std::ofstream(folder.file("atlas.plist"))
        << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict><key>a.png</key><dict>"
           "<key>frame</key><string>{{0,0},{2,2}}</string></dict></dict><key>metadata</key><dict>"
           "<key>textureFileName</key><string>atlas.png</string></dict></dict></plist>";
    writeAs(folder.file("atlas.png"), sample(), "rgba");
    LogCapture log;
    TextureCache::shared().preloadImage(folder.file("broken.png"));
    SpriteFrameCache::shared().preloadSpriteFramesWithFile(folder.file("atlas.plist"));
    SpriteFrameCache::shared().preloadSpriteFramesWithFile(folder.file("missing.plist"));
    EXPECT_EQ(log.errorCount(), 0) << "reading ahead says nothing";
    EXPECT_TRUE(PictureDecoder::shared().isRequested(folder.file("atlas.png")));

    EXPECT_EQ(TextureCache::shared().addImage(folder.file("broken.png")), nullptr);
    EXPECT_EQ(log.errorCount(), 1);
    EXPECT_TRUE(log.contains("is not a PNG or JPG picture"));
    EXPECT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile(folder.file("atlas.plist")));
    EXPECT_NE(SpriteFrameCache::shared().getSpriteFrameByName("a.png"), nullptr);
    EXPECT_FALSE(SpriteFrameCache::shared().addSpriteFramesWithFile(folder.file("missing.plist")));
    // One line for the broken picture and one for the missing plist. The good atlas loaded between
    // them added none.
    EXPECT_EQ(log.errorCount(), 2);

    // A skeletal animation's atlases, read ahead from its file, the same way.
    std::ofstream(folder.file("anim.json")) << R"({"atlases": ["atlas.plist"], "armatures": [{"name": "A", "bones": [{"name": "a"}]}]})";
    // The order matters. The frames hold the atlas texture, so they go first, then the pool is
    // drained, and only then does the texture count as unused. Were it still cached, the
    // armature's preload would not be tested from the start.
    SpriteFrameCache::shared().removeSpriteFramesFromFile(folder.file("atlas.plist"));
    AutoreleasePool::shared().drain();
    TextureCache::shared().removeUnusedTextures();
    ArmatureDataManager::getInstance().preloadArmatureFile(folder.file("anim.json"));
    EXPECT_TRUE(PictureDecoder::shared().isRequested(folder.file("atlas.png")));
    EXPECT_TRUE(ArmatureDataManager::getInstance().addArmatureFileInfo(folder.file("anim.json")));
    // Loading the armature file loaded its atlas too, and that used up the decoded picture.
    EXPECT_FALSE(PictureDecoder::shared().isRequested(folder.file("atlas.png")));
    EXPECT_NE(SpriteFrameCache::shared().getSpriteFrameByName("a.png"), nullptr);
    // The manager is one instance for the whole process, so the armature data read here is dropped
    // before other tests run.
    ArmatureDataManager::destroyInstance();
}

TEST_F(GLPictureLoading, ALayoutsPictureFilesAreDecodedAheadItsFramesAreNot) {
    PictureFolder folder;
    for (const char* name : {"bg.png", "ok.png", "deep.png", "bar.png"}) writeAs(folder.file(name), sample(), "rgba");
    writeAs(folder.file("frame.png"), sample(), "rgba");  // a file of the frame's name: not wanted
    // The layout names its pictures in different ways: as a plain string, as an object of kind
    // "file", under the keys backgroundImage, normal, image and texture, and as deep as a child of
    // a child. The missing pressed picture must not cause a log line while reading ahead.
    std::ofstream(folder.file("screen.json")) << R"({"root": {"type": "Panel", "backgroundImage": ")" << folder.file("bg.png")
                                              << R"(", "children": [
        {"type": "Button", "normal": {"path": ")" << folder.file("ok.png") << R"(", "kind": "file"}, "pressed": "missing.png"},
        {"type": "ImageView", "image": {"path": ")" << folder.file("frame.png") << R"(", "kind": "frame"},
         "children": [{"type": "Panel", "children": [{"type": "LoadingBar", "texture": ")" << folder.file("bar.png") << R"("},
                      {"type": "Sprite", "image": ")" << folder.file("deep.png") << R"("}]}]}]}})";
    std::ofstream(folder.file("broken.json")) << "{ not json";
    LogCapture log;
    ui::LayoutReader::preloadPictures(folder.file("screen.json"));
    ui::LayoutReader::preloadPictures(folder.file("broken.json"));
    ui::LayoutReader::preloadPictures(folder.file("none.json"));
    EXPECT_EQ(log.errorCount(), 0);
    for (const char* name : {"bg.png", "ok.png", "deep.png", "bar.png"})
        EXPECT_TRUE(PictureDecoder::shared().isRequested(folder.file(name))) << name;
    // A file of this name does exist, so only the kind "frame" can be what kept it from being
    // requested.
    EXPECT_FALSE(PictureDecoder::shared().isRequested(folder.file("frame.png")));
    // Loading the layout then takes what was decoded.
    RefPtr<ui::Widget> screen = ui::LayoutReader::loadWidget(folder.file("screen.json"));
    ASSERT_NE(screen, nullptr);
    for (const char* name : {"bg.png", "ok.png", "deep.png", "bar.png"})
        EXPECT_FALSE(PictureDecoder::shared().isRequested(folder.file(name))) << name;
}

}  // namespace

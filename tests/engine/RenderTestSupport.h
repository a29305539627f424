// Fixtures for render tests: a real offscreen GL context (EGL, Mesa), or none at all.
#pragma once


#include <gtest/gtest.h>

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLSupport.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Animation.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/text/FontAtlas.h"
#include "tests/test_folder.h"

namespace engine::test {

inline void resetRenderCaches() {
    AutoreleasePool::shared().drain();
    AnimationCache::destroy();
    SpriteFrameCache::destroy();
    TextureCache::destroy();
    GLProgramCache::destroy();
    FontAtlas::purgeAll();
}

// A fresh director and caches, with GL made ready (or not) for the test's length.
class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Director::resetInstance();
        resetRenderCaches();
        FileUtils::shared().setResourceRoot(VELMORA_FIXTURES);
    }
    void TearDown() override {
        resetRenderCaches();
        Director::resetInstance();
    }
    // A picture of one colour (straight alpha) under `key` in the texture cache.
    static Texture2D* solidTexture(const Color4B& c, int w, int h, const std::string& key) {
        Image img;
        img.initWithRawData(nullptr, w, h);
        for (int i = 0; i < w * h; ++i) {
            uint8_t* p = img.data() + i * 4;
            p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
        }
        return TextureCache::shared().addImage(img, key);
    }
    // `name` in the test's own folder ("" gives the folder with a trailing slash).
    std::string tempPath(const std::string& name) const { return folder_.file(name); }
    velmora_test::TestFolder folder_;
};

// GL made ready for the test and put back as it was after (making the shared context marks
// it ready, so the earlier state is read first): no test depends on which one ran before it.
class GLRenderFixture : public RenderFixture {
protected:
    void SetUp() override {
        wasReady_ = glContextReady();
        if (!sharedOffscreenGLContext()) {
            setGLContextReady(wasReady_);
            GTEST_SKIP() << "no offscreen GL ES 2 context can be made (EGL with Mesa)";
        }
        setGLContextReady(true);
        RenderFixture::SetUp();
    }
    void TearDown() override {
        RenderFixture::TearDown();
        setGLContextReady(wasReady_);
    }
    bool wasReady_ = false;
    // Draws `node` into a w x h render texture cleared to `clear` and reads it back upright.
    static Image renderToImage(Node* node, int w, int h, const Color4F& clear = Color4F(0, 0, 0, 0)) {
        RefPtr<RenderTexture> rt = RenderTexture::create(w, h);
        rt->beginWithClear(clear.r, clear.g, clear.b, clear.a);
        rt->visitNode(node);
        rt->end();
        Image img;
        EXPECT_TRUE(rt->readPixels(img));
        return img;
    }
    // Pixel (x, y) with y from the bottom, as the scene places things.
    static Color4B at(const Image& img, int x, int y) {
        const uint8_t* p = img.pixel(x, img.height() - 1 - y);
        return Color4B(p[0], p[1], p[2], p[3]);
    }
};

class NoGLRenderFixture : public RenderFixture {
protected:
    void SetUp() override {
        wasReady_ = glContextReady();
        setGLContextReady(false);
        RenderFixture::SetUp();
    }
    void TearDown() override {
        RenderFixture::TearDown();
        setGLContextReady(wasReady_);
    }
    bool wasReady_ = false;
};

// Colours within a small tolerance (GPU rounding).
#define EXPECT_COLOR_NEAR(actual, r_, g_, b_, a_)                                              \
    do {                                                                                        \
        ::engine::Color4B c_ = (actual);                                                        \
        EXPECT_NEAR(c_.r, (r_), 2) << "red";                                                    \
        EXPECT_NEAR(c_.g, (g_), 2) << "green";                                                  \
        EXPECT_NEAR(c_.b, (b_), 2) << "blue";                                                   \
        EXPECT_NEAR(c_.a, (a_), 2) << "alpha";                                                  \
    } while (0)

}  // namespace engine::test

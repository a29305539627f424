// Pictures of the running world for screen tests: drawn into a render texture under the
// offscreen GL context, saved in the test's own folder (kept under $VELMORA_TEST_PICTURES when
// that is set) to look at, and read back pixel by pixel.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../engine/RenderTestSupport.h"
#include "tests/test_folder.h"

namespace world_pictures {

// The running scene as drawn at the design size.
inline engine::Image Draw() {
    const engine::Size design = engine::Director::getInstance().getWinSize();
    engine::RefPtr<engine::RenderTexture> rt =
        engine::RenderTexture::create(static_cast<int>(design.width), static_cast<int>(design.height));
    rt->beginWithClear(0, 0, 0, 1);
    rt->visitNode(engine::Director::getInstance().getRunningScene());
    rt->end();
    engine::Image img;
    EXPECT_TRUE(rt->readPixels(img));
    return img;
}

// The same, saved as the PNG `path`.
inline engine::Image ShootTo(const std::string& path) {
    engine::Image img = Draw();
    EXPECT_TRUE(img.saveToPNG(path, false));
    return img;
}

// A screen fixture that draws: skipped without an offscreen GL context, which is made ready
// before Base's set-up loads any picture.
template <class Base>
class WithPictures : public Base {
protected:
    void SetUp() override {
        // Read first: making the shared context marks GL ready.
        was_ready_ = engine::glContextReady();
        if (!engine::sharedOffscreenGLContext()) {
            engine::setGLContextReady(was_ready_);
            GTEST_SKIP() << "no offscreen GL ES 2 context (EGL with Mesa)";
        }
        engine::setGLContextReady(true);
        Base::SetUp();
    }
    void TearDown() override {
        Base::TearDown();
        engine::setGLContextReady(was_ready_);
    }
    // The running scene as drawn, saved as velmora_NAME.png (see TestFolder::picture).
    engine::Image Shoot(const std::string& name) const { return ShootTo(pictures_.picture("velmora_" + name + ".png")); }

private:
    bool was_ready_ = false;
    velmora_test::TestFolder pictures_;
};

// Pixel (x, y) counted from the bottom left, as the scene places things.
inline engine::Color4B At(const engine::Image& img, float x, float y) {
    const uint8_t* p = img.pixel(static_cast<int>(x), img.height() - 1 - static_cast<int>(y));
    return engine::Color4B(p[0], p[1], p[2], p[3]);
}

// Clearly another colour (more than GPU rounding or a soft shadow).
inline bool Differs(const engine::Color4B& a, const engine::Color4B& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 40;
}

}  // namespace world_pictures

// Pictures of the running world for screen tests: drawn into a render texture under the
// offscreen GL context, saved under /tmp to look at, and read back pixel by pixel.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../engine/RenderTestSupport.h"

namespace world_pictures {

// A screen fixture that draws: skipped without an offscreen GL context, which is made ready
// before Base's set-up loads any picture.
template <class Base>
class WithPictures : public Base {
protected:
    void SetUp() override {
        if (!engine::sharedOffscreenGLContext()) GTEST_SKIP() << "no offscreen GL ES 2 context (EGL with Mesa)";
        was_ready_ = engine::glContextReady();
        engine::setGLContextReady(true);
        Base::SetUp();
    }
    void TearDown() override {
        Base::TearDown();
        engine::setGLContextReady(was_ready_);
    }

private:
    bool was_ready_ = false;
};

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

// The running scene as drawn at the design size, saved as /tmp/velmora_NAME.png.
inline engine::Image Shoot(const std::string& name) {
    engine::Image img = Draw();
    EXPECT_TRUE(img.saveToPNG("/tmp/velmora_" + name + ".png", false));
    return img;
}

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

// Render tests against a real GL ES 2 context (offscreen, Mesa): known scenes are drawn into a
// render texture and their pixels checked.
#include <fstream>

#include "RenderTestSupport.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/GLView.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"

using namespace engine;
using namespace engine::test;

namespace {

class RenderGL : public GLRenderFixture {
protected:
    // A sprite of one colour, w x h, with its bottom left at (x, y).
    Sprite* solidSprite(const Color4B& c, float x, float y, int w, int h, const std::string& key) {
        // Tests that reuse a key here, such as "eraser" or "red", do so with the same colour and
        // size. Keep to that, since the key is what names the texture.
        Sprite* s = Sprite::createWithTexture(solidTexture(c, w, h, key));
        s->setAnchorPoint(Vec2(0, 0));
        s->setPosition(x, y);
        return s;
    }
};

// clear has channels from 0 to 1, expected has bytes from 0 to 255. The expected colour is
// premultiplied, as it stands in the render target.
struct ColourCase {
    const char* name;
    Color3B color;
    uint8_t opacity;
    Color4F clear;
    Color4B expected;
};

// Half red over blue: red is 255 x 128/255 = 128, blue keeps 255 x 127/255 = 127, and the alpha
// adds up to 255. The sprite's picture is white, so the tint alone decides the colour.
TEST_F(RenderGL, SpriteColourAndOpacity) {
    const ColourCase cases[] = {
        {"opaque red", Color3B(255, 0, 0), 255, {0, 0, 0, 0}, {255, 0, 0, 255}},
        {"half red on transparent stays premultiplied", Color3B(255, 0, 0), 128, {0, 0, 0, 0}, {128, 0, 0, 128}},
        {"half red over blue", Color3B(255, 0, 0), 128, {0, 0, 1, 1}, {128, 0, 127, 255}},
        {"tinted white", Color3B(10, 200, 30), 255, {0, 0, 0, 1}, {10, 200, 30, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* s = solidSprite(Color4B::WHITE, 0, 0, 8, 8, "white8");
        s->setColor(c.color);
        s->setOpacity(c.opacity);
        Image img = renderToImage(s, 8, 8, c.clear);
        // The middle of the 8x8 quad is sampled, away from its edges, and compared with a
        // tolerance because blending rounds.
        EXPECT_COLOR_NEAR(at(img, 4, 4), c.expected.r, c.expected.g, c.expected.b, c.expected.a);
    }
}

TEST_F(RenderGL, LayerColorFillsItsRectangleOnly) {
    LayerColor* layer = LayerColor::create(Color4B(0, 255, 0, 64), 8, 16);
    Image img = renderToImage(layer, 16, 16, Color4F(0, 0, 0, 1));
    // Alpha 64 over opaque black gives green 64 and full alpha. The second sample, at x = 12, is
    // beyond the layer's width of 8 and must still be the clear colour.
    EXPECT_COLOR_NEAR(at(img, 4, 8), 0, 64, 0, 255);
    EXPECT_COLOR_NEAR(at(img, 12, 8), 0, 0, 0, 255);
}

TEST_F(RenderGL, PaintAndEraseBlendFunctions) {
    // Both functions expect premultiplied colour. Painting adds the source as it is; erasing drops
    // the source colour and only scales what is already there by 1 - source alpha.
    const BlendFunc paint{blend::ONE, blend::ONE_MINUS_SRC_ALPHA};
    const BlendFunc erase{blend::ZERO, blend::ONE_MINUS_SRC_ALPHA};
    RefPtr<RenderTexture> rt = RenderTexture::create(16, 8);
    rt->beginWithClear(0, 0, 0, 0);
    Sprite* brush = solidSprite(Color4B(255, 255, 255, 255), 0, 0, 16, 8, "brush");
    brush->setBlendFunc(paint);
    rt->visitNode(brush);
    rt->end();
    Image painted;
    ASSERT_TRUE(rt->readPixels(painted));
    EXPECT_COLOR_NEAR(at(painted, 8, 4), 255, 255, 255, 255);

    // Erase the left half fully and the right half by half: what remains keeps 1 - eraser alpha.
    rt->begin();
    // The target was opened with begin(), not beginWithClear(), so the white painted before is
    // still there to be erased.
    Sprite* eraser = solidSprite(Color4B::WHITE, 0, 0, 8, 8, "eraser");
    eraser->setBlendFunc(erase);
    Sprite* halfEraser = solidSprite(Color4B::WHITE, 8, 0, 8, 8, "eraser");
    halfEraser->setBlendFunc(erase);
    halfEraser->setOpacity(128);
    rt->visitNode(eraser);
    rt->visitNode(halfEraser);
    rt->end();
    Image erased;
    ASSERT_TRUE(rt->readPixels(erased));
    EXPECT_COLOR_NEAR(at(erased, 4, 4), 0, 0, 0, 0);
    // The eraser's alpha is 128, so each channel keeps 255 x 127/255 = 127. Colour and alpha
    // shrink together, which keeps the pixel premultiplied.
    EXPECT_COLOR_NEAR(at(erased, 12, 4), 127, 127, 127, 127);
}

// The entries of redAt follow the order of the sample positions in the test that uses them. A
// threshold of 1 means no alpha test, so the whole stencil quad counts.
struct ClipCase {
    const char* name;
    bool inverted;
    float threshold;
    bool redAt[3];  // x = 4 (transparent stencil texels), 12 (opaque stencil texels), 24 (outside the stencil)
};

// Joining earlier batches must not change a pixel: a crowd of translucent, additive and
// overlapping sprites of three textures draws the same with and without it, in fewer calls.
TEST_F(RenderGL, BatchesJoinedOutOfOrderDrawTheSamePixels) {
    Texture2D* textures[3] = {solidTexture(Color4B(255, 0, 0, 255), 6, 6, "crowd_red"),
                              solidTexture(Color4B(0, 200, 0, 255), 9, 5, "crowd_green"),
                              solidTexture(Color4B(0, 0, 255, 255), 4, 11, "crowd_blue")};
    Node* root = Node::create();
    // A fixed seed gives the same numbers on each run, so a failure can be repeated. The unsigned
    // arithmetic wraps by definition, and the low 8 bits are dropped because in this kind of
    // generator they repeat after short cycles.
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t range) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % range;
    };
    for (int i = 0; i < 150; ++i) {
        Sprite* s = Sprite::createWithTexture(textures[next(3)]);
        s->setAnchorPoint(Vec2(0, 0));
        s->setPosition(static_cast<float>(next(60)), static_cast<float>(next(60)));
        // 80 to 255: clearly visible, mostly translucent and within a byte. Translucent overlaps
        // matter here, because with them a wrong drawing order shows in the pixels.
        s->setOpacity(static_cast<uint8_t>(80 + next(176)));
        if (next(5) == 0) s->setBlendFunc(BlendFunc::ADDITIVE);
        if (next(4) == 0) s->setRotation(static_cast<float>(next(90)));
        root->addChild(s);
    }
    Renderer& r = Renderer::current();
    auto draw = [&](bool reordering, int& calls) {
        r.setReordering(reordering);
        // The counter runs on through the frame, so the calls of one drawing are the difference
        // before and after it. The tree is built once and drawn twice, so only the flag differs.
        int before = r.currentFrameStats().drawCalls;
        Image img = renderToImage(root, 64, 64, Color4F(0.1f, 0.1f, 0.1f, 1));
        calls = r.currentFrameStats().drawCalls - before;
        return img;
    };
    int inOrderCalls = 0, joinedCalls = 0;
    Image inOrder = draw(false, inOrderCalls);
    Image joined = draw(true, joinedCalls);
    r.setReordering(true);
    // Without this check the comparison below could pass simply because no batch was ever joined.
    EXPECT_LT(joinedCalls, inOrderCalls);
    // Here the pixels must be equal exactly, with no tolerance. Counting the differences gives one
    // failure line instead of up to 4096.
    int differing = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (!(at(inOrder, x, y) == at(joined, x, y))) ++differing;
    EXPECT_EQ(differing, 0);
}

TEST_F(RenderGL, ClippingWithAlphaThresholdAndInversion) {
    // Stencil picture 16x16: left half transparent, right half opaque.
    Image half;
    // The pixels start zeroed, so the left half is already transparent. The loop sets just the
    // alpha byte at (y x 16 + x) x 4 + 3, and the colour stays black because the stencil depends
    // on alpha alone.
    half.initWithRawData(nullptr, 16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 8; x < 16; ++x) half.data()[(y * 16 + x) * 4 + 3] = 255;
    Texture2D* stencilTex = TextureCache::shared().addImage(half, "half");
    const ClipCase cases[] = {
        {"whole stencil quad", false, 1.0f, {true, true, false}},
        {"alpha tested", false, 0.5f, {false, true, false}},
        {"inverted and alpha tested", true, 0.5f, {true, false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* stencil = Sprite::createWithTexture(stencilTex);
        stencil->setAnchorPoint(Vec2(0, 0));
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setInverted(c.inverted);
        clip->setAlphaThreshold(c.threshold);
        // The layer covers the whole 32x16 target, further than the 16-pixel stencil, so a sample
        // that is not red was removed by the clip.
        clip->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 32, 16));
        Image img = renderToImage(clip, 32, 16);
        const int xs[3] = {4, 12, 24};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(xs[i]);
            if (c.redAt[i]) EXPECT_COLOR_NEAR(at(img, xs[i], 8), 255, 0, 0, 255);
            else EXPECT_COLOR_NEAR(at(img, xs[i], 8), 0, 0, 0, 0);
        }
    }
}

// The outer clip lets x from 0 to 20 through and the inner one from 12 to 32, so blue may show
// only from 12 to 20. The samples lie in the outer part alone, in both, and in the inner part
// alone.
TEST_F(RenderGL, NestedClipsIntersect) {
    DrawNode* left = DrawNode::create();
    left->drawSolidRect(Vec2(0, 0), Vec2(20, 16), Color4F(1, 1, 1, 1));
    DrawNode* right = DrawNode::create();
    right->drawSolidRect(Vec2(12, 0), Vec2(32, 16), Color4F(1, 1, 1, 1));
    ClippingNode* outer = ClippingNode::create(left);
    ClippingNode* inner = ClippingNode::create(right);
    inner->addChild(LayerColor::create(Color4B(0, 0, 255, 255), 32, 16));
    outer->addChild(inner);
    Image img = renderToImage(outer, 32, 16);
    EXPECT_COLOR_NEAR(at(img, 6, 8), 0, 0, 0, 0);
    EXPECT_COLOR_NEAR(at(img, 16, 8), 0, 0, 255, 255);
    EXPECT_COLOR_NEAR(at(img, 26, 8), 0, 0, 0, 0);
}

TEST_F(RenderGL, GreyFragmentShaderFromFiles) {
    Sprite* s = solidSprite(Color4B(255, 0, 0, 255), 0, 0, 8, 8, "red");
    s->setGLProgramState(GLProgramState::createWithFilenames("shaders/sprite.vsh", "shaders/grey.fsh"));
    Image img = renderToImage(s, 8, 8);
    EXPECT_COLOR_NEAR(at(img, 4, 4), 76, 76, 76, 255);
    // The standard program puts the colour back.
    s->setGLProgramState(nullptr);
    EXPECT_COLOR_NEAR(at(renderToImage(s, 8, 8), 4, 4), 255, 0, 0, 255);
}

TEST_F(RenderGL, SecondTextureSamplerMasksThePicture) {
    // The mask: painted on its left half only.
    RefPtr<RenderTexture> mask = RenderTexture::create(16, 16);
    // The mask is painted over its full height, so it looks the same upside down and the row order
    // of a render texture cannot affect the result. It must be finished with end() before the
    // sprite reads it.
    mask->beginWithClear(0, 0, 0, 0);
    mask->visitNode(LayerColor::create(Color4B::WHITE, 8, 16));
    mask->end();
    Sprite* s = solidSprite(Color4B(0, 0, 255, 255), 0, 0, 16, 16, "blue");
    GLProgramState* state = GLProgramState::createWithFilenames("shaders/sprite.vsh", "shaders/mask.fsh");
    // The uniform is set by name on this state, and the sprite's own picture stays in place as the
    // first texture. `mask` holds the render texture until the drawing is done.
    state->setUniformTexture("u_texture1", mask->getTexture());
    state->setUniformFloat("u_strength", 1.0f);
    s->setGLProgramState(state);
    Image img = renderToImage(s, 16, 16);
    EXPECT_COLOR_NEAR(at(img, 4, 8), 0, 0, 255, 255);
    EXPECT_COLOR_NEAR(at(img, 12, 8), 0, 0, 0, 0);
}

TEST_F(RenderGL, BrokenShaderIsLoggedWithItsFileAndFallsBack) {
    // The capture has to be open before the first build, since the error is logged there and not
    // when the sprite is drawn.
    LogCapture log;
    GLProgramState* state = GLProgramState::createWithFilenames("shaders/sprite.vsh", "shaders/broken.fsh");
    EXPECT_TRUE(log.contains("shaders/broken.fsh"));
    EXPECT_EQ(state->getGLProgram(), GLProgramCache::shared().getStandardProgram());
    Sprite* s = solidSprite(Color4B(255, 0, 0, 255), 0, 0, 8, 8, "red");
    s->setGLProgramState(state);
    // The standard program takes over, so the sprite shows its own red instead of vanishing.
    EXPECT_COLOR_NEAR(at(renderToImage(s, 8, 8), 4, 4), 255, 0, 0, 255);
    // Asked again: no second build, no second line.
    log.clear();
    GLProgramState::createWithFilenames("shaders/sprite.vsh", "shaders/broken.fsh");
    EXPECT_EQ(log.errorCount(), 0);
}

TEST_F(RenderGL, RotatedAtlasFrameDrawsUpright) {
    // The picture is 4x2: top row red, bottom row green. Turned 90° clockwise in a 2x4 sheet, the
    // top row becomes the right column.
    Image sheet;
    sheet.initWithRawData(nullptr, 2, 4);
    // The left column becomes green and the right one red, both opaque; the bytes not written stay
    // zero. In the plist below the frame is given its upright size of 4x2 although it fills 2x4
    // here.
    for (int y = 0; y < 4; ++y) {
        uint8_t* g = sheet.data() + (y * 2 + 0) * 4;
        uint8_t* r = sheet.data() + (y * 2 + 1) * 4;
        g[1] = 255; g[3] = 255;
        r[0] = 255; r[3] = 255;
    }
    // An empty name gives the directory with its separator at the end, so file names can be
    // appended directly. Picture and plist go side by side because the plist names the picture
    // without a path.
    std::string dir = tempPath("");
    ASSERT_TRUE(sheet.saveToPNG(dir + "rot_sheet.png"));
    std::ofstream(dir + "rot_sheet.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>flag.png</key><dict>
      <key>frame</key><string>{{0,0},{4,2}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><true/>
      <key>sourceSize</key><string>{4,2}</string>
    </dict>
  </dict>
  <key>metadata</key><dict><key>textureFileName</key><string>rot_sheet.png</string><key>size</key><string>{2,4}</string></dict>
</dict></plist>)";
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile(dir + "rot_sheet.plist"));
    Sprite* s = Sprite::createWithSpriteFrameName("flag.png");
    ASSERT_NE(s, nullptr);
    // Nearest-texel sampling: in a picture of so few pixels, smoothing would mix red and green
    // across the neighbouring columns.
    s->getTexture()->setAliasTexParameters();
    s->setAnchorPoint(Vec2(0, 0));
    EXPECT_EQ(s->getContentSize(), Size(4, 2));
    Image img = renderToImage(s, 4, 2);
    for (int x = 0; x < 4; ++x) {
        SCOPED_TRACE(x);
        // at() counts rows from the bottom, so y = 1 is the top row of the 4x2 image and has to be
        // red, with green below it.
        EXPECT_COLOR_NEAR(at(img, x, 1), 255, 0, 0, 255);
        EXPECT_COLOR_NEAR(at(img, x, 0), 0, 255, 0, 255);
    }
}

TEST_F(RenderGL, RenderTextureSavesAPngThatReadsBack) {
    RefPtr<RenderTexture> rt = RenderTexture::create(8, 4);
    rt->beginWithClear(0, 0, 1, 1);
    // The layer covers the left 4 of 8 columns and the rest keeps the blue clear colour. All is
    // opaque, so the values read back can be compared exactly.
    rt->visitNode(LayerColor::create(Color4B(255, 0, 0, 255), 4, 4));
    rt->end();
    std::string path = tempPath("rt_save.png");
    ASSERT_TRUE(rt->saveToFile(path));
    Image back;
    ASSERT_TRUE(back.initWithFile(path));
    ASSERT_EQ(back.width(), 8);
    const uint8_t* left = back.pixel(1, 1);
    const uint8_t* right = back.pixel(6, 1);
    EXPECT_EQ(left[0], 255);
    EXPECT_EQ(left[2], 0);
    EXPECT_EQ(right[2], 255);
    LogCapture log;
    // The directory does not exist, so the file cannot be created; the failure must be returned
    // and logged.
    EXPECT_FALSE(rt->saveToFile("/nonexistent-dir/x.png"));
    EXPECT_GE(log.errorCount(), 1);
}

TEST_F(RenderGL, NineSliceKeepsCornersAndStretchesTheCentre) {
    // 6x6 picture: a 2-pixel red border around a green centre.
    Image img;
    img.initWithRawData(nullptr, 6, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            uint8_t* p = img.data() + (y * 6 + x) * 4;
            bool centre = x >= 2 && x < 4 && y >= 2 && y < 4;
            // Writes the green channel for the four centre pixels and the red channel for the
            // border around them.
            p[centre ? 1 : 0] = 255;
            p[3] = 255;
        }
    Texture2D* tex = TextureCache::shared().addImage(img, "frame9");
    // Without smoothing the border keeps a hard edge, so samples right next to it have a pure
    // colour.
    tex->setAliasTexParameters();
    Scale9Sprite* s = Scale9Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(tex, Rect(0, 0, 6, 6)), Rect(2, 2, 2, 2));
    s->setAnchorPoint(Vec2(0, 0));
    // At 30x20 the corners stay 2 pixels wide, so the green centre runs from x = 2 to 28 and y = 2
    // to 18. Stretched as one quad, the border would be 10 pixels wide, and the samples at (3, 10)
    // and (28, 18) tell the two apart.
    s->setContentSize(Size(30, 20));
    Image out = renderToImage(s, 30, 20);
    EXPECT_COLOR_NEAR(at(out, 1, 1), 255, 0, 0, 255);
    EXPECT_COLOR_NEAR(at(out, 28, 18), 255, 0, 0, 255);
    EXPECT_COLOR_NEAR(at(out, 15, 10), 0, 255, 0, 255);
    EXPECT_COLOR_NEAR(at(out, 3, 10), 0, 255, 0, 255);  // just inside the 2-pixel border
    EXPECT_COLOR_NEAR(at(out, 15, 1), 255, 0, 0, 255);
}

TEST_F(RenderGL, LabelDrawsGlyphsAndOutline) {
    Label* label = Label::createWithTTF("H", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 24);
    ASSERT_TRUE(label->hasFont());
    label->setAnchorPoint(Vec2(0, 0));
    label->setTextColor(Color4B(255, 255, 255, 255));
    auto count = [](const Image& img, auto pred) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) n += pred(img.pixel(x, y)) ? 1 : 0;
        return n;
    };
    // The high limits leave out the half-covered pixels at the edges of the glyph, whose share
    // depends on how the font is rasterised; hence also the loose minimum counts.
    auto white = [](const uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
    auto red = [](const uint8_t* p) { return p[0] > 200 && p[1] < 60 && p[3] > 200; };
    Image plain = renderToImage(label, 40, 40);
    EXPECT_GT(count(plain, white), 20);
    EXPECT_EQ(count(plain, red), 0);
    label->enableOutline(Color4B(255, 0, 0, 255), 2);
    Image outlined = renderToImage(label, 40, 40);
    // The white fill must still show once the outline is on: the outline goes around the glyph and
    // does not replace it.
    EXPECT_GT(count(outlined, white), 20);
    EXPECT_GT(count(outlined, red), 20);
}

// The director on a view of `frame` pixels showing a `design` area, drawing with `renderer`,
// running a scene with `content` in it.
void RunOnScreen(Renderer& renderer, Size frame, Size design, Node* content) {
    Director& d = Director::getInstance();
    GLView* view = GLView::create("test", Rect(0, 0, frame.width, frame.height));
    // ShowAll keeps the proportions and fits the whole design area into the frame. Both callers
    // use the same 2:1 shape for the two sizes, so no bars appear and the scale is plain: 40/20 =
    // 2 or 1.
    view->setDesignResolutionSize(design.width, design.height, ResolutionPolicy::ShowAll);
    d.setOpenGLView(view);
    // The director is given a pointer to a renderer that is local to the calling test, so each
    // caller sets it back to null before its renderer goes out of scope.
    d.setRenderer(&renderer);
    Scene* scene = Scene::create();
    scene->addChild(content);
    d.runWithScene(scene);
}

TEST_F(RenderGL, DirectorFrameIsCapturedToPng) {
    Director& d = Director::getInstance();
    Renderer renderer;
    RunOnScreen(renderer, Size(40, 20), Size(20, 10), LayerColor::create(Color4B(255, 0, 0, 255), 10, 10));
    // One step draws one frame, and the layer is the only thing in the scene that needs a call.
    // The capture below reads the frame this step left on the screen.
    d.step(1.0f / 60);    EXPECT_EQ(renderer.lastFrameStats().drawCalls, 1);
    std::string path = tempPath("capture.png");
    ASSERT_TRUE(renderer.captureScreen(path));
    Image shot;
    ASSERT_TRUE(shot.initWithFile(path));
    ASSERT_EQ(shot.width(), 40);
    ASSERT_EQ(shot.height(), 20);
    EXPECT_EQ(shot.pixel(5, 10)[0], 255);   // the layer, scaled 2x into the left half
    // The 10-wide layer ends at pixel 20 after scaling, so x = 30 lies in the uncovered right
    // half.
    EXPECT_EQ(shot.pixel(30, 10)[0], 0);
    d.setRenderer(nullptr);
}

// Without drawing at each step (automation saving only some frames) the screen keeps the last
// frame drawn until drawFrame(), which draws the scene as it is now.
TEST_F(RenderGL, DirectorDrawsOnlyOnRequestWhenNotDrawingEachStep) {
    Director& d = Director::getInstance();
    Renderer renderer;
    LayerColor* layer = LayerColor::create(Color4B(255, 0, 0, 255), 20, 10);
    RunOnScreen(renderer, Size(20, 10), Size(20, 10), layer);
    // Returns -1 when nothing could be read, so a failed read shows as a wrong value rather than
    // as access to an empty image.
    auto red_at_centre = [&renderer]() {
        Image shot;
        EXPECT_TRUE(renderer.readScreenPixels(shot));
        return shot.width() > 0 ? static_cast<int>(shot.pixel(10, 5)[0]) : -1;
    };
    d.step(1.0f / 60);
    EXPECT_EQ(red_at_centre(), 255);

    d.setDrawEachStep(false);
    // Blue has no red in it, so the red channel alone tells which frame is on the screen: 255 for
    // the old one, 0 for the new one.
    layer->setColor(Color3B(0, 0, 255));
    d.step(1.0f / 60);
    EXPECT_EQ(red_at_centre(), 255) << "a step without drawing leaves the last frame";
    d.drawFrame();
    EXPECT_EQ(red_at_centre(), 0) << "drawFrame draws the scene as it is now";

    // The director is shared by all tests in the program, so the setting is put back for those
    // that rely on step() drawing.
    d.setDrawEachStep(true);
    d.setRenderer(nullptr);
}

}  // namespace

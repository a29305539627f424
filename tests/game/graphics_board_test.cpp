// Painting boards on a real offscreen GL context (and one case without GL): stamps, shaders,
// erasing, fades, layers, copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "Custom/GraphicsBoard.h"
#include "Custom/OverlayGraphicsBoard.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/RenderTestSupport.h"

using namespace engine;

namespace {

// The fades are counted in these steps: 0.5 seconds are 30 frames, 1.3 seconds are 78.
constexpr float kFrame = 1.0f / 60;
const Color4B kNativeColour(200, 100, 50, 255);

// A running scene with a renderer, on GL (GLRenderFixture) or without it (NoGLRenderFixture).
template <class Base>
class BoardFixture : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        // A skip raised in the base SetUp leaves just that function, so this one has to stop by
        // itself before it touches the renderer.
        if (this->IsSkipped()) return;
        FileUtils::shared().setResourceRoot(VELMORA_ASSETS);
        Director::getInstance().setRenderer(&renderer_);
        scene_ = Scene::create();
        Director::getInstance().runWithScene(scene_.get());
        step();
    }
    void TearDown() override {
        scene_.reset();
        // renderer_ is destroyed together with the fixture, so a Director that still exists must
        // not keep pointing at it. The scene is released before that, and Base::TearDown comes
        // last, the reverse of SetUp.
        if (Director* d = Director::peekInstance()) d->setRenderer(nullptr);
        Base::TearDown();
    }
    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Director::getInstance().step(kFrame);
    }
    // The board's picture: 64 x 32, opaque on its left half, 40 % alpha on its right half.
    static std::string nativePicture() {
        Image img;
        img.initWithRawData(nullptr, 64, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x) {
                uint8_t* p = img.data() + (y * 64 + x) * 4;
                p[0] = kNativeColour.r; p[1] = kNativeColour.g; p[2] = kNativeColour.b;
                // 102 is 40 % of 255. The colour bytes are not scaled by it, so the tests work out
                // the darker half themselves with scaled().
                p[3] = x < 32 ? 255 : 102;
            }
        // The image goes into the texture cache under a made-up name, which lets Create take it by
        // name without a picture file.
        TextureCache::shared().addImage(img, "test/native.png");
        return "test/native.png";
    }
    static std::string solidPicture(const std::string& key, int w, int h, const Color4B& c = Color4B::WHITE) {
        Base::solidTexture(c, w, h, key);
        return key;
    }
    GraphicsBoard* addBoard(int mode, Vec2 position = Vec2(100, 200), int brushSize = 8,
                            const Color4B& colour = Color4B::WHITE) {
        GraphicsBoard* board = GraphicsBoard::Create(nativePicture(), solidPicture("test/brush.png", brushSize, brushSize),
                                                     mode, colour);
        if (!board) return nullptr;
        // With the anchor in the lower left corner, world minus board position is the mask pixel:
        // (110, 216) on a board at (100, 200) is column 10, row 16. The scene keeps the board
        // alive; callers hold a plain pointer.
        board->setAnchorPoint(Vec2(0, 0));
        board->setPosition(position);
        scene_->addChild(board);
        return board;
    }
    // Three layers of red, green and blue pictures, centred at (300, 400): they span (268, 384) - (332, 416).
    OverlayGraphicsBoard* addOverlay(int layers) {
        // `layers` must be 1 to 3: the table has three colours, and with 0 there is no overlay to
        // position.
        static const Color4B colours[] = {Color4B(255, 0, 0, 255), Color4B(0, 255, 0, 255), Color4B(0, 0, 255, 255)};
        OverlayGraphicsBoard* overlay = nullptr;
        for (int i = 0; i < layers; ++i) {
            std::string picture = solidPicture("test/layer" + std::to_string(i) + ".png", 64, 32, colours[i]);
            std::string brush = solidPicture("test/brush.png", 8, 8);
            // The first layer comes with the overlay itself; later ones are stacked on it, so the
            // last colour ends up on top.
            if (i == 0) overlay = OverlayGraphicsBoard::Create(picture, brush, Color4B::WHITE);
            else overlay->ChangeGraphicsBoard(picture, brush, Color4B::WHITE);
            if (!overlay) return nullptr;
        }
        overlay->setPosition(Vec2(300, 400));
        scene_->addChild(overlay);
        return overlay;
    }

    Renderer renderer_;
    RefPtr<Scene> scene_;
};

// Tests look at paint in two places. mask() reads a board's render texture, which changes as soon
// as a stroke is made; screen() reads the drawn frame, so a step() has to come between a stroke
// and the screenshot.
class GraphicsBoardTest : public BoardFixture<test::GLRenderFixture> {
protected:
    static Image mask(GraphicsBoard* board) {
        Image img;
        EXPECT_TRUE(board->render_texture()->readPixels(img));
        return img;
    }
    // The mask is stored upside down, so its upright picture's row r is the board's row r from the bottom.
    static int maskAlpha(const Image& img, int x, int boardY) { return img.pixel(x, boardY)[3]; }
    // The highest alpha in the mask: 0 proves that no pixel holds paint, which a single sample
    // could not.
    static int maxAlpha(const Image& img) {
        int m = 0;
        for (int i = 0; i < img.width() * img.height(); ++i) m = std::max<int>(m, img.data()[i * 4 + 3]);
        return m;
    }
    static Image screen() {
        Image img;
        EXPECT_TRUE(Director::getInstance().getRenderer()->readScreenPixels(img));
        return img;
    }
};

using OverlayBoardTest = GraphicsBoardTest;
using BoardWithoutGL = BoardFixture<test::NoGLRenderFixture>;

// ---- stroke segments ----------------------------------------------------------------------------

struct SegmentCase {
    float length;
    int stamps;
};

TEST_F(GraphicsBoardTest, SegmentStampsOnePerUnitWithoutTheEndPoint) {
    // The stamp count is the whole part of the length, so 10.6 gives 10, but a segment must be
    // longer than one unit to stamp at all: 1.0 gives 0 while 1.5 gives 1.
    const SegmentCase cases[] = {{0.8f, 0}, {1.0f, 0}, {1.5f, 1}, {10.6f, 10}, {40.2f, 40}};
    GraphicsBoard* board = addBoard(MODE_COLOR, Vec2(100, 200), 1);
    ASSERT_NE(board, nullptr);
    for (const SegmentCase& c : cases) {
        board->ClearRenderTexture();
        board->BrushMove(Vec2(100.5f, 210.5f), Vec2(100.5f + c.length, 210.5f));
        EXPECT_EQ(board->render_texture()->getDrawCountSinceClear(), c.stamps) << "length " << c.length;
    }

    // 10.6 units: one-pixel stamps at t = 0, 0.1 ... 0.9, i.e. every 1.06 units from x 0.5.
    board->ClearRenderTexture();
    board->BrushMove(Vec2(100.5f, 210.5f), Vec2(111.1f, 210.5f));
    Image img = mask(board);
    for (int x = 0; x < 16; ++x) {
        bool stamped = false;
        // Casting down gives the stamped columns: i = 8 lands at 8.98, column 8, and i = 9 at
        // 10.04, column 10, so column 9 must stay empty.
        for (int i = 0; i < 10; ++i) stamped |= static_cast<int>(0.5f + 1.06f * i) == x;
        EXPECT_EQ(maskAlpha(img, x, 10) > 0, stamped) << "x " << x;
    }
    // The segment ends at x 11.1, which is column 11. Mirrored in a height of 32, row 10 would be
    // row 21.
    EXPECT_EQ(maskAlpha(img, 11, 10), 0) << "the end point is the next segment's start";
    EXPECT_EQ(maskAlpha(img, 3, 21), 0) << "stamps land on the board's row, not its mirror";
}

TEST_F(GraphicsBoardTest, StampsCarryTheBrushColourOpacityAndScale) {
    GraphicsBoard* board = addBoard(MODE_COLOR, Vec2(0, 0), 2, Color4B(0, 255, 0, 128));
    ASSERT_NE(board, nullptr);
    board->graphics_sprite()->setScale(3);
    // A length of 1.5 yields exactly one stamp, at the start point. More than one would overlap
    // and push the half alpha up.
    board->BrushMove(Vec2(10, 10), Vec2(11.5f, 10));
    Image img = mask(board);
    // One 2 x 2 stamp scaled 3 times covers 6 x 6 around (10, 10), premultiplied green at half alpha.
    const uint8_t* p = img.pixel(8, 8);
    EXPECT_NEAR(p[1], 128, 2);
    EXPECT_EQ(p[0], 0);
    EXPECT_NEAR(p[3], 128, 2);
    // The stamp reaches 3 pixels either way from 10, columns 7 to 12, so 13 and 6 are the first
    // ones outside.
    EXPECT_EQ(maskAlpha(img, 13, 10), 0);
    EXPECT_EQ(maskAlpha(img, 6, 10), 0);
}

// ---- the five shaders ---------------------------------------------------------------------------

struct ShaderCase {
    int mode;
    Color4B brush;
    // Expected screen colours over black: painted opaque half, painted translucent half, unpainted.
    Color4B paintedOpaque, paintedTranslucent, unpainted;
};

// Expected colour of a pixel with alpha `a` drawn over opaque black: (200, 100, 50) at 102 becomes
// (80, 40, 20), with alpha 255 because the background is solid.
Color4B scaled(Color4B c, int a) {
    return Color4B(static_cast<uint8_t>(c.r * a / 255), static_cast<uint8_t>(c.g * a / 255),
                   static_cast<uint8_t>(c.b * a / 255), 255);
}

TEST_F(GraphicsBoardTest, EachModeMixesPictureAndMask) {
    const Color4B black(0, 0, 0, 255);
    const Color4B native = kNativeColour, faint = scaled(kNativeColour, 102);
    const ShaderCase cases[] = {
        {MODE_COLOR, Color4B::WHITE, native, faint, black},
        // The brush colour recolours the picture.
        {MODE_COLOR_WITH_PALETTE, Color4B(0, 255, 0, 255), Color4B(0, 100, 0, 255), Color4B(0, 40, 0, 255), black},
        // The picture's own alpha is a hard stencil: its 40 % half stays out.
        {MODE_COLOR_WITH_STENCIL, Color4B::WHITE, native, black, black},
        // Half-strength paint already shows the picture in full.
        {MODE_STENCIL, Color4B(255, 255, 255, 128), native, faint, black},
        // The eraser shader shows the picture where there is no paint.
        {MODE_ERASER_WITH_PALETTE, Color4B::WHITE, black, black, native},
    };
    // Each row of the table gets its own board, removed again at the end of the pass; two boards
    // on the same spot would otherwise be blended into one picture.
    for (const ShaderCase& c : cases) {
        SCOPED_TRACE(c.mode);
        // A 16-pixel brush stamped once at picture point (16, 16) covers columns 8 to 23 and rows
        // 8 to 23. Row 28 and, for the other half, row 3 therefore sample unpainted picture.
        GraphicsBoard* board = addBoard(c.mode, Vec2(100, 200), 16, c.brush);
        ASSERT_NE(board, nullptr);
        // One stamp on each half, centred at board y 16.
        board->BrushMove(Vec2(116, 216), Vec2(117.5f, 216));
        board->BrushMove(Vec2(148, 216), Vec2(149.5f, 216));
        step();
        Image img = screen();
        auto expectNear = [&](int x, int y, Color4B e) { EXPECT_COLOR_NEAR(at(img, x, y), e.r, e.g, e.b, 255); };
        expectNear(116, 216, c.paintedOpaque);
        // Palette mode multiplies picture by brush: green (0, 255, 0) leaves (0, 100, 0) of the
        // native colour, and 40 % alpha brings that down to (0, 40, 0).
        expectNear(148, 216, c.paintedTranslucent);
        expectNear(116, 228, c.unpainted);
        // Unpainted and translucent at once: the eraser mode shows the picture here at its own 40
        // %, the other modes show nothing.
        expectNear(100 + 40, 203, c.mode == MODE_ERASER_WITH_PALETTE ? faint : black);
        expectNear(90, 216, black);  // off the picture
        board->removeFromParent();
    }
}

TEST_F(GraphicsBoardTest, StrokesRevealThePictureOnlyUnderThem) {
    GraphicsBoard* board = addBoard(MODE_COLOR, Vec2(100, 200), 4);
    ASSERT_NE(board, nullptr);
    // A stroke of two segments along board row 8 over the opaque half, then back along row 24.
    board->BrushMove(Vec2(102, 208), Vec2(122, 208));
    // This segment climbs column 22 from row 8 to row 24 and begins where the first one ended.
    // Point (110, 224) is level with its end but far to the left, and (128, 208) lies past the
    // corner, so both stay black.
    board->BrushMove(Vec2(122, 208), Vec2(122, 224));
    step();
    Image img = screen();
    EXPECT_COLOR_NEAR(at(img, 110, 208), kNativeColour.r, kNativeColour.g, kNativeColour.b, 255);
    EXPECT_COLOR_NEAR(at(img, 122, 216), kNativeColour.r, kNativeColour.g, kNativeColour.b, 255);
    EXPECT_COLOR_NEAR(at(img, 110, 224), 0, 0, 0, 255);
    EXPECT_COLOR_NEAR(at(img, 128, 208), 0, 0, 0, 255);
}

// ---- eraser -------------------------------------------------------------------------------------

TEST_F(GraphicsBoardTest, EraserStartsFullyPaintedAndErases) {
    GraphicsBoard* board = addBoard(MODE_COLOR, Vec2(100, 200), 4);
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->IsEraser());
    Sprite* eraser = Sprite::create(solidPicture("test/eraser.png", 6, 6));
    // With `true` the mask starts completely painted, since an eraser needs something to take
    // away; the loop below expects black at full alpha in all 2048 pixels.
    board->SetEraser(eraser, true);
    EXPECT_TRUE(board->IsEraser());
    EXPECT_EQ(board->graphics_sprite(), eraser);
    Image full = mask(board);
    for (int i = 0; i < full.width() * full.height(); ++i) {
        const uint8_t* p = full.data() + i * 4;
        ASSERT_TRUE(p[0] == 0 && p[1] == 0 && p[2] == 0 && p[3] == 255) << "pixel " << i;
    }
    // The 6-pixel eraser runs along row 16 and reaches rows 13 to 18, so row 26 keeps its paint.
    board->BrushMove(Vec2(104, 216), Vec2(124, 216));
    Image erased = mask(board);
    EXPECT_EQ(maskAlpha(erased, 10, 16), 0);
    EXPECT_EQ(maskAlpha(erased, 10, 26), 255);
    step();
    Image img = screen();
    EXPECT_COLOR_NEAR(at(img, 110, 216), 0, 0, 0, 255);
    EXPECT_COLOR_NEAR(at(img, 110, 226), kNativeColour.r, kNativeColour.g, kNativeColour.b, 255);

    // Back to a brush: paint again where it was erased.
    board->SetBrush(nullptr, Color4B::WHITE);
    EXPECT_FALSE(board->IsEraser());
    board->BrushMove(Vec2(104, 216), Vec2(124, 216));
    EXPECT_EQ(maskAlpha(mask(board), 10, 16), 255);
}

// ---- clearing -----------------------------------------------------------------------------------

TEST_F(GraphicsBoardTest, SlowClearEndsEmptyOnTheFrameItsTimeIsUp) {
    GraphicsBoard* board = addBoard(MODE_COLOR, Vec2(100, 200), 8);
    ASSERT_NE(board, nullptr);
    board->BrushMove(Vec2(110, 216), Vec2(150, 216));
    ASSERT_EQ(maxAlpha(mask(board)), 255);
    board->ClearRenderTextureSlowly(0.5f);
    step();
    // Each step multiplies the mask by what is left of the fade: 29/30 after the first.
    EXPECT_NEAR(maxAlpha(mask(board)), 255 * 29 / 30, 2);
    EXPECT_NEAR(board->clear_alpha(), 29.0f / 30, 1e-4);
    // Now 29 frames have passed and a thirtieth of the time is left, so the fade must still be on;
    // the next frame is the last.
    step(28);
    EXPECT_TRUE(board->IsClearingSlowly());
    EXPECT_GT(board->clear_alpha(), 0);
    step();  // 30 frames: 0.5 s
    EXPECT_FALSE(board->IsClearingSlowly());
    EXPECT_EQ(board->clear_alpha(), 0);
    EXPECT_EQ(maxAlpha(mask(board)), 0);
}

TEST_F(GraphicsBoardTest, SlowClearFadesOnlyInsideTheCentredCircle) {
    GraphicsBoard* board = addBoard(MODE_COLOR);
    ASSERT_NE(board, nullptr);
    // Fills the mask to full alpha in one go, so every pixel has paint for the fade to take away.
    board->render_texture()->clear(0, 0, 0, 1);
    board->ClearRenderTextureSlowly(0.5f);
    step(30);
    Image img = mask(board);
    // 64 x 32: radius 32 around (32, 16) misses the corners.
    EXPECT_EQ(maskAlpha(img, 32, 16), 0);
    EXPECT_EQ(maskAlpha(img, 2, 16), 0);
    EXPECT_EQ(maskAlpha(img, 0, 0), 255);
    EXPECT_EQ(maskAlpha(img, 63, 31), 255);
}

TEST_F(GraphicsBoardTest, EraserPaletteSlowClearLaysTheDotOver) {
    // There the picture shows where the mask is empty; the fade covers it up again.
    GraphicsBoard* board = addBoard(MODE_ERASER_WITH_PALETTE);
    ASSERT_NE(board, nullptr);
    // The fade works the other way round in this mode, so it has to begin with an empty mask and
    // raise its alpha.
    ASSERT_EQ(maxAlpha(mask(board)), 0);
    board->ClearRenderTextureSlowly(0.5f);
    step();
    // A single frame already lifts the centre from 0 to about 246; the following ones close the
    // gap.
    EXPECT_NEAR(maskAlpha(mask(board), 32, 16), 255 * 29 / 30, 2);
    step(29);
    EXPECT_FALSE(board->IsClearingSlowly());
    // A little below 255 is accepted, because repeated blending in 8-bit channels rounds.
    EXPECT_GE(maskAlpha(mask(board), 32, 16), 253);
}

TEST_F(GraphicsBoardTest, ClearsAtOnceForNoDurationAndOnRequest) {
    GraphicsBoard* board = addBoard(MODE_COLOR);
    ASSERT_NE(board, nullptr);
    // Zero and negative durations both mean an immediate clear, with no fade left running.
    for (float seconds : {0.0f, -1.0f}) {
        board->render_texture()->clear(0, 0, 0, 1);
        board->ClearRenderTextureSlowly(seconds);
        EXPECT_FALSE(board->IsClearingSlowly());
        EXPECT_EQ(maxAlpha(mask(board)), 0) << seconds;
    }
    board->render_texture()->clear(1, 1, 1, 1);
    board->ClearRenderTextureSlowly(0.5f);
    board->ClearRenderTexture();
    EXPECT_EQ(maxAlpha(mask(board)), 0);
}

// ---- overlay ------------------------------------------------------------------------------------

TEST_F(OverlayBoardTest, PaintsTheTopLayerOverTheOnesBelow) {
    OverlayGraphicsBoard* overlay = addOverlay(1);
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->IsCurrentNative("test/layer0.png"));
    EXPECT_FALSE(overlay->IsNullNative());
    overlay->BrushMove(Vec2(272, 392), Vec2(312, 392));  // red along picture row 8, x 4 to 44
    // A further layer goes to the end of boards(), which makes it the top board, and later strokes
    // go to it alone.
    overlay->ChangeGraphicsBoard(solidPicture("test/layer1.png", 64, 32, Color4B(0, 255, 0, 255)),
                                 "test/brush.png", Color4B::WHITE);
    ASSERT_EQ(overlay->boards().size(), 2u);
    EXPECT_EQ(overlay->top_board()->mode(), MODE_STENCIL);
    overlay->BrushMove(Vec2(292, 384), Vec2(292, 416));  // green down picture column 24
    // Column 24, row 20 is on the green stroke and clear of the red one on row 8, so paint found
    // here in layer 0 would have leaked down.
    EXPECT_EQ(maskAlpha(mask(overlay->boards()[0]), 24, 20), 0) << "only the top layer is painted";
    EXPECT_EQ(maskAlpha(mask(overlay->boards()[1]), 24, 20), 255);
    step();
    Image img = screen();
    EXPECT_COLOR_NEAR(at(img, 280, 392), 255, 0, 0, 255);  // the lower layer still shows
    EXPECT_COLOR_NEAR(at(img, 292, 392), 0, 255, 0, 255);  // the top colour lies over it
    EXPECT_COLOR_NEAR(at(img, 292, 410), 0, 255, 0, 255);
    EXPECT_COLOR_NEAR(at(img, 320, 410), 0, 0, 0, 255);

    // Brush and eraser go to the top layer.
    overlay->SetEraser(nullptr, false);
    EXPECT_TRUE(overlay->IsEraser());
    EXPECT_TRUE(overlay->top_board()->IsEraser());
    EXPECT_FALSE(overlay->boards()[0]->IsEraser());
    overlay->SetBrush(nullptr, Color4B::WHITE);
    EXPECT_FALSE(overlay->IsEraser());
}

TEST_F(OverlayBoardTest, WithoutLayersItDoesNothing) {
    OverlayGraphicsBoard* overlay = addOverlay(2);
    ASSERT_NE(overlay, nullptr);
    overlay->ClearGraphicsBoards();
    EXPECT_TRUE(overlay->boards().empty());
    EXPECT_EQ(overlay->getChildrenCount(), 0u);
    EXPECT_TRUE(overlay->IsNullNative());
    // The capture starts after the layers are gone: calls on an overlay without layers are skipped
    // silently.
    LogCapture log;
    overlay->SetBrush(nullptr, Color4B::WHITE);
    overlay->SetEraser(nullptr, true);
    overlay->BrushMove(Vec2(270, 390), Vec2(300, 390));
    EXPECT_FALSE(overlay->IsEraser());
    EXPECT_EQ(log.errorCount(), 0);

    GraphicsBoard* empty = overlay->ChangeGraphicsBoardNull();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(overlay->top_board(), empty);
    EXPECT_EQ(empty->native_sprite(), nullptr);
    // IsNullNative asks for a picture, not for a layer, so it holds both with no layer at all and
    // with a layer that has none.
    EXPECT_TRUE(overlay->IsNullNative()) << "an empty layer names no picture";
}

TEST_F(OverlayBoardTest, LayeredSlowClearKeepsTheFormerTopAfterItsDelay) {
    OverlayGraphicsBoard* overlay = addOverlay(3);
    ASSERT_NE(overlay, nullptr);
    // Full paint in all layers, so an alpha of 0 later proves that each one faded, not just the
    // top.
    for (GraphicsBoard* layer : overlay->boards()) layer->render_texture()->clear(0, 0, 0, 1);
    GraphicsBoard* top = overlay->top_board();
    overlay->ClearGraphicsBoardsSlowly();
    step(72);  // 1.2 s: every layer has faded
    for (GraphicsBoard* layer : overlay->boards()) {
        EXPECT_FALSE(layer->IsClearingSlowly());
        EXPECT_EQ(maskAlpha(mask(layer), 32, 16), 0);
    }
    // Fading is over, but the layers are kept until 1.3 seconds: 72 + 5 frames is one short of 78.
    step(5);
    EXPECT_EQ(overlay->boards().size(), 3u);
    step();  // 78 frames: 1.3 s
    ASSERT_EQ(overlay->boards().size(), 1u);
    EXPECT_EQ(overlay->top_board(), top);
    EXPECT_EQ(overlay->getChildrenCount(), 1u);
    EXPECT_TRUE(overlay->IsCurrentNative("test/layer2.png"));
}

// ---- copies -------------------------------------------------------------------------------------

TEST_F(GraphicsBoardTest, CopyShowsTheSourcePaintOneFrameLater) {
    RefPtr<GraphicsBoard> src = addBoard(MODE_COLOR_WITH_STENCIL, Vec2(100, 200), 4);
    ASSERT_TRUE(src);
    src->BrushMove(Vec2(104, 210), Vec2(140, 222));
    Image expected = mask(src.get());

    GraphicsBoard* copy = GraphicsBoard::Create();
    copy->setAnchorPoint(Vec2(0, 0));
    copy->setPosition(Vec2(300, 200));
    scene_->addChild(copy);
    copy->CopyFrom(src.get());
    EXPECT_EQ(copy->mode(), MODE_COLOR_WITH_STENCIL);
    EXPECT_EQ(copy->native_sprite()->getTexture(), src->native_sprite()->getTexture());
    EXPECT_EQ(copy->graphics_sprite()->getTexture(), src->graphics_sprite()->getTexture());
    EXPECT_EQ(copy->native_sprite()->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(maxAlpha(mask(copy)), 0) << "the paint comes on the next frame";

    // The source is gone before that frame: only the pending copy still holds its mask.
    Texture2D* srcMask = src->render_texture()->getTexture();
    src->removeFromParent();
    src.reset();
    // References waiting in the autorelease pool would still count. After the drain the count of 1
    // is the pending copy's, which is also what keeps srcMask valid to read.
    AutoreleasePool::shared().drain();
    EXPECT_EQ(srcMask->referenceCount(), 1u);
    step();
    Image copied = mask(copy);
    ASSERT_EQ(copied.width(), expected.width());
    int differing = 0;
    for (int i = 0; i < expected.width() * expected.height() * 4; ++i)
        differing += std::abs(copied.data()[i] - expected.data()[i]) > 1;
    EXPECT_EQ(differing, 0);
    // The mask arrived during the previous frame; this one draws the picture with it.
    step();
    Image img = screen();
    // Picture point (22, 16) is the midpoint of the copied stroke from (4, 10) to (40, 22).
    EXPECT_COLOR_NEAR(at(img, 322, 216), kNativeColour.r, kNativeColour.g, kNativeColour.b, 255);  // on the stroke
    EXPECT_COLOR_NEAR(at(img, 302, 228), 0, 0, 0, 255);
}

TEST_F(OverlayBoardTest, OverlayCopyRebuildsEveryLayer) {
    OverlayGraphicsBoard* src = addOverlay(2);
    ASSERT_NE(src, nullptr);
    // The two layers are painted differently, the lower one fully and the top one along row 8, so
    // a swapped or merged copy would show the wrong colours.
    src->boards()[0]->render_texture()->clear(0, 0, 0, 1);
    src->BrushMove(Vec2(272, 392), Vec2(312, 392));
    OverlayGraphicsBoard* copy = OverlayGraphicsBoard::Create("test/layer0.png", "test/brush.png", Color4B::WHITE);
    ASSERT_NE(copy, nullptr);
    copy->setPosition(Vec2(300, 600));
    scene_->addChild(copy);
    copy->CopyFrom(src);
    ASSERT_EQ(copy->boards().size(), 2u);
    EXPECT_TRUE(copy->IsCurrentNative("test/layer1.png"));
    step();
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(copy->boards()[i]->native_sprite()->getTexture(), src->boards()[i]->native_sprite()->getTexture());
        EXPECT_EQ(copy->boards()[i]->mode(), MODE_STENCIL);
    }
    step();
    Image img = screen();
    // The copy spans (268, 584) to (332, 616). Column 52, row 26 has paint in the red layer alone;
    // column 22, row 8 lies on the green stroke.
    EXPECT_COLOR_NEAR(at(img, 320, 610), 255, 0, 0, 255);
    EXPECT_COLOR_NEAR(at(img, 290, 592), 0, 255, 0, 255);
}

// ---- programs, placement, bad input -------------------------------------------------------------

TEST_F(GraphicsBoardTest, EachShaderPairIsBuiltOnceAndBindsItsOwnMask) {
    GraphicsBoard* a = addBoard(MODE_STENCIL);
    ASSERT_NE(a, nullptr);
    // Counted after the first board has built its program, so a second board and a repeated
    // SetShader must find it in the cache.
    size_t programs = GLProgramCache::shared().count();
    GraphicsBoard* b = addBoard(MODE_STENCIL);
    ASSERT_NE(b, nullptr);
    b->SetShader(MODE_STENCIL);
    EXPECT_EQ(GLProgramCache::shared().count(), programs);
    GLProgramState* sa = a->native_sprite()->getGLProgramState();
    GLProgramState* sb = b->native_sprite()->getGLProgramState();
    ASSERT_TRUE(sa && sb);
    // Program shared, state separate: u_texture1 is a per-board value, and with a common state
    // both boards would show the mask bound last.
    EXPECT_NE(sa, sb);
    EXPECT_EQ(sa->getGLProgram(), sb->getGLProgram());
    EXPECT_EQ(sa->getGLProgram(),
              GLProgramCache::shared().getProgram(std::string(GraphicsBoard::VertexShaderFile(MODE_STENCIL)) + "+" +
                                                  GraphicsBoard::FragmentShaderFile(MODE_STENCIL)));
    EXPECT_EQ(sb->getUniform("u_texture1")->texture.get(), b->render_texture()->getTexture());
    EXPECT_EQ(a->native_sprite()->getBlendFunc(), (BlendFunc{blend::ONE, blend::ONE_MINUS_SRC_ALPHA}));
    // Every mode's pair compiles and links.
    LogCapture log;
    for (int mode = MODE_COLOR; mode <= MODE_ERASER_WITH_PALETTE; ++mode) {
        b->SetShader(mode);
        EXPECT_TRUE(b->native_sprite()->getGLProgramState()->getGLProgram()->ensureBuilt()) << mode;
    }
    EXPECT_EQ(log.errorCount(), 0);
}

TEST_F(GraphicsBoardTest, PositionAndAnchorReachTheMaskAndPicture) {
    Node* parent = Node::create();
    parent->setPosition(Vec2(50, 60));
    scene_->addChild(parent);
    GraphicsBoard* board = GraphicsBoard::Create(nativePicture(), solidPicture("test/brush.png", 4, 4), MODE_COLOR,
                                                 Color4B::WHITE);
    ASSERT_NE(board, nullptr);
    parent->addChild(board);
    // A content size unlike the 64 x 32 picture shows which one the anchor uses: 0.25 of 20 is 5
    // and 0.75 of 10 is 7.5. The picture keeps its own size.
    board->setContentSize(Size(20, 10));
    board->setAnchorPoint(Vec2(0.25f, 0.75f));
    EXPECT_EQ(board->native_sprite()->getAnchorPoint(), Vec2(0.25f, 0.75f));
    board->setPosition(Vec2(10, 20));
    // World origin: parent (50, 60) + position (10, 20) - anchor (5, 7.5); plus half the size.
    EXPECT_TRUE(board->render_texture()->getSprite()->getPosition().fuzzyEquals(Vec2(55 + 10, 72.5f + 5), 1e-3f));
    EXPECT_EQ(board->graphics_board_size(), Size(64, 32));
}

TEST_F(GraphicsBoardTest, BadInputFailsOrIsSkipped) {
    const std::string native = nativePicture(), brush = solidPicture("test/brush.png", 4, 4);
    struct CreateCase {
        const char* what;
        std::string native, brush;
        int mode;
    };
    const CreateCase cases[] = {
        {"missing picture", "test/none.png", brush, MODE_COLOR},
        {"missing brush", native, "test/none.png", MODE_COLOR},
        {"mode below 0", native, brush, -1},
        {"overlay mode", native, brush, MODE_OVERLAY},
    };
    for (const CreateCase& c : cases) {
        LogCapture log;
        EXPECT_EQ(GraphicsBoard::Create(c.native, c.brush, c.mode, Color4B::WHITE), nullptr) << c.what;
        EXPECT_GE(log.errorCount(), 1) << c.what;
    }
    LogCapture log;
    EXPECT_EQ(OverlayGraphicsBoard::Create("test/none.png", brush, Color4B::WHITE), nullptr);
    EXPECT_EQ(std::string(GraphicsBoard::VertexShaderFile(5)), "");

    // An empty board skips what needs a picture, a brush or a mask, with one assertion line each.
    GraphicsBoard* empty = GraphicsBoard::Create();
    scene_->addChild(empty);
    // Drops what was logged so far, so the total of 6 below covers just this group. It is lower
    // than the number of calls: at least two of them pass without an error line.
    log.clear();
    empty->BrushMove(Vec2(0, 0), Vec2(30, 0));
    EXPECT_TRUE(log.contains("Classes/Custom/GraphicsBoard function:BrushMove"));
    empty->SetEraser(nullptr, true);
    empty->SetShader(MODE_COLOR);
    EXPECT_EQ(empty->graphics_board_size(), Size());
    empty->CopyFrom(nullptr);
    empty->CopyFrom(GraphicsBoard::Create());
    empty->ClearRenderTexture();
    empty->ClearRenderTextureSlowly(0.5f);
    EXPECT_EQ(log.errorCount(), 6);
    EXPECT_FALSE(empty->IsEraser());
    EXPECT_FALSE(empty->IsClearingSlowly());
    EXPECT_EQ(empty->render_texture(), nullptr);

    // A mode outside 0-4 leaves the board's program as it was.
    GraphicsBoard* board = addBoard(MODE_COLOR);
    ASSERT_NE(board, nullptr);
    // Kept to compare by identity: a rejected mode must not even replace the state with an equal
    // one.
    GLProgramState* state = board->native_sprite()->getGLProgramState();
    log.clear();
    board->SetShader(7);
    EXPECT_EQ(board->native_sprite()->getGLProgramState(), state);
    EXPECT_EQ(log.errorCount(), 1);
}

// ---- without GL --------------------------------------------------------------------------------

TEST_F(BoardWithoutGL, KeepsItsLogic) {
    // Without a GPU (tests, --no-render) the masks keep their sizes and counts, and time runs as usual.
    GraphicsBoard* board = addBoard(MODE_COLOR);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->graphics_board_size(), Size(64, 32));
    // Lengths follow the same rule as with GL: 10.6 units count 10 stamps, 0.8 counts none, though
    // no pixel is drawn.
    board->BrushMove(Vec2(100, 210), Vec2(110.6f, 210));
    EXPECT_EQ(board->render_texture()->getDrawCountSinceClear(), 10);
    board->ClearRenderTexture();
    board->BrushMove(Vec2(100, 210), Vec2(100.8f, 210));
    EXPECT_EQ(board->render_texture()->getDrawCountSinceClear(), 0);
    board->ClearRenderTextureSlowly(0.5f);
    // 29 and 77 frames are one short of 0.5 and 1.3 seconds, so the single step after each must
    // bring the change.
    step(29);
    EXPECT_TRUE(board->IsClearingSlowly());
    step();
    EXPECT_FALSE(board->IsClearingSlowly());

    OverlayGraphicsBoard* overlay = addOverlay(3);
    ASSERT_NE(overlay, nullptr);
    overlay->ClearGraphicsBoardsSlowly();
    step(77);
    EXPECT_EQ(overlay->boards().size(), 3u);
    step();
    EXPECT_EQ(overlay->boards().size(), 1u);
}

}  // namespace

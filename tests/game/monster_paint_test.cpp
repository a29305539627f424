// Monster painting surfaces on a real offscreen GL context: the 40-unit stroke step, coverage
// squares measured against the paint that really lands in the mask, brush and eraser, colour
// layers, slow clears and the copy onto another picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "MXData/MXStaticResTbl.h"
#include "MXScene/MXPlay/MonsterPaintSurface.h"
#include "engine/core/Director.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "tests/engine/RenderTestSupport.h"

using namespace engine;

namespace {

// The tests paint with real strokes and read the result back from the graphics card. SetUp fills
// the resource table with four test rows, registers plain textures under their names and puts one
// 200 x 100 picture in a scene; Surface() then builds a paint surface over it. Strokes are given
// in scene points, while masks and coverage squares use the picture's own space, so scene (250,
// 400) is (50, 50) there. Checks compare two separate results of a stroke: the alpha in the mask
// and the state of the squares.
constexpr float kFrame = 1.0f / 60;
// These ids must match the rows SetUp writes to game.json, since the surface looks up its textures
// by id.
constexpr int kBrush = 11, kEraser = 12, kRed = 21, kBlue = 22;

class MonsterPaintTest : public test::GLRenderFixture {
protected:
    void SetUp() override {
        test::GLRenderFixture::SetUp();
        // A skip in the base SetUp returns only from that function; without this line the setup
        // would go on without a GL context.
        if (IsSkipped()) return;
        dir_ = folder_.path();
        // The old store object goes first, so the next one is opened at the new path in the test's
        // own folder.
        UserDefault::destroy();
        UserDefault::setStorePath(dir_ + "/store.json");
        FileUtils::shared().setResourceRoot(VELMORA_ASSETS);
        std::ofstream(dir_ + "/icons.json") << "[]";
        std::ofstream(dir_ + "/game.json") << R"([
  {"ID": 11, "Name": "brush", "Res": "test/brush.png", "TextureResType": 0},
  {"ID": 12, "Name": "eraser", "Res": "test/eraser.png", "TextureResType": 0},
  {"ID": 21, "Name": "red", "Res": "test/zone_red.png", "TextureResType": 0},
  {"ID": 22, "Name": "blue", "Res": "test/zone_blue.png", "TextureResType": 0}
])";
        // The table is shared by the whole process and may still hold rows from an earlier test.
        ResetResTable();
        ASSERT_TRUE(MXStaticResTbl::SharedStaticResTbl().Load(dir_ + "/icons.json", dir_ + "/game.json"));
        // The names repeat the Res values above, so each id leads to a plain opaque texture of
        // known size.
        solidTexture(Color4B(255, 255, 255, 255), 8, 8, "test/brush.png");
        solidTexture(Color4B(255, 255, 255, 255), 4, 4, "test/eraser.png");
        solidTexture(Color4B(220, 40, 40, 255), 200, 100, "test/zone_red.png");
        solidTexture(Color4B(40, 40, 220, 255), 200, 100, "test/zone_blue.png");
        Director::getInstance().setRenderer(&renderer_);
        scene_ = Scene::create();
        Director::getInstance().runWithScene(scene_.get());
        // The zone spans (200, 350) - (400, 450) of the scene.
        picture_ = Picture(scene_.get(), Vec2(300, 400), 1.0f);
        step();
    }
    // Runs after a skipped SetUp as well, so these pointers may still be null.
    void TearDown() override {
        surface_.reset();
        copy_.reset();
        scene_.reset();
        ResetResTable();
        // renderer_ is a member and dies with the fixture, so the director must not keep its
        // address. Peeking avoids creating a director just to clear it.
        if (Director* d = Director::peekInstance()) d->setRenderer(nullptr);
        UserDefault::destroy();
        UserDefault::setStorePath("");
        test::GLRenderFixture::TearDown();
    }
    static void ResetResTable() {
        MXStaticResTbl::SharedStaticResTbl().Clear();
        MXStaticResTbl::SharedStaticResTbl().DestroyJson();
    }
    static ui::ImageView* Picture(Node* parent, const Vec2& at, float scale) {
        ui::ImageView* img = ui::ImageView::create("test/zone_red.png");
        img->setPosition(at);
        img->setScale(scale);
        img->setOpacity(0);  // as a zone waits (event 11): only the board shows
        parent->addChild(img, 3);
        return img;
    }
    // The areas are centres of coverage squares in the picture's space: with a side of 100, (150,
    // 50) gives the square from (100, 0) to (200, 100). A second call replaces the surface and
    // ends the life of the earlier reference.
    MonsterPaintSurface& Surface(int mode, std::vector<Vec2> areas = {{50, 50}, {150, 50}}) {
        surface_ = std::make_unique<MonsterPaintSurface>();
        surface_->set_config({.mode = mode, .brush_res = kBrush, .eraser_res = kEraser, .areas = areas});
        EXPECT_TRUE(surface_->Build(picture_, kBrush, mode));
        return *surface_;
    }
    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Director::getInstance().step(kFrame);
    }
    static Image Mask(GraphicsBoard* board) {
        Image img;
        EXPECT_TRUE(board->render_texture()->readPixels(img));
        return img;
    }
    // Mask alpha at a point of the zone (its own space, origin bottom-left; the mask is upside down).
    static int MaskAt(const Image& mask, int x, int y) { return mask.pixel(x, y)[3]; }
    // Counts pixels with any alpha at all; a pixel is four bytes and alpha is the fourth.
    static int Painted(const Image& mask) {
        int n = 0;
        for (int i = 0; i < mask.width() * mask.height(); ++i) n += mask.data()[i * 4 + 3] > 0;
        return n;
    }
    // The start is set as the last point and paints nothing by itself. Points should lie at least
    // 40 units apart, or DrawBoard skips them.
    static void Stroke(MonsterPaintSurface& s, Vec2 from, std::initializer_list<Vec2> points) {
        s.set_is_drawing(true);
        s.set_last_draw_point(from);
        for (const Vec2& p : points) s.DrawBoard(p);
        s.set_is_drawing(false);
    }

    std::string dir_;
    Renderer renderer_;
    RefPtr<Scene> scene_;
    ui::ImageView* picture_ = nullptr;
    std::unique_ptr<MonsterPaintSurface> surface_, copy_;
};

TEST_F(MonsterPaintTest, BoardLiesExactlyOverThePicture) {
    MonsterPaintSurface& s = Surface(MODE_COLOR);
    GraphicsBoard* board = s.graphics_board();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getParent(), picture_->getParent());
    EXPECT_EQ(board->getLocalZOrder(), picture_->getLocalZOrder());
    // The picture is placed by its centre: 300 - 200 / 2 = 200 and 400 - 100 / 2 = 350.
    EXPECT_EQ(board->getPosition(), Vec2(200, 350)) << "the picture's bottom-left corner";
    EXPECT_EQ(board->graphics_board_size(), Size(200, 100));
    ASSERT_EQ(s.pass_infos().size(), 2u);
    EXPECT_EQ(s.pass_infos()[1].rect, Rect(100, 0, 100, 100));
}

TEST_F(MonsterPaintTest, StrokeWaitsFortyUnitsThenPaintsAndCounts) {
    MonsterPaintSurface& s = Surface(MODE_COLOR);
    s.set_is_drawing(true);
    s.set_last_draw_point(Vec2(210, 400));
    s.DrawBoard(Vec2(249, 400));
    EXPECT_EQ(Painted(Mask(s.graphics_board())), 0) << "39 units: nothing yet";
    // A skipped move keeps the old point, so slow small moves add up until they reach the step:
    // from 210, x = 249 is 39 units and x = 250 is exactly 40, which is enough.
    EXPECT_EQ(s.last_draw_point(), Vec2(210, 400));
    s.DrawBoard(Vec2(250, 400));
    EXPECT_EQ(s.last_draw_point(), Vec2(250, 400));
    Image mask = Mask(s.graphics_board());
    // The segment runs from (10, 50) to (50, 50) in the picture's space, so (30, 50) lies on it
    // and (30, 80) is 30 units above, beyond the reach of the 8 x 8 brush.
    EXPECT_GT(MaskAt(mask, 30, 50), 0) << "on the segment";
    EXPECT_EQ(MaskAt(mask, 30, 80), 0) << "off the segment";
    EXPECT_EQ(s.pass_infos()[0].state, GraphicsPassInfo::PAINTED) << "its end point is in the first square";
    // The second square is still untouched, and the board is done only when both are painted.
    EXPECT_FALSE(s.IsGraphicsBoardFulfil());
    s.DrawBoard(Vec2(300, 400));
    // This end point is (150, 50) in the picture, the centre of the second square.
    s.DrawBoard(Vec2(350, 400));
    EXPECT_TRUE(s.IsGraphicsBoardFulfil());

    // What the child sees: the zone's colour only under the stroke.
    step();
    Image screen;
    ASSERT_TRUE(Director::getInstance().getRenderer()->readScreenPixels(screen));
    EXPECT_GT(at(screen, 300, 400).r, 150) << "red where painted";
    EXPECT_LT(at(screen, 300, 430).r, 40) << "nothing where not";
}

TEST_F(MonsterPaintTest, OutsideThePictureOnlyTheLastPointMoves) {
    MonsterPaintSurface& s = Surface(MODE_COLOR);
    // The move is 100 units, long enough to paint, but its end is at y = 300 - 350 = -50, below
    // the picture. Even the part of the segment that crosses the picture leaves no paint.
    Stroke(s, Vec2(210, 400), {Vec2(210, 300)});
    EXPECT_EQ(s.last_draw_point(), Vec2(210, 300));
    EXPECT_EQ(Painted(Mask(s.graphics_board())), 0);
    for (const GraphicsPassInfo& info : s.pass_infos()) EXPECT_EQ(info.state, GraphicsPassInfo::UNTOUCHED);
}

TEST_F(MonsterPaintTest, EraserUndoesTheZoneUntilBothSquaresAreErased) {
    MonsterPaintSurface& s = Surface(MODE_COLOR);
    Stroke(s, Vec2(210, 400), {Vec2(250, 400), Vec2(300, 400), Vec2(350, 400)});
    ASSERT_TRUE(s.IsGraphicsBoardFulfil());
    s.SetBrushOrEraser(false);
    EXPECT_TRUE(s.graphics_board()->IsEraser());
    EXPECT_FALSE(s.IsGraphicsBoardFulfil()) << "painted is not erased";
    // Ends in the first square only, so the second stays painted and the board is not yet erased.
    Stroke(s, Vec2(210, 400), {Vec2(250, 400)});
    EXPECT_FALSE(s.IsGraphicsBoardFulfil());
    EXPECT_EQ(MaskAt(Mask(s.graphics_board()), 30, 50), 0) << "the eraser took the paint";
    Stroke(s, Vec2(250, 400), {Vec2(300, 400), Vec2(350, 400)});
    EXPECT_TRUE(s.IsGraphicsBoardFulfil());
    // The same mode again changes nothing; back to the brush.
    s.SetBrushOrEraser(false);
    // The call sets a mode and does not toggle it, so asking for the eraser twice leaves the
    // eraser.
    EXPECT_FALSE(s.is_brush());
    s.SetBrushOrEraser(true);
    EXPECT_FALSE(s.graphics_board()->IsEraser());
}

TEST_F(MonsterPaintTest, OverlayPushesOneLayerPerColourAndKeepsTheTopAfterASlowClear) {
    MonsterPaintSurface& s = Surface(MODE_OVERLAY);
    OverlayGraphicsBoard* overlay = s.overlay_board();
    ASSERT_NE(overlay, nullptr);
    // The overlay sits at the picture's centre, unlike the single board, which sits at its
    // bottom-left corner.
    EXPECT_EQ(overlay->getPosition(), picture_->getPosition());
    ASSERT_EQ(overlay->boards().size(), 1u);
    // The surface starts with one red layer; the first blue adds a second, and the repeated blue
    // finds its colour already on top.
    s.ChangeGraphicsBoard(kBlue, true);
    s.ChangeGraphicsBoard(kBlue, true);
    EXPECT_EQ(overlay->boards().size(), 2u) << "the same colour twice pushes one layer";
    Stroke(s, Vec2(210, 400), {Vec2(250, 400), Vec2(300, 400), Vec2(350, 400)});
    EXPECT_TRUE(s.IsGraphicsBoardFulfil());
    EXPECT_GT(Painted(Mask(overlay->top_board())), 0);
    s.ClearBoardSlowly();
    EXPECT_FALSE(s.IsGraphicsBoardFulfil()) << "the coverage starts again at once";
    // About 81 frames, enough for the slow clear to finish: the lower layer is gone and the
    // remaining one is empty.
    step(static_cast<int>(1.35f / kFrame));
    ASSERT_EQ(overlay->boards().size(), 1u);
    EXPECT_EQ(Painted(Mask(overlay->top_board())), 0);
    s.ChangeGraphicsBoard(kBlue, true);
    EXPECT_EQ(overlay->boards().size(), 1u) << "blue is still on top";
    // The immediate clear removes the last layer too, so the next colour has to start a new one.
    s.ClearBoard();
    EXPECT_TRUE(s.IsGraphicsBoardNull());
    s.ChangeGraphicsBoard(kRed, true);
    EXPECT_FALSE(s.IsGraphicsBoardNull());
}

TEST_F(MonsterPaintTest, CopyLandsOnTheOtherPictureWithThePaint) {
    MonsterPaintSurface& s = Surface(MODE_OVERLAY);
    Stroke(s, Vec2(210, 400), {Vec2(250, 400), Vec2(300, 400)});
    Image painted = Mask(s.overlay_board()->top_board());
    // The dress-up zone: another parent, half size.
    Node* other = Node::create();
    scene_->addChild(other);
    other->setPosition(Vec2(0, 500));
    ui::ImageView* small = Picture(other, Vec2(150, 100), 0.5f);
    copy_ = std::make_unique<MonsterPaintSurface>();
    // The copy was given neither a config nor a Build call; CopyFrom takes what it needs from the
    // source surface.
    ASSERT_TRUE(copy_->CopyFrom(s, small));
    OverlayGraphicsBoard* overlay = copy_->overlay_board();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getParent(), other) << "built over this picture, not the source's";
    EXPECT_FLOAT_EQ(overlay->getScaleX(), 0.5f);
    EXPECT_EQ(overlay->getPosition(), small->getPosition());
    step();
    Image copied = Mask(overlay->top_board());
    // The half size is only a scale on the node: the mask keeps the source's resolution, so the
    // two can be compared pixel by pixel.
    ASSERT_EQ(copied.width(), painted.width());
    int differing = 0;
    for (int i = 0; i < painted.width() * painted.height(); ++i)
        differing += std::abs(copied.data()[i * 4 + 3] - painted.data()[i * 4 + 3]) > 1;
    // A difference of one alpha step is let through as rounding; anything larger counts as lost or
    // added paint.
    EXPECT_EQ(differing, 0);
}

TEST_F(MonsterPaintTest, MissingBrushOrPictureBuildsNothing) {
    surface_ = std::make_unique<MonsterPaintSurface>();
    surface_->set_config({.mode = MODE_COLOR, .brush_res = 99, .eraser_res = 0, .areas = {}});
    // No row has id 99, so the brush cannot be found. The next two builds have a good brush but
    // fail on the picture: first a null one, then one whose image does not exist.
    EXPECT_FALSE(surface_->Build(picture_, 99, MODE_COLOR));
    EXPECT_FALSE(surface_->HasBoard());
    EXPECT_FALSE(surface_->Build(nullptr, kBrush, MODE_COLOR));
    ui::ImageView* empty = ui::ImageView::create("test/no_such_zone.png");
    scene_->addChild(empty);
    EXPECT_FALSE(surface_->Build(empty, kBrush, MODE_COLOR));
    surface_->set_is_drawing(true);
    surface_->DrawBoard(Vec2(300, 400));  // nothing to paint: no crash
    // With no squares there is none left to paint, so the check holds at once, even without a
    // board.
    EXPECT_TRUE(surface_->IsGraphicsBoardFulfil()) << "no squares: nothing to do";
}

}  // namespace

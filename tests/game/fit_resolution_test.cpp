/*
 * Checks how a 640 x 960 editor layout is mapped onto device frames of other shapes: the design
 * size chosen for a frame, the shifts that fitting rules add to a node, and the stretch for
 * backgrounds. A test installs a view of a given frame, lets the shared fitter compute its design
 * size from it, then fits nodes and compares positions in design units. The fitter is one shared
 * object whose sizes outlast a single call, so the view has to come before the initialisation, and
 * the initialisation before fitting. Failures are observed through the error log.
 */
#include "MXData/MXHostMethods.h"
#include "MXScene/FitResolution.h"
#include "engine/base/Log.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Node.h"
#include "service_fixture.h"

namespace {

using Fit = FitResolution;

class FitResolutionTest : public ServiceFixture {
protected:
    // The shared fitter would otherwise carry its editor and design sizes into the next test; the
    // last test, for one, changes the editor size.
    void TearDown() override {
        FitResolution::PurgeFitResolution();
        ServiceFixture::TearDown();
    }
    // A device of the given frame, fitted as at launch.
    static void Device(float w, float h) {
        // The view goes in first because InitResolutionInfo reads the frame from it and logs an
        // error when there is none.
        engine::Director::getInstance().setOpenGLView(engine::GLView::create("Velmora", engine::Rect(0, 0, w, h)));
        Fit::SharedFitResolution().InitResolutionInfo();
    }
    // Takes a new node for each call, since fitting starts from the node's current position and a
    // reused node would add up the shifts.
    static engine::Vec2 Fitted(Fit::FitType h, Fit::FitType v, engine::Vec2 editor) {
        engine::RefPtr<engine::Node> node = engine::Node::create();
        node->setPosition(editor);
        Fit::SharedFitResolution().FitNodeRelativeEditor(node.get(), h, v);
        return node->getPosition();
    }
};

TEST_F(FitResolutionTest, DesignSizeKeepsTheFramesShapeAndContainsTheEditorArea) {
    struct Case { engine::Size frame, design; };
    const Case cases[] = {
        {{640, 960}, {640, 960}},
        {{1280, 1920}, {640, 960}},
        {{1080, 1920}, {640, 1137.7778f}},
        {{1536, 2048}, {720, 960}},
        {{384, 512}, {720, 960}},  // the desktop window
        {{2048, 1536}, {1280, 960}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.frame.width) + "x" + std::to_string(c.frame.height));
        // The frame is passed in, so no view is needed here. The smaller of the two ratios to the
        // editor size sets the scale: 1080/640 = 1.6875 is below 1920/960 = 2, hence 640 wide and
        // 1920/1.6875 = 1137.78 high.
        const engine::Size d = Fit::SharedFitResolution().DesignSizeForFrame(c.frame);
        EXPECT_NEAR(d.width, c.design.width, 1e-3);
        EXPECT_NEAR(d.height, c.design.height, 1e-3);
        EXPECT_GE(d.width, 640 - 1e-3);
        EXPECT_GE(d.height, 960 - 1e-3);
    }
    engine::LogCapture log;
    // A frame without area gives no ratio to work with; the editor size comes back and one error
    // is logged.
    EXPECT_EQ(Fit::SharedFitResolution().DesignSizeForFrame({0, 0}), engine::Size(640, 960));
    EXPECT_EQ(log.errorCount(), 1);
}

TEST_F(FitResolutionTest, LaunchInstallsTheDesignSizeAndTellsTheHost) {
    std::vector<engine::HostArgs> sizes;
    // Registered before Device, because the size is sent while the resolution is being
    // initialised.
    engine::HostBridge::shared().registerMethod(MXHost::kSetGameScreenSize.name, MXHost::kSetGameScreenSize.signature,
                                                [&](const engine::HostArgs& a) {
                                                    sizes.push_back(a);
                                                    return engine::HostValue{};
                                                });
    Device(1080, 1920);
    engine::GLView* view = engine::Director::getInstance().getOpenGLView();
    EXPECT_NEAR(view->getDesignResolutionSize().height, 1137.7778f, 1e-3);
    EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::ShowAll);
    EXPECT_EQ(view->getContentScaleFactor(), 1.0f);
    EXPECT_TRUE(view->getViewPortRect().origin.fuzzyEquals({0, 0}, 1e-3f));  // same shape: no border
    ASSERT_EQ(sizes.size(), 1u);
    // The host gets whole numbers with the fraction cut off, not rounded: 1137.78 arrives as 1137.
    EXPECT_EQ(sizes[0], (engine::HostArgs{640, 1137}));

    // Design size over editor size on each axis: 640/640 = 1 and 1137.78/960 = 1.18519.
    const auto [sx, sy] = Fit::SharedFitResolution().GetResolutionScale();
    EXPECT_FLOAT_EQ(sx, 1.0f);
    EXPECT_NEAR(sy, 1.18519f, 1e-5);
}

// With design and editor equal, the surplus on both axes is 0, so even mixed-axis rules must leave
// the position exactly as it was.
TEST_F(FitResolutionTest, TheEditorShapeMovesNothing) {
    Device(640, 960);
    for (int h = Fit::FIT_NONE; h <= Fit::FIT_RIGHT; ++h)
        for (int v = Fit::FIT_NONE; v <= Fit::FIT_RIGHT; ++v)
            EXPECT_EQ(Fitted(Fit::FitType(h), Fit::FitType(v), {600, 900}), engine::Vec2(600, 900)) << h << " " << v;
}

TEST_F(FitResolutionTest, TallFramesMoveVerticallyAndWideFramesHorizontally) {
    // A node at (600, 900) of the editor. On 1080 x 1920 the design is as wide as the editor
    // (640 x 1137.78), so no horizontal rule moves it; on 1536 x 2048 it is as high (720 x 960).
    struct Case { engine::Size frame; Fit::FitType h, v; engine::Vec2 fitted; };
    // The far-edge rules add the whole surplus of their axis, the centre and middle rules half of
    // it. Tall frame: 1137.78 - 960 = 177.78, so 900 becomes 1077.78 or 988.89. Wide frame: 720 -
    // 640 = 80, so 600 becomes 680 or 640.
    const Case cases[] = {
        {{1080, 1920}, Fit::FIT_RIGHT, Fit::FIT_TOP, {600, 1077.7778f}},
        {{1080, 1920}, Fit::FIT_CENTER, Fit::FIT_CENTER, {600, 988.8889f}},
        {{1080, 1920}, Fit::FIT_MIDDLE, Fit::FIT_MIDDLE, {600, 988.8889f}},
        {{1080, 1920}, Fit::FIT_LEFT, Fit::FIT_BOTTOM, {600, 900}},
        {{1080, 1920}, Fit::FIT_NONE, Fit::FIT_LEFT, {600, 900}},
        {{1080, 1920}, Fit::FIT_TOP, Fit::FIT_RIGHT, {600, 900}},  // rules of the other axis
        {{1536, 2048}, Fit::FIT_RIGHT, Fit::FIT_TOP, {680, 900}},
        {{1536, 2048}, Fit::FIT_CENTER, Fit::FIT_CENTER, {640, 900}},
        {{1536, 2048}, Fit::FIT_MIDDLE, Fit::FIT_BOTTOM, {640, 900}},
        {{1536, 2048}, Fit::FIT_LEFT, Fit::FIT_NONE, {600, 900}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.frame.width) + " " + std::to_string(c.h) + " " + std::to_string(c.v));
        Device(c.frame.width, c.frame.height);
        const engine::Vec2 p = Fitted(c.h, c.v, {600, 900});
        EXPECT_NEAR(p.x, c.fitted.x, 1e-3);
        EXPECT_NEAR(p.y, c.fitted.y, 1e-3);
    }
}

TEST_F(FitResolutionTest, FittingTwiceMovesTwiceAndBackgroundsStretch) {
    Device(1080, 1920);
    auto& fit = Fit::SharedFitResolution();
    engine::RefPtr<engine::Node> node = engine::Node::create();
    node->setPosition(100, 900);
    fit.FitNodeRelativeEditor(node.get(), Fit::FIT_LEFT, Fit::FIT_TOP);
    fit.FitNodeRelativeEditor(node.get(), Fit::FIT_LEFT, Fit::FIT_TOP);
    // The second call starts from the result of the first: 900 + 177.78 + 177.78 = 1255.56. Code
    // that fits a node again must reset its position or pass the editor position.
    EXPECT_NEAR(node->getPositionY(), 900 + 2 * 177.7778f, 1e-3);

    // From an explicit editor position, whatever the node's current one.
    fit.FitNodeRelativeEditor(node.get(), Fit::FIT_CENTER, Fit::FIT_BOTTOM, {320, 40});
    // The raised y of 1255.56 plays no part. FIT_CENTER adds half of a zero width surplus and
    // FIT_BOTTOM adds nothing.
    EXPECT_EQ(node->getPosition(), engine::Vec2(320, 40));

    fit.FitNodeResolutionScale(node.get());
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.0f);
    EXPECT_NEAR(node->getScaleY(), 1.18519f, 1e-5);
}

TEST_F(FitResolutionTest, MissingNodeOrViewIsAnAssertion) {
    engine::LogCapture log;
    Fit::SharedFitResolution().InitResolutionInfo();  // no view yet
    EXPECT_TRUE(log.contains("Classes/MXScene/FitResolution function:InitResolutionInfo line:"));
    Device(640, 960);
    // Drops the error of the missing view so that the count below covers just the three null
    // nodes, one error each.
    log.clear();
    auto& fit = Fit::SharedFitResolution();
    fit.FitNodeRelativeEditor(nullptr, Fit::FIT_CENTER, Fit::FIT_TOP);
    fit.FitNodeResolutionScale(nullptr);
    fit.FitNodeHorizontalRelativeEditor(nullptr, Fit::FIT_RIGHT, 3);
    EXPECT_EQ(log.errorCount(), 3);
}

TEST_F(FitResolutionTest, PurgeStartsOverFromTheEditorSize) {
    Fit::SharedFitResolution().SetEditorResolution({320, 480});
    EXPECT_EQ(Fit::SharedFitResolution().editor_resolution(), engine::Size(320, 480));
    engine::LogCapture log;
    // A zero width is refused with one error, and the size set before stays in force.
    Fit::SharedFitResolution().SetEditorResolution({0, 480});
    EXPECT_EQ(log.errorCount(), 1);
    EXPECT_EQ(Fit::SharedFitResolution().editor_resolution(), engine::Size(320, 480));
    Fit::PurgeFitResolution();
    Fit::PurgeFitResolution();  // nothing left: does nothing
    EXPECT_EQ(Fit::SharedFitResolution().editor_resolution(), engine::Size(640, 960));
}

}  // namespace

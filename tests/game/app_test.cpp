// The application object: launch, the start-up step one second later, and the ordered tear-down.
#include <gtest/gtest.h>

#include "AppDelegate.h"
#include "GlobalSchedule.h"
#include "MXData/MXStaticItemTbl.h"
#include "MXScene/MXLayoutLogic.h"
#include "MXScene/MXLayoutLogicFactory.h"
#include "MXScene/MXLayoutManager.h"
#include "MXScene/MXSceneManager.h"
#include "service_fixture.h"
#include "tables_support.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;
namespace ui = engine::ui;

namespace {

// Runs the real application object on the fixture's store. The order in SetUp() matters: the base
// fixture comes first, then its services are ended so that the application can start its own.
class AppTest : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        tables_test::ResetAllTables();  // each launch loads the tables afresh, as a new process does
        EndServices();  // the application starts its own
        AudioEngine::selectBackend(AudioBackendKind::Silent);
        FileUtils::shared().setResourceRoot(VELMORA_ASSETS);
    }
    void TearDown() override {
        tables_test::ResetAllTables();
        ServiceFixture::TearDown();
        FileUtils::destroy();
    }
    static void Frames(int n) {
        // The step is one sixtieth of a second, rounded slightly up as a float: 59 frames give
        // about 0.983 s and the 60th reaches the full second.
        for (int i = 0; i < n; ++i) Director::getInstance().step(0.016666668f);
    }
};

TEST_F(AppTest, LaunchShowsTheSplashStartsUpAfterOneSecondAndTearsDownInOrder) {
    // Declared outside the block so that it outlives the application and catches the lines its
    // destructor logs.
    LogCapture log;
    {
        AppDelegate app;
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        EXPECT_TRUE(Store().getBoolForKey("sign_day"));
        EXPECT_EQ(FileUtils::shared().searchPaths(), std::vector<std::string>{"ui/bg640x1136"});

        Scene* splash = Director::getInstance().getRunningScene();
        ASSERT_NE(splash, nullptr);
        ASSERT_EQ(splash->getChildrenCount(), 1u);
        auto* white = dynamic_cast<LayerColor*>(splash->getChildren()[0]);
        ASSERT_NE(white, nullptr);
        EXPECT_EQ(white->getColor(), Color3B::WHITE);
        EXPECT_EQ(white->getOpacity(), 255);
        ASSERT_EQ(white->getChildrenCount(), 1u);
        auto* picture = dynamic_cast<Sprite*>(white->getChildren()[0]);
        ASSERT_NE(picture, nullptr);
        Size design = Director::getInstance().getWinSize();
        EXPECT_EQ(picture->getPosition(), Vec2(design.width / 2, design.height / 2));

        Frames(59);
        // After 59 frames the second is not yet over, so the schedule must not exist. The next
        // frame creates it and adds the three further search paths checked below.
        EXPECT_EQ(GlobalSchedule::Instance(), nullptr) << "the start-up step waits one second";
        Frames(1);
        EXPECT_NE(GlobalSchedule::Instance(), nullptr);
        EXPECT_EQ(FileUtils::shared().searchPaths(),
                  (std::vector<std::string>{"ui/bg640x1136", "data", "ui/libao/csb", "ui"}));
        EXPECT_NEAR(Director::getInstance().getAnimationInterval(), 1.0 / 60, 1e-6);
        EXPECT_TRUE(Store().getBoolForKey("IS_SOUND_ON"));
        Frames(2);
        EXPECT_NE(Director::getInstance().getRunningScene(), splash) << "the loading world replaces the splash";

        // Background and foreground keep the loop state in step.
        app.applicationDidEnterBackground();
        EXPECT_FALSE(Director::getInstance().isAnimating());
        app.applicationWillEnterForeground();
        EXPECT_TRUE(Director::getInstance().isAnimating());
        // Drops everything logged so far, so the steps collected below come from the tear-down at
        // the end of this block.
        log.clear();
    }
    std::vector<std::string> steps;
    // The prefix has 10 characters, so the word after it is kept: "teardown: 3 x" gives "3". With
    // no further space find() returns npos, and npos - 10 is still longer than the line, so
    // "teardown: done" gives "done".
    for (const auto& line : log.lines())
        if (line.text.rfind("teardown: ", 0) == 0) steps.push_back(line.text.substr(10, line.text.find(' ', 10) - 10));
    EXPECT_EQ(steps, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "done"}));
    EXPECT_EQ(GlobalSchedule::Instance(), nullptr);
    GlobalSchedule::Dispose();  // with no tick running it does nothing
}

// A screen whose widgets keep a record of the item table, as the salon's tools do, and read it
// when they go.
class RecordHoldingScreen : public MXLayoutLogic {
public:
    explicit RecordHoldingScreen(ELayoutId id) : MXLayoutLogic(id) {}
    void InitUI(ui::Layout*) override { record_ = MXStaticItemTbl::SharedStaticItemTbl().static_item(1); }
    // Both Dispose() and the destructor read the record, so a table cleared before either of them
    // is noticed.
    void Dispose() override { ReadRecord(); }
    ~RecordHoldingScreen() override { ReadRecord(); }
    // Compares addresses and does not dereference record_, so the check itself never touches a
    // released record. A screen whose InitUI() did not run holds null and counts nothing.
    void ReadRecord() {
        // The record must still be in its table: a cleared table has released it.
        if (record_ && MXStaticItemTbl::SharedStaticItemTbl().static_item(1) != record_) ++reads_of_freed_records;
    }
    inline static int reads_of_freed_records = 0;

private:
    StaticItem* record_ = nullptr;
};

TEST_F(AppTest, TheScreensGoBeforeTheTablesTheirWidgetsRead) {
    // Register() hands back the maker it replaces. It is kept so that the real home page can be
    // put back at the end of the test.
    MXLayoutLogicFactory::Maker home = MXLayoutLogicFactory::Register(
        LAYOUT_HOME_PAGE, [](ELayoutId id) -> MXLayoutLogic* { return new RecordHoldingScreen(id); });
    RecordHoldingScreen::reads_of_freed_records = 0;
    {
        AppDelegate app;
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        // Steps until the home page shows, at most 900 frames or 15 seconds of game time. The
        // assertion after the loop tells arrival from running out of frames.
        for (int i = 0; i < 900 && MXSceneManager::SharedSceneManager().screen() != SCREEN_HOME_PAGE; ++i) Frames(1);
        ASSERT_EQ(MXSceneManager::SharedSceneManager().screen(), SCREEN_HOME_PAGE);
        // Without a built layout and a loaded record the count would stay at 0 whatever the
        // tear-down order, so both are required before the application goes.
        ASSERT_NE(MXLayoutManager::SharedLayoutManager().GetLayout(LAYOUT_HOME_PAGE), nullptr);
        ASSERT_NE(MXStaticItemTbl::SharedStaticItemTbl().static_item(1), nullptr);
    }
    MXLayoutLogicFactory::Register(LAYOUT_HOME_PAGE, home);
    EXPECT_EQ(RecordHoldingScreen::reads_of_freed_records, 0);
}

}  // namespace

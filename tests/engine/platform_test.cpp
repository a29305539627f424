#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/UserDefault.h"
#include "tests/test_folder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

using TempDir = velmora_test::TestFolder;

class FileUtilsTest : public ::testing::Test {
protected:
    void TearDown() override { FileUtils::destroy(); }
    TempDir dir;
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderThenTheRoot) {
    dir.write("ui/bg/a.png", "bg");
    dir.write("ui/a.png", "ui");
    dir.write("b.txt", "root");
    auto& fu = FileUtils::shared();
    fu.setResourceRoot(dir.path());
    fu.addSearchPath("ui/bg");
    fu.addSearchPath("ui");
    EXPECT_EQ(fu.getStringFromFile("a.png"), "bg");
    EXPECT_EQ(fu.getStringFromFile("b.txt"), "root");
    fu.setSearchPaths({"ui"});
    EXPECT_EQ(fu.getStringFromFile("a.png"), "ui");
    EXPECT_EQ(fu.fullPathForFilename("a.png"), dir.file("ui/a.png"));
    EXPECT_TRUE(fu.isFileExist("ui/bg/a.png"));
}

TEST_F(FileUtilsTest, MissingFileGivesEmptyResultAndOneErrorLine) {
    FileUtils::shared().setResourceRoot(dir.path());
    LogCapture cap;
    Log::setEchoErrors(false);
    EXPECT_EQ(FileUtils::shared().getStringFromFile("nope.json"), "");
    EXPECT_TRUE(FileUtils::shared().getDataFromFile("").empty());
    Log::setEchoErrors(true);
    EXPECT_EQ(cap.errorCount(), 2);
    EXPECT_TRUE(cap.contains("nope.json"));
    EXPECT_FALSE(FileUtils::shared().isFileExist("nope.json"));
}

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        UserDefault::destroy();
        UserDefault::setStorePath(dir.file("store.json"));
    }
    void TearDown() override {
        UserDefault::destroy();
        UserDefault::setStorePath("");
    }
    TempDir dir;
};

TEST_F(UserDefaultTest, ValuesSurviveAFlushAndAReloadWithTheirTypes) {
    auto& ud = UserDefault::shared();
    ud.setBoolForKey("IS_SOUND_ON", true);
    ud.setIntegerForKey("GAME_COINS", 1234);
    ud.setFloatForKey("volume", 0.25f);
    ud.setStringForKey("record", "{1,2,3}");
    ASSERT_TRUE(ud.flush());
    UserDefault::destroy();
    auto& again = UserDefault::shared();
    EXPECT_TRUE(again.getBoolForKey("IS_SOUND_ON"));
    EXPECT_EQ(again.getIntegerForKey("GAME_COINS"), 1234);
    EXPECT_FLOAT_EQ(again.getFloatForKey("volume"), 0.25f);
    EXPECT_EQ(again.getStringForKey("record"), "{1,2,3}");
    EXPECT_EQ(again.valueAsText("IS_SOUND_ON"), "true");
    EXPECT_EQ(again.valueAsText("GAME_COINS"), "1234");
}

TEST_F(UserDefaultTest, ReadsWithDefaultsNeverWriteAndWrongTypesReadAsDefault) {
    auto& ud = UserDefault::shared();
    EXPECT_EQ(ud.getIntegerForKey("absent", 42), 42);
    EXPECT_FALSE(ud.hasKey("absent"));
    ud.setStringForKey("GAME_COINS", "lots");
    EXPECT_EQ(ud.getIntegerForKey("GAME_COINS", 7), 7);
    EXPECT_FALSE(ud.getBoolForKey("GAME_COINS", false));
    EXPECT_FALSE(fs::exists(dir.file("store.json")));  // nothing flushed, nothing written
}

TEST_F(UserDefaultTest, CorruptStoreIsKeptAsideAndDefaultsApply) {
    for (const char* broken : {"{\"version\":1,\"values\":{\"a\":{\"int\":", "not json", "{\"values\":{\"a\":{\"int\":\"x\"}}}"}) {
        UserDefault::destroy();
        dir.write("store.json", broken);
        LogCapture cap;
        Log::setEchoErrors(false);
        EXPECT_EQ(UserDefault::shared().getIntegerForKey("a", -1), -1) << broken;
        Log::setEchoErrors(true);
        EXPECT_TRUE(cap.contains("corrupt")) << broken;
        EXPECT_TRUE(fs::exists(dir.file("store.json.corrupt")));
        EXPECT_FALSE(fs::exists(dir.file("store.json")));
    }
}

TEST_F(UserDefaultTest, KilledDuringRepeatedFlushesLeavesACompleteStore) {
    const std::string path = dir.file("store.json");
    for (int round = 0; round < 6; ++round) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            UserDefault::destroy();
            auto& ud = UserDefault::shared();
            for (int i = 1;; ++i) {
                ud.setIntegerForKey("counter", i);
                // A big value makes torn writes likely if the write were not atomic.
                ud.setStringForKey("payload", std::string(20000, static_cast<char>('a' + i % 26)));
                ud.setIntegerForKey("check", i * 7);
                ud.flush();
            }
        }
        usleep(static_cast<useconds_t>(20000 + round * 15000));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);

        UserDefault::destroy();
        LogCapture cap;
        auto& ud = UserDefault::shared();
        int counter = ud.getIntegerForKey("counter", -1);
        EXPECT_EQ(cap.errorCount(), 0) << "round " << round;
        ASSERT_FALSE(fs::exists(path + ".corrupt")) << "round " << round;
        if (counter == -1) continue;  // killed before the first flush landed
        EXPECT_EQ(ud.getIntegerForKey("check"), counter * 7);
        EXPECT_EQ(ud.getStringForKey("payload"), std::string(20000, static_cast<char>('a' + counter % 26)));
    }
}

TEST(GLView, ShowAllLetterboxesAndMapsWindowPixelsToDesignUnits) {
    GLView* view = GLView::create("Velmora", Rect(0, 0, 384, 512));
    view->setDesignResolutionSize(640, 960, ResolutionPolicy::ShowAll);
    // 384/640 = 0.6, 512/960 = 0.533: the height limits, bars left and right.
    EXPECT_NEAR(view->getScaleX(), 512.0f / 960, 1e-5);
    Rect vp = view->getViewPortRect();
    EXPECT_NEAR(vp.size.height, 512, 1e-3);
    EXPECT_NEAR(vp.origin.x, (384 - 640 * 512.0f / 960) / 2, 1e-3);
    Vec2 topLeft = view->convertFrameToDesign(Vec2(vp.origin.x, 0));
    EXPECT_NEAR(topLeft.x, 0, 1e-3);
    EXPECT_NEAR(topLeft.y, 960, 1e-3);
    AutoreleasePool::shared().drain();
}

}  // namespace

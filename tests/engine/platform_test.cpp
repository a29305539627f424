/*
 * Checks file lookup and atomic writing, the saved key-value store, and the mapping from window
 * pixels to design units, mostly against real files in a temporary folder. FileUtils and
 * UserDefault are single shared instances, so the fixtures destroy them to keep one test's paths
 * and values out of the next. Destroying UserDefault and asking for it again also stands for a
 * restart of the program: the new instance reads whatever is on disk. The store path has to be set
 * before that first read. Where errors are expected, echoing is switched off around the call,
 * while a LogCapture still counts the lines.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/UserDefault.h"
#include "tests/file_faults.h"
#include "tests/test_folder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

using TempDir = velmora_test::TestFolder;
using velmora_test::ScopedEnv;
using velmora_test::ScopedWorkingDir;

// The names in a folder, sorted.
std::vector<std::string> Names(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // A directory iterator gives names in no fixed order, so they are sorted to compare with a
    // literal list. Comparing the whole list also shows any leftover file.
    std::sort(names.begin(), names.end());
    return names;
}

// Reads straight from disk without FileUtils, so a check does not depend on the code it is
// checking. A file that cannot be opened reads as an empty string.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FileUtilsTest : public ::testing::Test {
protected:
    // Drops the resource root, search paths and writable folder that the test set. The next call
    // to shared() starts with none of them.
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
    // a.png lies in both search paths, and ui/bg was added first. b.txt lies in neither and is
    // found in the root itself.
    EXPECT_EQ(fu.getStringFromFile("a.png"), "bg");
    EXPECT_EQ(fu.getStringFromFile("b.txt"), "root");
    // Replaces the whole list instead of adding to it, so ui/bg no longer counts and the other
    // a.png is found.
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
    // An empty name is an error as well, which accounts for the second of the two lines counted
    // below.
    EXPECT_TRUE(FileUtils::shared().getDataFromFile("").empty());
    Log::setEchoErrors(true);
    EXPECT_EQ(cap.errorCount(), 2);
    EXPECT_TRUE(cap.contains("nope.json"));
    EXPECT_FALSE(FileUtils::shared().isFileExist("nope.json"));
}

TEST_F(FileUtilsTest, RelativeRootAndDataDirectoryAreFixedWhenSet) {
    dir.write("assets/ui/a.png", "ui");
    auto& fu = FileUtils::shared();
    {
        // The working directory is changed only inside this block. The checks come after it ends,
        // so they pass only if both relative paths were made absolute when they were set.
        ScopedWorkingDir here(dir.path());
        fu.setResourceRoot("assets");
        fu.setWritablePath("./data");
    }
    // Another working directory later changes nothing.
    EXPECT_EQ(fu.resourceRoot(), dir.file("assets"));
    EXPECT_EQ(fu.getStringFromFile("ui/a.png"), "ui");
    // The "./" is gone and a slash has been added, so callers can append a file name directly. The
    // folder itself did not exist and was created.
    EXPECT_EQ(fu.getWritablePath(), dir.file("data/"));
    EXPECT_TRUE(fs::is_directory(dir.file("data")));
}

TEST_F(FileUtilsTest, WithoutAWritableFolderSetATemporaryOneIsUsedAndSaidOnce) {
    // The folder is the host's choice (the desktop's lies in host/DesktopFolders.cpp); a host
    // that forgot gets a folder that works, and a log line that says it may not last.
    ScopedEnv tmp("TMPDIR", dir.path().c_str());
    LogCapture log;
    Log::setEchoErrors(false);
    // Asked twice on purpose: the first call picks the folder under TMPDIR and logs it, the second
    // has to give the same answer without a second line.
    EXPECT_EQ(FileUtils::shared().getWritablePath(), dir.file("velmora/"));
    EXPECT_EQ(FileUtils::shared().getWritablePath(), dir.file("velmora/"));
    Log::setEchoErrors(true);
    EXPECT_EQ(log.count("no writable folder was set"), 1);
    EXPECT_TRUE(fs::is_directory(dir.file("velmora")));
}

TEST_F(FileUtilsTest, AtomicWritesUseANameOfTheirOwnAndLeaveNothingBehind) {
    const std::string target = dir.file("store.json");
    // Another program's write in progress under the old fixed name, and an old file.
    dir.write("store.json.tmp", "another program's write");
    dir.write("store.json", "old");
    auto& fu = FileUtils::shared();
    ASSERT_TRUE(fu.writeFileAtomically(target, "new"));
    EXPECT_EQ(Contents(target), "new");
    EXPECT_EQ(Contents(dir.file("store.json.tmp")), "another program's write");
    // The full listing proves two things at once: the other program's file is still there, and the
    // write's own temporary file is gone.
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"store.json", "store.json.tmp"}));
    // Where the file cannot be (its folder is a file): false, logged, nothing left.
    dir.write("plain", "x");
    LogCapture log;
    Log::setEchoErrors(false);
    // `plain` is an ordinary file, so nothing can be created beneath it. The write fails before
    // there is a file to rename.
    EXPECT_FALSE(fu.writeFileAtomically(dir.file("plain/store.json"), "new"));
    Log::setEchoErrors(true);
    EXPECT_EQ(log.errorCount(), 1);
}

TEST_F(FileUtilsTest, AFailedSyncReportsFailureClosesAndKeepsTheOldFile) {
    const std::string target = dir.file("store.json");
    dir.write("store.json", "old");
    auto& fu = FileUtils::shared();
    // `expected` is what the target holds after the failed write, and `logged` is a part of the
    // error line that tells the two failures apart.
    struct Case { file_faults::Sync fault; const char* expected; const char* logged; };
    const Case cases[] = {
        // The new file never reached the disk: the old one stays.
        {file_faults::Sync::FailsForFiles, "old", "syncing"},
        // The rename happened, but may not survive a power cut: reported all the same.
        {file_faults::Sync::FailsForDirectories, "new", "could not be synced"},
    };
    // The cases build on each other. The first leaves "old" in place, which the second then
    // replaces. In the other order the file would already hold "new" when the first case ran.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        file_faults::FileFaults faults;
        faults.failSync(c.fault);
        // Counted just before the write, so the comparison afterwards covers that write alone. A
        // failure path that returned without closing its file would raise the number.
        const int open = file_faults::openDescriptors();
        LogCapture log;
        Log::setEchoErrors(false);
        EXPECT_FALSE(fu.writeFileAtomically(target, "new"));
        Log::setEchoErrors(true);
        EXPECT_EQ(file_faults::openDescriptors(), open) << "a descriptor was left open";
        EXPECT_TRUE(log.contains(c.logged));
        EXPECT_EQ(Contents(target), c.expected);
        EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"store.json"});
    }
}

class UserDefaultTest : public ::testing::Test {
protected:
    // An instance left by earlier code could still hold other values, so it is destroyed first.
    // The new path then applies to the next one created.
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
    // Destroying the instance does not save it, so without this flush the values would be lost and
    // the checks below would see defaults.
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
    // The key exists but holds text. The caller's default comes back, and "lots" is neither parsed
    // nor turned into 0.
    EXPECT_EQ(ud.getIntegerForKey("GAME_COINS", 7), 7);
    EXPECT_FALSE(ud.getBoolForKey("GAME_COINS", false));
    EXPECT_FALSE(fs::exists(dir.file("store.json")));  // nothing flushed, nothing written
}

TEST_F(UserDefaultTest, CorruptStoresAreKeptAsideEachUnderANewNameAndDefaultsApply) {
    // Three sorts of damage: a file cut off in the middle, text that is not JSON, and valid JSON
    // of the wrong shape, with a list where the values object belongs.
    const char* broken[] = {"{\"version\":1,\"values\":{\"a\":{\"int\":", "not json", "{\"values\":[1]}"};
    const char* kept[] = {"store.json.corrupt", "store.json.corrupt.2", "store.json.corrupt.3"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(broken[i]);
        // Destroyed before the bad file is written, so that the call to shared() below reads that
        // file and not values still in memory.
        UserDefault::destroy();
        dir.write("store.json", broken[i]);
        LogCapture cap;
        Log::setEchoErrors(false);
        EXPECT_EQ(UserDefault::shared().getIntegerForKey("a", -1), -1);
        Log::setEchoErrors(true);
        EXPECT_TRUE(cap.contains(std::string("corrupt; kept as \"") + dir.file(kept[i])));
        // The damaged file was moved, not copied, so the store's own name is free again. The first
        // copy carries no number and the next ones end in .2 and .3.
        EXPECT_FALSE(fs::exists(dir.file("store.json")));
    }
    // No earlier copy was replaced.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Contents(dir.file(kept[i])), broken[i]);
}

TEST_F(UserDefaultTest, ARelativeStorePathIsReadFromTheFileSystemWhereverTheAssetsAre) {
    // As the host does with --data-dir data: the writable folder and the store in it, while
    // the assets (and their search paths) lie elsewhere.
    TempDir assets;
    FileUtils::shared().setResourceRoot(assets.path());
    FileUtils::shared().addSearchPath("ui");
    {
        ScopedWorkingDir here(dir.path());
        FileUtils::shared().setWritablePath("data");
        // The writable path already ends in a slash, so the file name is simply added. The store
        // does not go through the search paths, which point at the other folder here.
        UserDefault::setStorePath(FileUtils::shared().getWritablePath() + "UserDefault.json");
        UserDefault::destroy();
        UserDefault::shared().setIntegerForKey("GAME_COINS", 120);
        ASSERT_TRUE(UserDefault::shared().flush());
        UserDefault::destroy();
        EXPECT_EQ(UserDefault::shared().getIntegerForKey("GAME_COINS"), 120);
    }
    // Started again from another working directory, with the same relative option.
    {
        ScopedWorkingDir here(dir.path());
        // The path is turned into an absolute one inside this call. The read happens after the
        // block, from another working directory, and still finds the 120.
        UserDefault::setStorePath("data/UserDefault.json");
    }
    UserDefault::destroy();
    EXPECT_EQ(UserDefault::shared().getIntegerForKey("GAME_COINS"), 120);
    // A single flush is enough to leave a backup beside the store.
    EXPECT_EQ(Names(dir.file("data")), (std::vector<std::string>{"UserDefault.json", "UserDefault.json.backup"}));
    // This fixture resets only UserDefault, so the root and search path set above have to be
    // dropped here.
    FileUtils::destroy();
}

// JSON has no way to write NaN or infinity, so one such value could make the whole file
// unreadable. It is refused when set, the earlier 0.5 stays, and the other keys are not affected.
TEST_F(UserDefaultTest, NonFiniteFloatsAreRefusedSoTheStoreStaysReadable) {
    auto& ud = UserDefault::shared();
    ud.setFloatForKey("volume", 0.5f);
    ud.setIntegerForKey("GAME_COINS", 77);
    for (float bad : {std::nanf(""), INFINITY, -INFINITY}) {
        LogCapture log;
        Log::setEchoErrors(false);
        ud.setFloatForKey("volume", bad);
        Log::setEchoErrors(true);
        EXPECT_TRUE(log.contains("\"volume\" not stored"));
    }
    ASSERT_TRUE(ud.flush());
    UserDefault::destroy();
    // Started before the store is read again, so a complaint about a damaged file would be caught.
    LogCapture log;
    EXPECT_FLOAT_EQ(UserDefault::shared().getFloatForKey("volume"), 0.5f);
    EXPECT_EQ(UserDefault::shared().getIntegerForKey("GAME_COINS"), 77);
    EXPECT_EQ(log.errorCount(), 0);
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"store.json", "store.json.backup"}));
}

// A payment and its record written in one batch reach the disk together: until the outermost
// batch closes the file keeps what it had, so a kill in between loses both, never one.
TEST_F(UserDefaultTest, ABatchWritesOnceWhenTheOutermostBatchCloses) {
    auto& ud = UserDefault::shared();
    ud.setIntegerForKey("GAME_COINS", 100);
    ASSERT_TRUE(ud.flush());
    // This destroys the instance, so references taken before a call, such as `ud`, must not be
    // used after it. That is why the code below fetches `again` and `third` anew. Values set but
    // not flushed are lost, as in a real restart.
    auto on_disk = [this](const std::string& key) {
        UserDefault::destroy();  // what a restart would find
        return UserDefault::shared().valueAsText(key);
    };
    {
        UserDefault::Batch outer;
        ud.setIntegerForKey("GAME_COINS", 40);
        // Inside a batch, true means that the write has been noted, not that it is on disk.
        EXPECT_TRUE(ud.flush());
        {
            UserDefault::Batch inner;
            ud.setStringForKey("unlock_icon_res_record", "{7}");
            ud.flush();
        }
        // Batches nest. Closing the inner one, which had its own flush, leaves the outer one open
        // and the write still owed.
        EXPECT_TRUE(ud.inBatch());
        std::string text;
        // The file is read as text here because on_disk would destroy the instance in the middle
        // of its batch. It still holds 100 and knows nothing of {7}.
        FileUtils::shared().readFile(dir.file("store.json"), text);
        EXPECT_EQ(text.find("{7}"), std::string::npos);
        EXPECT_NE(text.find("100"), std::string::npos);
    }
    EXPECT_EQ(on_disk("GAME_COINS"), "40");
    EXPECT_EQ(UserDefault::shared().valueAsText("unlock_icon_res_record"), "{7}");
    // A batch without a flush inside writes nothing; reload drops a write a batch owed.
    auto& again = UserDefault::shared();
    again.setIntegerForKey("GAME_COINS", 1);
    { UserDefault::Batch quiet; }
    EXPECT_EQ(on_disk("GAME_COINS"), "40");
    auto& third = UserDefault::shared();
    // The batch is opened and closed by hand so that reload() can come in between. Reloading
    // discards the 2 and the owed write but leaves the batch open, so endBatch() succeeds and
    // writes nothing.
    third.beginBatch();
    third.setIntegerForKey("GAME_COINS", 2);
    third.flush();
    third.reload();
    EXPECT_TRUE(third.endBatch());
    EXPECT_EQ(on_disk("GAME_COINS"), "40");
    // An end without a batch is refused with one line.
    LogCapture cap;
    Log::setEchoErrors(false);
    EXPECT_FALSE(UserDefault::shared().endBatch());
    Log::setEchoErrors(true);
    EXPECT_EQ(cap.errorCount(), 1);
}

TEST_F(UserDefaultTest, KilledDuringRepeatedFlushesLeavesACompleteStore) {
    const std::string path = dir.file("store.json");
    for (int round = 0; round < 6; ++round) {
        // The child inherits the store path set in SetUp, so both processes use the same file. The
        // parent does not touch it until the child is dead.
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            UserDefault::destroy();
            auto& ud = UserDefault::shared();
            // The loop has no end, so the child can leave it only by being killed and does not run
            // on into the checks below.
            for (int i = 1;; ++i) {
                ud.setIntegerForKey("counter", i);
                // A big value makes torn writes likely if the write were not atomic.
                ud.setStringForKey("payload", std::string(20000, static_cast<char>('a' + i % 26)));
                // All three values come from i, so a store mixing two rounds of writing would
                // show. For i = 27 the payload is made of the letter b and check is 189.
                ud.setIntegerForKey("check", i * 7);
                ud.flush();
            }
        }
        // The wait grows from 20 ms in the first round to 95 ms in the sixth, so the kill lands at
        // different points of the writing.
        usleep(static_cast<useconds_t>(20000 + round * 15000));
        kill(pid, SIGKILL);
        int status = 0;
        // Waits until the child is really gone. After this nothing else writes to the file, and
        // the child does not stay behind as a zombie.
        waitpid(pid, &status, 0);

        UserDefault::destroy();
        LogCapture cap;
        auto& ud = UserDefault::shared();
        int counter = ud.getIntegerForKey("counter", -1);
        EXPECT_EQ(cap.errorCount(), 0) << "round " << round;
        ASSERT_FALSE(fs::exists(path + ".corrupt")) << "round " << round;
        // This can happen only while no flush has ever landed. The file is kept between rounds, so
        // later rounds find at least an earlier round's store.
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
    // The design is 640 * 0.5333 = 341.3 pixels wide in a window of 384, which leaves a bar of
    // about 21.3 on each side.
    EXPECT_NEAR(vp.origin.x, (384 - 640 * 512.0f / 960) / 2, 1e-3);
    // Window y runs down from the top and design y runs up from the bottom, so the top left corner
    // of the visible area becomes (0, 960).
    Vec2 topLeft = view->convertFrameToDesign(Vec2(vp.origin.x, 0));
    EXPECT_NEAR(topLeft.x, 0, 1e-3);
    EXPECT_NEAR(topLeft.y, 960, 1e-3);
    AutoreleasePool::shared().drain();
}

}  // namespace

// The key-value store against a hostile disk and hostile files: what can be kept is kept, what
// the game holds is the truth until it reaches the disk, and nothing is lost quietly.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "tests/file_faults.h"
#include "tests/small_disk.h"
#include "tests/test_folder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

using Texts = std::map<std::string, std::string>;

// Reads in binary so that two files compare byte for byte. A file that cannot be opened gives an
// empty string, so a comparison with real contents fails as an ordinary expectation.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The error_code form turns a missing folder into an empty listing and a false result instead of
// an exception. rfind with position 0 can match at the start of the name and nowhere else, so it
// works as a prefix test.
bool AnyNameStartsWith(const std::string& dir, const std::string& prefix) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.path().filename().string().rfind(prefix, 0) == 0) return true;
    return false;
}

class StoreFaults : public ::testing::Test {
protected:
    void SetUp() override { open(dir.file("store.json")); }
    // Echo is switched on again here because a test that leaves early through an ASSERT may have
    // turned it off. The store is destroyed while its own path is still set, and the path is
    // cleared after that.
    void TearDown() override {
        Log::setEchoErrors(true);
        UserDefault::destroy();
        UserDefault::setStorePath("");
    }
    // What a new start of the game finds.
    UserDefault& open(const std::string& path) {
        // Without destroy() first, shared() would hand back the instance that still holds its
        // values in memory, and the test would prove nothing about the file. Any reference from an
        // earlier open() is dead after this call.
        UserDefault::destroy();
        UserDefault::setStorePath(path);
        return UserDefault::shared();
    }
    // Being a member, the folder outlives TearDown, so it is still there when the store is
    // destroyed.
    velmora_test::TestFolder dir;
};

// Serves as a good backup or as the old main file. A test that reads 7 coins and a record of 3
// knows the values came from this text.
constexpr char kGood[] = R"({"version":1,"values":{"GAME_COINS":{"int":7},"record":{"int":3}}})";

TEST_F(StoreFaults, ABadEntryCostsItsKeyAloneAndAnUnreadableFileFallsBackToTheBackup) {
    struct Case {
        const char* name;
        const char* store;   // null: no main file
        const char* backup;  // null: no backup
        Texts kept;          // what the store holds afterwards
        const char* logged;  // a line that says what happened
        bool aside;          // the main file was moved aside as .corrupt
    };
    // The first int, 2147483648, is one more than INT_MAX and is kept exactly, because the store
    // holds 64 bits. The second, 18446744073709551615, does not fit a signed 64-bit number and is
    // held at INT64_MAX with a log line. The other bad entries lose their key, and "record" beside
    // them shows that its neighbours survive.
    const Case cases[] = {
        {"an int beyond 32 bits", R"({"values":{"GAME_COINS":{"int":2147483648},"record":{"int":3}}})", nullptr,
         {{"GAME_COINS", "2147483648"}, {"record", "3"}}, "", false},
        {"an int beyond 64 bits", R"({"values":{"GAME_COINS":{"int":18446744073709551615},"record":{"int":3}}})",
         nullptr, {{"GAME_COINS", std::to_string(INT64_MAX)}, {"record", "3"}}, "outside 64 bits", false},
        {"a NaN float", R"({"values":{"volume":{"float":NaN},"record":{"int":3}}})", nullptr, {{"record", "3"}},
         "\"volume\" in", false},
        {"an infinite float", R"({"values":{"volume":{"float":-Infinity},"record":{"int":3}}})", nullptr,
         {{"record", "3"}}, "\"volume\" in", false},
        {"a float too big for a float", R"({"values":{"odd":{"float":1e39},"record":{"int":3}}})", nullptr,
         {{"record", "3"}}, "\"odd\" in", false},
        {"an int that is not whole", R"({"values":{"GAME_COINS":{"int":2.5},"record":{"int":3}}})", nullptr,
         {{"record", "3"}}, "not a whole number", false},
        {"a kind that does not match", R"({"values":{"GAME_COINS":{"int":"five"},"record":{"int":3}}})", nullptr,
         {{"record", "3"}}, "\"GAME_COINS\" in", false},
        {"an unknown kind", R"({"values":{"GAME_COINS":{"long":5},"record":{"int":3}}})", nullptr, {{"record", "3"}},
         "\"GAME_COINS\" in", false},
        {"two kinds", R"({"values":{"GAME_COINS":{"int":5,"string":"5"},"record":{"int":3}}})", nullptr,
         {{"record", "3"}}, "not one typed value", false},
        {"truncated, with a backup", R"({"version":1,"values":{"GAME_COINS":{"int":)", kGood,
         {{"GAME_COINS", "7"}, {"record", "3"}}, "read the backup", true},
        {"empty, with a backup", "", kGood, {{"GAME_COINS", "7"}, {"record", "3"}}, "read the backup", true},
        {"garbled, with a backup", "\x89PNG\r\n\x1a\n\xff\xfe", kGood, {{"GAME_COINS", "7"}, {"record", "3"}},
         "read the backup", true},
        {"gone, with a backup", nullptr, kGood, {{"GAME_COINS", "7"}, {"record", "3"}}, "missing but its backup", false},
        {"truncated, the backup too", R"({"values":{)", R"({"values":)", {}, "starting from defaults", true},
        {"truncated, no backup", R"({"values":{)", nullptr, {}, "starting from defaults", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case keeps a .corrupt or .backup file of one case from deciding the
        // next.
        velmora_test::TestFolder folder;
        const std::string path = folder.file("store.json");
        if (c.store) folder.write("store.json", c.store);
        if (c.backup) folder.write("store.json.backup", c.backup);
        // The capture has to exist before open(), because the messages looked for are written
        // while the file is being read.
        LogCapture log;
        Log::setEchoErrors(false);
        UserDefault& store = open(path);
        Log::setEchoErrors(true);
        EXPECT_EQ(store.allAsText(), c.kept);
        if (*c.logged) {
            EXPECT_TRUE(log.contains(c.logged));
        }
        // A main file that parses, even with a bad entry in it, stays in place, and so does the
        // state where no main file exists. Being moved aside is for a file that cannot be read as
        // a whole.
        EXPECT_EQ(fs::exists(path + ".corrupt"), c.aside);
        // A new start finds the same: what was read from the backup was written back.
        if (!c.kept.empty()) {
            Log::setEchoErrors(false);
            EXPECT_EQ(open(path).allAsText(), c.kept);
            Log::setEchoErrors(true);
        }
    }
}

TEST_F(StoreFaults, AnIntBeyond32BitsReadsClampedAsAnIntAndWholeAs64Bits) {
    dir.write("store.json", R"({"values":{"stamp":{"int":2240000000},"old":{"int":1767225600},"low":{"int":-3000000000}}})");
    // SetUp already opened this path when there was no file, so the store has to be opened again
    // to see the text just written.
    UserDefault& store = open(dir.file("store.json"));
    // Capturing starts after the load, so the message checked below can only come from the 32-bit
    // reads.
    LogCapture log;
    Log::setEchoErrors(false);
    EXPECT_EQ(store.getIntegerForKey("stamp"), INT_MAX);
    EXPECT_EQ(store.getIntegerForKey("low"), INT_MIN);
    Log::setEchoErrors(true);
    EXPECT_TRUE(log.contains("\"stamp\" is 2240000000, outside 32 bits"));
    EXPECT_EQ(store.getInteger64ForKey("stamp"), 2240000000LL);
    EXPECT_EQ(store.getInteger64ForKey("old"), 1767225600LL);  // a 32-bit stamp of an earlier version
    EXPECT_EQ(store.getIntegerForKey("old"), 1767225600);
    // 4102444800 is past INT_MAX, so getting it back from a new start shows that the file format
    // carries the full 64-bit value.
    store.setInteger64ForKey("stamp", 4102444800LL);  // 2100
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(open(dir.file("store.json")).getInteger64ForKey("stamp"), 4102444800LL);
}

TEST_F(StoreFaults, TheBackupIsTheLastStoreReadWellAndIsWrittenOnlyWhenItChanges) {
    UserDefault& store = UserDefault::shared();
    store.setIntegerForKey("GAME_COINS", 40);
    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(fs::exists(dir.file("store.json.backup")));  // nothing was read yet
    // This start reads the store holding 40 coins, and a store that was read well becomes the
    // backup.
    open(dir.file("store.json"));
    const std::string backup = Contents(dir.file("store.json.backup"));
    EXPECT_EQ(backup, Contents(dir.file("store.json")));
    // A start that reads the same store does not write the backup again.
    const auto written = fs::last_write_time(dir.file("store.json.backup"));
    // Setting the time back an hour makes a rewrite visible: any write would stamp the present
    // time, even if it came within the same clock tick as the first one.
    fs::last_write_time(dir.file("store.json.backup"), written - std::chrono::hours(1));
    open(dir.file("store.json"));
    EXPECT_EQ(fs::last_write_time(dir.file("store.json.backup")), written - std::chrono::hours(1));
    // Progress of this run is on disk but not yet in the backup; the backup moves at the next start.
    UserDefault::shared().setIntegerForKey("GAME_COINS", 55);
    ASSERT_TRUE(UserDefault::shared().flush());
    EXPECT_EQ(Contents(dir.file("store.json.backup")), backup);
    open(dir.file("store.json"));
    EXPECT_NE(Contents(dir.file("store.json.backup")).find("55"), std::string::npos);
    EXPECT_FALSE(AnyNameStartsWith(dir.path(), "store.json.backup.tmp"));
}

TEST_F(StoreFaults, TemporaryFilesAKilledWriteLeftAreRemovedWhenTheStoreOpens) {
    dir.write("store.json", kGood);
    for (const char* name : {"store.json.tmp-a1B2c3", "store.json.tmp-zzzzzz", "store.json.backup.tmp-Q1w2E3"})
        dir.write(name, "{\"values\":{");
    // Not the store's own: kept.
    for (const char* name : {"store.json.tmp", "other.json.tmp-a1B2c3", "velmora_capture.png"}) dir.write(name, "x");
    LogCapture log;
    // SetUp opened the store before these files existed, so this second opening is the one that
    // has to clear them.
    UserDefault& store = open(dir.file("store.json"));
    EXPECT_EQ(store.getIntegerForKey("GAME_COINS"), 7);
    // The prefix ends in a dash on purpose: "store.json.tmp" without one is not a leftover of the
    // store and must still be there.
    EXPECT_FALSE(AnyNameStartsWith(dir.path(), "store.json.tmp-"));
    EXPECT_FALSE(AnyNameStartsWith(dir.path(), "store.json.backup.tmp-"));
    for (const char* name : {"store.json.tmp", "other.json.tmp-a1B2c3", "velmora_capture.png"})
        EXPECT_TRUE(fs::exists(dir.file(name))) << name;
    EXPECT_TRUE(log.contains("removed \"" + dir.file("store.json.tmp-a1B2c3")));
}

// A store that cannot be written: the values stay in memory, every listener hears of each
// failed write, the next flush and the one at exit try again.
void PlayAStoreThatCannotBeWritten(UserDefault& store, const std::string& path, const std::function<void()>& heal) {
    // The caller arranges the failure first, and heal must remove it. The store passed in has to
    // be the shared instance, and the caller's reference is dead on return because this function
    // destroys it.
    std::vector<bool> heard;
    // The listener writes to a local vector, so it has to be removed before this function returns.
    const int listener = store.addWriteListener([&heard](bool written) { heard.push_back(written); });
    LogCapture log;
    Log::setEchoErrors(false);
    store.setIntegerForKey("GAME_COINS", 45);
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(store.unsaved());
    EXPECT_EQ(store.getIntegerForKey("GAME_COINS"), 45);  // the game goes on with what it holds
    store.setStringForKey("unlock_icon_res_record", "{12}");
    EXPECT_FALSE(store.flush());
    Log::setEchoErrors(true);
    // One entry for each failed flush; setting a value does not by itself reach the listeners.
    EXPECT_EQ(heard, (std::vector<bool>{false, false}));
    EXPECT_TRUE(log.contains("tries again at the next change and at exit"));
    heal();
    // Set without a flush; the write at exit takes it and what the failed writes left.
    store.setBoolForKey("share", true);
    EXPECT_TRUE(store.saveIfChanged());
    EXPECT_FALSE(store.unsaved());
    EXPECT_EQ(heard, (std::vector<bool>{false, false, true}));
    // With nothing changed the call still reports success, but no write happens, so the listener
    // count stays at 3.
    EXPECT_TRUE(store.saveIfChanged());  // nothing more to write
    EXPECT_EQ(heard.size(), 3u);
    store.removeWriteListener(listener);
    // The path is left as it was, so the next shared() reads the file that the write at exit
    // produced.
    UserDefault::destroy();
    UserDefault& again = UserDefault::shared();
    EXPECT_EQ(again.getIntegerForKey("GAME_COINS"), 45);
    EXPECT_EQ(again.getStringForKey("unlock_icon_res_record"), "{12}");
    EXPECT_TRUE(again.getBoolForKey("share"));
    EXPECT_FALSE(AnyNameStartsWith(fs::path(path).parent_path().string(), "store.json.tmp"));
}

TEST_F(StoreFaults, FailedWritesKeepTheValuesInMemoryAndAreTriedAgain) {
    {
        SCOPED_TRACE("syncing fails");
        UserDefault& store = open(dir.file("store.json"));
        // The faults start after the store is open, so they hit the writes and not the load.
        file_faults::FileFaults faults;
        faults.failSync(file_faults::Sync::FailsForFiles);
        PlayAStoreThatCannotBeWritten(store, dir.file("store.json"), [&faults] { faults.failSync(file_faults::Sync::Works); });
    }
    {
        SCOPED_TRACE("a file where the data folder should be");
        dir.write("data", "not a folder");
        // "data" is a plain file, so nothing can be created beneath it until heal swaps it for a
        // real folder.
        UserDefault& store = open(dir.file("data/store.json"));
        PlayAStoreThatCannotBeWritten(store, dir.file("data/store.json"), [this] {
            fs::remove(dir.file("data"));
            fs::create_directory(dir.file("data"));
        });
    }
}

TEST_F(StoreFaults, AFullOrReadOnlyDiskKeepsTheValuesInMemoryAndTheOldFileWhole) {
    for (auto kind : {velmora_test::SmallDisk::Full, velmora_test::SmallDisk::ReadOnly}) {
        SCOPED_TRACE(kind == velmora_test::SmallDisk::Full ? "full" : "read-only");
        velmora_test::TestFolder folder;
        const std::string data = folder.file("data");
        const std::string path = data + "/store.json";
        // The old store goes in through the callback because a read-only disk would refuse it once
        // construction is done.
        velmora_test::SmallDisk disk(data, kind, 16, [&path](const std::string&) {
            std::ofstream(path) << kGood;
        });
        if (!disk.ok()) GTEST_SKIP() << "no small disk here: " << disk.why();
        if (kind == velmora_test::SmallDisk::Full) {
            // Up to 64 KiB is written, and the loop ends early when the stream fails for lack of
            // room.
            std::ofstream filler(data + "/filler", std::ios::binary);
            const std::string block(1024, 'x');
            for (int i = 0; i < 64 && filler; ++i) filler << block;
        }
        Log::setEchoErrors(false);
        UserDefault& store = open(path);
        EXPECT_EQ(store.getIntegerForKey("GAME_COINS"), 7);
        store.setIntegerForKey("GAME_COINS", 45);
        LogCapture log;
        EXPECT_FALSE(store.flush());
        Log::setEchoErrors(true);
        EXPECT_TRUE(store.unsaved());
        EXPECT_EQ(store.getIntegerForKey("GAME_COINS"), 45);
        // These are the system's own texts for ENOSPC and EROFS, so the log has to carry the real
        // cause.
        EXPECT_TRUE(log.contains(kind == velmora_test::SmallDisk::Full ? "No space left on device" : "Read-only file system"));
        EXPECT_EQ(Contents(path), kGood);  // the old store, whole
        EXPECT_FALSE(AnyNameStartsWith(data, "store.json.tmp"));
        if (kind == velmora_test::SmallDisk::Full) {
            fs::remove(data + "/filler");
            EXPECT_TRUE(store.saveIfChanged());
            EXPECT_EQ(open(path).getIntegerForKey("GAME_COINS"), 45);
        }
        // The disk goes away at the end of each pass, so the store that lives on it is destroyed
        // first.
        UserDefault::destroy();
    }
}

TEST_F(StoreFaults, AStoreOverAMegabyteIsLoggedAndItsBigValuesSetAsideSoWritesStaySmall) {
    // 3 << 20 is 3145728 characters, well over the limit of 1048576 bytes named in the log.
    const std::string huge(3 << 20, 'z');
    dir.write("store.json", std::string(R"({"values":{"GAME_COINS":{"int":7},"junk":{"string":")") + huge +
                                R"("},"unlock_icon_res_record":{"string":"{1,2}"}}})");
    LogCapture log;
    Log::setEchoErrors(false);
    UserDefault& store = open(dir.file("store.json"));
    Log::setEchoErrors(true);
    EXPECT_TRUE(log.contains("over 1048576"));
    EXPECT_TRUE(log.contains("\"junk\" in"));
    EXPECT_EQ(store.allAsText(), (Texts{{"GAME_COINS", "7"}, {"unlock_icon_res_record", "{1,2}"}}));
    // Nothing is destroyed: the file as it was is kept; the store and its backup are small.
    EXPECT_GT(fs::file_size(dir.file("store.json.large")), huge.size());
    EXPECT_LT(fs::file_size(dir.file("store.json")), 1024u);
    EXPECT_LT(fs::file_size(dir.file("store.json.backup")), 1024u);
    // A store under the limit keeps even a big value.
    UserDefault::shared().setStringForKey("notes", std::string(100 << 10, 'n'));
    ASSERT_TRUE(UserDefault::shared().flush());
    // 100 << 10 is 102400 bytes, far bigger than the other values but under the limit, so it must
    // come back whole from the file.
    EXPECT_EQ(open(dir.file("store.json")).getStringForKey("notes").size(), 100u << 10);
}

}  // namespace

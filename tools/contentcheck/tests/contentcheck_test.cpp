/*
 * Runs the content check and the rule loader against small files written to a temporary folder and
 * compares the resulting reports with exact expectations. The fixture builds a clean root of
 * placeholder assets plus one atlas; a test then adds its own JSON and plist files, extends the
 * shared rules and calls run(), which hands both to check(). Expected problems are looked up as
 * message fragments, and the total is compared as well, so an unexpected extra problem also fails
 * the test. The glob and rule loading tests stand apart from the fixture, since they need no asset
 * root.
 */
#include "ContentCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using contentcheck::Report;
using contentcheck::Rules;

namespace {

// One frame, btn_ok.png, and one texture reference. The frame name is a plist key, so it can
// satisfy references but does not count as one; textureFileName is a string value and adds one to
// referencesChecked.
const char* kAtlas = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>btn_ok.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>2</integer>
    <key>textureFileName</key><string>sheet.png</string></dict>
</dict></plist>
)";

// A small resource root written fresh for every test.
class ContentCheckTest : public testing::Test {
protected:
    // The process id keeps test processes running at the same time out of each other's folder.
    // Tests within one process reuse the same path, so it is emptied first, which also clears what
    // an aborted run left behind.
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("contentcheck_test_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        // The content "x" is enough because these assets only have to exist. The two sound files
        // matter to every test that supplies an audio table: each then needs a record, or it is
        // reported as shipped but not played.
        for (const char* file : {"ui/a.png", "ui/bg640x1136/bg.jpg", "ui/atlas/sheet.png", "fonts/handsean.TTF",
                                 "sound/android/click.ogg", "sound/android/home.ogg", "Shaders/Sprite.vsh"})
            write(file, "x");
        // ui/atlas is not a search path, so the atlas finds its sheet.png through its own folder.
        write("ui/atlas/sheet.plist", kAtlas);
        // Each entry is relied on: "bg.jpg" is found through the first, "item.json" through "data"
        // and "a.png" through "ui".
        rules_.searchPaths = {"ui/bg640x1136", "data", "ui"};
        rules_.extensions = {".png", ".jpg", ".plist", ".json", ".ogg", ".ttf", ".vsh"};
    }
    // GoogleTest calls this even when a fatal ASSERT has ended the test body early, so the folder
    // does not outlive a failed test.
    void TearDown() override { fs::remove_all(root_); }

    // Parent folders are created on demand, because an ofstream does not create them. The stream
    // is a temporary, so it is flushed and closed at the end of the statement, before run() reads
    // the file. Writing an existing path replaces its content.
    void write(const std::string& rel, const std::string& text) {
        fs::create_directories((root_ / rel).parent_path());
        std::ofstream(root_ / rel) << text;
    }
    Report run() { return contentcheck::check(root_.string(), rules_); }

    // Searches problems only, not notes or pending uses, and matches any part of a line. It cannot
    // tell one match from several, which is why callers also compare problems.size().
    static bool mentions(const Report& report, const std::string& fragment) {
        return std::any_of(report.problems.begin(), report.problems.end(),
                           [&](const std::string& p) { return p.find(fragment) != std::string::npos; });
    }

    fs::path root_;
    // GoogleTest builds a new fixture object for each test, so rules added by one test do not
    // carry over to the next.
    Rules rules_;
};

TEST_F(ContentCheckTest, ResolvesEveryKindOfReference) {
    // "../ui/a.png" resolves from the layouts folder. "fish_%02d.png" is skipped as a printf
    // pattern, and "Hello" and 12 do not look like asset paths.
    write("layouts/home.json", R"({"name": "LAYOUT_HOME", "children": [
        {"image": "ui/a.png"}, {"image": "a.png"}, {"image": "bg.jpg"}, {"image": "btn_ok.png"},
        {"frames": "{ui/a.png, btn_ok.png}"}, {"font": "fonts/handsean.TTF"}, {"shader": "Shaders/Sprite.vsh"},
        {"pattern": "fish_%02d.png"}, {"text": "Hello"}, {"size": 12}, {"atlas": "ui/atlas/sheet.plist"},
        {"up": "../ui/a.png"}]})");
    write("ui/fx/star.plist", R"(<plist version="1.0"><dict><key>textureFileName</key><string>../a.png</string></dict></plist>)");
    Report report = run();
    // The streamed front() is evaluated only when the expectation fails, and then the list has at
    // least one element.
    EXPECT_TRUE(report.problems.empty()) << report.problems.front();
    // home.json, star.plist and the fixture's sheet.plist.
    EXPECT_EQ(report.filesScanned, 3);
    // Ten come from home.json, where the brace list counts as two, one from star.plist and one
    // from sheet.plist.
    EXPECT_EQ(report.referencesChecked, 12);
}

TEST_F(ContentCheckTest, ReportsEachMissingOrBrokenThing) {
    // The wording depends on the kind of file: a picture may also be an atlas frame, so 'gone.png'
    // is checked against both, while a sound can only be a file. "/ui/a.png" is refused for its
    // leading slash although ui/a.png exists.
    write("layouts/home.json", R"([{"image": "gone.png"}, {"list": "[ui/a.png,lost.png]"},
        {"sound": "sound/android/none.ogg"}, {"abs": "/ui/a.png"}])");
    write("data/broken.json", R"({"a": 1,})");
    write("ui/fx/burst.plist", R"(<plist><dict><key>textureFileName</key><string>spark.png</string></dict></plist>)");
    write("ui/fx/bad.plist", "<plist><dict>");
    rules_.required = {"ui/libao/ShapImage.png"};
    Report report = run();
    for (const char* fragment : {"'gone.png' is neither a shipped file nor a frame", "'lost.png'",
                                 "'sound/android/none.ogg' is not a shipped file", "'/ui/a.png' is an absolute path",
                                 "data/broken.json: is not valid JSON", "ui/fx/burst.plist: 'spark.png'",
                                 "ui/fx/bad.plist: is not a plist", "the code names 'ui/libao/ShapImage.png'"})
        EXPECT_TRUE(mentions(report, fragment)) << fragment;
    // One problem per fragment above. The good element ui/a.png in the bracket list must not add a
    // ninth.
    EXPECT_EQ(report.problems.size(), 8u);
}

TEST_F(ContentCheckTest, AudioIdsNeedRecordsWithShippedFiles) {
    rules_.audioIds = {1, 2, 14};
    rules_.audioIdColumns = {{"StaticItem", "SoundID"}};
    // Without data/config.json the audio table cannot be located, so the audio rules yield a note
    // instead of problems.
    Report waiting = run();
    EXPECT_TRUE(waiting.problems.empty());
    ASSERT_EQ(waiting.notes.size(), 1u);

    // A table path may be relative to the root ("data/audio.json") or found through a search path:
    // "item.json" becomes data/item.json, the path the messages show.
    write("data/config.json", R"([{"Audio": "data/audio.json", "StaticItem": "item.json"}])");
    // "click" becomes sound/android/click.ogg through the default audioFilePattern. Record 14 also
    // accounts for the fixture's home.ogg.
    write("data/audio.json", R"([{"ID": 1, "File": "click", "PlayType": 1},
        {"ID": 3, "File": "missing_sound", "PlayType": 1}, {"ID": 14, "File": "home", "PlayType": 0}])");
    // 1 and 14 have records and -1 means no sound, which leaves 9 as the one bad id.
    write("data/item.json", R"([{"ClassID": 1, "SoundID": "{1,-1,14,9}"}])");
    write("sound/android/coin.ogg", "x");  // rendered, but no record plays it
    Report report = run();
    EXPECT_TRUE(mentions(report, "audio 3 plays 'sound/android/missing_sound.ogg', which is not shipped"));
    EXPECT_TRUE(mentions(report, "the code plays audio id 2, which has no sound"));
    EXPECT_TRUE(mentions(report, "data/item.json: SoundID names audio id 9"));
    EXPECT_TRUE(mentions(report, "'sound/android/coin.ogg' is shipped, but no record of data/audio.json plays it"));
    EXPECT_EQ(report.problems.size(), 4u);
}

// The ids a row names in another table: a tool's monsters, its event rows' boards and tools,
// an icon's pictures. A painting row's monster must carry a board, a palette's tool must paint.
TEST_F(ContentCheckTest, TableLinksNeedTheirRecordsAndTheEventsTheyRelyOn) {
    write("data/config.json", R"([{"StaticItem": "item.json", "StaticMonster": "monster.json",
        "StaticIconRes": "icon.json", "StaticGameRes": "game_res.json"}])");
    // Tool 24 names tool 25, which has a {68} row, so {62,25} passes. Tool 40 names 31, which
    // passes too, and 24, which has no {68} row. The row {68,82} is too short for the link that
    // reads element 3, though monster 82 itself satisfies the link on element 1.
    write("data/item.json", R"([
        {"ClassID": 24, "Target": "{}", "IconResID": "{25,26}", "HandleEvents": "[{58}.{59}.{62,25}.{64,0}]"},
        {"ClassID": 25, "Target": "{0}", "IconResID": "{}", "HandleEvents": "[{68,80,0,2025}]"},
        {"ClassID": 31, "Target": "{82,99}", "IconResID": "{}", "HandleEvents": "[{68,83,0,1021}.{73,1021}.{73,1099}.{68,82}]"},
        {"ClassID": 40, "Target": "{}", "IconResID": "{}", "HandleEvents": "[{62,31}.{62,24}]"}])");
    // Monster 83 exists but lacks a {20} row, so only a link with havingMember set objects to it.
    // The trailing 0 in the {20} rows is covered by that link's `none` list.
    write("data/monster.json", R"([{"ClassID": 80, "EventsParm": "[{11}.{20,5,1011,0}]"},
        {"ClassID": 82, "EventsParm": "[{11}.{20,5,1013,0}]"}, {"ClassID": 83, "EventsParm": "[{11}]"},
        {"ClassID": 99, "EventsParm": "[{24,80}]"}])");
    write("data/icon.json", R"([{"ID": 25, "Map": "{2025,3025}"}, {"ID": 26, "Map": "{2026,3026}"}])");
    write("data/game_res.json", R"([{"ID": 1011}, {"ID": 1013}, {"ID": 1021}, {"ID": 2025}, {"ID": 2026}, {"ID": 3025}])");
    rules_.idMembers = {{"StaticItem", "ClassID"}, {"StaticMonster", "ClassID"}, {"StaticIconRes", "ID"},
                        {"StaticGameRes", "ID"}};
    using Link = Rules::Link;
    // The values are positional, in the order the fields are declared in Rules::Link. Several
    // links may read the same row: {68,83,0,1021} is checked once for monster 83 and once for
    // resource 1021.
    rules_.links = {
        Link{"StaticItem", "Target", -1, {}, "StaticMonster", {0}, "", -1},
        Link{"StaticItem", "IconResID", -1, {}, "StaticIconRes", {}, "", -1},
        Link{"StaticItem", "HandleEvents", 62, {1}, "StaticItem", {}, "HandleEvents", 68},
        Link{"StaticItem", "HandleEvents", 68, {1}, "StaticMonster", {}, "EventsParm", 20},
        Link{"StaticItem", "HandleEvents", 68, {3}, "StaticGameRes", {}, "", -1},
        Link{"StaticItem", "HandleEvents", 73, {1}, "StaticGameRes", {}, "", -1},
        Link{"StaticIconRes", "Map", -1, {}, "StaticGameRes", {}, "", -1},
        Link{"StaticMonster", "EventsParm", 20, {2, 3}, "StaticGameRes", {0}, "", -1},
        Link{"StaticMonster", "EventsParm", 24, {1}, "StaticMonster", {}, "", -1},
    };
    Report report = run();
    const std::vector<std::string> expected = {
        "data/item.json: StaticItem 31: HandleEvents {68,83,0,1021} names StaticMonster 83, whose EventsParm has no {20} row",
        "data/item.json: StaticItem 31: HandleEvents {68,82} has no element 3",
        "data/item.json: StaticItem 31: HandleEvents {73,1099} names StaticGameRes 1099, which has no record in data/game_res.json",
        "data/item.json: StaticItem 40: HandleEvents {62,24} names StaticItem 24, whose HandleEvents has no {68} row",
        "data/icon.json: StaticIconRes 26: Map names StaticGameRes 3026, which has no record in data/game_res.json"};
    for (const std::string& line : expected) EXPECT_TRUE(mentions(report, line)) << line;
    // Empty lists and the ids excluded by `none` must add nothing to the five expected lines.
    EXPECT_EQ(report.problems.size(), expected.size());
}

// Missing references of screens still to come are notes while a pending entry covers them; an
// entry with nothing left to wait for is a problem.
TEST_F(ContentCheckTest, PendingEntriesNoteWhatIsComingAndMustStayHonest) {
    write("data/role.json", R"([{"Body": "game/role/role1_body.png"}, {"Eyes": "game/role/./role1_eyes.png"},
        {"Icon": "item_comb.png"}, {"Frame": "btn_ok.png"}, {"Old": "ui/a.png"}, {"Lost": "gone.png"}])");
    write("data/config.json", R"([{"Audio": "data/audio.json"}])");
    write("data/audio.json", R"([{"ID": 1, "File": "click", "PlayType": 1}, {"ID": 5, "File": "voice_hi", "PlayType": 1},
        {"ID": 14, "File": "home", "PlayType": 0}])");
    rules_.required = {"fonts/later.ttf"};
    rules_.audioIds = {1, 5};
    rules_.pending = {{"game/role/*", "the play rooms"},      {"item_*.png", "the tool menu"},
                      {"fonts/later.ttf", "the title font"},  {"sound/android/voice_*", "the voice lines"},
                      {"btn_*.png", "the button set"},        {"ui/a.png", "drawn before"},
                      {"ui/nothing/*", "a screen that names nothing yet"}};
    Report report = run();

    std::vector<std::pair<size_t, std::string>> waiting;
    for (const Report::PendingUse& use : report.pending) waiting.emplace_back(use.entry, use.value);
    // Compares order as well as content: references from scanned files come first, then required
    // files, then sounds of the audio table. The values stay as written, with "./" kept.
    EXPECT_EQ(waiting, (std::vector<std::pair<size_t, std::string>>{{0, "game/role/role1_body.png"},
                                                                   {0, "game/role/./role1_eyes.png"},
                                                                   {1, "item_comb.png"},
                                                                   {2, "fonts/later.ttf"},
                                                                   {3, "sound/android/voice_hi.ogg"}}));
    EXPECT_EQ(report.pending.front().file, "data/role.json");
    // One note for each of the four entries still waiting, however many references it covers. This
    // is an ASSERT because the lines below index into the list.
    ASSERT_EQ(report.notes.size(), 4u);
    EXPECT_EQ(report.notes[0],
              "pending 'game/role/*' (the play rooms): 2 not shipped yet, such as data/role.json: 'game/role/role1_body.png'");
    // A required file has no file naming it, so the example carries no "file: " prefix, unlike
    // notes[0].
    EXPECT_EQ(report.notes[2], "pending 'fonts/later.ttf' (the title font): 1 not shipped yet, such as 'fonts/later.ttf'");

    // The atlas frame and the shipped file have arrived; the typo'd entry never matched; the
    // uncovered reference stays a problem; audio id 5 counts as played by its pending record.
    for (const char* fragment : {"pending entry 'btn_*.png' is shipped now: remove it",
                                 "pending entry 'ui/a.png' is shipped now: remove it",
                                 "pending entry 'ui/nothing/*' matches nothing the content names: remove it",
                                 "data/role.json: 'gone.png'"})
        EXPECT_TRUE(mentions(report, fragment)) << fragment;
    // Three stale pending entries and the uncovered 'gone.png'.
    EXPECT_EQ(report.problems.size(), 4u);
}

// The pattern has to cover the whole text, so a trailing "x" after ".json" fails. In "abxbc" the
// first star matches nothing and the second takes "xb"; "item_blush_10.png" fails because `?`
// stands for exactly one character.
TEST(ContentCheckGlob, MatchesStarsAcrossFoldersAndSingleCharacters) {
    struct Case { const char* pattern; const char* text; bool match; };
    const Case cases[] = {
        {"ui/layout/home.json", "ui/layout/home.json", true}, {"ui/layout/home.json", "ui/layout/home.jsonx", false},
        {"ui/bg640x1136/bg_*.png", "ui/bg640x1136/bg_home.png", true}, {"ui/bg640x1136/bg_*.png", "ui/bg_home.png", false},
        {"game/*", "game/role/role1_body.png", true},                  {"game/*", "games/x.png", false},
        {"*_?.png", "item_blush_1.png", true},                         {"*_?.png", "item_blush_10.png", false},
        {"a*b*c", "abxbc", true},                                      {"a*b*c", "acb", false},
        {"*", "", true},                                               {"", "x", false},
    };
    for (const Case& c : cases) EXPECT_EQ(contentcheck::globMatch(c.pattern, c.text), c.match) << c.pattern << " " << c.text;
}

TEST(ContentCheckRules, LoadsRangesAndRefusesBadFiles) {
    fs::path dir = fs::temp_directory_path() / ("contentcheck_rules_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Each call overwrites the same rules.json, and the temporary stream is closed before
    // loadRules opens the file.
    auto load = [&](const std::string& text, Rules& rules, std::string& error) {
        std::ofstream(dir / "rules.json") << text;
        return contentcheck::loadRules((dir / "rules.json").string(), rules, error);
    };
    Rules rules;
    std::string error;
    ASSERT_TRUE(load(R"({"extensions": [".PNG"], "searchPaths": ["ui"], "audio": {"ids": [1, "200-202"]},
                         "pending": [{"pattern": "ui/shop/*", "why": "the shop"}],
                         "links": {"ids": {"StaticItem": "ClassID", "StaticMonster": "ClassID"},
                                   "refs": [{"table": "StaticItem", "member": "HandleEvents", "event": 68, "params": [1],
                                             "to": "StaticMonster", "havingMember": "EventsParm", "havingEvent": 20}]}})",
                     rules, error)) << error;
    // Extensions are lowered on loading, which gives the lower-case form that Rules expects.
    EXPECT_EQ(rules.extensions, std::vector<std::string>{".png"});
    // A range includes both ends: "200-202" adds 200, 201 and 202 after the single id 1.
    EXPECT_EQ(rules.audioIds, (std::vector<int>{1, 200, 201, 202}));
    ASSERT_EQ(rules.pending.size(), 1u);
    EXPECT_EQ(rules.pending[0].pattern, "ui/shop/*");
    EXPECT_EQ(rules.pending[0].why, "the shop");
    ASSERT_EQ(rules.links.size(), 1u);
    EXPECT_EQ(rules.links[0].params, std::vector<int>{1});
    EXPECT_EQ(rules.links[0].havingEvent, 20);

    struct Case { const char* text; const char* message; };
    // Each text breaks one rule, and the message is a fragment that identifies that rule. From the
    // fourth case on, a valid "extensions" list is present so that loading gets past that
    // requirement. "9-3" is refused because it runs backwards, and the last case gives an event
    // without params.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {"[]", "must be a JSON object"},
        {R"({"searchPaths": []})", "\"extensions\""},
        {R"({"extensions": [".png"], "audio": {"ids": ["9-3"]}})", "ranges"},
        {R"({"extensions": [".png"], "audio": {"filePattern": "x.ogg"}})", "{}"},
        {R"({"extensions": [".png"], "pending": {"pattern": "a.png"}})", "must be a list"},
        {R"({"extensions": [".png"], "pending": [{"pattern": "a.png"}]})", "\"why\""},
        {R"({"extensions": [".png"], "pending": [{"pattern": "/ui/a.png", "why": "x"}]})", "relative"},
        {R"({"extensions": [".png"], "links": {"refs": []}})", "\"ids\""},
        {R"({"extensions": [".png"], "links": {"ids": {}, "refs": [{"table": "A", "member": "m", "to": "B"}]}})", "id member"},
        {R"({"extensions": [".png"], "links": {"ids": {"A": "ID"}, "refs": [{"table": "A", "member": "m", "to": "A", "event": 68}]}})",
         "go together"},
    };
    for (const Case& c : cases) {
        // A fresh object per case, so nothing read from an earlier text can influence the next
        // result.
        Rules bad;
        EXPECT_FALSE(load(c.text, bad, error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    fs::remove_all(dir);
}

}  // namespace

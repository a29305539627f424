/*
 * Runs the content check against small resource roots written to disk and compares its findings
 * with exact expectations. The fixture ContentCheckTest fills a folder with a shared base set of
 * files, and each test adds the tables, layouts or plists it needs, adjusts the in-memory rules
 * and calls run(). Most tests check both the text fragments of the expected problems and the total
 * count, so an extra finding fails the test as surely as a lost one. Two groups work without the
 * fixture: glob matching as a table of cases, and rule loading, which writes each rules text to a
 * file first.
 */
#include "ContentCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "tests/test_folder.h"

namespace fs = std::filesystem;
using contentcheck::Report;
using contentcheck::Rules;

namespace {

// An atlas with a single frame, btn_ok.png. Its textureFileName is a string value and so a
// reference itself: sheet.png is found in the plist's own folder, ui/atlas. The rectangle
// {{0,0},{4,4}} is also a string, but it splits into plain numbers and counts as no reference.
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
    // The files hold just "x" because pictures, fonts, sounds and shaders are only looked up by
    // path, while the atlas is parsed and needs real content. The font ends in .TTF although the
    // rules say .ttf: the extension is compared in lower case, the path itself as written.
    void SetUp() override {
        root_ = folder_.path();
        for (const char* file : {"ui/a.png", "ui/bg640x1136/bg.jpg", "ui/atlas/sheet.png", "fonts/handsean.TTF",
                                 "sound/android/click.ogg", "sound/android/home.ogg", "Shaders/Sprite.vsh"})
            write(file, "x");
        write("ui/atlas/sheet.plist", kAtlas);
        // Order matters: a.png is tried in the root, then in ui/bg640x1136 and data, and is found
        // in ui.
        rules_.searchPaths = {"ui/bg640x1136", "data", "ui"};
        rules_.extensions = {".png", ".jpg", ".plist", ".json", ".ogg", ".ttf", ".vsh"};
    }

    // Creates the parent folders first, since opening a stream does not. The temporary stream is
    // closed at the end of its statement, so the file is complete before a following run().
    // Writing the same path again replaces the text.
    void write(const std::string& rel, const std::string& text) {
        fs::create_directories((root_ / rel).parent_path());
        std::ofstream(root_ / rel) << text;
    }
    // Each call checks the folder and the rules as they stand at that moment and returns a new
    // report, so a test may run, add files or change rules_, and run again.
    Report run() { return contentcheck::check(root_.string(), rules_); }

    // Looks through the problems only; notes, warnings and pending uses are compared directly by
    // the tests that expect them.
    static bool mentions(const Report& report, const std::string& fragment) {
        return std::any_of(report.problems.begin(), report.problems.end(),
                           [&](const std::string& p) { return p.find(fragment) != std::string::npos; });
    }

    // The test framework builds a new fixture object for each test, so files and rules set by one
    // test do not reach the next.
    velmora_test::TestFolder folder_;
    fs::path root_;
    Rules rules_;
};

// One reference of each form that must resolve, next to values that must not count: the printf
// pattern, plain text and a number.
TEST_F(ContentCheckTest, ResolvesEveryKindOfReference) {
    write("layouts/home.json", R"({"name": "LAYOUT_HOME", "children": [
        {"image": "ui/a.png"}, {"image": "a.png"}, {"image": "bg.jpg"}, {"image": "btn_ok.png"},
        {"frames": "{ui/a.png, btn_ok.png}"}, {"font": "fonts/handsean.TTF"}, {"shader": "Shaders/Sprite.vsh"},
        {"pattern": "fish_%02d.png"}, {"text": "Hello"}, {"size": 12}, {"atlas": "ui/atlas/sheet.plist"},
        {"up": "../ui/a.png"}]})");
    // The path climbs out of a folder. Joined to the search path ui/bg640x1136, "../a.png" folds
    // to ui/a.png, just as it does from the plist's own folder ui/fx.
    write("ui/fx/star.plist", R"(<plist version="1.0"><dict><key>textureFileName</key><string>../a.png</string></dict></plist>)");
    Report report = run();
    // The streamed message is evaluated only when the expectation fails, that is when there is a
    // first problem to print.
    EXPECT_TRUE(report.problems.empty()) << report.problems.front();
    // The three are home.json, star.plist and the fixture's sheet.plist.
    EXPECT_EQ(report.filesScanned, 3);
    // Ten come from the layout: nine single paths or names would be too many to guess, so count
    // them as four images, two list elements, the font, the shader, the atlas and the "../" path.
    // The texture names of star.plist and sheet.plist bring it to 12.
    EXPECT_EQ(report.referencesChecked, 12);
}

// Four problems come from the layout, one each from the broken JSON, the particle file and the
// unclosed plist, and one from the required file: 8 in all. The exact total also proves that
// ui/a.png, the good element beside lost.png, is not reported.
TEST_F(ContentCheckTest, ReportsEachMissingOrBrokenThing) {
    write("layouts/home.json", R"([{"image": "gone.png"}, {"list": "[ui/a.png,lost.png]"},
        {"sound": "sound/android/none.ogg"}, {"abs": "/ui/a.png"}])");
    // The trailing comma alone makes this invalid, because the JSON parser is used in its strict
    // default mode.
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
    EXPECT_EQ(report.problems.size(), 8u);
}

// Runs twice on one fixture: first without data/config.json, where the audio rules give one note
// and no problem, then with the tables in place.
TEST_F(ContentCheckTest, AudioIdsNeedRecordsWithShippedFiles) {
    rules_.audioIds = {1, 2, 14};
    rules_.audioIdColumns = {{"StaticItem", "SoundID"}};
    Report waiting = run();
    EXPECT_TRUE(waiting.problems.empty());
    ASSERT_EQ(waiting.notes.size(), 1u);

    // The index names item.json without a folder; it is found as data/item.json through the search
    // path "data".
    write("data/config.json", R"([{"Audio": "data/audio.json", "StaticItem": "item.json"}])");
    write("data/audio.json", R"([{"ID": 1, "File": "click", "PlayType": 1},
        {"ID": 3, "File": "missing_sound", "PlayType": 1}, {"ID": 14, "File": "home", "PlayType": 0}])");
    // Of these four ids, 1 and 14 have sounds, -1 means none, and 9 is the one to be reported.
    write("data/item.json", R"([{"ClassID": 1, "SoundID": "{1,-1,14,9}"}])");
    write("sound/android/coin.ogg", "x");  // rendered, but no record plays it
    Report report = run();
    EXPECT_TRUE(mentions(report, "audio 3 plays 'sound/android/missing_sound.ogg', which is not shipped"));
    EXPECT_TRUE(mentions(report, "the code plays audio id 2, which has no sound"));
    EXPECT_TRUE(mentions(report, "data/item.json: SoundID names audio id 9"));
    EXPECT_TRUE(mentions(report, "'sound/android/coin.ogg' is shipped, but no record of data/audio.json plays it"));
    EXPECT_EQ(report.problems.size(), 4u);
}

// Ids one table names in another, event-row parameters included, and the animations' insides.
TEST_F(ContentCheckTest, TableIdsAndAnimationsResolve) {
    // StaticGameRes has no entry here, although a reference below names it. Its rows in res.json
    // carry their id as "ID", and the expectations accept 1001 and report 1002 on that basis.
    rules_.idMembers = {{"StaticItem", "ClassID"}, {"StaticMonster", "ClassID"}, {"Ani", "AniID"}};
    // The fields are table, member, event, parameter and named table, then optionally the member
    // and event the named record must carry. Parameters count from the event number at 0: in
    // {60,8,1} parameter 1 is 8. Parameter 0 stands for all of them, so {70,1,7} names both 1 and
    // 7.
    rules_.idReferences = {{"StaticItem", "Target", -1, 0, "StaticMonster"},
                           {"StaticItem", "HandleEvents", 60, 1, "StaticMonster", "EventsParm", 20},
                           {"StaticItem", "HandleEvents", 62, 1, "StaticItem", "HandleEvents", 59},
                           {"StaticItem", "HandleEvents", 70, 0, "StaticMonster"},
                           {"StaticMonster", "EventsParm", 12, 1, "StaticItem"},
                           {"StaticMonster", "EventsParm", 20, 2, "StaticGameRes"},
                           {"StaticMonster", "AniID", -1, 0, "Ani"}};
    // Slot 3 counts from zero: in the list {0,0,0,1} it is the last element, animation 1.
    rules_.animations = {"Ani", "AniFilePath", "AniFileName", "AniName", {{"StaticMonster", "AniID", 3, "hit_end"}}};
    Report waiting = run();
    ASSERT_EQ(waiting.notes.size(), 1u);  // no index yet
    EXPECT_TRUE(waiting.problems.empty());

    write("data/config.json", R"([{"StaticItem": "item.json", "StaticMonster": "monster.json", "Ani": "ani.json",
        "StaticGameRes": "res.json"}])");
    write("data/res.json", R"([{"ID": 1001, "Res": "ui/a.png"}])");
    // The movements differ in where hit_end falls. "pop" lasts 20 frames and has it on the last
    // one, 19; "early" has it on frame 10 and must be reported. "keys" gives no duration, so its
    // end has to come from the bone's last key, frame 29, where its event sits.
    write("ani/spot.json", R"({"armatures": [{"name": "spot", "movements": [
        {"name": "pop", "duration": 20, "events": [{"frame": 19, "name": "hit_end"}]},
        {"name": "early", "duration": 20, "events": [{"frame": 10, "name": "hit_end"}]},
        {"name": "keys", "bones": {"b": [{"frame": 0}, {"frame": 29}]}, "events": [{"frame": 29, "name": "hit_end"}]}]}]})");
    // Records 1 to 3 point at real movements. Record 4 names a movement the file lacks and record
    // 5 an armature it lacks, one problem each.
    write("data/ani.json", R"([{"AniID": 1, "AniFilePath": "ani/spot.json", "AniFileName": "spot", "AniName": "pop"},
        {"AniID": 2, "AniFilePath": "ani/spot.json", "AniFileName": "spot", "AniName": "early"},
        {"AniID": 3, "AniFilePath": "ani/spot.json", "AniFileName": "spot", "AniName": "keys"},
        {"AniID": 4, "AniFilePath": "ani/spot.json", "AniFileName": "spot", "AniName": "none"},
        {"AniID": 5, "AniFilePath": "ani/spot.json", "AniFileName": "nobody", "AniName": "pop"}])");
    // Row 1 is clean for its ids: the 0 in Target means none, and {5} has no rule. Row 2 names
    // monsters 9, 8 and 7, which do not exist; the 99 behind event 59 is no reference. Row 4 names
    // monster 3, which has no row 20, and tool 1, which has no row 59, while tool 2 passes.
    write("data/item.json", R"([{"ClassID": 1, "Target": "{1,2,0}", "HandleEvents": "[{5}.{60,2,0}.{70,1,2}]"},
        {"ClassID": 2, "Target": "{9}", "HandleEvents": "[{60,8,1}.{70,1,7}.{59,99}]"},
        {"ClassID": 4, "Target": "{}", "HandleEvents": "[{60,3,0}.{62,1}.{62,2}]"}])");
    // Monster 1 is right throughout. Monster 2 names item 3 and resource 1002, both without a
    // record, and plays animation 2, which ends too early. Monster 3 has no event rows, which
    // matters only because item 4 names it.
    write("data/monster.json", R"([{"ClassID": 1, "EventsParm": "[{12,1}.{20,0,1001,0}]", "AniID": "{0,0,0,1}"},
        {"ClassID": 2, "EventsParm": "[{12,3}.{20,0,1002,0}]", "AniID": "{0,0,0,2}"},
        {"ClassID": 3, "EventsParm": "[]", "AniID": "{0,0,0,3}"}])");
    Report report = run();
    for (const char* fragment : {"ClassID 2 Target names StaticMonster 9, which has no record",
                                 "ClassID 2 HandleEvents (event 60) names StaticMonster 8",
                                 // a painting row's monster without a board; a palette's tool that paints nothing
                                 "ClassID 4 HandleEvents (event 60) names StaticMonster 3, whose EventsParm has no row of event 20",
                                 "ClassID 4 HandleEvents (event 62) names StaticItem 1, whose HandleEvents has no row of event 59",
                                 "ClassID 2 HandleEvents (event 70) names StaticMonster 7",
                                 "ClassID 2 EventsParm (event 12) names StaticItem 3",
                                 "ClassID 2 EventsParm (event 20) names StaticGameRes 1002",
                                 "AniID 4: armature 'spot' of ani/spot.json has no movement 'none'",
                                 "AniID 5: ani/spot.json has no armature 'nobody'",
                                 "ClassID 2 plays animation 2 (ani/spot.json), which does not end with the frame event "
                                 "'hit_end' on its last frame (19)"})
        EXPECT_TRUE(mentions(report, fragment)) << fragment;
    // Five from item rows, three from monster 2 and two from the animation table.
    EXPECT_EQ(report.problems.size(), 10u) << report.problems.front();
}

// Missing references of screens still to come are notes while a pending entry covers them; an
// entry with nothing left to wait for is a problem.
TEST_F(ContentCheckTest, PendingEntriesNoteWhatIsComingAndMustStayHonest) {
    write("data/role.json", R"([{"Body": "game/role/role1_body.png"}, {"Eyes": "game/role/./role1_eyes.png"},
        {"Icon": "item_comb.png"}, {"Frame": "btn_ok.png"}, {"Old": "ui/a.png"}, {"Lost": "gone.png"}])");
    write("data/config.json", R"([{"Audio": "data/audio.json"}])");
    // Record 14 keeps the fixture's home.ogg in use; without it that file would be reported as a
    // sound no record plays.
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
    // The order is fixed by the check: values found in content files first, then the required
    // files, then the audio records. The first number is the position in rules_.pending.
    EXPECT_EQ(waiting, (std::vector<std::pair<size_t, std::string>>{{0, "game/role/role1_body.png"},
                                                                   {0, "game/role/./role1_eyes.png"},
                                                                   {1, "item_comb.png"},
                                                                   {2, "fonts/later.ttf"},
                                                                   {3, "sound/android/voice_hi.ogg"}}));
    EXPECT_EQ(report.pending.front().file, "data/role.json");
    // Notes follow the order of the pending entries. Entries 0 to 3 still wait and give one note
    // each, whatever the number of references behind them, so notes[2] belongs to the font.
    ASSERT_EQ(report.notes.size(), 4u);
    EXPECT_EQ(report.notes[0],
              "pending 'game/role/*' (the play rooms): 2 not shipped yet, such as data/role.json: 'game/role/role1_body.png'");
    EXPECT_EQ(report.notes[2], "pending 'fonts/later.ttf' (the title font): 1 not shipped yet, such as 'fonts/later.ttf'");

    // The atlas frame and the shipped file have arrived; the typo'd entry never matched; the
    // uncovered reference stays a problem; audio id 5 counts as played by its pending record.
    for (const char* fragment : {"pending entry 'btn_*.png' is shipped now: remove it",
                                 "pending entry 'ui/a.png' is shipped now: remove it",
                                 "pending entry 'ui/nothing/*' matches nothing the content names: remove it",
                                 "data/role.json: 'gone.png'"})
        EXPECT_TRUE(mentions(report, fragment)) << fragment;
    EXPECT_EQ(report.problems.size(), 4u);
}

// Counts textures, not pictures. few.json draws from two, because btn_ok.png and packed.png share
// the sheet. many.json names five pictures from four textures, one above the limit of 3.
TEST_F(ContentCheckTest, ScreensDrawingFromTooManyTexturesAreWarnedAbout) {
    for (const char* file : {"ui/b.png", "ui/c.png", "ui/packed.png"}) write(file, "x");
    // packed.png is drawn from the sheet's atlas; the frame and the packed file count as one.
    write("data/atlas_pictures.json", R"({"ui/packed.png": "ui/atlas/sheet.plist"})");
    write("layouts/few.json", R"({"children": [{"image": "btn_ok.png"}, {"image": "packed.png"}, {"image": "a.png"}]})");
    write("layouts/many.json", R"({"children": [{"image": "btn_ok.png"}, {"image": "a.png"}, {"image": "b.png"},
        {"frames": "{c.png, packed.png}"}]})");
    write("data/table.json", R"([{"icon": "a.png", "other": "b.png", "third": "c.png"}])");  // not a screen
    rules_.screens = {"layouts/*.json"};
    rules_.maxTexturesPerScreen = 3;
    Report report = run();
    EXPECT_TRUE(report.problems.empty()) << report.problems.front();
    ASSERT_EQ(report.warnings.size(), 1u);
    // The list is in path order, not in the order of the layout, and the atlas appears once under
    // its plist's name.
    EXPECT_EQ(report.warnings[0], "layouts/many.json: its pictures come from 4 textures (at most 3 batch well): ui/a.png, "
                                  "ui/atlas/sheet.plist, ui/b.png, ui/c.png");
    // With a limit of 0 the same files must give no warning, so 0 switches the count off instead
    // of allowing no texture.
    rules_.maxTexturesPerScreen = 0;
    EXPECT_TRUE(run().warnings.empty()) << "not counted";
}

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
    velmora_test::TestFolder folder;
    fs::path dir = folder.path();
    // Writes the text over the same rules.json and loads it, so the loader is tested through a
    // real file.
    auto load = [&](const std::string& text, Rules& rules, std::string& error) {
        std::ofstream(dir / "rules.json") << text;
        return contentcheck::loadRules((dir / "rules.json").string(), rules, error);
    };
    Rules rules;
    std::string error;
    // The extension is given in upper case and expected back in lower case, and "200-202" is
    // expected as three separate ids after the 1.
    ASSERT_TRUE(load(R"({"extensions": [".PNG"], "searchPaths": ["ui"], "audio": {"ids": [1, "200-202"]},
                         "ids": {"members": {"Ani": "AniID"},
                                 "references": [{"table": "StaticItem", "member": "HandleEvents", "event": 60,
                                                 "parameter": 1, "names": "StaticMonster",
                                                 "carries": {"member": "EventsParm", "event": 20}}],
                                 "animations": {"table": "Ani", "file": "AniFilePath", "armature": "AniFileName",
                                                "movement": "AniName", "endEvents": [{"table": "StaticMonster",
                                                "member": "AniID", "slot": 3, "name": "monster_hit_end"}]}},
                         "pending": [{"pattern": "ui/shop/*", "why": "the shop"}]})",
                     rules, error)) << error;
    EXPECT_EQ(rules.idMembers.at("Ani"), "AniID");
    ASSERT_EQ(rules.idReferences.size(), 1u);
    EXPECT_EQ(rules.idReferences[0].event, 60);
    EXPECT_EQ(rules.idReferences[0].parameter, 1);
    EXPECT_EQ(rules.idReferences[0].namesKey, "StaticMonster");
    EXPECT_EQ(rules.idReferences[0].carriesMember, "EventsParm");
    EXPECT_EQ(rules.idReferences[0].carriesEvent, 20);
    EXPECT_EQ(rules.animations.movement, "AniName");
    ASSERT_EQ(rules.animations.endEvents.size(), 1u);
    EXPECT_EQ(rules.animations.endEvents[0].slot, 3);
    EXPECT_EQ(rules.extensions, std::vector<std::string>{".png"});
    EXPECT_EQ(rules.audioIds, (std::vector<int>{1, 200, 201, 202}));
    ASSERT_EQ(rules.pending.size(), 1u);
    EXPECT_EQ(rules.pending[0].pattern, "ui/shop/*");
    EXPECT_EQ(rules.pending[0].why, "the shop");

    struct Case { const char* text; const char* message; };
    // Each text breaks one rule and is paired with a fragment its error message must contain.
    // "9-3" has the form of a range but runs backwards.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {"[]", "must be a JSON object"},
        {R"({"searchPaths": []})", "\"extensions\""},
        {R"({"extensions": [".png"], "audio": {"ids": ["9-3"]}})", "ranges"},
        {R"({"extensions": [".png"], "audio": {"filePattern": "x.ogg"}})", "{}"},
        {R"({"extensions": [".png"], "pending": {"pattern": "a.png"}})", "must be a list"},
        {R"({"extensions": [".png"], "pending": [{"pattern": "a.png"}]})", "\"why\""},
        {R"({"extensions": [".png"], "pending": [{"pattern": "/ui/a.png", "why": "x"}]})", "relative"},
        {R"({"extensions": [".png"], "ids": {"references": [{"table": "StaticItem", "member": "Target"}]}})", "\"names\""},
        {R"({"extensions": [".png"], "ids": {"references": [{"table": "A", "member": "B", "names": "C",
            "carries": {"member": "EventsParm"}}]}})", "\"carries\""},
    };
    // A new Rules for each case, because loadRules appends ids and pending entries to what the
    // object already holds.
    for (const Case& c : cases) {
        Rules bad;
        EXPECT_FALSE(load(c.text, bad, error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace

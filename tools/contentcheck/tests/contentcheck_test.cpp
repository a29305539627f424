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
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("contentcheck_test_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        for (const char* file : {"ui/a.png", "ui/bg640x1136/bg.jpg", "ui/atlas/sheet.png", "fonts/handsean.TTF",
                                 "sound/android/click.ogg", "sound/android/home.ogg", "Shaders/Sprite.vsh"})
            write(file, "x");
        write("ui/atlas/sheet.plist", kAtlas);
        rules_.searchPaths = {"ui/bg640x1136", "data", "ui"};
        rules_.extensions = {".png", ".jpg", ".plist", ".json", ".ogg", ".ttf", ".vsh"};
    }
    void TearDown() override { fs::remove_all(root_); }

    void write(const std::string& rel, const std::string& text) {
        fs::create_directories((root_ / rel).parent_path());
        std::ofstream(root_ / rel) << text;
    }
    Report run() { return contentcheck::check(root_.string(), rules_); }

    static bool mentions(const Report& report, const std::string& fragment) {
        return std::any_of(report.problems.begin(), report.problems.end(),
                           [&](const std::string& p) { return p.find(fragment) != std::string::npos; });
    }

    fs::path root_;
    Rules rules_;
};

TEST_F(ContentCheckTest, ResolvesEveryKindOfReference) {
    write("layouts/home.json", R"({"name": "LAYOUT_HOME", "children": [
        {"image": "ui/a.png"}, {"image": "a.png"}, {"image": "bg.jpg"}, {"image": "btn_ok.png"},
        {"frames": "{ui/a.png, btn_ok.png}"}, {"font": "fonts/handsean.TTF"}, {"shader": "Shaders/Sprite.vsh"},
        {"pattern": "fish_%02d.png"}, {"text": "Hello"}, {"size": 12}, {"atlas": "ui/atlas/sheet.plist"},
        {"up": "../ui/a.png"}]})");
    write("ui/fx/star.plist", R"(<plist version="1.0"><dict><key>textureFileName</key><string>../a.png</string></dict></plist>)");
    Report report = run();
    EXPECT_TRUE(report.problems.empty()) << report.problems.front();
    EXPECT_EQ(report.filesScanned, 3);
    EXPECT_EQ(report.referencesChecked, 12);
}

TEST_F(ContentCheckTest, ReportsEachMissingOrBrokenThing) {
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
    EXPECT_EQ(report.problems.size(), 8u);
}

TEST_F(ContentCheckTest, AudioIdsNeedRecordsWithShippedFiles) {
    rules_.audioIds = {1, 2, 14};
    rules_.audioIdColumns = {{"StaticItem", "SoundID"}};
    Report waiting = run();
    EXPECT_TRUE(waiting.problems.empty());
    ASSERT_EQ(waiting.notes.size(), 1u);

    write("data/config.json", R"([{"Audio": "data/audio.json", "StaticItem": "item.json"}])");
    write("data/audio.json", R"([{"ID": 1, "File": "click", "PlayType": 1},
        {"ID": 3, "File": "missing_sound", "PlayType": 1}, {"ID": 14, "File": "home", "PlayType": 0}])");
    write("data/item.json", R"([{"ClassID": 1, "SoundID": "{1,-1,14,9}"}])");
    Report report = run();
    EXPECT_TRUE(mentions(report, "audio 3 plays 'sound/android/missing_sound.ogg', which is not shipped"));
    EXPECT_TRUE(mentions(report, "the code plays audio id 2, which has no sound"));
    EXPECT_TRUE(mentions(report, "data/item.json: SoundID names audio id 9"));
    EXPECT_EQ(report.problems.size(), 3u);
}

TEST(ContentCheckRules, LoadsRangesAndRefusesBadFiles) {
    fs::path dir = fs::temp_directory_path() / ("contentcheck_rules_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto load = [&](const std::string& text, Rules& rules, std::string& error) {
        std::ofstream(dir / "rules.json") << text;
        return contentcheck::loadRules((dir / "rules.json").string(), rules, error);
    };
    Rules rules;
    std::string error;
    ASSERT_TRUE(load(R"({"extensions": [".PNG"], "searchPaths": ["ui"], "audio": {"ids": [1, "200-202"]}})", rules,
                     error)) << error;
    EXPECT_EQ(rules.extensions, std::vector<std::string>{".png"});
    EXPECT_EQ(rules.audioIds, (std::vector<int>{1, 200, 201, 202}));

    struct Case { const char* text; const char* message; };
    const Case cases[] = {
        {"{", "not valid JSON"},
        {"[]", "must be a JSON object"},
        {R"({"searchPaths": []})", "\"extensions\""},
        {R"({"extensions": [".png"], "audio": {"ids": ["9-3"]}})", "ranges"},
        {R"({"extensions": [".png"], "audio": {"filePattern": "x.ogg"}})", "{}"},
    };
    for (const Case& c : cases) {
        Rules bad;
        EXPECT_FALSE(load(c.text, bad, error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    fs::remove_all(dir);
}

}  // namespace

// Bad tables and bad content for the game: a broken index, each table empty, cut, binary or
// too deeply nested, rows whose every cell has the wrong kind, and the whole game started over
// broken content. Each load logs and stops (or reads defaults); nothing crashes.
#include <unistd.h>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <fstream>
#include <functional>

#include "AppDelegate.h"
#include "GlobalSchedule.h"
#include "service_fixture.h"
#include "tables_support.h"
#include "tests/bad_input.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Scene.h"

using namespace tables_test;
using namespace bad_input;
namespace fs = std::filesystem;

namespace {

void WriteAll(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<Input> Unreadable(const std::string& valid) { return unreadable(valid, deepJson()); }

// The table files in load order, as the index of the good fixture names them.
const char* const kTableFiles[] = {
    "static_ui.json", "static_ui_background.json", "audio.json", "static_icon_res.json", "static_game_res.json",
    "unlock.json", "ani.json", "static_item.json", "static_monster.json", "static_role.json", "particle.json",
    "strings.json", "economy.json", "shop.json", "reward_item.json",
};

// Every cell of every row swapped for a value of another kind: numbers become text or numbers
// out of range, text becomes numbers or list syntax that is cut, nested or absurd.
std::string Confused(const std::string& json, int variant) {
    rapidjson::Document doc;
    doc.Parse(json.c_str());
    if (!doc.IsArray()) return json;
    auto& a = doc.GetAllocator();
    const char* const texts[] = {"{", "{1,2", "[{1,2}.{3", "{99999999999,-99999999999,nan,inf}", "{{{{}}}}", "", "[]", "{,,,}"};
    for (auto& row : doc.GetArray()) {
        if (!row.IsObject()) continue;
        for (auto& m : row.GetObject()) {
            rapidjson::Value v;
            if (m.value.IsNumber()) {
                switch (variant % 4) {
                    case 0: v.SetString("5", a); break;
                    case 1: v.SetDouble(1e300); break;
                    case 2: v.SetInt(variant % 8 < 4 ? -2147483647 - 1 : 2147483647); break;
                    default: v.SetDouble(0.5); break;
                }
            } else if (variant % 3 == 0) {
                v.SetInt(-1);
            } else {
                v.SetString(texts[variant % 8], a);
            }
            m.value = v;
        }
    }
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> w(out);
    doc.Accept(w);
    return out.GetString();
}

bool LoadBoth() {
    bool config = MXConfigManager::SharedConfigManager().LoadConfig();
    bool game = MXConfigManager::SharedConfigManager().LoadGame();
    return config && game;
}

// Every indexed accessor of every record, at both ends and beyond.
void ReadEveryRecord() {
    const int indexes[] = {-1, 0, 1, 7, 1000};
    for (auto& [id, item] : MXStaticItemTbl::SharedStaticItemTbl().static_items())
        for (int i : indexes) item->target_cls_id(i), item->target_index(i), item->sound_id(i), item->ani_id(i), item->icon_res_id(i);
    for (auto& [id, monster] : MXStaticMonsterTbl::SharedStaticMonsterTbl().static_monsters()) {
        monster->trigger_num();
        for (int i : indexes) {
            monster->action_process_parm(i), monster->hit_process_parm(i), monster->sound_id(i);
            std::vector<StaticMonster::Row> rows;
            monster->GetEventsParms(i, rows);
        }
    }
    for (auto& [id, role] : MXStaticRoleTbl::SharedStaticRoleTbl().static_roles())
        for (int i : indexes) role->res_id(i);
    for (auto& [id, audio] : MXAudioTbl::SharedAudioTbl().audios()) audio->GetFullFilePath();
    MXStaticResTbl& res = MXStaticResTbl::SharedStaticResTbl();
    for (int i : indexes) {
        res.static_icon_res(i), res.static_game_res(i), res.IsRecordUnlock(i);
        MXParticleTbl::SharedParticalTbl().particle(i);
        GameStringTbl::SharedGameStringTbl().str(i), GameStringTbl::SharedGameStringTbl().strname(i);
    }
}

// The good tables copied into a private resource root, to be broken one file at a time.
class TableRobustness : public TablesFixture {
protected:
    void SetUp() override {
        TablesFixture::SetUp();
        root_ = folder_.file("root");
        fs::create_directories(root_);
        fs::copy(kTables + "/good", root_, fs::copy_options::recursive);
        UseRoot(root_);
    }
    std::string Good(const std::string& table) const { return readAll(kTables + "/good/data/" + table); }
    // Writes one table file and forgets what the file lookups remember.
    void Put(const std::string& table, const std::string& bytes) {
        WriteAll(root_ + "/data/" + table, bytes);
        engine::FileUtils::destroy();
        UseRoot(root_);
    }
    std::string root_;
};

TEST_F(TableRobustness, ABrokenIndexLoadsNoTable) {
    std::vector<Input> inputs = Unreadable(Good("config.json"));
    inputs.push_back({"an object", R"({"StaticUI": "data/static_ui.json"})"});
    inputs.push_back({"rows that are not objects", R"([1, "data/static_ui.json", null, []])"});
    inputs.push_back({"paths of the wrong kind", R"([{"StaticUI": 5, "StaticUIBackground": ["x"], "Audio": {}}])"});
    inputs.push_back({"paths to nothing", R"([{"StaticUI": "data", "StaticUIBackground": "/", "Audio": "../../../x"}])"});
    for (const Input& in : inputs) {
        ResetAllTables();
        Put("config.json", in.bytes);
        engine::LogCapture log;
        EXPECT_FALSE(LoadBoth()) << in.label;
        EXPECT_GE(log.errorCount(), 1) << in.label;
        EXPECT_TRUE(MXStaticUITbl::SharedStaticUITbl().static_ui_tbl().empty()) << in.label;
        EXPECT_TRUE(MXAudioTbl::SharedAudioTbl().audios().empty()) << in.label;
        ReadEveryRecord();
    }
}

TEST_F(TableRobustness, EachBrokenTableStopsItsPhaseWithOneLine) {
    for (const char* table : kTableFiles) {
        const std::string good = Good(table);
        for (const Input& in : Unreadable(good)) {
            ResetAllTables();
            Put(table, in.bytes);
            engine::LogCapture log;
            EXPECT_FALSE(LoadBoth()) << table << ": " << in.label;
            EXPECT_EQ(log.count("Table file"), 1) << table << ": " << in.label;
            ReadEveryRecord();
        }
        Put(table, good);
    }
}

TEST_F(TableRobustness, CellsOfTheWrongKindReadAsDefaults) {
    for (int variant = 0; variant < 8; ++variant) {
        ResetAllTables();
        for (const char* table : kTableFiles) Put(table, Confused(Good(table), variant));
        engine::LogCapture log;
        LoadBoth();  // rows with no usable id may leave a table empty: that is the table's call
        EXPECT_GE(log.errorCount(), 1) << "variant " << variant;
        ReadEveryRecord();
    }
}

// ---- the whole game over broken content ------------------------------------------------------

// The shipped content mirrored into a private root (links), with some files replaced.
class GameRobustness : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        EndServices();  // the application starts its own
        engine::AudioEngine::selectBackend(engine::AudioBackendKind::Silent);
        root_ = dir() + "/assets";
        for (const auto& entry : fs::recursive_directory_iterator(VELMORA_ASSETS)) {
            fs::path to = root_ / fs::relative(entry.path(), VELMORA_ASSETS);
            if (entry.is_directory()) fs::create_directories(to);
            else fs::create_symlink(entry.path(), to);
        }
    }
    void TearDown() override {
        ResetAllTables();
        ServiceFixture::TearDown();
        engine::FileUtils::destroy();
    }
    // Replaces every file under `dir` whose extension is one of `extensions`.
    void Replace(const std::string& dir, std::initializer_list<const char*> extensions,
                 const std::function<std::string(const fs::path& file, const std::string& original)>& with) {
        for (const auto& entry : fs::recursive_directory_iterator(root_ + "/" + dir)) {
            if (!entry.is_symlink()) continue;
            for (const char* ext : extensions) {
                if (entry.path().extension() != ext) continue;
                std::string original = readAll(entry.path());
                fs::remove(entry.path());
                WriteAll(entry.path(), with(entry.path(), original));
            }
        }
    }
    // Launches, plays `seconds` of frames and tears down; true when the loading world came up.
    bool Play(float seconds) {
        engine::FileUtils::destroy();
        engine::FileUtils::shared().setResourceRoot(root_);
        bool replaced = false;
        {
            AppDelegate app;
            if (!app.applicationDidFinishLaunching()) return false;
            engine::Scene* splash = engine::Director::getInstance().getRunningScene();
            for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine::Director::getInstance().step(1.0f / 60);
            replaced = engine::Director::getInstance().getRunningScene() != splash;
            app.applicationDidEnterBackground();
            app.applicationWillEnterForeground();
        }
        EXPECT_EQ(GlobalSchedule::Instance(), nullptr);
        return replaced;
    }
    std::string root_;
};

TEST_F(GameRobustness, TheGameRunsOverABrokenIndex) {
    Replace("data", {".json"}, [](const fs::path& file, const std::string& original) {
        return file.filename() == "config.json" ? std::string(200000, '[') : original;
    });
    engine::LogCapture log;
    Play(3);
    EXPECT_TRUE(log.contains("data/config.json"));
}

TEST_F(GameRobustness, TheGameRunsOverTablesOfTheWrongKind) {
    int variant = 0;
    Replace("data", {".json"}, [&](const fs::path& file, const std::string& original) {
        return file.filename() == "config.json" ? original : Confused(original, variant++);
    });
    engine::LogCapture log;
    Play(3);
    EXPECT_GE(log.errorCount(), 1);
}

TEST_F(GameRobustness, TheGameRunsWithEveryFileBroken) {
    int n = 0;
    Replace(".", {".json", ".plist", ".png", ".jpg", ".fsh", ".vsh", ".TTF", ".ogg"}, [&](const fs::path&, const std::string& original) {
        const std::vector<Input> bad = Unreadable(original);
        return bad[n++ % bad.size()].bytes;
    });
    engine::LogCapture log;
    EXPECT_TRUE(Play(3)) << "the splash gives way to the loading world even so";
    EXPECT_GE(log.errorCount(), 1);
}

}  // namespace

// Shared set-up of the play content tests: the shipped tables with the test's own monster rows
// (and a small animation) in front of them, a play layout made by the test (a few monster
// pictures on each room's princess), a recording item menu as layout 7 and a recorder on the
// item machine. Frames advance the director (actions, armatures) and the state machines.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MXData/MXRuntimeInfo.h"
#include "MXScene/MXPlay/GameMonsterWidget.h"
#include "MXScene/MXPlay/MXGameContent.h"
#include "MXScene/MXPlay/MXPlayPeers.h"
#include "StateMachine/FsmScheduler.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "first_screens_support.h"

namespace play_test {

// One monster row in the table's own syntax.
struct Row {
    int cls = 1;
    std::string events = "[]";
    std::string hit = "{1,1}";
    std::string ani = "{0,0,0,0}";
    int process = 0;
    std::string parms = "{}";
    std::string sounds = "{-1,-1}";
};

inline std::string RowJson(const Row& r) {
    std::ostringstream o;
    o << R"({"ClassID": )" << r.cls << R"(, "Name": "m", "ActionProcessID": )" << r.process
      << R"(, "ActionProcessParm": ")" << r.parms << R"(", "HitProcessParm": ")" << r.hit << R"(", "AniID": ")"
      << r.ani << R"(", "EventsParm": ")" << r.events << R"(", "SoundID": ")" << r.sounds << R"("})";
    return o.str();
}

// What the monsters told the item menu, in order ("reset 3", "remove 3", "target 3").
inline std::vector<std::string>& MenuCalls() {
    static std::vector<std::string> calls;
    return calls;
}

class RecordingMenu : public MXLayoutLogic, public MXGameMenuMonsterApi {
public:
    using MXLayoutLogic::MXLayoutLogic;
    void ResetItemTrigger(int m) override { MenuCalls().push_back("reset " + std::to_string(m)); }
    void RemoveItemTrigger(int m) override { MenuCalls().push_back("remove " + std::to_string(m)); }
    bool SetCurrentItemTarget(int m) override {
        MenuCalls().push_back("target " + std::to_string(m));
        return true;
    }
};

// Events the item machine receives.
class ItemEvents : public engine::Ref {
public:
    void On(int event) { events.push_back(event); }
    std::vector<int> events;
};

// Armature "spot" (file ani/spot.json of the test dir): rows 901 appear (20 frames, ends with
// "monster_trigger_end"), 902 idle (60 frames, looping), 903 hit (60 frames, "monster_hit_each"
// at 10, 20 and 30, "monster_hit_end" at 59).
inline const char* kSpotAnimation = R"({"version": 1, "armatures": [{"name": "spot",
  "bones": [{"name": "Layer6"}],
  "movements": [
    {"name": "appear", "duration": 20, "events": [{"frame": 19, "name": "monster_trigger_end"}]},
    {"name": "idle", "duration": 60, "loop": true},
    {"name": "hit", "duration": 60, "events": [{"frame": 10, "name": "monster_hit_each"},
      {"frame": 20, "name": "monster_hit_each"}, {"frame": 30, "name": "monster_hit_each"},
      {"frame": 59, "name": "monster_hit_end"}]}]}]})";

class PlayFixture : public first_screens_test::FirstScreensFixture {
protected:
    static constexpr const char* kSpot = "test/spot.png";

    void SetUp() override {
        menu_maker_ = MXLayoutLogicFactory::Register(
            LAYOUT_GAME_MENU, [](ELayoutId id) -> MXLayoutLogic* { return new RecordingMenu(id); });
        FirstScreensFixture::SetUp();
        MenuCalls().clear();
        engine::Image img;
        img.initWithRawData(nullptr, 40, 40);
        for (int i = 0; i < 40 * 40; ++i) img.data()[i * 4 + 3] = 255;
        engine::TextureCache::shared().addImage(img, kSpot);
        Write("ani/spot.json", kSpotAnimation);
        Write("data/ani.json", R"([
  {"AniID": 901, "Name": "appear", "AniFilePath": "ani/spot.json", "AniFileName": "spot", "AniName": "appear"},
  {"AniID": 902, "Name": "idle", "AniFilePath": "ani/spot.json", "AniFileName": "spot", "AniName": "idle"},
  {"AniID": 903, "Name": "hit", "AniFilePath": "ani/spot.json", "AniFileName": "spot", "AniName": "hit"}
])");
    }

    void TearDown() override {
        items_.reset();
        FirstScreensFixture::TearDown();
        if (menu_maker_) MXLayoutLogicFactory::Register(LAYOUT_GAME_MENU, menu_maker_);
        else MXLayoutLogicFactory::Unregister(LAYOUT_GAME_MENU);
    }

    // The tables with these monster rows, the player state, the background, the item menu and
    // the play content: the shipped layout, or one whose spa princess carries pictures for
    // monsters 0-9, 51, 58, 65 and 68, the makeover one for 77 and the dress-up one for 88-100.
    void Build(const std::vector<Row>& rows, bool shipped_layout = false) {
        std::string table = "[\n";
        for (size_t i = 0; i < rows.size(); ++i) table += RowJson(rows[i]) + (i + 1 < rows.size() ? ",\n" : "\n");
        Write("data/static_monster.json", table + "]\n");
        if (!shipped_layout) Write("ui/layout/game_content.json", Layout());
        // Anew, so that no full path found before these files were written is kept.
        engine::FileUtils::shared().setSearchPaths({dir(), "ui/bg640x1136", "data", "ui/libao/csb", "ui"});
        tables_test::ResetAllTables();
        ASSERT_TRUE(MXConfigManager::SharedConfigManager().LoadConfig());
        ASSERT_TRUE(MXUserInfo::SharedUserInfo().Initialize());
        MXLayoutManager::SharedLayoutManager().AddLayout(LAYOUT_GAME_BACKGROUND);
        MXLayoutManager::SharedLayoutManager().AddLayout(LAYOUT_GAME_MENU);
        MXLayout* layout = MXLayoutManager::SharedLayoutManager().AddLayout(LAYOUT_GAME_CONTENT);
        ASSERT_NE(layout, nullptr);
        content = layout->logic_cast<MXGameContent>();
        ASSERT_NE(content, nullptr);
        // In the play world, so that delays (run on the world) and actions run; the loading
        // screen there must not load the game again.
        MXRuntimeInfo::SharedRuntimeInfo().set_first_load(false);
        GoTo(&MXSceneManager::GoToGameScreen);
        items_ = new ItemEvents();
        items_->release();
        Fsm* item_fsm = MXRuntimeInfo::SharedRuntimeInfo().item_fsm();
        item_fsm->state_info().AddEventInfo(ITEM_EVENT_HIT_COMPLETE, items_.get(), &ItemEvents::On);
        item_fsm->state_info().AddEventInfo(ITEM_EVENT_MONSTER_HIT_ANI_END, items_.get(), &ItemEvents::On);
        Frame();
    }

    // One frame: the director's actions and armatures, then the machines.
    static void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            Step();
            FsmScheduler::SharedFsmScheduler().Tick(kFrame);
        }
    }
    static void Seconds(float s) { Frame(static_cast<int>(s / kFrame + 0.5f)); }

    GameMonsterWidget* M(int type) const { return content->monster(type); }
    const std::vector<int>& ItemEventsSeen() const { return items_->events; }

    MXGameContent* content = nullptr;

private:
    void Write(const std::string& rel, const std::string& text) {
        std::filesystem::path path = std::filesystem::path(dir()) / rel;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    static std::string Picture(int type, float x, float y) {
        return std::string(R"({"type": "ImageView", "name": ")") + MXGameContent::kMonsterWidgetNames[type] +
               R"(", "image": ")" + kSpot + R"(", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
               R"(], "zOrder": )" + std::to_string(type % 5 + 1) + "}";
    }
    static std::string Layout() {
        std::string spa, dressup, makeover = Picture(77, 300, 560);
        for (int t : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 51, 58, 65, 68})
            spa += (t ? ",\n" : "") + Picture(t, 100 + 30 * (t % 16), 300 + t);
        for (int t = 88; t <= 100; ++t) dressup += (t > 88 ? ",\n" : "") + Picture(t, 100, 100 + 20 * (t - 88));
        auto role = [](const std::string& kids) {
            return std::string(R"({"type": "ImageView", "name": "Image_role", "image": ")") + kSpot +
                   R"(", "anchor": [0.5, 0], "position": [320, 120], "children": [)" + kids + "]}";
        };
        auto panel = [](const char* name, const std::string& kids) {
            return std::string(R"({"type": "Panel", "name": ")") + name +
                   R"(", "size": [640, 960], "visible": false, "children": [)" + kids + "]}";
        };
        return std::string(R"({"format": "velmora-layout", "version": 1, "root": {"type": "Panel", )") +
               R"("name": "LAYOUT_GAME_CONTENT", "size": [640, 960], "children": [)" + panel("Panel_spa", role(spa)) +
               ",\n" + panel("Panel_make_over", role(makeover)) + ",\n" +
               panel("Panel_dress_up", std::string(R"({"type": "ImageView", "name": "Image_shadow", "image": ")") +
                                           kSpot + R"("}, )" + role(dressup)) +
               "]}}";
    }

    MXLayoutLogicFactory::Maker menu_maker_;
    engine::RefPtr<ItemEvents> items_;
};

}  // namespace play_test

// Shared set-up of the tool, menu and room-flow tests: the shipped tables with the test's own
// tool and monster rows in front of them, the shipped tool menu (layout 7) on a play content
// (layout 6) written by the test (every monster picture far away except the ones a test puts
// on the princess), both built as the loading screen builds them, then the play world in a
// room. The level pass (9) and the price dialog (13) are recording stand-ins. A frame advances
// the director and the state machines; touches go through the event dispatcher.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "MXData/MXRuntimeInfo.h"
#include "MXData/MXUserInfo.h"
#include "MXScene/MXMenu/MXMenuFrameScreen.h"
#include "MXScene/MXMenu/MXMenuPeers.h"
#include "MXScene/MXPlay/GameItemWidget.h"
#include "MXScene/MXPlay/GameMonsterWidget.h"
#include "MXScene/MXPlay/MXGameContent.h"
#include "MXScene/MXPlay/MXGameMenu.h"
#include "StateMachine/Fsm.h"
#include "StateMachine/FsmScheduler.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "first_screens_support.h"

namespace flow_test {

// A tool row ("StaticItem") in the table's syntax; unnamed members take these defaults.
struct ItemRow {
    int type = 0;
    std::string targets = "{}";  // monster class ids
    std::string events = "[]";
    std::string trigger = "{50,50,40,40}";
    std::string range = "{0,0,0,0}";
    std::string sounds = "{-1,-1,-1,-1}";
    std::string anis = "{0,0,0,0}";
    std::string icons = "{}";
    int lock = 1;
    int default_icon = -1;
};

// A monster row ("StaticMonster").
struct MonsterRow {
    int type = 0;
    std::string events = "[]";
    std::string hit = "{1,0}";
    std::string ani = "{0,0,0,0}";
    std::string sounds = "{-1,-1}";
};

// Where a monster picture lies on its princess (local to "Image_role") and what it shows.
struct Spot {
    int type = 0;
    float x = 0, y = 0;
    std::string picture = "test/spot.png";
};

inline std::string ItemJson(const ItemRow& r) {
    std::ostringstream o;
    o << R"({"ClassID": )" << r.type + 1 << R"(, "Name": "t)" << r.type << R"(", "Lock": )" << r.lock
      << R"(, "Target": ")" << r.targets << R"(", "ConfigPos": "{0,0}", "Trigger": ")" << r.trigger
      << R"(", "MoveRange": ")" << r.range << R"(", "MenuIcon": "", "IconResID": ")" << r.icons << R"(", "SoundID": ")"
      << r.sounds << R"(", "AniID": ")" << r.anis << R"(", "RoleAniType": 0, "HitProcessID": 0, "HitProcessParm": "{}", )"
      << R"("HandleEvents": ")" << r.events << R"(", "DefalutIconIndex": )" << r.default_icon << "}";
    return o.str();
}

inline std::string MonsterJson(const MonsterRow& r) {
    std::ostringstream o;
    o << R"({"ClassID": )" << r.type + 1 << R"(, "Name": "m)" << r.type
      << R"(", "ActionProcessID": 0, "ActionProcessParm": "{}", "HitProcessParm": ")" << r.hit << R"(", "AniID": ")"
      << r.ani << R"(", "EventsParm": ")" << r.events << R"(", "SoundID": ")" << r.sounds << R"("})";
    return o.str();
}

class FakePass : public MXLayoutLogic, public MXGamePassApi {
public:
    using MXLayoutLogic::MXLayoutLogic;
    void EnterGamePass() override { ++entered; }
    int entered = 0;
};

class FakeBuy : public MXLayoutLogic, public MXMessageBuyApi {
public:
    using MXLayoutLogic::MXLayoutLogic;
    void ShowMsgWithOk(int icon, std::function<void()> on_paid, bool, bool) override {
        icons.push_back(icon);
        paid = std::move(on_paid);
    }
    std::vector<int> icons;
    std::function<void()> paid;
};

// Animation "tool" (ani/tool.json of the test dir): rows 911 "grab" (20 frames, once), 912
// "work" (30 frames, once), 913 "back" (10 frames, once).
inline const char* kToolAnimation = R"({"version": 1, "armatures": [{"name": "tool",
  "bones": [{"name": "Layer30"}],
  "movements": [
    {"name": "grab", "duration": 20},
    {"name": "work", "duration": 30},
    {"name": "back", "duration": 10}]}]})";

// ---- the spa's first steps with small rows ------------------------------------------------------
// Bubbles 7-26 (20 of them) across the hair, a paint board (45) with two coverage squares, the
// wet and the dry hair on one spot, the head towel above them.
constexpr float kBubbleY = 700;
constexpr int kFirstBubble = MONSTER_FOAM_FIRST, kLastBubble = MONSTER_FOAM_FIRST + 19;

inline std::string BubbleClasses() {
    std::string out = "{";
    for (int m = kFirstBubble; m <= kLastBubble; ++m) out += (m > kFirstBubble ? "," : "") + std::to_string(m + 1);
    return out + "}";
}

inline std::vector<ItemRow> SpaTools() {
    return {
        {.type = ITEM_SHAMPOO, .targets = BubbleClasses(), .sounds = "{101,-1,-1,-1}"},
        {.type = ITEM_SHOWER, .targets = BubbleClasses(), .events = "[{5}.{9}]", .sounds = "{102,-1,-1,-1}"},
        {.type = ITEM_HAIR_CONDITIONER, .events = "[{60,46,0}]"},
        {.type = ITEM_SHOWER_2, .events = "[{60,46,1}]"},
        {.type = ITEM_HAIR_DRYER, .targets = "{6,7}", .events = "[{5}.{9}]"},
        {.type = ITEM_TOWEL, .targets = "{47}", .events = "[{57}]"},
        {.type = ITEM_FOUNDATION},
        {.type = ITEM_BB_CREAM},
    };
}

inline std::vector<MonsterRow> SpaMonsters() {
    std::vector<MonsterRow> rows;
    // Every bubble of the room waits for the shampoo; only 20 of them are on the princess.
    for (int m = MONSTER_FOAM_FIRST; m <= MONSTER_FOAM_LAST; ++m) rows.push_back({.type = m, .events = "[{12,1}.{7}]"});
    rows.push_back({.type = MONSTER_HAIR_CONDITIONER, .events = "[{20,0,1001,1002}.{11}.{26,50,50}.{26,150,50}]"});
    rows.push_back({.type = MONSTER_WET_HAIR, .events = "[{13}]"});
    rows.push_back({.type = MONSTER_DRY_HAIR, .events = "[{12,5}.{7}]"});
    rows.push_back({.type = MONSTER_TOWEL, .events = "[{12,6}]"});
    return rows;
}

inline std::vector<Spot> SpaSpots() {
    std::vector<Spot> spots;
    for (int m = kFirstBubble; m <= kLastBubble; ++m) spots.push_back({m, 60.0f + 25 * (m - kFirstBubble), kBubbleY});
    spots.push_back({MONSTER_HAIR_CONDITIONER, 300, 450, "test/board.png"});
    spots.push_back({MONSTER_DIRTY_HAIR, 300, 600});
    spots.push_back({MONSTER_WET_HAIR, 300, 600});
    spots.push_back({MONSTER_DRY_HAIR, 300, 600});
    spots.push_back({MONSTER_TOWEL, 300, 780});
    return spots;
}

class FlowFixture : public first_screens_test::FirstScreensFixture {
protected:
    static constexpr const char* kSpot = "test/spot.png";    // 40 x 40
    static constexpr const char* kBoard = "test/board.png";  // 200 x 100
    static constexpr const char* kRole = "test/role.png";    // 600 x 840

    void SetUp() override {
        saved_pass_ = MXLayoutLogicFactory::Register(LAYOUT_GAME_PASS,
                                                     [](ELayoutId id) -> MXLayoutLogic* { return new FakePass(id); });
        saved_buy_ = MXLayoutLogicFactory::Register(LAYOUT_MESSAGE_BUY,
                                                    [](ELayoutId id) -> MXLayoutLogic* { return new FakeBuy(id); });
        FirstScreensFixture::SetUp();
        // The editor's own shape: design coordinates are the layout files' coordinates.
        engine::Director::getInstance().setOpenGLView(engine::GLView::create("Velmora", engine::Rect(0, 0, 640, 960)));
        FitResolution::SharedFitResolution().InitResolutionInfo();
        AddPicture(kSpot, 40, 40);
        AddPicture(kBoard, 200, 100);
        AddPicture(kRole, 600, 840);
        Write("ani/tool.json", kToolAnimation);
        Write("data/ani.json", R"([
  {"AniID": 5, "Name": "Dress sparkle", "AniFilePath": "ani/tool.json", "AniFileName": "tool", "AniName": "work"},
  {"AniID": 911, "Name": "grab", "AniFilePath": "ani/tool.json", "AniFileName": "tool", "AniName": "grab"},
  {"AniID": 912, "Name": "work", "AniFilePath": "ani/tool.json", "AniFileName": "tool", "AniName": "work"},
  {"AniID": 913, "Name": "back", "AniFilePath": "ani/tool.json", "AniFileName": "tool", "AniName": "back"},
  {"AniID": 298, "Name": "stars", "AniFilePath": "ani/tool.json", "AniFileName": "tool", "AniName": "back"},
  {"AniID": 299, "Name": "burst", "AniFilePath": "ani/tool.json", "AniFileName": "tool", "AniName": "back"}
])");
    }

    void TearDown() override {
        FirstScreensFixture::TearDown();
        MXLayoutLogicFactory::Register(LAYOUT_GAME_PASS, saved_pass_);
        MXLayoutLogicFactory::Register(LAYOUT_MESSAGE_BUY, saved_buy_);
        if (!saved_pass_) MXLayoutLogicFactory::Unregister(LAYOUT_GAME_PASS);
        if (!saved_buy_) MXLayoutLogicFactory::Unregister(LAYOUT_MESSAGE_BUY);
    }

    // The tables with these rows (every other tool and monster plain) and the play content with
    // these pictures, in the test's directory in front of the shipped files.
    void WriteContent(const std::vector<ItemRow>& items, const std::vector<MonsterRow>& monsters,
                      const std::vector<Spot>& spots) {
        std::map<int, ItemRow> item_rows;
        for (int t = 0; t < ITEM_COUNT; ++t) item_rows[t].type = t;
        for (const ItemRow& r : items) item_rows[r.type] = r;
        std::string table = "[\n";
        for (const auto& [t, r] : item_rows) table += ItemJson(r) + (t + 1 < ITEM_COUNT ? ",\n" : "\n");
        Write("data/static_item.json", table + "]\n");
        std::map<int, MonsterRow> monster_rows;
        for (int m = 0; m < MONSTER_COUNT; ++m) monster_rows[m].type = m;
        for (const MonsterRow& r : monsters) monster_rows[r.type] = r;
        table = "[\n";
        for (const auto& [m, r] : monster_rows) table += MonsterJson(r) + (m + 1 < MONSTER_COUNT ? ",\n" : "\n");
        Write("data/static_monster.json", table + "]\n");
        Write("ui/layout/game_content.json", ContentLayout(spots));
        engine::FileUtils::shared().setSearchPaths({dir(), "ui/bg640x1136", "data", "ui/libao/csb", "ui"});
        tables_test::ResetAllTables();
        ASSERT_TRUE(MXConfigManager::SharedConfigManager().LoadConfig());
    }

    // WriteContent, the player state, layouts 6 and 7 built as the loading screen builds them (so
    // the game flow enters its reset first), then the play world in `room` (an EGameFlowState)
    // with its bar in.
    void Build(const std::vector<ItemRow>& items, const std::vector<MonsterRow>& monsters, const std::vector<Spot>& spots,
               int room = GAME_STATE_SPA) {
        WriteContent(items, monsters, spots);
        BuildWorld(room, {"ui/ui_part_0.plist", "ui/ui_part_1.plist"});
    }

    // The player state on the loaded tables, these atlases, layouts 6 and 7, then the room.
    void BuildWorld(int room, const std::vector<const char*>& atlases) {
        ASSERT_TRUE(MXUserInfo::SharedUserInfo().Initialize());
        MXRuntimeInfo::SharedRuntimeInfo().set_first_load(false);
        MXRuntimeInfo::SharedRuntimeInfo().set_current_role(ROLE_PRINCESS_1);
        for (const char* atlas : atlases) engine::SpriteFrameCache::shared().addSpriteFramesWithFile(atlas);
        auto& layouts = MXLayoutManager::SharedLayoutManager();
        ASSERT_NE(layouts.AddLayout(LAYOUT_GAME_CONTENT), nullptr);
        ASSERT_NE(layouts.AddLayout(LAYOUT_GAME_MENU), nullptr);
        Frame(2);
        GoToRoom(room);
    }

    // The play world and the room, 2.5 s on (the bar fades in 1.2 s after the room's entry).
    void GoToRoom(int room) {
        MXSceneManager::SharedSceneManager().GoToGameScreen();
        Frame();
        MXGameMenu::GoGameState(room);
        Seconds(2.5f);
    }

    // ---- frames ------------------------------------------------------------------------------
    static void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            Step();
            FsmScheduler::SharedFsmScheduler().Tick(kFrame);
        }
    }
    static void Seconds(float s) { Frame(static_cast<int>(s / kFrame + 0.5f)); }

    // ---- lookups -----------------------------------------------------------------------------
    static MXGameMenu* Menu() {
        MXLayout* l = MXLayoutManager::SharedLayoutManager().GetLayout(LAYOUT_GAME_MENU);
        return l ? l->logic_cast<MXGameMenu>() : nullptr;
    }
    static MXGameContent* Content() {
        MXLayout* l = MXLayoutManager::SharedLayoutManager().GetLayout(LAYOUT_GAME_CONTENT);
        return l ? l->logic_cast<MXGameContent>() : nullptr;
    }
    static MXMenuFrame* FrameUI() {
        MXLayout* l = MXLayoutManager::SharedLayoutManager().GetLayout(LAYOUT_MENU_FRAME);
        return l ? l->logic_cast<MXMenuFrame>() : nullptr;
    }
    static FakePass* Pass() {
        MXLayout* l = MXLayoutManager::SharedLayoutManager().GetLayout(LAYOUT_GAME_PASS);
        return l ? l->logic_cast<FakePass>() : nullptr;
    }
    static FakeBuy* Buy() {
        MXLayout* l = MXLayoutManager::SharedLayoutManager().GetLayout(LAYOUT_MESSAGE_BUY);
        return l ? l->logic_cast<FakeBuy>() : nullptr;
    }
    static GameItemWidget* Tool(int type) { return Menu()->item(type); }
    static GameMonsterWidget* Monster(int type) { return Content()->monster(type); }
    static int GameState() { return MXGameMenu::GameStateId(); }
    static int ItemState() { return MXGameMenu::ItemState(); }
    static int MonsterState(int type) { return Monster(type)->current_state_id(); }

    static engine::Vec2 Centre(const engine::Node* node) {
        const engine::Size& s = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
    }
    // Where a finger holding the tool by its centre puts the middle of the trigger rectangle.
    static engine::Vec2 TriggerOffset(int type) {
        const engine::Rect t = Tool(type)->TriggerRect();
        return engine::Vec2(t.origin.x + t.size.width / 2, t.origin.y + t.size.height / 2) - Centre(Tool(type)->widget());
    }

    // ---- touches (one finger, id 1; each input is a frame of its own) ------------------------
    static engine::EventDispatcher& Events() { return engine::Director::getInstance().getEventDispatcher(); }
    void Down(const engine::Vec2& p, int finger = 1) {
        Events().dispatchTouchBegan(finger, p);
        fingers_[finger] = p;
        Frame();
    }
    void MoveFinger(const engine::Vec2& p, int finger = 1) {
        Events().dispatchTouchMoved(finger, p);
        fingers_[finger] = p;
        Frame();
    }
    void Up(int finger = 1) {
        Events().dispatchTouchEnded(finger, fingers_[finger]);
        Frame();
    }
    void TapAt(const engine::Vec2& p) {
        Down(p);
        Up();
    }
    void TapTool(int type) { TapAt(Centre(Tool(type)->widget())); }
    void TapWidget(const engine::Node* node) { TapAt(Centre(node)); }
    // Picks the tool up and moves it so that its trigger's middle visits each point in turn
    // (`frames` frames at each point), without letting go.
    void DragTool(int type, const std::vector<engine::Vec2>& points, int frames = 3) {
        const engine::Vec2 offset = TriggerOffset(type);
        Down(Centre(Tool(type)->widget()));
        for (const engine::Vec2& p : points) {
            MoveFinger(p - offset);
            Frame(frames - 1);
        }
    }
    // A whole stroke over the points, let go, and the flight home.
    void UseTool(int type, const std::vector<engine::Vec2>& points, int frames = 3) {
        DragTool(type, points, frames);
        Up();
        Seconds(0.6f);
    }
    // Points every `step` units along the segments between `path` points.
    static std::vector<engine::Vec2> Along(const std::vector<engine::Vec2>& path, float step = 20) {
        std::vector<engine::Vec2> out;
        for (size_t i = 0; i + 1 < path.size(); ++i) {
            const engine::Vec2 d = path[i + 1] - path[i];
            const int n = std::max(1, static_cast<int>(d.length() / step));
            for (int k = 0; k < n; ++k) out.push_back(path[i] + d * (static_cast<float>(k) / n));
        }
        if (!path.empty()) out.push_back(path.back());
        return out;
    }
    // The world centre of a monster's picture.
    static engine::Vec2 At(int monster) { return Centre(Monster(monster)->ui_widget()); }
    static std::vector<engine::Vec2> BubblePath() { return Along({At(kFirstBubble), At(kLastBubble)}); }
    // The menu frame's arrows: the callback runs 0.25 s after the press; 0.7 s covers it.
    void PressNext() {
        TapWidget(FrameUI()->next_btn());
        Seconds(0.7f);
    }
    void PressBack() {
        TapWidget(FrameUI()->back_btn());
        Seconds(0.7f);
    }
    // Scrolls the open sub-menu so that the cell of `variant` shows (as the child would) and
    // taps it.
    void TapCell(int variant) {
        engine::ui::ScrollView* list = Menu()->sub_menu_list();
        engine::ui::Widget* cell = Menu()->GetCurSubItem(variant);
        ASSERT_NE(cell, nullptr);
        list->setInnerContainerPosition(engine::Vec2(0, list->getContentSize().height / 2 - cell->getPositionY()));
        TapWidget(cell);
    }
    // Opens the tool's sub-menu (unless it shows already) and picks `variant`; the copy flies
    // 0.5 s and the garment bounces 0.6 s, the menu locked meanwhile.
    void PickVariant(int type, int variant) {
        if (!(Menu()->IsSubMenuShown() && Menu()->current_item() == Tool(type))) TapTool(type);
        Seconds(0.6f);  // the list scrolls to its top
        ASSERT_TRUE(Menu()->IsSubMenuShown());
        TapCell(variant);
        Seconds(1.3f);
    }

    void Write(const std::string& rel, const std::string& text) {
        std::filesystem::path path = std::filesystem::path(dir()) / rel;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

private:
    static void AddPicture(const char* key, int w, int h) {
        engine::Image img;
        img.initWithRawData(nullptr, w, h);
        for (int i = 0; i < w * h; ++i) img.data()[i * 4 + 3] = 255;
        engine::TextureCache::shared().addImage(img, key);
    }

    // Every monster picture of the three rooms; those without a spot lie far off the princess.
    static std::string ContentLayout(const std::vector<Spot>& spots) {
        std::map<int, Spot> at;
        for (int m = 0; m < MONSTER_COUNT; ++m) at[m] = Spot{m, -2000.0f - 50 * m, -2000.0f};
        for (const Spot& s : spots) at[s.type] = s;
        auto pictures = [&](int first, int last) {
            std::string out;
            for (int m = first; m <= last; ++m) {
                const Spot& s = at[m];
                out += std::string(m > first ? ",\n" : "") + R"({"type": "ImageView", "name": ")" +
                       MXGameContent::kMonsterWidgetNames[m] + R"(", "image": ")" + s.picture + R"(", "position": [)" +
                       std::to_string(s.x) + ", " + std::to_string(s.y) + R"(], "zOrder": )" + std::to_string(m % 7 + 1) +
                       "}";
            }
            return out;
        };
        auto role = [](const std::string& kids) {
            return std::string(R"({"type": "ImageView", "name": "Image_role", "image": ")") + kRole +
                   R"(", "anchor": [0.5, 0], "position": [320, 120], "children": [)" + kids + "]}";
        };
        auto panel = [](const char* name, const std::string& kids) {
            return std::string(R"({"type": "Panel", "name": ")") + name +
                   R"(", "size": [640, 960], "visible": false, "children": [)" + kids + "]}";
        };
        return std::string(R"({"format": "velmora-layout", "version": 1, "root": {"type": "Panel", )") +
               R"("name": "LAYOUT_GAME_CONTENT", "size": [640, 960], "children": [)" +
               panel("Panel_spa", role(pictures(0, 76))) + ",\n" + panel("Panel_make_over", role(pictures(77, 87))) +
               ",\n" +
               panel("Panel_dress_up", std::string(R"({"type": "ImageView", "name": "Image_shadow", "image": ")") +
                                           kSpot + R"("}, )" + role(pictures(88, 100))) +
               "]}}";
    }

    std::map<int, engine::Vec2> fingers_;
    MXLayoutLogicFactory::Maker saved_pass_;
    MXLayoutLogicFactory::Maker saved_buy_;
};

}  // namespace flow_test

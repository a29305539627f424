// A tool dragged across the play screen with all 101 monsters of the shipped play content and
// the shipped tool menu: the logic of one touch move (the widget's touch, the item machine, the
// tool following the finger, the appear scan and the trigger test against its targets, the
// painting step). No GL: pictures keep their sizes, boards their logical state. Target: under
// 0.5 ms a move.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "MXData/MXConfigManager.h"
#include "MXData/MXDataLevel.h"
#include "MXData/MXRuntimeInfo.h"
#include "MXData/MXSaveManage.h"
#include "MXData/MXUserInfo.h"
#include "MXScene/FitResolution.h"
#include "MXScene/MXLayoutManager.h"
#include "MXScene/MXPlay/GameItemWidget.h"
#include "MXScene/MXPlay/MXGameContent.h"
#include "MXScene/MXPlay/MXGameMenu.h"
#include "MXSound/MXSoundManage.h"
#include "StateMachine/FsmScheduler.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

// The game as the loading screen leaves it, with the spa's bar showing on one scene. Built once
// for every benchmark (the game's services live for the process, as in the game).
class PlayStage {
public:
    PlayStage() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        dir_ = pattern;
        UserDefault::setStorePath(dir_ + "/store.json");
        AudioEngine::selectBackend(AudioBackendKind::Silent);
        Director::getInstance().setOpenGLView(GLView::create("Velmora", Rect(0, 0, 640, 960)));
        FitResolution::SharedFitResolution().InitResolutionInfo();
        MXSaveManage::createInstance();
        MXSoundManage::createInstance();
        MXDataLevel::createInstance();
        FileUtils::shared().setResourceRoot(VELMORA_ASSETS);
        FileUtils::shared().setSearchPaths({"ui/bg640x1136", "data", "ui/libao/csb", "ui"});
        if (!MXConfigManager::SharedConfigManager().LoadConfig() || !MXUserInfo::SharedUserInfo().Initialize()) return;
        MXRuntimeInfo::SharedRuntimeInfo().set_current_role(ROLE_PRINCESS_1);
        for (const char* atlas : {"ani/MonsterAnimation/monster_ani.plist", "ui/ui_part_0.plist", "ui/ui_part_1.plist",
                                  "ui/ui_part_2.plist"})
            SpriteFrameCache::shared().addSpriteFramesWithFile(atlas);
        MXLayout* content = MXLayoutManager::SharedLayoutManager().AddLayout(LAYOUT_GAME_CONTENT);
        MXLayout* menu = MXLayoutManager::SharedLayoutManager().AddLayout(LAYOUT_GAME_MENU);
        if (!content || !menu) return;
        scene_ = Scene::create();
        scene_->addChild(content->root());
        scene_->addChild(menu->root());
        Director::getInstance().runWithScene(scene_.get());
        for (int i = 0; i < 3; ++i) Frame();
        menu_ = menu->logic_cast<MXGameMenu>();
        content_ = content->logic_cast<MXGameContent>();
        if (!menu_ || !content_) return;
        content_->ShowSpa();
        content_->ShowSpaRole();
        menu_->ShowItemMenu();
        menu_->ShowSpaMakeoverMenuBg();
        menu_->ShowSpaItems();
        ok_ = true;
    }
    bool ok() const { return ok_; }
    static void Frame() {
        Director::getInstance().step(kFrame);
        FsmScheduler::SharedFsmScheduler().Tick(kFrame);
    }

    // Takes the tool by its picture; the finger then sweeps to and fro over the princess.
    void Run(benchmark::State& state, int type) {
        GameItemWidget* tool = menu_->item(type);
        ui::Widget* widget = tool ? tool->widget() : nullptr;
        if (!widget) {
            state.SkipWithError("no tool picture");
            return;
        }
        EventDispatcher& events = Director::getInstance().getEventDispatcher();
        const Size& size = widget->getContentSize();
        const Vec2 grip = widget->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
        events.dispatchTouchBegan(1, grip);
        if (menu_->current_item() != tool) {
            state.SkipWithError("the tool was not taken");
            return;
        }
        int n = 0;
        for (auto _ : state) {
            // Across the princess's head and face and back, a point every 6 units.
            const float u = static_cast<float>(n++ % 200) / 200.0f;
            const float x = 120 + 400 * (u < 0.5f ? 2 * u : 2 - 2 * u);
            const float y = 450 + 350 * std::fabs(std::sin(u * 6.2831853f));
            events.dispatchTouchMoved(1, Vec2(x, y));
        }
        // What the drag did: the monsters that came out under it, the tool off its home.
        int out = 0;
        for (int m = 0; m < MONSTER_COUNT; ++m)
            if (GameMonsterWidget* monster = content_->monster(m)) out += monster->IsMonsterActive();
        state.counters["active_monsters"] = out;
        state.counters["tool_moved"] = widget->getPosition() != tool->initial_position();
        events.dispatchTouchEnded(1, grip);
        // The flight home and its landing, so the next benchmark finds the bar free.
        for (int i = 0; i < 40; ++i) Frame();
        state.counters["targets"] = static_cast<double>(tool->trigger_targets().size());
    }

private:
    std::string dir_;
    RefPtr<Scene> scene_;
    MXGameMenu* menu_ = nullptr;
    MXGameContent* content_ = nullptr;
    bool ok_ = false;
};

PlayStage& Stage() {
    static PlayStage* stage = new PlayStage();
    return *stage;
}

void Drag(benchmark::State& state, int type) {
    PlayStage& stage = Stage();
    if (!stage.ok()) {
        state.SkipWithError("the play screens could not be built");
        return;
    }
    stage.Run(state, type);
}

// The shampoo: the appear scan and trigger test over the 38 bubbles.
void BM_DragShampoo(benchmark::State& state) { Drag(state, ITEM_SHAMPOO); }
// The rinse shower: its targets plus a stroke on the conditioner's board every move.
void BM_DragPaintingShower(benchmark::State& state) { Drag(state, ITEM_SHOWER_2); }
// The hair dryer: two targets, one counted by its upper half.
void BM_DragDryer(benchmark::State& state) { Drag(state, ITEM_HAIR_DRYER); }

}  // namespace

BENCHMARK(BM_DragShampoo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragPaintingShower)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragDryer)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

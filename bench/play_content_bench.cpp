// The play screen in the spa room, built from the shipped tables, atlases and layout 6 (the
// princess, 101 monsters, their painting boards) over the game background, the princess slid
// in: what one frame's update costs (the 101 monster machines, motions, idle boards, actions)
// and what one frame draws (the draw calls of the frame, reported as a counter; the target is
// at most 20). Run with --benchmark_counters_tabular=true to read them side by side.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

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
#include "MXScene/MXLoading/MXLoadingScreen.h"
#include "MXScene/MXPlay/MXGameContent.h"
#include "MXSound/MXSoundManage.h"
#include "StateMachine/Fsm.h"
#include "StateMachine/FsmScheduler.h"
#include "engine/actions/ActionManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/GLSupport.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/ui/Layout.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

// The game as far as the spa needs it, once per process (the benchmarks share it).
class SpaRoom {
public:
    static SpaRoom& Shared(bool gl) {
        static SpaRoom room(gl);
        return room;
    }
    bool ready() const { return content_ != nullptr; }
    bool gl() const { return gl_; }
    int inert() const {
        int n = 0;
        for (const auto& m : content_->monsters()) n += m->is_inert();
        return n;
    }
    void Update() {
        Director& d = Director::getInstance();
        d.getScheduler().update(kFrame);
        d.getActionManager().update(kFrame);
        FsmScheduler::SharedFsmScheduler().Tick(kFrame);
    }
    void Frame() {
        Director::getInstance().step(kFrame);
        FsmScheduler::SharedFsmScheduler().Tick(kFrame);
        if (gl_) glFinish();
    }
    const FrameStats& Stats() const { return renderer_.lastFrameStats(); }
    // Every spa picture out at once (drops, hair states, all bubbles, towel, masks, patches):
    // more than play ever shows together.
    void ShowEverySpaMonster() {
        for (int t = MXGameContent::kSpaFirst; t <= MXGameContent::kSpaLast; ++t) {
            content_->monster(t)->ShowUiWidget();
            content_->monster(t)->ui_widget()->setOpacity(255);
        }
    }

private:
    explicit SpaRoom(bool gl) : gl_(gl && sharedOffscreenGLContext()) {
        setGLContextReady(gl_);
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        UserDefault::setStorePath(pattern + "/store.json");
        AudioEngine::selectBackend(AudioBackendKind::Silent);
        Director& d = Director::getInstance();
        d.setOpenGLView(GLView::create("bench", Rect(0, 0, 640, 960)));
        if (gl_) d.setRenderer(&renderer_);
        FitResolution::SharedFitResolution().InitResolutionInfo();
        FileUtils& files = FileUtils::shared();
        files.setResourceRoot(VELMORA_ASSETS);
        files.setSearchPaths({"ui/bg640x1136", "data", "ui/libao/csb", "ui"});
        MXSaveManage::createInstance();
        MXSoundManage::createInstance();
        MXDataLevel::createInstance();
        if (!MXConfigManager::SharedConfigManager().LoadConfig() || !MXUserInfo::SharedUserInfo().Initialize()) return;
        for (const char* atlas : MXLoadingScreen::kAtlases) SpriteFrameCache::shared().addSpriteFramesWithFile(atlas);
        MXLayout* background = MXLayoutManager::SharedLayoutManager().AddLayout(LAYOUT_GAME_BACKGROUND);
        MXLayout* content = MXLayoutManager::SharedLayoutManager().AddLayout(LAYOUT_GAME_CONTENT);
        if (!background || !content) return;
        scene_ = Scene::create();
        scene_->addChild(background->root(), 2);
        scene_->addChild(content->root(), 3);
        d.runWithScene(scene_.get());
        content_ = content->logic_cast<MXGameContent>();
        MXRuntimeInfo::SharedRuntimeInfo().set_current_role(ROLE_PRINCESS_1);
        content_->RefreshRole();
        // The spa as the game enters it; the delays run on the world, so the princess is put
        // at her place directly.
        Fsm* game = MXRuntimeInfo::SharedRuntimeInfo().game_fsm();
        game->set_active(true);
        game->GoState(Fsm::kRootStateId, 1);
        for (int i = 0; i < 150; ++i) Frame();
        content_->ShowSpaRole();
        content_->spa_role().widget()->setPosition(content_->spa_role().initial_pos());
        for (int i = 0; i < 10; ++i) Frame();
    }

    bool gl_;
    Renderer renderer_;
    RefPtr<Scene> scene_;
    MXGameContent* content_ = nullptr;
};

// Whole frames, with the most draw calls one of them took (the target is at most 20).
void DrawFrames(benchmark::State& state, SpaRoom& room) {
    int most = 0;
    for (auto _ : state) {
        room.Frame();
        most = std::max(most, room.Stats().drawCalls);
    }
    state.counters["draw_calls"] = most;
    state.counters["quads"] = room.Stats().quads;
    state.counters["inert_monsters"] = room.inert();
    if (most > 20) state.SkipWithError("more than 20 draw calls a frame");
}

// Update only: the scheduler, the actions and the 101 monster machines.
void BM_SpaRoomUpdate(benchmark::State& state) {
    SpaRoom& room = SpaRoom::Shared(true);
    if (!room.ready()) {
        state.SkipWithError("the play content could not be built");
        return;
    }
    for (auto _ : state) room.Update();
    state.counters["inert_monsters"] = room.inert();
}
BENCHMARK(BM_SpaRoomUpdate)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

// A whole frame on Mesa's offscreen GL, with the draw calls it took.
void BM_SpaRoomFrame(benchmark::State& state) {
    SpaRoom& room = SpaRoom::Shared(true);
    if (!room.ready() || !room.gl()) {
        state.SkipWithError("no offscreen GL context or no play content");
        return;
    }
    DrawFrames(state, room);
}
BENCHMARK(BM_SpaRoomFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->MinTime(0.5);

// The same with every spa monster's picture shown (runs last: it leaves them out).
void BM_SpaRoomFrameEveryMonsterShown(benchmark::State& state) {
    SpaRoom& room = SpaRoom::Shared(true);
    if (!room.ready() || !room.gl()) {
        state.SkipWithError("no offscreen GL context or no play content");
        return;
    }
    room.ShowEverySpaMonster();
    DrawFrames(state, room);
}
BENCHMARK(BM_SpaRoomFrameEveryMonsterShown)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->MinTime(0.5);

}  // namespace
BENCHMARK_MAIN();

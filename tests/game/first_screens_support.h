// Shared set-up of the first screens' tests (loading, message box, game background): the
// shipped assets and tables with the game's search paths, a 384 x 512 desktop frame (design
// 720 x 960), a private store, and the real logic of every screen that has one. A layout whose
// file is not shipped yet gets a plain stand-in file (in the test's temp dir, searched first),
// and a layout without a logic class a stand-in logic that counts its entries, so the worlds
// open whole while other screens are still being built.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "GlobalSchedule.h"
#include "MXData/MXConfigManager.h"
#include "MXData/MXRuntimeInfo.h"
#include "MXData/MXStaticUITbl.h"
#include "MXData/MXUserInfo.h"
#include "MXScene/FitResolution.h"
#include "MXScene/MXLayoutLogic.h"
#include "MXScene/MXLayoutLogicFactory.h"
#include "MXScene/MXLayoutManager.h"
#include "MXScene/MXLayoutTable.h"
#include "MXScene/MXSceneManager.h"
#include "MXScene/MXSceneWorld.h"
#include "StateMachine/FsmScheduler.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/ui/Widget.h"
#include "service_fixture.h"
#include "tables_support.h"

namespace first_screens_test {

// Entries (RefreshData calls) of each stand-in logic, by layout id.
inline std::map<int, int>& StandInEntries() {
    static std::map<int, int> entries;
    return entries;
}

class StandInLogic : public MXLayoutLogic {
public:
    using MXLayoutLogic::MXLayoutLogic;
    void RefreshData() override { ++StandInEntries()[id()]; }
};

class FirstScreensFixture : public ServiceFixture {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override {
        ServiceFixture::SetUp();
        engine::AudioEngine::selectBackend(engine::AudioBackendKind::Silent);
        audio = &engine::AudioEngine::shared().useSilentBackend();
        ForgetGame();
        StandInEntries().clear();
        // The desktop window's default frame.
        engine::Director::getInstance().setOpenGLView(engine::GLView::create("Velmora", engine::Rect(0, 0, 384, 512)));
        FitResolution::SharedFitResolution().InitResolutionInfo();

        auto& files = engine::FileUtils::shared();
        files.setResourceRoot(VELMORA_ASSETS);
        // The temp dir first (stand-ins), then the game's own search paths in start-up order.
        files.setSearchPaths({dir(), "ui/bg640x1136", "data", "ui/libao/csb", "ui"});
        WriteStandIns();
        for (const MXLayoutInfo& info : MXLayoutTable::All()) {
            if (MXLayoutLogicFactory::IsRegistered(info.id)) continue;
            MXLayoutLogicFactory::Register(info.id, [](ELayoutId id) -> MXLayoutLogic* { return new StandInLogic(id); });
            stand_in_logic_.push_back(info.id);
        }
    }

    void TearDown() override {
        app_.reset();  // the application's own tear-down, when a test launched it
        MXLayoutManager::SharedLayoutManager().Clear();
        MXSceneManager::SharedSceneManager().Clear();
        for (ELayoutId id : stand_in_logic_) MXLayoutLogicFactory::Unregister(id);
        stand_in_logic_.clear();
        ForgetGame();
        FitResolution::PurgeFitResolution();
        // The animation files hold on to their atlases' frames: they go with the frame cache.
        engine::ArmatureDataManager::destroyInstance();
        engine::SpriteFrameCache::destroy();
        engine::TextureCache::destroy();
        engine::FileUtils::destroy();
        engine::AudioEngine::end();
        ServiceFixture::TearDown();
    }

    // What a process builds after the services, dropped.
    static void ForgetGame() {
        GlobalSchedule::Dispose();
        MXRuntimeInfo::SharedRuntimeInfo().set_current_role(nullptr);
        MXUserInfo::SharedUserInfo().Clear();
        FsmScheduler::SharedFsmScheduler().Clear();
        tables_test::ResetAllTables();
        MXRuntimeInfo::SharedRuntimeInfo().set_first_load(true);
    }

    // The game's launch: the white splash, and one second later the start-up step (search
    // paths, tables, frame tick, the loading world). Torn down by the application at the end.
    void Launch() {
        engine::FileUtils::shared().setSearchPaths({dir()});  // the application adds its own
        app_ = std::make_unique<AppDelegate>();
        ASSERT_TRUE(app_->applicationDidFinishLaunching());
    }

    // Straight to the home world, as after the start-up load: tables, player, the UI atlases.
    static void StartAtHome() {
        ASSERT_TRUE(MXConfigManager::SharedConfigManager().LoadConfig());
        MXUserInfo::SharedUserInfo().Initialize();
        MXRuntimeInfo::SharedRuntimeInfo().set_first_load(false);
        for (const char* atlas : {"ui/ui_part_0.plist", "ui/ui_part_1.plist"})
            engine::SpriteFrameCache::shared().addSpriteFramesWithFile(atlas);
        GoTo(&MXSceneManager::GoToHomePageScreen);
    }

    // A world switch, faded in completely.
    static void GoTo(void (MXSceneManager::*go)()) {
        (MXSceneManager::SharedSceneManager().*go)();
        Run(1.2f);
    }

public:
    // Director frames of 1/60 s.
    static void Run(float seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) Step();
    }
    static void Step() { engine::Director::getInstance().step(kFrame); }

protected:

    template <class T>
    static T* Logic(ELayoutId id) {
        MXLayout* layout = MXLayoutManager::SharedLayoutManager().GetLayout(id);
        return layout ? layout->logic_cast<T>() : nullptr;
    }
    // A layout's root is on the current world's game layer.
    static bool Attached(ELayoutId id) {
        MXLayout* layout = MXLayoutManager::SharedLayoutManager().GetLayout(id);
        MXSceneWorld* world = MXSceneManager::SharedSceneManager().current_scene();
        return layout && world && layout->root() && layout->root()->getParent() == world->game_layer();
    }

    // A press and release at the widget's centre, through the event dispatcher.
    static void Tap(const engine::ui::Widget* widget) {
        ASSERT_NE(widget, nullptr);
        const engine::Size size = widget->getContentSize();
        const engine::Vec2 at = widget->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
        engine::EventDispatcher& events = engine::Director::getInstance().getEventDispatcher();
        events.dispatchTouchBegan(0, at);
        events.dispatchTouchEnded(0, at);
    }
    static void BackKey() {
        engine::EventDispatcher& events = engine::Director::getInstance().getEventDispatcher();
        events.dispatchKey(engine::KeyCode::Back, true);
        events.dispatchKey(engine::KeyCode::Back, false);
    }

    engine::SilentAudioBackend* audio = nullptr;

private:
    // A plain root named after its layout, for every UI table row whose file is not shipped.
    void WriteStandIns() {
        ASSERT_TRUE(MXConfigManager::SharedConfigManager().LoadConfig());
        for (const auto& [id, row] : MXStaticUITbl::SharedStaticUITbl().static_ui_tbl()) {
            if (engine::FileUtils::shared().isFileExist(row->file())) continue;
            const std::string name = MXLayoutTable::RootName(id);
            std::filesystem::path path = std::filesystem::path(dir()) / row->file();
            std::filesystem::create_directories(path.parent_path());
            std::ofstream out(path);
            if (MXLayoutTable::IsNodeFile(id))
                out << R"({"format": "velmora-layout", "version": 1, "root": {"type": "Node", "name": ")" << name
                    << R"("}})";
            else
                out << R"({"format": "velmora-layout", "version": 1, "root": {"type": "Panel", "name": ")" << name
                    << R"(", "size": [640, 960]}})";
        }
        tables_test::ResetAllTables();
    }

    std::vector<ELayoutId> stand_in_logic_;
    std::unique_ptr<AppDelegate> app_;
};

}  // namespace first_screens_test

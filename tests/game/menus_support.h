// Shared set-up of the home page and menu frame tests: the services in a temp store, the shipped
// tables and atlases from build/assets, the real home page (3) and menu frame (11) built from
// their shipped layout files, and stand-ins for every other screen (tests/fixtures/menus:
// empty panels) that record what the menus ask of them; the message box and the background
// are the real ones.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "MXData/MXConfigManager.h"
#include "MXData/MXRuntimeInfo.h"
#include "MXData/MXStaticUITbl.h"
#include "MXScene/FitResolution.h"
#include "MXScene/MXLayoutLogic.h"
#include "MXScene/MXLayoutLogicFactory.h"
#include "MXScene/MXLayoutManager.h"
#include "MXScene/MXLayoutTable.h"
#include "MXScene/MXMenu/MXHomePageScreen.h"
#include "MXScene/MXMenu/MXMenuFrameScreen.h"
#include "MXScene/MXMenu/MXMenuPeers.h"
#include "MXScene/MXMsg/MXMessageBoxScreen.h"
#include "MXScene/MXBackground/MXGameBackground.h"
#include "MXScene/MXSceneManager.h"
#include "MXScene/MXSceneWorld.h"
#include "MXScene/MXScreenApi.h"
#include "StateMachine/Fsm.h"
#include "StateMachine/FsmScheduler.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/HostBridge.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "service_fixture.h"
#include "tables_support.h"

namespace menus_test {

// ---- stand-ins for the screens the menus drive --------------------------------------------------

class FakeShop : public MXLayoutLogic, public MXShopApi {
public:
    using MXLayoutLogic::MXLayoutLogic;
    // Only records the arguments. Tests compare the whole list, which checks the values and the
    // number of calls together.
    void EnterShop(bool flag, int menu) override { entered.push_back({flag, menu}); }
    std::vector<std::pair<bool, int>> entered;
};

// Counts the requests to hide the sub menu and does nothing else.
class FakeGameMenu : public MXLayoutLogic, public MXGameMenuApi {
public:
    using MXLayoutLogic::MXLayoutLogic;
    void HideItemSubMenu() override { ++sub_menu_hidden; }
    int sub_menu_hidden = 0;
};

// Implements both snapshot interfaces in one object, since callers of either one reach it through
// the same layout.
class FakeSnapshot : public MXLayoutLogic, public MXSnapshotApi, public MXSnapshotShowApi {
public:
    using MXLayoutLogic::MXLayoutLogic;
    // Stays false even after ShowSnapshotWithAction, so callers always see the photo screen as
    // closed; tests look at `shown` instead.
    bool IsShowSnapShot() const override { return false; }
    void HideSnapshotWithAction() override {}
    // Keeps the callback instead of running it, and the test calls `close` when the player would
    // leave the screen. It is empty until the first show, and calling an empty std::function
    // throws, so check it first. It may be called more than once.
    void ShowSnapshotWithAction(std::function<void()> then) override {
        ++shown;
        close = std::move(then);
    }
    void PrepareAhead() override { ++prepared; }
    int shown = 0;
    int prepared = 0;
    std::function<void()> close;
};

// All three calls go into one list of strings, such as "out 3" followed by "in 3", so their order
// can be checked as well as their arguments.
class FakeContent : public MXLayoutLogic, public MXGameContentApi {
public:
    using MXLayoutLogic::MXLayoutLogic;
    void RoleIn(int room) override { calls.push_back("in " + std::to_string(room)); }
    void RoleOut(int room) override { calls.push_back("out " + std::to_string(room)); }
    void RefreshRole() override { calls.push_back("refresh role"); }
    std::vector<std::string> calls;
};

class FakeRewardPopup : public MXLayoutLogic, public MXRewardPopupApi {
public:
    using MXLayoutLogic::MXLayoutLogic;
    // Keeps the arguments of the latest call only, while `shown` counts them all. The callback is
    // dropped, so nothing a caller passes there ever runs.
    int createIcon(const std::string& pic, int k, float s, std::function<void()>, int n) override {
        picture = pic;
        kind = k;
        scale = s;
        number = n;
        ++shown;
        return 0;
    }
    bool CloseTopReward() override { return false; }  // never drawn, nothing to close
    std::string picture;
    // Starting at -1 tells "never called" from a real 0.
    int kind = -1, number = -1, shown = 0;
    float scale = 0;
};

// ---- the fixture --------------------------------------------------------------------------------

class MenuFixture : public ServiceFixture {
protected:
    // Built from their shipped files with their own logic; every other layout is a stand-in.
    inline static const std::set<int> kRealScreens = {LAYOUT_HOME_PAGE, LAYOUT_MENU_FRAME, LAYOUT_MESSAGE_BOX,
                                                      LAYOUT_GAME_BACKGROUND};

    void SetUp() override {
        ServiceFixture::SetUp();
        // Animation files registered by an earlier test would not load their atlases again.
        engine::ArmatureDataManager::destroyInstance();
        // With the silent backend no sound device is needed, and Audio() can rely on its type.
        engine::AudioEngine::selectBackend(engine::AudioBackendKind::Silent);
        engine::AudioEngine::shared().useSilentBackend();
        // The positions written as numbers in the menu frame tests, such as (70, 550), hold for
        // this frame size.
        UseFrame(640, 960);
        auto& files = engine::FileUtils::shared();
        files.setResourceRoot(VELMORA_ASSETS);
        files.setSearchPaths({"ui/bg640x1136", "data", "ui/libao/csb", "ui", VELMORA_FIXTURES});
        tables_test::ResetAllTables();
        // A failed ASSERT leaves only this function. A derived SetUp that called it carries on
        // with its own steps.
        ASSERT_TRUE(MXConfigManager::SharedConfigManager().LoadConfig());
        ASSERT_TRUE(MXConfigManager::SharedConfigManager().LoadGame());
        // Emptied once more after the configuration is loaded, so that the table holds the rows of
        // this one file.
        tables_test::Reset(MXStaticUITbl::SharedStaticUITbl());
        ASSERT_TRUE(MXStaticUITbl::SharedStaticUITbl().Load("menus/static_ui.json"));
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile("ui/ui_part_1.plist");
        MXRuntimeInfo::SharedRuntimeInfo().Initialize();
        for (const MXLayoutInfo& info : MXLayoutTable::All()) {
            // The real screens keep the makers they already have.
            if (kRealScreens.count(info.id)) continue;
            // Register hands back the maker it replaces, which is kept so that TearDown can
            // restore it.
            saved_[info.id] = MXLayoutLogicFactory::Register(info.id, StandIn(info.id));
        }
    }

    // Layouts and scenes go first, while the caches and tables they were built from still exist;
    // the base fixture goes last.
    void TearDown() override {
        MXLayoutManager::SharedLayoutManager().Clear();
        MXSceneManager::SharedSceneManager().Clear();
        MXSceneManager::SetMiniGameLauncher({});
        for (auto& [id, maker] : saved_) MXLayoutLogicFactory::Register(id, maker);
        saved_.clear();
        FsmScheduler::SharedFsmScheduler().Clear();
        tables_test::ResetAllTables();
        // The armature data goes together with the sprite frames and textures, so the next test
        // loads animation files and their atlases afresh.
        engine::ArmatureDataManager::destroyInstance();
        engine::SpriteFrameCache::destroy();
        engine::TextureCache::destroy();
        FitResolution::PurgeFitResolution();
        engine::FileUtils::shared().setSearchPaths({});
        engine::AudioEngine::end();
        ServiceFixture::TearDown();
    }

    // The device's frame in pixels; the design size follows (layouts built later fit to it).
    static void UseFrame(float w, float h) {
        // The view has to be in place before the resolution is worked out from it. Layouts already
        // built keep their old fit, so clear the layout manager before changing the shape in the
        // middle of a test.
        engine::Director::getInstance().setOpenGLView(engine::GLView::create("Velmora", engine::Rect(0, 0, w, h)));
        FitResolution::SharedFitResolution().InitResolutionInfo();
    }

    static MXLayoutLogicFactory::Maker StandIn(ELayoutId id) {
        switch (id) {
            case LAYOUT_SHOP: return Make<FakeShop>();
            case LAYOUT_GAME_MENU: return Make<FakeGameMenu>();
            case LAYOUT_SNAPSHOT: return Make<FakeSnapshot>();
            case LAYOUT_GAME_CONTENT: return Make<FakeContent>();
            case LAYOUT_BUY_SUCCESS: return Make<FakeRewardPopup>();
            default: return Make<MXLayoutLogic>();
        }
    }
    template <class T>
    static MXLayoutLogicFactory::Maker Make() {
        return [](ELayoutId i) -> MXLayoutLogic* { return new T(i); };
    }

    // ---- driving ----------------------------------------------------------------------------
    static void Run(float seconds, float dt = 1.0f / 60) {
        // Rounds to the nearest frame: 0.65 s gives 39 frames, where plain truncation could lose
        // one when the division lands just under the whole number.
        const int frames = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < frames; ++i) engine::Director::getInstance().step(dt);
    }
    // Switches the world through a member function of the scene manager, then runs 1.2 s (72
    // frames) so that callers look at a world that has been entered, not one still arriving.
    static void ShowWorld(void (MXSceneManager::*go)()) {
        (MXSceneManager::SharedSceneManager().*go)();
        Run(1.2f);
    }
    // Works from the content size in the node's own space, so the anchor does not matter: a 100 by
    // 40 node gives (50, 20) before the conversion. The result is where the node is now, moves and
    // scaling included.
    static engine::Vec2 Centre(engine::Node* node) {
        const engine::Size& s = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
    }
    static engine::EventDispatcher& Events() { return engine::Director::getInstance().getEventDispatcher(); }
    static void Press(engine::Node* node, int finger = 1) { Events().dispatchTouchBegan(finger, Centre(node)); }
    // Works out the centre again, so for a node that has moved since the press the touch ends at
    // its new place.
    static void Release(engine::Node* node, int finger = 1) { Events().dispatchTouchEnded(finger, Centre(node)); }
    // No frame runs between press and release, so whatever the tap animates is still at its start
    // on return; call Run to see the effect.
    static void Tap(engine::Node* node, int finger = 1) {
        Press(node, finger);
        Release(node, finger);
    }
    // Sends just the release of the key.
    static void Back() { Events().dispatchKey(engine::KeyCode::Back, false); }
    // What the (silent) audio device is doing.
    static engine::SilentAudioBackend& Audio() {
        // The cast to a reference throws if another backend is in use.
        return dynamic_cast<engine::SilentAudioBackend&>(engine::AudioEngine::shared().backend());
    }

    // ---- lookups ----------------------------------------------------------------------------
    template <class T>
    static T* Logic(ELayoutId id) {
        // Null when the layout is not built, so look a screen up after its world has been shown.
        MXLayout* layout = MXLayoutManager::SharedLayoutManager().GetLayout(id);
        return layout ? layout->logic_cast<T>() : nullptr;
    }
    static MXHomePageScreen* Home() { return Logic<MXHomePageScreen>(LAYOUT_HOME_PAGE); }
    static MXMenuFrame* Frame() { return Logic<MXMenuFrame>(LAYOUT_MENU_FRAME); }
    static MXMessageBoxScreen* Box() { return Logic<MXMessageBoxScreen>(LAYOUT_MESSAGE_BOX); }
    static MXGameBackground* Background() { return Logic<MXGameBackground>(LAYOUT_GAME_BACKGROUND); }
    // The dialog's text once it shows ("" while hidden).
    static std::string BoxText() {
        // Gives "" both for a missing dialog and for a hidden one; check IsShowMsg to tell a
        // hidden dialog from an empty text.
        MXMessageBoxScreen* box = Box();
        return box && box->IsShowMsg() ? box->msg_text()->getString() : "";
    }
    static MXSceneManager& Manager() { return MXSceneManager::SharedSceneManager(); }
    static Fsm* Game() { return MXRuntimeInfo::SharedRuntimeInfo().game_fsm(); }

    // The host answers "hasIconAD" with `has`; the rectangles it is given land in `icon_rects`.
    void HostIconAd(bool has) {
        // Call this before showing the world whose entry should see the answer.
        auto& host = engine::HostBridge::shared();
        host.registerMethod("hasIconAD", "()Z", [has](const engine::HostArgs&) { return engine::HostValue(has); });
        // The handler writes into this fixture, so it must not be called after the fixture is
        // gone.
        host.registerMethod("showIconAD", "(IIII)V", [this](const engine::HostArgs& a) {
            icon_rects.push_back({std::get<int>(a[0]), std::get<int>(a[1]), std::get<int>(a[2]), std::get<int>(a[3])});
            return engine::HostValue();
        });
    }
    // One entry of four ints for each showIconAD call, in the order the arguments came.
    std::vector<std::vector<int>> icon_rects;

private:
    // The makers replaced in SetUp, by layout id, until TearDown puts them back.
    std::map<ELayoutId, MXLayoutLogicFactory::Maker> saved_;
};

}  // namespace menus_test

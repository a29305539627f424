// Shared set-up of the level pass and photo tests: the shipped game (tables, layouts, atlases)
// on the desktop's 384 x 512 frame (design 720 x 960), the play content and the item menu built
// as the loading screen builds them, then the play world in a room that the game flow machine
// enters. A frame advances the director and the state machines; taps go through the event
// dispatcher. Pictures drawn by a test go to its temp dir, and also to $VELMORA_TEST_PICTURES
// when that is set, to look at.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "MXData/MXConfigManager.h"
#include "MXData/MXRuntimeInfo.h"
#include "MXData/MXUserInfo.h"
#include "MXScene/MXLoading/MXLoadingScreen.h"
#include "MXScene/MXMenu/MXMenuFrameScreen.h"
#include "MXScene/MXMsg/MXMessageBoxScreen.h"
#include "MXScene/MXPlay/MXGameContent.h"
#include "MXScene/MXPlay/MXGameMenu.h"
#include "MXScene/MXPlay/MXGamePass.h"
#include "MXScene/MXPlay/MXSnapshot.h"
#include "StateMachine/Fsm.h"
#include "StateMachine/FsmScheduler.h"
#include "engine/render/Image.h"
#include "engine/scene/SpriteFrame.h"
#include "first_screens_support.h"
#include "world_pictures.h"

namespace photo_test {

class PlayWorldFixture : public first_screens_test::FirstScreensFixture {
protected:
    // The shipped game in the play world, the flow machine in `room` (an EGameFlowState) and
    // 2.5 s on: the princess is in and the room's bar has faded in. Built on the first call;
    // later calls only open the play world again (leave it for another world in between).
    void EnterPlay(int room) {
        if (!built_) Build();
        MXSceneManager::SharedSceneManager().GoToGameScreen();
        Frames(1);
        GoState(room);
        Seconds(2.5f);
    }

    void Build() {
        built_ = true;
        ASSERT_TRUE(MXConfigManager::SharedConfigManager().LoadConfig());
        ASSERT_TRUE(MXUserInfo::SharedUserInfo().Initialize());
        MXRuntimeInfo::SharedRuntimeInfo().set_first_load(false);
        MXRuntimeInfo::SharedRuntimeInfo().set_current_role(ROLE_PRINCESS_1);
        for (const char* atlas : MXLoadingScreen::kAtlases) engine::SpriteFrameCache::shared().addSpriteFramesWithFile(atlas);
        auto& layouts = MXLayoutManager::SharedLayoutManager();
        ASSERT_NE(layouts.AddLayout(LAYOUT_GAME_CONTENT), nullptr);
        ASSERT_NE(layouts.AddLayout(LAYOUT_GAME_MENU), nullptr);
        Frames(2);
    }

    static void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            Step();
            FsmScheduler::SharedFsmScheduler().Tick(kFrame);
        }
    }
    static void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
    static Fsm* GameFsm() { return MXRuntimeInfo::SharedRuntimeInfo().game_fsm(); }
    // Asked for, and taken on the next tick.
    static void GoState(int state) {
        GameFsm()->GoState(Fsm::kRootStateId, state);
        Frames(2);
    }
    static int GameState() { return GameFsm()->current_state_id(); }
    // A tap, and the frame that follows it.
    static void TapOn(const engine::ui::Widget* widget) {
        Tap(widget);
        Frames(1);
    }

    static MXGamePass* Pass() { return Logic<MXGamePass>(LAYOUT_GAME_PASS); }
    static MXSnapshot* Snapshot() { return Logic<MXSnapshot>(LAYOUT_SNAPSHOT); }
    static MXMenuFrame* MenuFrameUI() { return Logic<MXMenuFrame>(LAYOUT_MENU_FRAME); }
    static MXMessageBoxScreen* Box() { return Logic<MXMessageBoxScreen>(LAYOUT_MESSAGE_BOX); }
    static MXGameMenu* Menu() { return Logic<MXGameMenu>(LAYOUT_GAME_MENU); }

    // The running scene drawn at the design size (needs GL), saved as NAME.png in the test's
    // dir and in $VELMORA_TEST_PICTURES.
    engine::Image Shoot(const std::string& name) const {
        engine::Image img = world_pictures::Draw();
        img.saveToPNG(dir() + "/" + name + ".png", false);
        if (const char* out = std::getenv("VELMORA_TEST_PICTURES")) img.saveToPNG(std::string(out) + "/" + name + ".png", false);
        return img;
    }
    // A picture the game wrote, copied to $VELMORA_TEST_PICTURES as NAME.png when that is set.
    static void Keep(const std::string& file, const std::string& name) {
        if (const char* out = std::getenv("VELMORA_TEST_PICTURES")) {
            std::error_code ec;
            std::filesystem::copy_file(file, std::string(out) + "/" + name + ".png",
                                       std::filesystem::copy_options::overwrite_existing, ec);
        }
    }

private:
    bool built_ = false;
};

}  // namespace photo_test

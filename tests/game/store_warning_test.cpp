// The grown-up is told, once a run, that progress cannot be saved: the shipped home page and
// message box, the store's writes failing underneath (file_faults), the game's own tick.
#include <gtest/gtest.h>

#include "GlobalSchedule.h"
#include "MXData/GameStringTbl.h"
#include "MXData/MXSaveManage.h"
#include "MXScene/MXMsg/StoreWarning.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Button.h"
#include "menus_support.h"
#include "tests/file_faults.h"

using namespace menus_test;

namespace {

class StoreWarningTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        StoreWarning::Start();
        GlobalSchedule::Start(0, 0);
    }
    void TearDown() override {
        GlobalSchedule::Dispose();
        StoreWarning::Stop();
        engine::Log::setEchoErrors(true);
        MenuFixture::TearDown();
    }
    static std::string Warning() { return GameStringTbl::SharedGameStringTbl().str(StoreWarning::kStringId); }
    static void Answer() {
        Tap(Box()->ok_btn());
        Run(0.8f);
    }
};

TEST_F(StoreWarningTest, TheFirstFailedWriteOfARunIsToldOnceInTheGamesOwnWords) {
    ShowWorld(&MXSceneManager::GoToHomePageScreen);
    ASSERT_NE(Warning().find("cannot be saved"), std::string::npos) << Warning();
    MXSaveManage& save = MXSaveManage::sharedInstance();
    save.setIntSave(SAVE_ID_GAME_COINS, 30);
    Run(0.5f);
    EXPECT_FALSE(Box()->IsShowMsg());  // writes that work say nothing

    file_faults::FileFaults faults;
    faults.failSync(file_faults::Sync::FailsForFiles);
    engine::Log::setEchoErrors(false);
    // Another dialog is up: the warning waits for it rather than replacing it.
    Box()->ShowMsgWithOk("Free coins", {}, false, false);
    save.setIntSave(SAVE_ID_GAME_COINS, 35);
    Run(0.8f);
    EXPECT_EQ(BoxText(), "Free coins");
    EXPECT_TRUE(StoreWarning::due());
    Answer();
    Run(0.2f);
    EXPECT_EQ(BoxText(), Warning());
    // The child plays on with what the game holds.
    EXPECT_EQ(save.getIntSave(SAVE_ID_GAME_COINS, 0), 35);
    // A world switch that hides it unanswered brings it back.
    ShowWorld(&MXSceneManager::GoToLevelSelectScreen);
    ShowWorld(&MXSceneManager::GoToHomePageScreen);
    Run(0.2f);
    EXPECT_EQ(BoxText(), Warning());
    Answer();
    EXPECT_FALSE(Box()->IsShowMsg());
    EXPECT_TRUE(StoreWarning::told());
    // Answered: quiet for the rest of the run, though writes go on failing.
    save.setIntSave(SAVE_ID_GAME_COINS, 40);
    Run(1.0f);
    EXPECT_FALSE(Box()->IsShowMsg());
    EXPECT_TRUE(engine::UserDefault::shared().unsaved());

    // The disk comes back: the next change writes everything the failed writes held.
    faults.failSync(file_faults::Sync::Works);
    save.setBoolForKey(MXSaveKey::SHARE, true);
    EXPECT_FALSE(engine::UserDefault::shared().unsaved());
    engine::UserDefault::destroy();
    EXPECT_EQ(save.getIntSave(SAVE_ID_GAME_COINS, 0), 40);
}

}  // namespace

// The coin screens on their shipped layouts: the price dialog (pays once, refuses what it cannot
// sell, the charge and the unlock on the disk together), the sign-in's days against a clock
// that jumps, the shop's mini-game row and daily videos, and the reward overlay's stacking.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "MXScene/MXMenu/CoinPayment.h"
#include "MXData/GameStringTbl.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "coins_support.h"
#include "world_pictures.h"
#include "tests/test_folder.h"

using namespace coins_test;
using engine::Director;

namespace {

// ---- the price dialog -------------------------------------------------------------------------

class PriceDialogTest : public CoinsFixture {
protected:
    void SetUp() override {
        CoinsFixture::SetUp();
        // Icons with the prices the cases need (coins/static_icon_res.json).
        tables_test::Reset(MXStaticResTbl::SharedStaticResTbl());
        ASSERT_TRUE(MXStaticResTbl::SharedStaticResTbl().Load("coins/static_icon_res.json", "data/static_game_res.json"));
        engine::Log::setEchoErrors(false);  // the icons this table lacks
        MXUserInfo::SharedUserInfo().GetUnlockList().Initialize();
        engine::Log::setEchoErrors(true);
        ShowWorld(&MXSceneManager::GoToHomePageScreen);
        Store().setBoolForKey(MXSaveKey::INIT_TEXT, true);
    }

    // What the tool menu's completion does: unlock the icon for good.
    std::function<void()> Unlocker(int icon) {
        return [this, icon] {
            ++paid;
            coins_on_disk_when_paid = OnDisk().find("\"GAME_COINS\":{\"int\":" + std::to_string(Coins()) + "}") !=
                                      std::string::npos;
            if (MXUserInfo::SharedUserInfo().GetUnlockList().UnlockForever(icon))
                MXStaticResTbl::SharedStaticResTbl().AddUnlockRecord(icon);
        };
    }
    void Buy(int icon) {
        PriceDialog()->ShowMsgWithOk(icon, Unlocker(icon), false, false);
        Run(0.8f);
    }

    int paid = 0;
    bool coins_on_disk_when_paid = true;
};

TEST_F(PriceDialogTest, OkPaysOnceAndThePurseAndTheUnlockReachTheDiskInOneWrite) {
    SetCoins(100);
    Store().flush();
    Buy(5);
    ASSERT_TRUE(PriceDialog()->IsShowMsg());
    EXPECT_EQ(PriceDialog()->price_text()->getString(), "1,500");
    PriceDialog()->ShowMsgWithOk(1, Unlocker(1), false, false);  // another icon replaces it
    Run(0.8f);
    EXPECT_EQ(PriceDialog()->price_text()->getString(), "60");
    // Modal: the root takes the whole screen's touches.
    EXPECT_TRUE(PriceDialog()->root()->isTouchEnabled());
    EXPECT_EQ(PriceDialog()->root()->getContentSize(), Director::getInstance().getWinSize());

    Tap(PriceDialog()->ok_button());
    Tap(PriceDialog()->ok_button());
    Tap(PriceDialog()->close_button());
    Run(1.0f);
    EXPECT_FALSE(PriceDialog()->IsShowMsg());
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(Coins(), 40);
    EXPECT_EQ(Frame()->coin_text()->getString(), "40");
    EXPECT_FALSE(CoinLocked(1));
    // The completion ran before the charge was written: both went out in the one write after it.
    EXPECT_FALSE(coins_on_disk_when_paid);

    Restart();
    EXPECT_EQ(Store().getIntegerForKey(MXSaveKey::GAME_COINS, -1), 40);
    EXPECT_EQ(Record(), "{1}");
}

TEST_F(PriceDialogTest, WhatCannotBePaidForIsNeitherChargedNorUnlocked) {
    struct Case {
        const char* what;
        int icon;
        int coins;  // stored before; -1: a purse that is not a number
        bool shows;
        bool close;  // the close button instead of OK
        int coins_after;
        int paid_after;
        bool short_purse;  // the "not enough coins" dialog shows
    };
    const Case cases[] = {
        {"too few coins", 1, 30, true, false, 30, 0, true},
        {"a purse that is not a number", 1, -1, true, false, 0, 0, true},
        {"a purse beyond what it holds", 1, 5000000, true, false, 999939, 1, false},
        {"the close button", 1, 100, true, true, 100, 0, false},
        {"a price below zero", 2, 100, false, false, 100, 0, false},
        {"a price beyond any purse", 3, 100, false, false, 100, 0, false},
        {"an icon without a record", 99, 100, false, false, 100, 0, false},
        {"a free icon: put on, not paid for", 4, 100, false, false, 100, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        paid = 0;
        MXUserInfo::SharedUserInfo().GetUnlockList().Initialize();
        if (c.coins < 0) Store().setStringForKey(MXSaveKey::GAME_COINS, "lots");
        else Store().setIntegerForKey(MXSaveKey::GAME_COINS, c.coins);
        engine::Log::setEchoErrors(false);
        Buy(c.icon);
        engine::Log::setEchoErrors(true);
        ASSERT_EQ(PriceDialog()->IsShowMsg(), c.shows);
        if (c.shows) Tap(c.close ? static_cast<engine::Node*>(PriceDialog()->close_button()) : PriceDialog()->ok_button());
        Run(1.0f);
        EXPECT_FALSE(PriceDialog()->IsShowMsg());
        EXPECT_EQ(Coins(), c.coins_after);
        EXPECT_EQ(paid, c.paid_after);
        EXPECT_EQ(BoxText(), c.short_purse ? GameStringTbl::SharedGameStringTbl().str(30009) : "");
        if (c.icon <= 3) {
            EXPECT_EQ(CoinLocked(c.icon), c.paid_after == 0);
        }
        if (Box()->IsShowMsg()) Box()->HideMsg();
    }
}

// The dialog as drawn, saved in a folder of its own under $TMPDIR (its path is printed) to look at.
using PriceDialogPictureTest = world_pictures::WithPictures<PriceDialogTest>;

TEST_F(PriceDialogPictureTest, TheBoardTheIconAndItsPriceShowOverTheDimmedScreen) {
    SetCoins(2000);
    Buy(5);
    const engine::Size win = Director::getInstance().getWinSize();
    const engine::Size design = win;
    engine::RefPtr<engine::RenderTexture> rt =
        engine::RenderTexture::create(static_cast<int>(design.width), static_cast<int>(design.height));
    rt->beginWithClear(0, 0, 0, 1);
    rt->visitNode(Director::getInstance().getRunningScene());
    rt->end();
    engine::Image img;
    ASSERT_TRUE(rt->readPixels(img));
    velmora_test::TestFolder folder;
    const std::string path = folder.picture("price_dialog.png");
    ASSERT_TRUE(img.saveToPNG(path, false));
    std::printf("picture: %s\n", path.c_str());
    // The corner is dimmed; the board's cream sheet, the gold of the price tag's coin and the
    // OK button's rose stand out from it.
    const engine::Color4B corner = world_pictures::At(img, 4, 4);
    EXPECT_LT(corner.r + corner.g + corner.b, 3 * 160);
    engine::ui::Widget* tag = dynamic_cast<engine::ui::Widget*>(PriceDialog()->price_text()->getParent());
    ASSERT_NE(tag, nullptr);
    for (engine::Node* piece : {static_cast<engine::Node*>(tag), static_cast<engine::Node*>(PriceDialog()->ok_button())}) {
        const engine::Vec2 at = Centre(piece);
        EXPECT_TRUE(world_pictures::Differs(world_pictures::At(img, at.x, at.y), corner)) << piece->getName();
    }
}

// ---- the sign-in ------------------------------------------------------------------------------

class SignInTest : public CoinsFixture {
protected:
    void EnterHome() {
        ShowWorld(&MXSceneManager::GoToLevelSelectScreen);
        ShowWorld(&MXSceneManager::GoToHomePageScreen);
    }
    void Claim() {
        ASSERT_TRUE(Sign()->is_open());
        Tap(Sign()->get_button());
        Tap(Sign()->get_button());
        Run(0.5f);
        ASSERT_EQ(Overlay()->overlay_count(), 1);
        CloseOverlay();
        Run(0.5f);
        EXPECT_FALSE(Sign()->is_open());
    }
    static void Clock(double seconds) { engine::Clock::pin(engine::Clock::now() - engine::Clock::offset() + seconds); }
    static int Day() { return SignView::getLoginDay(); }

    struct Step {
        const char* what;
        double clock;  // seconds moved before the home page is entered again
        bool due;
    };
    // Each step: the clock moves, the home page is entered; a due day is claimed. From `day`.
    void PlaySteps(std::initializer_list<Step> steps, int day) {
        for (const Step& s : steps) {
            SCOPED_TRACE(s.what);
            Clock(s.clock);
            engine::Log::setEchoErrors(false);
            EnterHome();
            engine::Log::setEchoErrors(true);
            EXPECT_EQ(Sign()->is_open(), s.due);
            EXPECT_EQ(Sign()->claim_day(), s.due ? day + 1 : 0);
            if (!s.due) continue;
            Claim();
            EXPECT_EQ(Day(), ++day);
            Store().setBoolForKey(MXSaveKey::SIGN_DAY, true);
        }
    }
};

TEST_F(SignInTest, OneClaimADayWhateverTheClockDoes) {
    ShowWorld(&MXSceneManager::GoToHomePageScreen);
    Claim();
    EXPECT_EQ(Day(), 1);
    EXPECT_FALSE(CoinLocked(7));
    // The day, its time and the icon are on the disk.
    Restart();
    EXPECT_EQ(Store().getIntegerForKey(MXSaveKey::LOGIN_DAY, 0), 1);
    EXPECT_EQ(Record(), "{7}");
    Store().setBoolForKey(MXSaveKey::SIGN_DAY, true);  // as every launch does

    PlaySteps({
                  {"a second short of a day", 86399 - 5, false},
                  {"a day after the claim", 6, true},
                  // Set back before the claim: not due, and the next claim waits a day from
                  // now, not until the stored time comes round again.
                  {"the clock set back three days", -3 * 86400, false},
                  {"a day after the clock went back", 86401, true},
                  // A claim made while the clock ran a year ahead does not block the year after.
                  {"the clock a year ahead", 365 * 86400.0, true},
                  {"the clock back from the year", -365 * 86400.0, false},
                  {"a day on from there", 86401, true},
              },
              1);
    EXPECT_EQ(Record(), "{7,19,74,91,115}");
}

TEST_F(SignInTest, StampsAfter2038AreKeptWholeAndAClockSetBackStillWaitsADay) {
    const double in_2041 = 2240611200.0;  // 1 January 2041, past the 32-bit end in 2038
    Clock(in_2041 - engine::Clock::now());
    ShowWorld(&MXSceneManager::GoToHomePageScreen);
    Claim();
    EXPECT_EQ(Day(), 1);
    Restart();  // stored in 64 bits and read back as it was
    EXPECT_EQ(SignView::getLastLoginTime(), static_cast<int64_t>(in_2041));
    Store().setBoolForKey(MXSaveKey::SIGN_DAY, true);
    PlaySteps({
                  {"a second short of a day in 2041", 86399 - 5, false},
                  {"a day on in 2041", 6, true},
                  {"back in 2026", -15 * 365 * 86400.0, false},
                  {"a day after coming back", 86401, true},
              },
              1);
    // The shop's daily refill stamp, too.
    SignView::setLastRewardDateTime();
    Clock(in_2041 - engine::Clock::now());
    EXPECT_TRUE(SignView::isShopRewardAvailable());
    SignView::setLastRewardDateTime();
    EXPECT_EQ(SignView::getLastRewardDateTime(), SignView::NowSeconds());
    EXPECT_GT(SignView::getLastRewardDateTime(), static_cast<int64_t>(INT32_MAX));
    EXPECT_FALSE(SignView::isShopRewardAvailable());
}

TEST_F(SignInTest, AfterTheSeventhClaimNothingMoreEver) {
    Store().setIntegerForKey(MXSaveKey::LOGIN_DAY, 6);
    ShowWorld(&MXSceneManager::GoToHomePageScreen);
    EXPECT_EQ(Sign()->claim_day(), 7);
    Claim();
    EXPECT_EQ(Day(), 7);
    Store().setBoolForKey(MXSaveKey::SIGN_DAY, true);
    for (double later : {86400.0, 30 * 86400.0}) {
        Clock(later);
        EnterHome();
        EXPECT_FALSE(Sign()->is_open());
        EXPECT_FALSE(Sign()->get_button()->isEnabled());
    }
    // A counter beyond the seven days (a damaged store) offers nothing either.
    Store().setIntegerForKey(MXSaveKey::LOGIN_DAY, 12);
    EnterHome();
    EXPECT_FALSE(Sign()->is_open());
    EXPECT_EQ(Day(), 12);
}

// ---- the shop ---------------------------------------------------------------------------------

class ShopTest : public CoinsFixture {
protected:
    void SetUp() override {
        CoinsFixture::SetUp();
        MXSceneManager::SetMiniGameLauncher([this](const MXMiniGameHooks& h) -> engine::Scene* {
            hooks = h;
            hub = engine::Scene::create();
            return hub.get();
        });
        ShowWorld(&MXSceneManager::GoToHomePageScreen);
        Store().setBoolForKey(MXSaveKey::INIT_TEXT, true);
        Shop()->EnterShop(true, 0);
        Run(0.5f);
    }
    // A mini game from the shop's row, ending with `code`.
    void PlayMiniGame(int code) {
        Tap(Shop()->mini_game_row());
        Run(0.1f);
        ASSERT_EQ(Director::getInstance().getRunningScene(), hub.get());
        hooks.result(code);
        Director::getInstance().popScene();
        Run(0.3f);
    }
    MXMiniGameHooks hooks;
    engine::RefPtr<engine::Scene> hub;
};

TEST_F(ShopTest, TheMiniGameRowCollectsStoredWinningsOnce) {
    SetCoins(100);
    Store().setIntegerForKey(MXSaveKey::MINI_GAME_COIN, 35);
    PlayMiniGame(0);  // lost: nothing collected
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(Overlay()->overlay_count(), 0);
    Shop()->EnterShop(true, 0);
    Run(0.5f);
    PlayMiniGame(1);
    EXPECT_EQ(Coins(), 135);
    EXPECT_EQ(Store().getIntegerForKey(MXSaveKey::MINI_GAME_COIN, -1), 0);
    EXPECT_EQ(Overlay()->overlay_count(), 1);
    EXPECT_EQ(Overlay()->getNumber(), 35);
    Restart();
    EXPECT_EQ(Store().getIntegerForKey(MXSaveKey::GAME_COINS, -1), 135);
    EXPECT_EQ(Store().getIntegerForKey(MXSaveKey::MINI_GAME_COIN, -1), 0);
    // Another win with nothing stored pays nothing more; the overlay shows without an amount.
    CloseOverlay();
    Shop()->EnterShop(true, 0);
    Run(0.5f);
    PlayMiniGame(1);
    EXPECT_EQ(Coins(), 135);
    EXPECT_EQ(Overlay()->getNumber(), 0);
    // Back from the mini games the rows take taps again.
    EXPECT_TRUE(Shop()->mini_game_row()->isEnabled());
}

TEST_F(ShopTest, EveryVideoPaysWithItsCountAndTheCountStaysInItsRange) {
    auto& host = engine::HostBridge::shared();
    for (const char* flag : {"isShowJiLi", "isIncludeAd", "hasAwardVideoAd"})
        host.registerMethod(flag, "()Z", [](const engine::HostArgs&) { return engine::HostValue(true); });
    SetCoins(0);
    Store().setIntegerForKey(MXSaveKey::SHOP_JILI_COUNT, 1);
    // Two completions: each pays, the count stops at 0; both pairs are on the disk.
    MXDataLevel::OnWatchVideoComplete();
    MXDataLevel::OnWatchVideoComplete();
    Run(0.1f);
    EXPECT_EQ(Coins(), 2 * coin_payment::VideoCoins());
    EXPECT_EQ(Overlay()->overlay_count(), 2);
    Restart();
    EXPECT_EQ(Store().getIntegerForKey(MXSaveKey::GAME_COINS, -1), 2 * coin_payment::VideoCoins());
    EXPECT_EQ(Store().getIntegerForKey(MXSaveKey::SHOP_JILI_COUNT, -1), 0);
    // Each overlay closes with its own touch; the panel goes with the last.
    CloseOverlay();
    EXPECT_TRUE(Overlay()->root_panel()->isVisible());
    CloseOverlay();
    EXPECT_FALSE(Overlay()->root_panel()->isVisible());
    // A damaged count reads within 0..10; the refill stamp in the future counts from now.
    Store().setIntegerForKey(MXSaveKey::SHOP_JILI_COUNT, 500);
    Store().setIntegerForKey(MXSaveKey::REWARD_DATE_TIME, static_cast<int>(kMonday) + 5 * 86400);
    engine::Log::setEchoErrors(false);
    Shop()->Initcount();
    engine::Log::setEchoErrors(true);
    EXPECT_EQ(Shop()->videos_left(), 10);
    EXPECT_EQ(SignView::getLastRewardDateTime(), SignView::NowSeconds());
}

}  // namespace

// The mini games on the shipped assets, headless: the toolkit's way out, the hub's result codes,
// the base layer's pause, back key and pay-out, and the rules of the three games that the
// integration scripts do not reach (clock bounds, the first swap, a strike catching two mice).
#include <gtest/gtest.h>

#include <climits>

#include <string>

#include "MXScene/FitResolution.h"
#include "MiniGames/MiniFindCatScene.h"
#include "MiniGames/MiniFishingScene.h"
#include "MiniGames/MiniGame.h"
#include "MiniGames/MiniGamePreview.h"
#include "MiniGames/MiniHitMouseScene.h"
#include "MiniGames/MiniLoadingLayer.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"
#include "service_fixture.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

class MiniGamesTest : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        AudioEngine::selectBackend(AudioBackendKind::Silent);
        AudioEngine::shared().useSilentBackend();
        Director::getInstance().setOpenGLView(GLView::create("Velmora", Rect(0, 0, 384, 512)));
        FitResolution::SharedFitResolution().InitResolutionInfo();
        FileUtils::shared().setResourceRoot(VELMORA_ASSETS);
        MXMiniGameHooks hooks;
        hooks.isSoundEnabled = [] { return true; };
        MiniGTools::getInstance().SetHooks(hooks);
        MiniGTools::getInstance().SetResultCallback([this](int code) { results += std::to_string(code); });
        salon = Scene::create();
        Director::getInstance().runWithScene(salon.get());
    }

    void TearDown() override {
        MiniGTools::getInstance().SetResultCallback(nullptr);
        salon.reset();
        Director::resetInstance();
        FitResolution::PurgeFitResolution();
        ArmatureDataManager::destroyInstance();
        SpriteFrameCache::destroy();
        TextureCache::destroy();
        FileUtils::destroy();
        AudioEngine::end();
        ServiceFixture::TearDown();
    }

    static void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) Director::getInstance().step(kFrame);
    }

    // A game pushed over the salon, as the hub's start screen leaves it, one frame in.
    template <class Game>
    static Game* Play() {
        Game* game = createAutoreleased<Game>();
        EXPECT_NE(game, nullptr);
        Scene* scene = Scene::create();
        scene->addChild(game);
        Director::getInstance().pushScene(scene);
        Run(kFrame);
        return game;
    }

    static void Tap(const Vec2& at) {
        EventDispatcher& events = Director::getInstance().getEventDispatcher();
        events.dispatchTouchBegan(0, at);
        Run(kFrame);
        events.dispatchTouchEnded(0, at);
        Run(kFrame);
    }

    static void BackKey() {
        EventDispatcher& events = Director::getInstance().getEventDispatcher();
        events.dispatchKey(KeyCode::Back, true);
        events.dispatchKey(KeyCode::Back, false);
        Run(kFrame);
    }

    template <class T>
    static T* RunningLayer() {
        Scene* scene = Director::getInstance().getRunningScene();
        if (!scene) return nullptr;
        for (Node* child : scene->getChildren())
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
        return nullptr;
    }

    RefPtr<Scene> salon;
    std::string results;  // the result codes the salon was told, in order
};

// ---- the toolkit and the hub ---------------------------------------------------------------

TEST_F(MiniGamesTest, ToolkitWithoutHooksStaysSilentAndClocksReadAsMinutes) {
    MiniGTools& tools = MiniGTools::getInstance();
    tools.SetHooks(MXMiniGameHooks{});
    EXPECT_FALSE(tools.isSoundEnabled());
    EXPECT_FALSE(tools.isNativeAdLoaded());
    EXPECT_FALSE(tools.isShowRandomPopAvailable());
    EXPECT_EQ(tools.playEffect(EFFECT_COIN1, false), 0);
    const std::pair<int, const char*> clocks[] = {{75, "1:15"}, {9, "0:09"}, {120, "2:00"}, {3600, "0:00"}, {0, "0:00"}};
    for (const auto& [seconds, text] : clocks) EXPECT_EQ(MiniGTools::intToTime(seconds), text) << seconds;
}

TEST_F(MiniGamesTest, LeavingTellsTheSalonOnceAndPopsBackToIt) {
    Director::getInstance().pushScene(MiniGame::loadMiniGame(true));
    Run(kFrame);
    MiniGTools& tools = MiniGTools::getInstance();
    tools.returnGameMainScene(2);
    tools.returnGameMainScene(0);                       // a second tap on the way out
    EXPECT_FALSE(tools.replaceScene(Scene::create()));  // nor a late timer
    Run(kFrame);
    EXPECT_EQ(results, "2");
    EXPECT_EQ(Director::getInstance().getRunningScene(), salon.get());
    EXPECT_FALSE(Director::getInstance().isEnding());
}

TEST_F(MiniGamesTest, TheListClosesWithCodeTwoUntilAGameIsStartedThenZero) {
    Director::getInstance().pushScene(MiniGame::loadMiniGame(true));
    Run(MiniLoadingLayer::kDuration + 0.1f);
    ASSERT_NE(RunningLayer<MiniGame>(), nullptr);
    EXPECT_EQ(MiniGame::leaveCode(), 2);

    Director::getInstance().replaceScene(MiniGamePreview::createScene(MINI_GAME_FIND_CAT));
    Run(kFrame);
    auto* start = ui::Helper::seekWidgetByName(Director::getInstance().getRunningScene(), "Button_Start");
    ASSERT_NE(start, nullptr);
    start->stopAllActions();
    start->setScale(1);
    Tap(MiniGTools::toWorldPoint(start));
    EXPECT_NE(RunningLayer<MiniFindCatScene>(), nullptr);
    Restart();  // the flag is flushed, so a killed game still counts as started
    EXPECT_EQ(MiniGame::leaveCode(), 0);
}

// ---- the base layer ------------------------------------------------------------------------

TEST_F(MiniGamesTest, PausingTwiceStillGivesBackEachVolumeAndTheBackKeyFollowsThePanel) {
    AudioEngine::shared().setBackgroundMusicVolume(0.7f);
    AudioEngine::shared().setEffectsVolume(0.4f);
    MiniFishingScene* game = Play<MiniFishingScene>();
    Run(3);
    BackKey();
    game->showPausePanel();
    EXPECT_EQ(game->getPanelState(), 1);
    EXPECT_FLOAT_EQ(AudioEngine::shared().getBackgroundMusicVolume(), 0);
    const int clock = game->timeLeft();
    Run(3);
    EXPECT_EQ(game->timeLeft(), clock);  // the clock stands still
    BackKey();
    EXPECT_EQ(game->getPanelState(), 0);
    EXPECT_EQ(game->pausePanel(), nullptr);
    EXPECT_FLOAT_EQ(AudioEngine::shared().getBackgroundMusicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(AudioEngine::shared().getEffectsVolume(), 0.4f);

    // Going to the background pauses a game being played.
    NotificationCenter::shared().postNotification(kAppEnterBackgroundNotification);
    EXPECT_EQ(game->getPanelState(), 1);
    BackKey();
    game->showGameOverPanel();
    BackKey();  // over: the key quits (a loss: back to the list through the loading screen)
    Run(kFrame);
    EXPECT_NE(RunningLayer<MiniLoadingLayer>(), nullptr);
    EXPECT_EQ(results, "");
}

// Found by monkey play: a game left from its pause panel (restart, quit) or with the program's
// end must be freed, though pausing holds every node of the layer still, the layer among them.
TEST_F(MiniGamesTest, AGameLeftWhilePausedIsFreed) {
    for (int leave = 0; leave < 2; ++leave) {
        SCOPED_TRACE(leave ? "quit" : "restart");
        MiniFishingScene* game = Play<MiniFishingScene>();
        RefPtr<MiniFishingScene> watch(game);
        game->showPausePanel();
        ASSERT_EQ(game->getPanelState(), 1);
        if (leave) game->quitGame();
        else game->restartGame();
        Run(1);
        Director::getInstance().popScene();
        Run(1);
        EXPECT_EQ(watch->referenceCount(), 1u) << "the game holds itself";
    }
}

// A score equal to the target wins: the quit adds the target to what the salon has not paid yet
// and returns code 1; one short of it pays nothing.
TEST_F(MiniGamesTest, AWinAddsTheTargetToTheUnpaidCoinsAndALossNothing) {
    struct Case {
        int game;
        int score;
        int unpaid;  // what the salon had not collected yet
        int stored;
        const char* results;
    };
    const Case cases[] = {{MINI_GAME_HIT_MOUSE, 40, 7, 47, "1"}, {MINI_GAME_FIND_CAT, 20, 7, 27, "1"},
                          {MINI_GAME_FISHING, 35, 7, 42, "1"},   {MINI_GAME_FISHING, 34, 7, 7, ""},
                          // A full jar stays full: added in 64 bits and clamped, never wrapped.
                          {MINI_GAME_HIT_MOUSE, 40, INT_MAX - 10, INT_MAX, "1"},
                          {MINI_GAME_FIND_CAT, 20, INT_MAX, INT_MAX, "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.game * 100 + c.score) + " with " + std::to_string(c.unpaid));
        results.clear();
        Store().setIntegerForKey("mini_game_coin", c.unpaid);
        Store().flush();
        MiniGTools::getInstance().SetHooks(MXMiniGameHooks{});
        MiniGTools::getInstance().SetResultCallback([this](int code) { results += std::to_string(code); });
        MiniBaseLayer* game = MiniGamePreview::createGameLayer(c.game);
        ASSERT_NE(game, nullptr);
        Scene* scene = Scene::create();
        scene->addChild(game);
        Director::getInstance().pushScene(scene);
        Run(kFrame);
        for (int i = 0; i < c.score; ++i) game->addCoin();
        game->quitGame();
        game->quitGame();
        Run(kFrame);
        Restart();
        EXPECT_EQ(Store().getIntegerForKey("mini_game_coin", -1), c.stored);
        EXPECT_EQ(results, c.results);
        if (Director::getInstance().getSceneStackSize() > 1) Director::getInstance().popScene();
        Run(kFrame);
    }
}

// ---- fishing -------------------------------------------------------------------------------

TEST_F(MiniGamesTest, FishingClockStaysWithinItsBoundsAndLateStarsDoNotCount) {
    MiniFishingScene* game = Play<MiniFishingScene>();
    game->addTime(10);
    EXPECT_EQ(game->timeLeft(), 120);
    game->subTime(117);
    game->subTime(10);
    EXPECT_EQ(game->timeLeft(), 0);
    Run(1.05f);
    EXPECT_EQ(game->getGameState(), 6);  // at the next second
    ASSERT_NE(game->gameOverPanel(), nullptr);
    game->addCoin();
    EXPECT_EQ(game->getScore(), 0);
    EXPECT_EQ(fishForDraw(0), FISH_ID_0);
    EXPECT_EQ(fishForDraw(54), FISH_ID_4);
    EXPECT_EQ(fishForDraw(99), FISH_ID_8);
}

// ---- find the cat --------------------------------------------------------------------------

TEST_F(MiniGamesTest, FindCatFirstSwapMovesTheKittenAndOnlyAChoosingTapPicks) {
    MiniFindCatScene* game = Play<MiniFindCatScene>();
    Run(2.45f + 2.1f);  // the countdown, the kitten showing, the first swap under way
    ASSERT_EQ(game->level(), 2);
    const int cat = game->catIndex();
    Box* kitten = nullptr;
    for (int slot = 0; slot < 2; ++slot)
        if (Box* box = game->getBoxByIndex(slot); box && box->getState() == BOX_HAS_CAT) kitten = box;
    ASSERT_NE(kitten, nullptr);
    EXPECT_NE(kitten->getTarget(), cat);
    Tap(kitten->getParent()->convertToWorldSpace(kitten->getPosition()));
    EXPECT_EQ(game->getGameState(), 1);  // a tap mid-shuffle is no pick
    Run(1.0f);
    EXPECT_EQ(game->getGameState(), 2);

    // The wrong box: the kitten's opens half a second later, and the game ends 2 s after the pick.
    Box* empty = game->getBoxByIndex(kitten->getTarget() == 0 ? 1 : 0);
    Tap(empty->getParent()->convertToWorldSpace(empty->getPosition()));
    EXPECT_NE(kitten->getAnimation()->getCurrentMovementID(), "open_cat");
    Run(0.5f);
    EXPECT_EQ(kitten->getAnimation()->getCurrentMovementID(), "open_cat");
    Run(1.6f);
    EXPECT_EQ(game->getGameState(), 6);
    EXPECT_EQ(game->getScore(), 0);

    const std::pair<int, CatLevelData> levels[] = {
        {1, {1, 2, 1, 0.75f, 1}}, {6, {6, 3, 4, 0.5f, 2}}, {16, {16, 4, 6, 0.3f, 4}}, {31, {30, 4, 8, 0.3f, 5}}};
    for (const auto& [level, want] : levels) {
        const CatLevelData& got = catLevelData(level);
        EXPECT_EQ(got.level, want.level) << level;
        EXPECT_EQ(got.box_count, want.box_count) << level;
        EXPECT_EQ(got.swap_count, want.swap_count) << level;
        EXPECT_FLOAT_EQ(got.swap_duration, want.swap_duration) << level;
        EXPECT_EQ(got.stars, want.stars) << level;
    }
}

// ---- hit the mouse -------------------------------------------------------------------------

TEST_F(MiniGamesTest, HitMouseStrikeCatchesEveryMouseInTheBandOnlyInsideTheColumns) {
    MiniHitMouseScene* game = Play<MiniHitMouseScene>();
    for (int wave = 0; wave < 4; ++wave) {
        const size_t before = game->pauseNodes().size();
        game->createMouseWave();
        ASSERT_EQ(game->pauseNodes().size(), before + 1) << wave;
        EXPECT_EQ(static_cast<Mouse*>(game->pauseNodes().back().get())->getMouse(), MOUSE_SLOW) << wave;
    }
    // Two mice moved into column 1's band; a tap left of the columns does not swing.
    for (int i : {0, 1}) {
        Node* mouse = game->pauseNodes()[i].get();
        mouse->stopAllActions();
        mouse->setPosition(game->columnCentre(1), 590);
    }
    game->onTouchBegan(Vec2(game->columnEdge(0) - 5, 300));
    EXPECT_EQ(game->column(), -1);
    game->onTouchBegan(Vec2(game->columnCentre(1), 300));
    EXPECT_EQ(game->column(), 1);
    EXPECT_EQ(static_cast<Mouse*>(game->pauseNodes()[0].get())->getState(), MOUSE_HIT);
    EXPECT_EQ(static_cast<Mouse*>(game->pauseNodes()[1].get())->getState(), MOUSE_HIT);
    EXPECT_EQ(static_cast<Mouse*>(game->pauseNodes()[2].get())->getState(), MOUSE_RUNNING);
    game->onTouchBegan(Vec2(game->columnCentre(1), 300));  // a mouse already hit is not hit again
    Run(1.5f);
    EXPECT_EQ(game->getScore(), 2);

    // An escape that costs more than the time left stops the clock at 0; the game ends at the
    // next second.
    game->subTime(game->timeLeft() - 1);
    game->subTime(10);
    EXPECT_EQ(game->timeLeft(), 0);
    game->tick();
    EXPECT_EQ(game->getGameState(), 6);
}

}  // namespace

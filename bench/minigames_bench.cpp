// One game second (60 frames of logic, no GL) of each mini game at its busiest: the director
// steps the game's scene headless on the shipped assets, with sound on the silent backend. The
// set-up of each iteration (a fresh game played up to its busy moment) is not timed; the
// counters say how busy the measured second was.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "MXScene/FitResolution.h"
#include "MiniGames/MiniFindCatScene.h"
#include "MiniGames/MiniFishingScene.h"
#include "MiniGames/MiniGTools.h"
#include "MiniGames/MiniHitMouseScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr float kFrame = 0.016666668f;
constexpr int kSecond = 60;

// A fresh director on the desktop's default frame (design 720 x 960) running `game` alone.
template <class Game>
Game* StartGame() {
    Director::resetInstance();
    AudioEngine::selectBackend(AudioBackendKind::Silent);
    Director& director = Director::getInstance();
    director.setOpenGLView(GLView::create("Velmora", Rect(0, 0, 384, 512)));
    FitResolution::SharedFitResolution().InitResolutionInfo();
    FileUtils& files = FileUtils::shared();
    files.setResourceRoot(VELMORA_ASSETS);
    files.setSearchPaths({"ui/bg640x1136", "data", "ui/libao/csb", "ui"});
    MiniGTools::getInstance().SetHooks(MXMiniGameHooks{});
    Game* game = createAutoreleased<Game>();
    Scene* scene = Scene::create();
    scene->addChild(game);
    director.runWithScene(scene);
    return game;
}

void Frame() { Director::getInstance().step(kFrame); }

// A tap: down before one frame, up before the next.
void Tap(const Vec2& at) {
    EventDispatcher& events = Director::getInstance().getEventDispatcher();
    events.dispatchTouchBegan(0, at);
    Frame();
    events.dispatchTouchEnded(0, at);
}

}  // namespace

// Fishing: the second after a wave of three has joined a full sea (ten fish or more, or the
// fullest sea of the first 100 s), with the hook shot out across it.
static void BM_FishingBusiestSecond(benchmark::State& state) {
    size_t fish = 0;
    for (auto _ : state) {
        state.PauseTiming();
        MiniFishingScene* game = StartGame<MiniFishingScene>();
        size_t most = 0;
        for (int frame = 0; frame < 100 * kSecond; ++frame) {
            const int wave = game->wave();
            Frame();
            most = std::max(most, game->pauseNodes().size());
            if (game->wave() != wave && game->wave() % 3 == 1 && game->pauseNodes().size() >= 10) break;
        }
        fish = game->pauseNodes().size();
        if (game->getGameState() == 1) Tap(Vec2(360, 400));
        state.ResumeTiming();
        for (int frame = 0; frame < kSecond; ++frame) Frame();
    }
    state.counters["fish"] = static_cast<double>(fish);
    Director::resetInstance();
}
BENCHMARK(BM_FishingBusiestSecond)->Unit(benchmark::kMillisecond)->Iterations(20);

// Find the cat: a second of the fastest shuffle (level 31: four boxes, eight swaps of 0.3 s),
// reached by picking the kitten's box at every level before.
static void BM_FindCatFastestShuffleSecond(benchmark::State& state) {
    int level = 0;
    for (auto _ : state) {
        state.PauseTiming();
        MiniFindCatScene* game = StartGame<MiniFindCatScene>();
        for (int frame = 0; frame < 400 * kSecond && !(game->level() > 31 && game->swapsDone() > 0); ++frame) {
            if (game->getGameState() == 2) {
                Box* cat = game->getBoxByIndex(0);
                for (int slot = 0; slot < 4; ++slot)
                    if (Box* box = game->getBoxByIndex(slot); box && box->getState() == BOX_HAS_CAT) cat = box;
                if (cat) game->onTouchBegan(cat->getParent()->convertToWorldSpace(cat->getPosition()));
            }
            Frame();
        }
        level = game->level() - 1;
        state.ResumeTiming();
        for (int frame = 0; frame < kSecond; ++frame) Frame();
    }
    state.counters["level"] = level;
    Director::resetInstance();
}
BENCHMARK(BM_FindCatFastestShuffleSecond)->Unit(benchmark::kMillisecond)->Iterations(5);

// Hit the mouse: a second with the most mice on the field (three or more, just after a wave of
// two, or the fullest field of the first 100 s), the hammer striking every mouse that runs into
// the band (bursts, stars, the dizzy fall).
static void BM_HitMouseBusiestSecond(benchmark::State& state) {
    size_t mice = 0;
    EventDispatcher* events = nullptr;
    auto strike = [&events](MiniHitMouseScene* game) {
        for (const RefPtr<Node>& node : game->pauseNodes()) {
            auto* mouse = static_cast<Mouse*>(node.get());
            for (int k = 0; k < 4 && mouse->getState() == MOUSE_RUNNING; ++k)
                if (mouse->collisionRect().intersectsRect(game->hitRect(k))) {
                    events->dispatchTouchBegan(0, Vec2(game->columnCentre(k), 300));
                    events->dispatchTouchEnded(0, Vec2(game->columnCentre(k), 300));
                    return;
                }
        }
    };
    for (auto _ : state) {
        state.PauseTiming();
        MiniHitMouseScene* game = StartGame<MiniHitMouseScene>();
        events = &Director::getInstance().getEventDispatcher();
        for (int frame = 0; frame < 100 * kSecond && game->getGameState() != 6; ++frame) {
            const int wave = game->wave();
            Frame();
            if (game->wave() != wave && game->wave() % 4 == 1 && game->pauseNodes().size() >= 3) break;
        }
        mice = game->pauseNodes().size();
        state.ResumeTiming();
        for (int frame = 0; frame < kSecond; ++frame) {
            strike(game);
            Frame();
        }
    }
    state.counters["mice"] = static_cast<double>(mice);
    Director::resetInstance();
}
BENCHMARK(BM_HitMouseBusiestSecond)->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK_MAIN();

// The engine's speed targets: a whole frame of 10,000 tweened sprites, removing big animated
// subtrees (and the clean-up of each subsystem on its own), loading the largest atlas.
//
//   BM_TweenedSprites10kFrame     target ≤ 1 ms: actions, transforms, batching; counting renderer
//   BM_RemoveAnimatedSubtree/N    target ≤ 20 ms at 16,000: each node has an action, a touch
//                                 listener and a keyed timer; the frame after (compaction) counts
//   BM_StopActionsOfTargets/N, BM_RemoveListeners/N, BM_UnscheduleKeyedTimers/N
//                                 each subsystem's clean-up alone (must grow linearly with N)
//   BM_LargestAtlas*              the 2048 x 1024 UI atlas on Mesa: the whole load on the main
//                                 thread, decode alone, and what is left on the main thread when
//                                 the picture was decoded on the worker (target ≤ 50 ms a step)
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/Ease.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLSupport.h"
#include "engine/render/Image.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

// A fresh director drawing into `renderer`, running an empty scene.
Scene* stage(Renderer* renderer) {
    Director::resetInstance();
    Director& d = Director::getInstance();
    if (renderer) d.setRenderer(renderer);
    Scene* scene = Scene::create();
    d.runWithScene(scene);
    return scene;
}

Action* tween() {
    return RepeatForever::create(Sequence::create(
        EaseSineInOut::create(MoveBy::create(0.7f, Vec2(30, 10))), EaseBackOut::create(ScaleTo::create(0.4f, 1.5f)),
        EaseSineInOut::create(MoveBy::create(0.7f, Vec2(-30, -10))), EaseBackOut::create(ScaleTo::create(0.4f, 1.0f))));
}

void BM_TweenedSprites10kFrame(benchmark::State& state) {
    setGLContextReady(false);
    Renderer renderer;
    Scene* scene = stage(&renderer);
    Image sheet;
    sheet.initWithRawData(nullptr, 256, 256);
    Texture2D* tex = TextureCache::shared().addImage(sheet, "bench:sheet");
    // Ten layers of a thousand sprites of one atlas, in mixed z-orders.
    for (int l = 0; l < 10; ++l) {
        Node* layer = Node::create();
        scene->addChild(layer, l);
        for (int i = 0; i < 1000; ++i) {
            int k = l * 1000 + i;
            Sprite* s = Sprite::createWithTexture(tex, Rect(static_cast<float>(k % 4) * 64, 0, 48, 48));
            s->setPosition(static_cast<float>((k * 37) % 640), static_cast<float>((k * 53) % 960));
            layer->addChild(s, k % 7 - 3);
            s->runAction(tween());
        }
    }
    Director& d = Director::getInstance();
    d.step(kFrame);
    for (auto _ : state) d.step(kFrame);
    const FrameStats& s = renderer.lastFrameStats();
    state.counters["quads"] = s.quads;
    state.counters["draw_calls"] = s.drawCalls;
    Director::resetInstance();
    TextureCache::destroy();
}
BENCHMARK(BM_TweenedSprites10kFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// N nodes in groups of 500 under one root, each with a repeat-forever action, a scene-graph
// touch listener and a keyed timer; the root is removed, then one frame runs.
void BM_RemoveAnimatedSubtree(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Renderer renderer;
    setGLContextReady(false);
    Scene* scene = stage(&renderer);
    Director& d = Director::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        Node* root = Node::create();
        scene->addChild(root);
        Node* group = nullptr;
        for (int i = 0; i < n; ++i) {
            if (i % 500 == 0) {
                group = Node::create();
                root->addChild(group);
            }
            Node* node = Node::create();
            group->addChild(node);
            node->runAction(RepeatForever::create(RotateBy::create(1.0f, 90)));
            auto* l = EventListenerTouchOneByOne::create();
            l->onTouchBegan = [](Touch*, Event*) { return false; };
            d.getEventDispatcher().addEventListenerWithSceneGraphPriority(l, node);
            node->schedule([](float) {}, 0.5f, "tick");
        }
        d.step(kFrame);  // everything has run once; the autoreleased nodes are held by the tree only
        state.ResumeTiming();
        root->removeFromParent();
        d.step(kFrame);
    }
    Director::resetInstance();
}
BENCHMARK(BM_RemoveAnimatedSubtree)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Nodes not in a scene, so only the subsystem under test works.
std::vector<RefPtr<Node>> looseNodes(int n) {
    std::vector<RefPtr<Node>> nodes;
    nodes.reserve(n);
    for (int i = 0; i < n; ++i) nodes.emplace_back(Node::create());
    return nodes;
}

// Times `remove` and the frame after it (where removals are tidied) on what an untimed
// `make(N)` built, N being the benchmark's argument.
template <class Make, class Remove>
void timeCleanup(benchmark::State& state, Make make, Remove remove) {
    stage(nullptr);
    std::optional<decltype(make(0))> made;
    for (auto _ : state) {
        state.PauseTiming();
        made.reset();  // what the last round made dies outside the timing
        made.emplace(make(static_cast<int>(state.range(0))));
        AutoreleasePool::shared().drain();
        state.ResumeTiming();
        remove(*made);
        Director::getInstance().step(kFrame);
    }
    made.reset();
    Director::resetInstance();
}

void BM_StopActionsOfTargets(benchmark::State& state) {
    timeCleanup(
        state,
        [](int n) {
            auto nodes = looseNodes(n);
            for (auto& node : nodes)
                Director::getInstance().getActionManager().addAction(RepeatForever::create(RotateBy::create(1.0f, 90)),
                                                                     node.get(), false);
            return nodes;
        },
        [](std::vector<RefPtr<Node>>& nodes) {
            for (auto& node : nodes) Director::getInstance().getActionManager().removeAllActionsFromTarget(node.get());
        });
}
BENCHMARK(BM_StopActionsOfTargets)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RemoveListeners(benchmark::State& state) {
    using Made = std::pair<std::vector<RefPtr<Node>>, std::vector<RefPtr<EventListener>>>;
    timeCleanup(
        state,
        [](int n) {
            Made made{looseNodes(n), {}};
            for (auto& node : made.first) {
                auto* l = EventListenerTouchOneByOne::create();
                made.second.emplace_back(l);
                Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, node.get());
            }
            return made;
        },
        [](Made& made) {
            for (auto& l : made.second) Director::getInstance().getEventDispatcher().removeEventListener(l.get());
        });
}
BENCHMARK(BM_RemoveListeners)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Iterations(3);

// N targets with a keyed timer each (eight different keys): each is looked up, then the target
// is unscheduled whole, as Node::cleanup and ~Node do.
void BM_UnscheduleKeyedTimers(benchmark::State& state) {
    auto key = [](int i) { return "key" + std::to_string(i % 8); };
    timeCleanup(
        state,
        [&key](int n) {
            std::vector<std::unique_ptr<int>> targets;
            for (int i = 0; i < n; ++i) {
                targets.push_back(std::make_unique<int>(i));
                Director::getInstance().getScheduler().schedule([](float) {}, targets.back().get(), 0.5f, false, key(i));
            }
            return targets;
        },
        [&key, &state](std::vector<std::unique_ptr<int>>& targets) {
            Scheduler& sch = Director::getInstance().getScheduler();
            for (size_t i = 0; i < targets.size(); ++i) {
                if (!sch.isScheduled(key(static_cast<int>(i)), targets[i].get())) state.SkipWithError("timer lost");
                sch.unscheduleAllForTarget(targets[i].get());
            }
        });
}
BENCHMARK(BM_UnscheduleKeyedTimers)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- the largest atlas on Mesa ----------------------------------------------------------------

constexpr const char* kLargestAtlas = "ui/ui_part_1.plist";
constexpr const char* kLargestPicture = "ui/ui_part_1.png";

bool glStage(benchmark::State& state) {
    if (!sharedOffscreenGLContext()) {
        state.SkipWithError("no offscreen GL ES 2 context (EGL with Mesa)");
        return false;
    }
    setGLContextReady(true);
    FileUtils::shared().setResourceRoot(VELMORA_ASSETS);
    return true;
}

void unloadAtlas() {
    SpriteFrameCache::shared().removeSpriteFramesFromFile(kLargestAtlas);
    AutoreleasePool::shared().drain();
    SpriteFrameCache::shared().removeUnusedSpriteFrames();
    TextureCache::shared().removeUnusedTextures();
}

// What a loading step did on the main thread before the worker: read, decode, premultiply, upload.
void BM_LargestAtlasWholeLoad(benchmark::State& state) {
    if (!glStage(state)) return;
    for (auto _ : state) {
        if (!SpriteFrameCache::shared().addSpriteFramesWithFile(kLargestAtlas)) state.SkipWithError("atlas not loaded");
        glFinish();
        state.PauseTiming();
        unloadAtlas();
        if (TextureCache::shared().getTextureForKey(kLargestPicture)) state.SkipWithError("atlas still loaded");
        state.ResumeTiming();
    }
    setGLContextReady(false);
}
BENCHMARK(BM_LargestAtlasWholeLoad)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_LargestAtlasDecode(benchmark::State& state) {
    if (!glStage(state)) return;
    for (auto _ : state) {
        Image image;
        if (!image.initWithFile(kLargestPicture)) state.SkipWithError("picture not decoded");
        benchmark::DoNotOptimize(image.data());
    }
    setGLContextReady(false);
}
BENCHMARK(BM_LargestAtlasDecode)->Unit(benchmark::kMillisecond)->Iterations(20);

// The loading step as it runs now: the picture was decoded on the worker during the frames
// before (untimed wait), the step uploads it and reads the frames.
void BM_LargestAtlasStepAfterPreload(benchmark::State& state) {
    if (!glStage(state)) return;
    for (auto _ : state) {
        state.PauseTiming();
        SpriteFrameCache::shared().preloadSpriteFramesWithFile(kLargestAtlas);
        std::string full = FileUtils::shared().fullPathForFilename(kLargestPicture);
        while (!PictureDecoder::shared().isDecoded(full)) std::this_thread::yield();
        state.ResumeTiming();
        if (!SpriteFrameCache::shared().addSpriteFramesWithFile(kLargestAtlas)) state.SkipWithError("atlas not loaded");
        glFinish();
        state.PauseTiming();
        unloadAtlas();
        state.ResumeTiming();
    }
    setGLContextReady(false);
}
BENCHMARK(BM_LargestAtlasStepAfterPreload)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();

// Hot paths of the engine core: a frame of many running actions, and one touch through a big tree.
#include <benchmark/benchmark.h>

#include "engine/actions/Ease.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/scene/Scene.h"

using namespace engine;

// 10,000 nodes, each running a repeat-forever sequence of eased moves and scales: one frame.
static void BM_ActionFrame10kNodes(benchmark::State& state) {
    Director::resetInstance();
    auto& d = Director::getInstance();
    Scene* scene = Scene::create();
    d.runWithScene(scene);
    for (int i = 0; i < 10000; ++i) {
        Node* n = Node::create();
        n->setPosition(static_cast<float>(i % 640), static_cast<float>(i / 640));
        scene->addChild(n);
        n->runAction(RepeatForever::create(Sequence::create(
            EaseSineInOut::create(MoveBy::create(0.7f, Vec2(30, 10))), EaseBackOut::create(ScaleTo::create(0.4f, 1.5f)),
            EaseSineInOut::create(MoveBy::create(0.7f, Vec2(-30, -10))), EaseBackOut::create(ScaleTo::create(0.4f, 1.0f)))));
    }
    d.step(1.0f / 60);
    for (auto _ : state) d.step(1.0f / 60);
    Director::resetInstance();
}
BENCHMARK(BM_ActionFrame10kNodes)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// One touch (began + ended) through a 5,000-node tree holding 1,000 listeners, none taking it
// except the one at the back, so every listener is asked.
static void BM_TouchThrough5kNodes(benchmark::State& state) {
    Director::resetInstance();
    auto& d = Director::getInstance();
    Scene* scene = Scene::create();
    d.runWithScene(scene);
    int made = 0;
    // 50 groups of 100 nodes, every fifth node listens.
    for (int g = 0; g < 50; ++g) {
        Node* group = Node::create();
        scene->addChild(group, g % 3);
        for (int k = 0; k < 99; ++k) {
            Node* n = Node::create();
            n->setContentSize(Size(10, 10));
            n->setPosition(static_cast<float>(k * 6), static_cast<float>(g * 19));
            group->addChild(n, k % 4);
            if (made < 1000 && k % 5 == 0) {
                auto* l = EventListenerTouchOneByOne::create();
                l->setSwallowTouches(true);
                l->onTouchBegan = [](Touch*, Event*) { return false; };
                d.getEventDispatcher().addEventListenerWithSceneGraphPriority(l, n);
                ++made;
            }
        }
    }
    auto* back = EventListenerTouchOneByOne::create();
    back->onTouchBegan = [](Touch*, Event*) { return true; };
    back->onTouchEnded = [](Touch*, Event*) {};
    d.getEventDispatcher().addEventListenerWithFixedPriority(back, 1);
    d.step(1.0f / 60);
    for (auto _ : state) {
        d.getEventDispatcher().dispatchTouchBegan(1, Vec2(320, 480));
        d.getEventDispatcher().dispatchTouchEnded(1, Vec2(320, 480));
    }
    state.counters["listeners"] = made + 1;
    Director::resetInstance();
}
BENCHMARK(BM_TouchThrough5kNodes)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

BENCHMARK_MAIN();

/*
 * Drives the engine core by hand, with fixed frame steps and made-up touches and keys, and
 * compares the results with exact lists and counts. Tests reach the dispatcher and the scheduler
 * through one director instance, which the fixture resets after each test. Scenes write life-cycle
 * calls into the fixture's journal, while touch boxes note in one list who was asked and in
 * another what they received. Scene replacements and pushes land at the end of a frame, so a test
 * has to step before it looks for their effect. Locals captured by callbacks must outlive the last
 * dispatch or step that can reach them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class CoreTest : public ::testing::Test {
protected:
    // Runs even when a test stops at a failed assertion, so scenes, listeners and timers held by
    // the director do not leak into the next test.
    void TearDown() override {
        Director::resetInstance();
        AutoreleasePool::shared().drain();  // nodes of tests that never made a director
    }
    std::vector<std::string> j;  // outlives the scenes, which write into it until the reset
    Director& director() { return Director::getInstance(); }
    // Steps by a constant dt, so elapsed time is simply a frame count: frames(60) is one second.
    // Queued scene changes are carried out inside these steps.
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) director().step(dt);
    }
};

// A scene that writes its life-cycle calls into a shared journal.
class JournalScene : public Scene {
public:
    // The scene comes back autoreleased, so hand it to the director before the pool is drained.
    // The journal is borrowed and has to be set before the first life-cycle call, because the
    // overrides use it unchecked.
    static JournalScene* make(std::string name, std::vector<std::string>* journal) {
        auto* s = createAutoreleased<JournalScene>();
        s->label = std::move(name);
        s->journal = journal;
        return s;
    }
    // The base class goes first and the entry follows, so a journal line means that the engine's
    // own part of the call is done.
    void onEnter() override { Scene::onEnter(); journal->push_back(label + ".enter"); }
    void onEnterTransitionDidFinish() override { Scene::onEnterTransitionDidFinish(); journal->push_back(label + ".entered"); }
    void onExitTransitionDidStart() override { Scene::onExitTransitionDidStart(); journal->push_back(label + ".exitStart"); }
    void onExit() override { Scene::onExit(); journal->push_back(label + ".exit"); }
    std::string label;
    std::vector<std::string>* journal = nullptr;
};

// A square that takes touches inside its box and notes them.
struct TouchBox {
    Node* node;
    EventListenerTouchOneByOne* listener;
    std::vector<std::string> seen;
};

// Adds a node at the box's origin with a touch listener tied to it. The caller owns the returned
// record and may delete it only once no touch can reach the listener, since the callbacks keep the
// raw pointer. The order list is borrowed in the same way.
TouchBox* addTouchBox(Node* parent, Rect box, int z, bool swallow, std::vector<std::string>* order, std::string name) {
    auto* tb = new TouchBox();
    tb->node = Node::create();
    tb->node->setName(name);
    tb->node->setPosition(box.origin);
    tb->node->setContentSize(box.size);
    parent->addChild(tb->node, z);
    tb->listener = EventListenerTouchOneByOne::create();
    tb->listener->setSwallowTouches(swallow);
    // The name is noted before the hit test, so order tells who was asked and seen tells who
    // accepted. Returning true claims the touch, which brings its later moves and its end to this
    // listener.
    tb->listener->onTouchBegan = [tb, order, name](Touch* t, Event*) {
        order->push_back(name);
        Vec2 p = tb->node->convertToNodeSpace(t->getLocation());
        bool inside = Rect(0, 0, tb->node->getContentSize().width, tb->node->getContentSize().height).containsPoint(p);
        if (inside) tb->seen.push_back("began");
        return inside;
    };
    tb->listener->onTouchMoved = [tb](Touch*, Event*) { tb->seen.push_back("moved"); };
    tb->listener->onTouchEnded = [tb](Touch*, Event*) { tb->seen.push_back("ended"); };
    tb->listener->onTouchCancelled = [tb](Touch*, Event*) { tb->seen.push_back("cancelled"); };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(tb->listener, tb->node);
    return tb;
}

TEST_F(CoreTest, ReplaceWithoutFadeRunsExitBeforeEnter) {
    // The first scene enters at once, without a frame, which gives the two entries counted below.
    director().runWithScene(JournalScene::make("a", &j));
    director().replaceScene(JournalScene::make("b", &j));
    EXPECT_EQ(j.size(), 2u);  // the change waits for the end of the frame
    frames(1);
    EXPECT_EQ(j, (std::vector<std::string>{"a.enter", "a.entered", "a.exitStart", "a.exit", "b.enter", "b.entered"}));
}

TEST_F(CoreTest, FadeEntersNewSceneAtStartExitsOldAtEndAndBlocksInput) {
    auto* a = JournalScene::make("a", &j);
    director().runWithScene(a);
    std::vector<std::string> order;
    // The box covers the point (10, 10) used below, so an empty record means that the touch was
    // blocked and not that it missed.
    TouchBox* box = addTouchBox(a, Rect(0, 0, 640, 960), 0, true, &order, "box");
    int keys = 0;
    auto* kl = EventListenerKeyboard::create();
    kl->onKeyReleased = [&](KeyCode, Event*) { ++keys; };
    director().getEventDispatcher().addEventListenerWithFixedPriority(kl, 1);

    auto* b = JournalScene::make("b", &j);
    director().replaceSceneWithFade(b, 1.0f);
    // Cleared after the request, so the two entries expected next have to come from the frame
    // itself.
    j.clear();
    frames(1);
    EXPECT_EQ(j, (std::vector<std::string>{"a.exitStart", "b.enter"}));
    EXPECT_TRUE(director().isTransitioning());
    // The new scene counts as the running one from the start of the fade, although the old one has
    // not exited yet.
    EXPECT_EQ(director().getRunningScene(), b);

    auto& ed = director().getEventDispatcher();
    ed.dispatchTouchBegan(1, Vec2(10, 10));
    ed.dispatchTouchEnded(1, Vec2(10, 10));
    ed.dispatchKey(KeyCode::Back, true);
    ed.dispatchKey(KeyCode::Back, false);
    EXPECT_TRUE(box->seen.empty());
    EXPECT_EQ(keys, 0);

    frames(59);  // the fade began at the end of the first frame
    EXPECT_TRUE(director().isTransitioning());
    frames(1);  // 60 frames of fade = 1 s
    EXPECT_FALSE(director().isTransitioning());
    // The old scene is out before the new one hears that the transition finished.
    EXPECT_EQ(j, (std::vector<std::string>{"a.exitStart", "b.enter", "a.exit", "b.entered"}));
    ed.dispatchKey(KeyCode::Back, false);
    EXPECT_EQ(keys, 1);
    delete box;
}

TEST_F(CoreTest, TouchStartedBeforeAFadeIsCancelledNotLeftHanging) {
    auto* a = Scene::create();
    director().runWithScene(a);
    std::vector<std::string> order;
    TouchBox* box = addTouchBox(a, Rect(0, 0, 100, 100), 0, true, &order, "box");
    // No end is sent for this touch, so the cancel that closes it has to come from the start of
    // the fade, whose input block would hold back a later end.
    director().getEventDispatcher().dispatchTouchBegan(1, Vec2(5, 5));
    director().replaceSceneWithFade(Scene::create(), 0.5f);
    frames(1);
    EXPECT_EQ(box->seen, (std::vector<std::string>{"began", "cancelled"}));
    delete box;
}

TEST_F(CoreTest, PushAndPopReenterTheSceneBelowWithoutCleanup) {
    auto* a = JournalScene::make("a", &j);
    director().runWithScene(a);
    int ticks = 0;
    // Interval 0 means one run in each frame in which the scene is not paused.
    a->schedule([&](float) { ++ticks; }, 0, "tick");
    director().pushScene(JournalScene::make("b", &j));
    frames(3);
    EXPECT_EQ(ticks, 1);  // the push lands at the end of the first frame; covered, the scene is paused
    director().popScene();
    frames(3);
    EXPECT_EQ(director().getRunningScene(), a);
    // A second tick shows that the timer survived being covered. Had the push cleaned the scene
    // up, the count would have stayed at 1.
    EXPECT_GE(ticks, 2);
    EXPECT_EQ(j.back(), "a.entered");
}

TEST_F(CoreTest, FrontMostListenerIsAskedFirstAndSwallowingStopsTheRest) {
    auto* s = Scene::create();
    director().runWithScene(s);
    std::vector<std::string> order;
    Node* group = Node::create();
    // The group's z of 5 decides for its child: front has z 0 just like back, yet it is asked
    // first because its parent lies higher.
    s->addChild(group, 5);
    TouchBox* back = addTouchBox(s, Rect(0, 0, 200, 200), 0, true, &order, "back");
    TouchBox* front = addTouchBox(group, Rect(0, 0, 100, 100), 0, true, &order, "front");
    TouchBox* below = addTouchBox(s, Rect(0, 0, 300, 300), -1, false, &order, "below");
    auto& ed = director().getEventDispatcher();

    ed.dispatchTouchBegan(1, Vec2(50, 50));
    EXPECT_EQ(order, (std::vector<std::string>{"front"}));
    // Moves and ends go to the listener that claimed the touch at its start, so back gets nothing
    // although (60, 60) lies inside it too.
    ed.dispatchTouchMoved(1, Vec2(60, 60));
    ed.dispatchTouchEnded(1, Vec2(60, 60));
    EXPECT_EQ(front->seen, (std::vector<std::string>{"began", "moved", "ended"}));
    EXPECT_TRUE(back->seen.empty());

    // Outside the front box: it declines, the next one takes and swallows.
    order.clear();
    // (150, 150) is outside front's 100 x 100 but inside back's 200 x 200. Back swallows it, so
    // below is not asked.
    ed.dispatchTouchBegan(2, Vec2(150, 150));
    EXPECT_EQ(order, (std::vector<std::string>{"front", "back"}));
    ed.dispatchTouchEnded(2, Vec2(150, 150));

    // A hidden parent hides its children's listeners; a non-swallowing one lets touches through.
    group->setVisible(false);
    back->listener->setSwallowTouches(false);
    order.clear();
    ed.dispatchTouchBegan(3, Vec2(50, 50));
    EXPECT_EQ(order, (std::vector<std::string>{"back", "below"}));
    ed.dispatchTouchEnded(3, Vec2(50, 50));
    // One began and one ended, both from touch 3, confirm that touches 1 and 2 did not get this
    // far.
    EXPECT_EQ(below->seen, (std::vector<std::string>{"began", "ended"}));
    delete back;
    delete front;
    delete below;
}

TEST_F(CoreTest, ListenersMayBeRemovedAndAddedWhileDispatching) {
    auto* s = Scene::create();
    director().runWithScene(s);
    std::vector<std::string> order;
    TouchBox* a = addTouchBox(s, Rect(0, 0, 100, 100), 1, false, &order, "a");
    TouchBox* b = addTouchBox(s, Rect(0, 0, 100, 100), 0, false, &order, "b");
    TouchBox* late = nullptr;
    // Replaces the box's own callback with one that changes the listener list in the middle of a
    // dispatch: b, still waiting for its turn, goes away, and a new box arrives in front of both.
    a->listener->onTouchBegan = [&](Touch*, Event*) {
        order.push_back("a");
        director().getEventDispatcher().removeEventListener(b->listener);
        late = addTouchBox(s, Rect(0, 0, 100, 100), 2, false, &order, "late");
        return true;
    };
    director().getEventDispatcher().dispatchTouchBegan(1, Vec2(10, 10));
    // The removed b is no longer asked, and the newcomer has to wait for the next touch even
    // though its z of 2 is the highest.
    EXPECT_EQ(order, (std::vector<std::string>{"a"}));
    // Ends the touch that a claimed while a still exists, because its end callback writes into the
    // record deleted next.
    director().getEventDispatcher().dispatchTouchEnded(1, Vec2(10, 10));
    delete a;
    delete b;
    delete late;
}

TEST_F(CoreTest, RemovedNodeTakesItsListenersAndSchedulesAlong) {
    auto* s = Scene::create();
    director().runWithScene(s);
    std::vector<std::string> order;
    TouchBox* box = addTouchBox(s, Rect(0, 0, 100, 100), 0, true, &order, "box");
    int ticks = 0;
    box->node->schedule([&](float) { ++ticks; }, 0, "t");
    frames(2);
    box->node->removeFromParent();
    frames(2);
    EXPECT_EQ(ticks, 2);
    director().getEventDispatcher().dispatchTouchBegan(1, Vec2(5, 5));
    // The name is noted before the hit test, so an empty list shows that the listener was not
    // asked at all, rather than that it declined.
    EXPECT_TRUE(order.empty());
    delete box;
}

TEST_F(CoreTest, SchedulerIntervalsDelaysRepeatsAndPause) {
    auto& sch = director().getScheduler();
    // The address stands for the owner of the timers; the value plays no part.
    int target = 0;
    std::vector<std::string> log;
    sch.schedule([&](float) { log.push_back("every"); }, &target, 0, false, "every");
    // The 120 steps cover 2 s, so a fourth run at 1.75 s would fit. Its absence shows that the
    // repeat count ends the timer.
    sch.schedule([&](float) { log.push_back("interval"); }, &target, 0.5f, 2, 0.25f, false, "interval");
    sch.scheduleOnce([&](float) { log.push_back("once"); }, &target, 0.1f, "once");
    for (int i = 0; i < 120; ++i) sch.update(kFrame);
    auto count = [&](const std::string& k) { return std::count(log.begin(), log.end(), k); };
    EXPECT_EQ(count("every"), 120);
    EXPECT_EQ(count("interval"), 3);  // at 0.25, 0.75, 1.25 s: first run plus two repeats
    EXPECT_EQ(count("once"), 1);
    sch.pauseTarget(&target);
    sch.update(kFrame);
    EXPECT_EQ(count("every"), 120);
    sch.resumeTarget(&target);
    // Resumed first, so the run missing after this is due to the unscheduling and not to the
    // pause.
    sch.unschedule("every", &target);
    sch.update(kFrame);
    EXPECT_EQ(count("every"), 120);
}

TEST_F(CoreTest, SchedulerCallbacksMayUnscheduleAndQueueForTheMainThread) {
    auto& sch = director().getScheduler();
    int target = 0, runs = 0, queued = 0;
    sch.schedule([&](float) {
        ++runs;
        sch.unschedule("self", &target);
        sch.performFunctionInMainThread([&] { ++queued; });
    }, &target, 0, false, "self");
    sch.update(kFrame);
    EXPECT_EQ(queued, 0);  // queued work runs at the start of the next frame
    sch.update(kFrame);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(queued, 1);
}

TEST_F(CoreTest, ASpentCallbackHoldingTheLastReferenceToANodeGoesSafely) {
    // A one-shot re-enable holding its widget, as the games do: when the widget's screen is gone,
    // clearing the spent timer frees the node, whose own clean-up unschedules through the lists.
    auto& sch = director().getScheduler();
    int other = 0, runs = 0;
    {
        RefPtr<Node> node = Node::create();
        node->schedule([](float) {}, 1.0f, "its own");
        // The callback's copy of the pointer keeps the node alive after the scope ends. Once the
        // pool is drained below, it is the last reference.
        sch.scheduleOnce([node](float) {}, &runs, 0, "holds the node");
    }
    sch.schedule([&](float) { ++runs; }, &other, 0, false, "after it");
    AutoreleasePool::shared().drain();
    sch.update(kFrame);
    sch.update(kFrame);
    // Two runs show that the update carried on to the later timer in the very frame in which the
    // node was freed.
    EXPECT_EQ(runs, 2);
}

TEST_F(CoreTest, UpdateOrderFollowsPriority) {
    auto& sch = director().getScheduler();
    int a = 0, b = 0, c = 0;
    std::string order;
    sch.scheduleUpdate(&a, 5, false, [&](float) { order += "a"; });
    sch.scheduleUpdate(&b, -3, false, [&](float) { order += "b"; });
    sch.scheduleUpdate(&c, 0, false, [&](float) { order += "c"; });
    sch.update(kFrame);
    // Lower priorities run first: -3, 0, 5. Registration order would have given "abc".
    EXPECT_EQ(order, "bca");
}

TEST_F(CoreTest, NodeTransformsConvertBetweenSpaces) {
    auto* s = Scene::create();
    director().runWithScene(s);
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2);
    s->addChild(parent);
    Node* child = Node::create();
    child->setContentSize(Size(10, 10));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 0);
    child->setRotation(90);  // clockwise
    parent->addChild(child);
    // The point is (5, 0) from the anchor at (5, 5). Turned 90 degrees clockwise it is (0, -5),
    // and the position makes it (10, -5). The parent doubles that to (20, -10) and adds (100,
    // 100), giving (120, 90).
    Vec2 world = child->convertToWorldSpace(Vec2(10, 5));  // right edge, middle
    EXPECT_NEAR(world.x, 120, 1e-3);
    EXPECT_NEAR(world.y, 90, 1e-3);
    Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 10, 1e-3);
    EXPECT_NEAR(back.y, 5, 1e-3);
    // The box is in the parent's space, so the parent's scale is left out: the width is 10 and not
    // 20, and x runs from 5 to 15.
    Rect bb = child->getBoundingBox();
    EXPECT_NEAR(bb.size.width, 10, 1e-3);
    EXPECT_NEAR(bb.origin.x, 5, 1e-3);
}

TEST_F(CoreTest, ChildrenOrderByZThenInsertionAndOpacityCascades) {
    Node* p = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    p->addChild(a, 1);
    p->addChild(b, -1);
    p->addChild(c, 1);
    p->sortAllChildren();
    // Equal z keeps the order of adding, so a stays ahead of c.
    EXPECT_EQ(p->getChildren(), (std::vector<Node*>{b, a, c}));
    p->setCascadeOpacityEnabled(true);
    p->setOpacity(128);
    a->setOpacity(128);
    // 128 * 128 / 255 is 64.25, kept as 64. The node's own opacity stays 128, which is why it
    // comes back once cascading is off.
    EXPECT_EQ(a->getDisplayedOpacity(), 64);
    EXPECT_EQ(b->getDisplayedOpacity(), 128);
    p->setCascadeOpacityEnabled(false);
    EXPECT_EQ(a->getDisplayedOpacity(), 128);
}

TEST_F(CoreTest, NotificationsReachObserversAndRemovalDuringPostIsSafe) {
    auto& nc = NotificationCenter::shared();
    int a = 0, b = 0, ta = 0, tb = 0;
    // Removes the second observer before its turn in the same post, so b stays 0. In the second
    // post the removal finds nothing left to remove and does no harm.
    nc.addObserver(&ta, "coins", [&](Ref*) { ++a; nc.removeObserver(&tb, "coins"); });
    nc.addObserver(&tb, "coins", [&](Ref*) { ++b; });
    nc.postNotification("coins");
    nc.postNotification("coins");
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 0);
    // The centre is shared and the fixture does not reset it, so an observer left here would keep
    // references to dead locals.
    nc.removeAllObservers(&ta);
    EXPECT_EQ(nc.observerCount("coins"), 0);
}

}  // namespace

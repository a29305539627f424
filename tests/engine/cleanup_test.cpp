// Clean-up of actions, listeners and timers: removals are cheap (indexed, holes squeezed out
// later), and the run orders callers rely on survive them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// An action that notes its node's tag every frame and never ends.
class Note : public ActionInterval {
public:
    static Note* make(std::string* journal) {
        auto* a = new Note();
        a->journal_ = journal;
        a->initWithDuration(1e9f);
        a->autorelease();
        return a;
    }
    void update(float) override { *journal_ += std::to_string(target_->getTag()); }
    Note* clone() const override { return make(journal_); }

private:
    std::string* journal_ = nullptr;
};

// A node that says when it is destroyed.
class Mortal : public Node {
public:
    static Mortal* make(int tag, bool* gone) {
        auto* n = createAutoreleased<Mortal>();
        n->setTag(tag);
        n->gone_ = gone;
        return n;
    }
    ~Mortal() override {
        if (gone_) *gone_ = true;
    }

private:
    bool* gone_ = nullptr;
};

class CleanupTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        director().runWithScene(scene);
    }
    void TearDown() override {
        Director::resetInstance();
        AutoreleasePool::shared().drain();
    }
    static Director& director() { return Director::getInstance(); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) director().step(kFrame);
    }
    // Nodes tagged 0..n-1 on the scene, each running a Note.
    std::vector<Node*> noted(int n) {
        std::vector<Node*> nodes;
        for (int i = 0; i < n; ++i) {
            Node* node = Node::create();
            node->setTag(i);
            scene->addChild(node);
            node->runAction(Note::make(&journal));
            nodes.push_back(node);
        }
        return nodes;
    }
    Scene* scene = nullptr;
    std::string journal;
};

TEST_F(CleanupTest, TargetsKeepTheirRunOrderWhateverIsRemovedAndWhen) {
    std::vector<Node*> n = noted(6);
    frames(1);
    EXPECT_EQ(journal, "012345");

    // Outside the update, and from inside it: node 3's call stops node 1 (its turn is over)
    // and node 5 (its turn is still to come).
    n[2]->stopAllActions();
    n[3]->runAction(CallFunc::create([&] {
        n[1]->stopAllActions();
        n[5]->stopAllActions();
    }));
    journal.clear();
    frames(1);
    EXPECT_EQ(journal, "0134");
    journal.clear();
    frames(1);
    EXPECT_EQ(journal, "034");

    // A target that comes back goes to the end; its old place is not kept.
    n[1]->runAction(Note::make(&journal));
    n[0]->stopAllActions();
    n[0]->runAction(Note::make(&journal));
    journal.clear();
    frames(2);
    EXPECT_EQ(journal, "3410" "3410");
}

TEST_F(CleanupTest, AStoppedTargetIsLetGoAtOnceOutsideTheUpdateAndAfterItInside) {
    bool outsideGone = false, insideGone = false;
    Mortal* outside = Mortal::make(1, &outsideGone);
    Mortal* inside = Mortal::make(2, &insideGone);
    scene->addChild(outside);
    scene->addChild(inside);
    outside->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    inside->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    frames(1);

    outside->removeFromParent();  // the action manager held the last reference but one
    EXPECT_TRUE(outsideGone);

    bool goneDuringCallback = true;
    scene->runAction(CallFunc::create([&] {
        inside->removeFromParent();
        goneDuringCallback = insideGone;
    }));
    frames(1);
    EXPECT_FALSE(goneDuringCallback) << "a node must outlive the update that removed it";
    EXPECT_TRUE(insideGone);
}

TEST_F(CleanupTest, AnActionRunAgainInTheFrameItWasStoppedRunsOnce) {
    Node* node = Node::create();
    node->setTag(7);
    scene->addChild(node);
    RefPtr<Action> note = Note::make(&journal);
    node->runAction(note.get());
    scene->runAction(CallFunc::create([&] {
        node->stopAction(note.get());
        node->runAction(note.get());
    }));
    frames(1);
    journal.clear();
    frames(3);
    EXPECT_EQ(journal, "777");
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

// A node that stops another node's actions when it dies.
class Stopper : public Node {
public:
    static Stopper* make(Node* other) {
        auto* n = createAutoreleased<Stopper>();
        n->other_ = other;
        return n;
    }
    ~Stopper() override { other_->stopAllActions(); }

private:
    Node* other_ = nullptr;
};

TEST_F(CleanupTest, AFinishedActionThatTakesANodeWithItIsDestroyedAfterTheTidyUp) {
    // `a`'s call holds the last reference to a node whose death stops `b`'s actions, while `b`
    // has a finished action of its own waiting for the same tidy-up after the frame.
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    RefPtr<Node> stopper = Stopper::make(b);
    a->runAction(CallFunc::create([held = stopper] {}));
    b->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    b->runAction(CallFunc::create([] {}));
    stopper = nullptr;
    AutoreleasePool::shared().drain();  // the call is the stopper's only owner now
    frames(2);
    EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(a->getNumberOfRunningActions(), 0u);
}

TEST_F(CleanupTest, ListenersKeepTheirOrderAcrossRemovalsAndAreLetGoAtOnce) {
    auto& ed = director().getEventDispatcher();
    std::string heard;
    Node* node = Node::create();
    scene->addChild(node);
    std::vector<RefPtr<EventListenerCustom>> listeners;
    for (int i = 0; i < 200; ++i) {
        auto* l = EventListenerCustom::create("ping", [&heard, i](EventCustom*) { heard += std::to_string(i) + " "; });
        listeners.emplace_back(l);
        ed.addEventListenerWithFixedPriority(l, 1 + i % 3);
    }
    AutoreleasePool::shared().drain();
    // Every listener but a few goes; the survivors keep their order (priority, then added).
    for (int i = 0; i < 200; ++i)
        if (i != 5 && i != 7 && i != 150 && i != 199) ed.removeEventListener(listeners[i].get());
    EXPECT_EQ(listeners[6]->referenceCount(), 1u) << "the dispatcher let go of it at once";
    auto* late = EventListenerCustom::create("ping", [&heard](EventCustom*) { heard += "late "; });
    ed.addEventListenerWithFixedPriority(late, 1);
    ed.dispatchCustomEvent("ping");
    EXPECT_EQ(heard, "150 late 7 199 5 ");  // priorities 1, 1, 2, 2, 3
    heard.clear();
    frames(1);  // squeezes the holes
    ed.removeEventListener(listeners[150].get());
    ed.dispatchCustomEvent("ping");
    EXPECT_EQ(heard, "late 7 199 5 ");
}

TEST_F(CleanupTest, TimersRunInTheOrderFirstScheduledAcrossTargetsAndRemovals) {
    auto& sch = director().getScheduler();
    int a = 0, b = 0, c = 0;
    std::string order;
    auto every = [&](const char* s) { return [&order, s](float) { order += s; }; };
    sch.schedule(every("a1 "), &a, 0, false, "1");
    sch.schedule(every("b1 "), &b, 0, false, "1");
    sch.schedule(every("a2 "), &a, 0, false, "2");
    sch.schedule(every("c1 "), &c, 0, false, "1");
    sch.update(kFrame);
    EXPECT_EQ(order, "a1 b1 a2 c1 ");

    // Scheduling a live key again keeps its place; one unscheduled and scheduled anew goes last.
    order.clear();
    sch.schedule(every("A1 "), &a, 0, false, "1");
    sch.unscheduleAllForTarget(&b);
    sch.schedule(every("b1 "), &b, 0, false, "1");
    sch.unschedule("2", &a);
    EXPECT_FALSE(sch.isScheduled("2", &a));
    EXPECT_TRUE(sch.isScheduled("1", &b));
    sch.update(kFrame);
    EXPECT_EQ(order, "A1 c1 b1 ");
}

TEST_F(CleanupTest, ACallbackMayScheduleItsOwnKeyAgainAndStillUseWhatItHolds) {
    auto& sch = director().getScheduler();
    int target = 0;
    std::vector<std::string> seen;
    std::string held = "a callback's own state, long enough to live on the heap";
    sch.schedule([&, held](float) {
        // Replacing the running callback must not destroy it while it runs.
        sch.schedule([&](float) { seen.push_back("second"); }, &target, 0, false, "self");
        seen.push_back(held);
    }, &target, 0, false, "self");
    // A last run that schedules its key again gets a new timer.
    int onceRuns = 0;
    std::function<void(float)> once = [&](float) {
        if (++onceRuns < 3) sch.scheduleOnce(once, &target, 0, "once");
    };
    sch.scheduleOnce(once, &target, 0, "once");
    for (int i = 0; i < 3; ++i) sch.update(kFrame);
    EXPECT_EQ(seen, (std::vector<std::string>{held, "second", "second"}));
    EXPECT_EQ(onceRuns, 3);
    EXPECT_FALSE(sch.isScheduled("once", &target));
}

TEST_F(CleanupTest, APauseLastsUntilTheTargetIsUnscheduledWhole) {
    auto& sch = director().getScheduler();
    int target = 0, runs = 0;
    sch.pauseTarget(&target);
    sch.schedule([&](float) { ++runs; }, &target, 0, false, "t");  // not paused by itself
    sch.update(kFrame);
    EXPECT_EQ(runs, 0);
    sch.unscheduleAllForTarget(&target);
    EXPECT_FALSE(sch.isTargetPaused(&target));
    sch.schedule([&](float) { ++runs; }, &target, 0, false, "t");
    sch.update(kFrame);
    EXPECT_EQ(runs, 1);
}

// The clean-up of a big subtree touches each node a few times, nothing more: a scene of nodes
// with an action, a listener and a timer each is removed, then nothing of it is left anywhere.
TEST_F(CleanupTest, ARemovedSubtreeLeavesNoActionsListenersOrTimersBehind) {
    auto& ed = director().getEventDispatcher();
    Node* root = Node::create();
    scene->addChild(root);
    std::vector<Node*> nodes;
    int ticks = 0, touches = 0;
    for (int i = 0; i < 300; ++i) {
        Node* n = Node::create();
        n->setContentSize(Size(10, 10));
        (i % 2 ? root : (nodes.empty() ? root : nodes.back()))->addChild(n);
        nodes.push_back(n);
        n->runAction(RepeatForever::create(RotateBy::create(1, 90)));
        n->schedule([&](float) { ++ticks; }, 0, "tick");
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [&](Touch*, Event*) { ++touches; return false; };
        ed.addEventListenerWithSceneGraphPriority(l, n);
    }
    frames(1);
    EXPECT_EQ(ticks, 300);
    EXPECT_EQ(director().getActionManager().getNumberOfRunningActions(), 300u);
    root->removeFromParent();
    frames(1);
    EXPECT_EQ(ticks, 300);
    EXPECT_EQ(director().getActionManager().getNumberOfRunningActions(), 0u);
    ed.dispatchTouchBegan(1, Vec2(5, 5));
    EXPECT_EQ(touches, 0);
}

}  // namespace

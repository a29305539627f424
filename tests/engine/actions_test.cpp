/*
 * Steps the director by hand with chosen frame lengths and checks what actions have done to a node
 * by then, so no test depends on the real clock. The fixture puts one node on a running scene; a
 * test gives it an action, calls frames() and compares position, scale, opacity or a count of
 * callbacks. Durations are picked to end on a known frame: at 1/60 s, 0.1 s is 6 frames and 0.3 s
 * is 18. The easing curves are plain functions and are tested at the end without a scene.
 */
#include <gtest/gtest.h>

#include "engine/actions/ActionManager.h"
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ActionsTest : public ::testing::Test {
protected:
    // The scene is made the running one before the node joins it, because actions do not advance
    // on a node that is off the running scene.
    void SetUp() override {
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
    }
    void TearDown() override { Director::resetInstance(); }
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) Director::getInstance().step(dt);
    }
    // Plain pointers: the director keeps the scene and the scene keeps the node, so a test that
    // takes the node out must hold its own reference to go on using it.
    Scene* scene = nullptr;
    Node* node = nullptr;
};

TEST_F(ActionsTest, FinishesOnFirstFrameReachingDurationExactlyAtEndValue) {
    bool done = false;
    node->runAction(Sequence::create(MoveTo::create(0.5f, Vec2(100, 50)), CallFunc::create([&] { done = true; })));
    // 29 frames are about 0.483 s, one frame short of the end.
    frames(29);
    EXPECT_FALSE(done);
    EXPECT_LT(node->getPositionX(), 100);
    frames(1);  // 30 frames of 1/60 s = 0.5 s
    EXPECT_TRUE(done);
    EXPECT_EQ(node->getPosition(), Vec2(100, 50));
}

TEST_F(ActionsTest, SequenceHandsRemainderToNextStepInSameFrame) {
    // One 0.25 s frame over a 0.1 s move: the scale step gets the 0.15 s left over at once.
    node->runAction(Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)), ScaleTo::create(0.3f, 3.0f)));
    frames(1, 0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    // 0.15 s of the 0.3 s scale is half of the way from 1 to 3, which gives 2.
    EXPECT_NEAR(node->getScale(), 1 + 2 * 0.5f, 1e-4);
    frames(1, 0.15f);
    EXPECT_FLOAT_EQ(node->getScale(), 3.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, CallsInASequenceRunOnceEvenInOneBigFrame) {
    int calls = 0;
    auto call = [&] { ++calls; };
    node->runAction(Sequence::create(CallFunc::create(call), DelayTime::create(0.2f), CallFunc::create(call),
                                     CallFunc::create(call)));
    // One frame far longer than the whole sequence must still make all three calls, and the frames
    // after it must add none.
    frames(1, 5.0f);
    EXPECT_EQ(calls, 3);
    frames(10);
    EXPECT_EQ(calls, 3);
}

TEST_F(ActionsTest, RepeatCountsAreExact) {
    struct Case { float stepDuration; unsigned times; float dt; };
    // The cases cover repeats spread over many frames, several repeats in one frame (0.35 s holds
    // three of 0.1 s and half of a fourth), steps that take no time, and all 7 repeats, 0.35 s in
    // total, inside a single 1 s frame.
    for (Case c : {Case{0.1f, 3, kFrame}, Case{0.1f, 5, 0.35f}, Case{0.0f, 4, kFrame}, Case{0.05f, 7, 1.0f}}) {
        int calls = 0;
        Node* n = Node::create();
        scene->addChild(n);
        n->runAction(Repeat::create(Sequence::create(DelayTime::create(c.stepDuration), CallFunc::create([&] { ++calls; })), c.times));
        // Every case ends well before 200 frames, so a repeat too many would show in the count.
        frames(200, c.dt);
        EXPECT_EQ(calls, static_cast<int>(c.times)) << "step " << c.stepDuration << " dt " << c.dt;
        n->removeFromParent();
    }
}

TEST_F(ActionsTest, RepeatForeverKeepsCadenceAcrossFrames) {
    int calls = 0;
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; }))));
    frames(60);  // 1 s
    EXPECT_EQ(calls, 10);
    // The tenth call fell at 1.0 s; this frame reaches 1.35 s and so passes 1.1, 1.2 and 1.3,
    // three more calls from one step.
    frames(1, 0.35f);
    EXPECT_EQ(calls, 13);
}

TEST_F(ActionsTest, SpawnRunsTogetherAndLastsAsLongAsTheLongest) {
    auto* spawn = Spawn::create(MoveTo::create(0.2f, Vec2(20, 0)), FadeTo::create(0.5f, 0));
    EXPECT_FLOAT_EQ(spawn->getDuration(), 0.5f);
    node->runAction(spawn);
    // 12 frames are 0.2 s, the end of the move while the fade still has 0.3 s to go; the 18 frames
    // below complete it.
    frames(12);
    EXPECT_EQ(node->getPosition(), Vec2(20, 0));
    EXPECT_GT(node->getOpacity(), 0);
    frames(18);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, StoppingByTagAndRemovingTheNodeFromACallback) {
    auto* forever = RepeatForever::create(RotateBy::create(1.0f, 360));
    forever->setTag(7);
    node->runAction(forever);
    frames(3);
    EXPECT_NE(node->getActionByTag(7), nullptr);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);

    // A node that removes itself mid-sequence: the rest of the sequence never runs.
    RefPtr<Node> keep(node);  // the scene was its only owner
    bool after = false;
    node->runAction(Sequence::create(DelayTime::create(0.05f), RemoveSelf::create(), CallFunc::create([&] { after = true; })));
    frames(10);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_FALSE(after);
}

TEST_F(ActionsTest, ActionsWaitUntilTheNodeRuns) {
    Node* offstage = Node::create();
    offstage->runAction(MoveTo::create(0.1f, Vec2(5, 5)));
    // Longer than the 0.1 s move, so a clock that ran offstage would have finished it. The 6
    // frames after joining the scene are the full duration, which shows that no time was used up
    // before.
    frames(10);
    EXPECT_EQ(offstage->getPosition(), Vec2());
    scene->addChild(offstage);
    frames(6);
    EXPECT_EQ(offstage->getPosition(), Vec2(5, 5));
}

TEST_F(ActionsTest, EasedMoveEndsExactlyAtTarget) {
    node->runAction(EaseElasticOut::create(MoveTo::create(0.3f, Vec2(30, 0))));
    frames(18);
    // Compared exactly although the elastic curve swings past the target on its way: the last
    // frame must land on the end value itself.
    EXPECT_EQ(node->getPosition(), Vec2(30, 0));
}

TEST_F(ActionsTest, EasedCompositesReachTheirEndAndRunTheirCallsOnce) {
    int calls = 0;
    node->runAction(EaseSineInOut::create(Sequence::create(MoveBy::create(0.2f, Vec2(10, 0)), CallFunc::create([&] { ++calls; }),
                                                           MoveBy::create(0.2f, Vec2(0, 10)))));
    Node* other = Node::create();
    scene->addChild(other);
    other->runAction(EaseQuadraticActionOut::create(Repeat::create(MoveBy::create(0.1f, Vec2(5, 0)), 3)));
    // 0.5 s, beyond both the 0.4 s sequence and the 0.3 s repeat, so a callback run again after
    // the end would be counted.
    frames(30);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(10, 10), 1e-3f));
    EXPECT_TRUE(other->getPosition().fuzzyEquals(Vec2(15, 0), 1e-3f));
}

TEST(Ease, CurvesStartAtZeroEndAtOneAndPassKnownMidpoints) {
    struct Case { EaseCurve curve; float mid; };
    // In and Out forms of a curve mirror each other, so their midpoints add up to 1: 0.25 and 0.75
    // for Quad, 0.234375 and 0.765625 for Bounce. Back and Elastic may leave the range 0 to 1.
    const Case cases[] = {
        {EaseCurve::Linear, 0.5f},       {EaseCurve::QuadIn, 0.25f},       {EaseCurve::QuadOut, 0.75f},
        {EaseCurve::QuadInOut, 0.5f},    {EaseCurve::CubicIn, 0.125f},     {EaseCurve::SineInOut, 0.5f},
        {EaseCurve::ExponentialOut, 1 - 1.0f / 32}, {EaseCurve::ExponentialInOut, 0.5f},
        {EaseCurve::BackIn, -0.0876975f}, {EaseCurve::BackOut, 1.0876975f}, {EaseCurve::BackInOut, 0.5f},
        {EaseCurve::BounceOut, 0.765625f}, {EaseCurve::BounceIn, 0.234375f}, {EaseCurve::BounceInOut, 0.5f},
        {EaseCurve::ElasticOut, 1.015625f}, {EaseCurve::ElasticInOut, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.curve));
        EXPECT_NEAR(easeValue(c.curve, 0), 0, 1e-3);
        EXPECT_NEAR(easeValue(c.curve, 1), 1, 1e-3);
        EXPECT_NEAR(easeValue(c.curve, 0.5f), c.mid, 2e-3);
    }
    // Rate curves: t^rate and its inverse.
    EXPECT_NEAR(easeValue(EaseCurve::RateIn, 0.5f, 3), 0.125f, 1e-5);
    // 0.5 cubed is 0.125, so the inverse with the same rate must lead from 0.125 back to 0.5.
    EXPECT_NEAR(easeValue(EaseCurve::RateOut, 0.125f, 3), 0.5f, 1e-5);
}

}  // namespace

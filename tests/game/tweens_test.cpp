// The tween library: every operation's steps, durations, eases and end calls, sampled frame by
// frame; whether it stops what ran before; NodeFlutter on small areas.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "MXScene/MXLayoutLogic.h"
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"

using engine::EaseCurve;
using engine::easeValue;
using engine::Node;
using engine::Vec2;
using L = MXLayoutLogic;

namespace {

// Length of one simulated frame in seconds. The times in the tables are multiples of it, so each
// check falls on a frame.
constexpr float kDt = 0.01f;
// Finds the marker action again among the actions a tween adds to the same node.
constexpr int kMarkerTag = 77;

// What the node looks like `t` seconds after the tween started (unset fields are not checked).
struct Check {
    float t;
    // The tables fill these fields by position, with {} for a field that is not checked, so the
    // order must stay and new fields belong at the end. In {0.7f, pos, {}, {}, {}, {}, {}, false}
    // the last value is running.
    std::optional<Vec2> pos = {};
    std::optional<Vec2> scale = {};
    std::optional<float> rotation = {};
    std::optional<int> opacity = {};
    std::optional<bool> visible = {};
    // Total number of end calls so far, not the number since the previous check.
    std::optional<int> calls = {};
    std::optional<bool> running = {};
    std::optional<float> rotation_y = {};
};

struct Tween {
    const char* name;
    // Sets the node up and starts the tween. The counter belongs to Play and is taken by
    // reference, so an end call made many frames later still reaches it.
    std::function<void(Node* node, Node* root, int& calls)> start;
    std::optional<bool> stops;  // whether an action running before is stopped
    // Must be in ascending order of time, because Play only steps forward.
    std::vector<Check> checks;
};

// An eased value between a and b at progress p.
float Mix(float a, float b, EaseCurve curve, float p, float param = 0) { return a + (b - a) * easeValue(curve, p, param); }

class TweensTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A new director for each test keeps scenes and actions of an earlier test from being
        // stepped along.
        engine::Director::resetInstance();
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene.get());
    }
    void TearDown() override {
        // The fixture lets go of its scene before the director is reset, so it holds none that
        // belongs to a director already gone.
        scene.reset();
        engine::Director::resetInstance();
    }
    // A fresh node at (100, 100), scale 1, under a fresh root, with a marker action running.
    Node* Fresh(Node*& root) {
        // The root is handed back as well, since the menu tweens show and hide it and the caller
        // removes it when done.
        root = Node::create();
        scene->addChild(root);
        Node* node = Node::create();
        root->addChild(node);
        node->setPosition(100, 100);
        // A plain delay changes nothing on the node, so it cannot disturb the sampled values.
        // Whether it is still there after a tween starts tells if that tween stopped the earlier
        // actions.
        auto* marker = engine::DelayTime::create(100);
        marker->setTag(kMarkerTag);
        node->runAction(marker);
        return node;
    }
    static void Frames(int n) {
        // Actions advance only through these steps and never by real time, which makes the samples
        // repeatable.
        for (int i = 0; i < n; ++i) engine::Director::getInstance().step(kDt);
    }
    // Plays one table row on its own node: starts the tween, looks at once whether the marker
    // survived, then steps to each check time and compares the fields that are set.
    void Play(const Tween& tw) {
        Node* root = nullptr;
        Node* node = Fresh(root);
        int calls = 0;
        tw.start(node, root, calls);
        if (tw.stops) { EXPECT_EQ(node->getActionByTag(kMarkerTag) == nullptr, *tw.stops) << tw.name << ": stop"; }
        // Tweens that keep earlier actions leave the marker running. It has to go before the
        // frames start, or the count of running actions would never reach 0 for them.
        node->stopActionByTag(kMarkerTag);
        int frames = 0;
        for (const Check& c : tw.checks) {
            // Check times count from the start of the tween, so the target is a total number of
            // frames. Rounding matters: a quotient such as 0.58 / 0.01 can land just under 58, and
            // a plain cast would then lose a frame. A time of 0 gives no frames and samples the
            // state that the start call itself left.
            int target = static_cast<int>(std::lround(c.t / kDt));
            // Only the frames missing since the last check are played: for checks at 0.2 and 0.45
            // that is 20 and then 25.
            Frames(target - frames);
            frames = target;
            std::string at = std::string(tw.name) + " at " + std::to_string(c.t);
            if (c.pos) {
                EXPECT_NEAR(node->getPositionX(), c.pos->x, 0.05f) << at;
                EXPECT_NEAR(node->getPositionY(), c.pos->y, 0.05f) << at;
            }
            if (c.scale) {
                EXPECT_NEAR(node->getScaleX(), c.scale->x, 1e-3f) << at;
                EXPECT_NEAR(node->getScaleY(), c.scale->y, 1e-3f) << at;
            }
            if (c.rotation) { EXPECT_NEAR(node->getRotation(), *c.rotation, 1e-3f) << at; }
            if (c.rotation_y) { EXPECT_NEAR(node->getRotation3D().y, *c.rotation_y, 1e-2f) << at; }
            // Opacity is compared to within one step because a halfway value may fall between two
            // integers: from 100 to 255 it is 177.5, so 177 and 178 both pass.
            if (c.opacity) { EXPECT_NEAR(node->getOpacity(), *c.opacity, 1) << at; }
            if (c.visible) { EXPECT_EQ(node->isVisible(), *c.visible) << at; }
            // Compared exactly, so an end call that comes early or comes twice fails.
            if (c.calls) { EXPECT_EQ(calls, *c.calls) << at; }
            if (c.running) { EXPECT_EQ(node->getNumberOfRunningActions() > 0, *c.running) << at; }
        }
        // Takes the node out of the scene before the counter goes out of scope. Endless tweens
        // would otherwise go on being stepped during the following rows.
        root->removeFromParent();
    }
    engine::RefPtr<engine::Scene> scene;
};

// Shorthand for equal x and y. The NodeIn and NodeOut rows also use it for positions on the
// diagonal.
Vec2 S(float s) { return Vec2(s, s); }
Vec2 S(float x, float y) { return Vec2(x, y); }

// The checks at half time tell the eases apart, since the end points are the same for all of them.
// MoveTo waits 0.2 s and then moves for 0.5 s, so 0.45 s is its halfway point and BackIn must give
// the value there.
TEST_F(TweensTest, MovesAndHops) {
    // JeteNode waits 0.1 s, rises 25 units in 0.24 s and falls in another 0.24 s, so a hop ends at
    // 0.58 s. The endless form repeats the wait too: the second top comes at 0.58 + 0.34 = 0.92 s.
    // JeteNode2Angle first sets the rotation to 0. Its endless form swings 4, -4, 3 and so on
    // while falling and after landing, rests at 1.4 s and is at the top again at 1.9 s.
    const Tween tweens[] = {
        {"MoveTo", [](Node* n, Node*, int&) { L::MoveTo(n, Vec2(200, 100), 0.2f); }, true,
         {{0.2f, Vec2(100, 100)}, {0.45f, Vec2(Mix(100, 200, EaseCurve::BackIn, 0.5f), 100)}, {0.7f, Vec2(200, 100), {}, {}, {}, {}, {}, false}}},
        {"MoveTo2", [](Node* n, Node*, int&) { L::MoveTo2(n, Vec2(200, 100)); }, true,
         {{0.25f, Vec2(Mix(100, 200, EaseCurve::ExponentialOut, 0.5f), 100)}, {0.5f, Vec2(200, 100), {}, {}, {}, {}, {}, false}}},
        {"MoveTo3 keeps", [](Node* n, Node*, int&) { L::MoveTo3(n, Vec2(100, 0), 0, false); }, false,
         {{0.25f, Vec2(100, Mix(100, 0, EaseCurve::BackOut, 0.5f))}, {0.5f, Vec2(100, 0)}}},
        {"MoveTo3 stops", [](Node* n, Node*, int&) { L::MoveTo3(n, Vec2(100, 0), 0.1f, true); }, true,
         {{0.1f, Vec2(100, 100)}, {0.6f, Vec2(100, 0), {}, {}, {}, {}, {}, false}}},
        {"NodeIn", [](Node* n, Node*, int&) { L::NodeIn(n, Vec2(0, 0), Vec2(50, 50), 0.1f, 0.4f); }, false,
         {{0.05f, Vec2(100, 100)}, {0.3f, S(Mix(0, 50, EaseCurve::ExponentialOut, 0.5f))}, {0.5f, Vec2(50, 50)}}},
        {"NodeOut", [](Node* n, Node*, int&) { L::NodeOut(n, Vec2(0, 0), 0.4f); }, true,
         {{0.2f, S(Mix(100, 0, EaseCurve::ExponentialIn, 0.5f))}, {0.4f, Vec2(0, 0), {}, {}, {}, {}, {}, false}}},
        {"JeteNode", [](Node* n, Node*, int&) { L::JeteNode(n, false, 0.1f); }, true,
         {{0.1f, Vec2(100, 100)}, {0.22f, Vec2(100, Mix(100, 125, EaseCurve::ExponentialIn, 0.5f))}, {0.34f, Vec2(100, 125)},
          {0.46f, Vec2(100, Mix(125, 100, EaseCurve::BounceOut, 0.5f))}, {0.58f, Vec2(100, 100), {}, {}, {}, {}, {}, false}}},
        {"JeteNode forever", [](Node* n, Node*, int&) { L::JeteNode(n, true, 0.1f); }, true,
         {{0.58f, Vec2(100, 100)}, {0.92f, Vec2(100, 125), {}, {}, {}, {}, {}, true}}},
        {"JeteNode3", [](Node* n, Node*, int&) { L::JeteNode3(n, 40, 0.3f); }, true,
         {{0.3f, Vec2(100, 140)}, {0.6f, Vec2(100, 100), {}, {}, {}, {}, {}, false}}},
        {"JeteNode2Angle", [](Node* n, Node*, int&) { n->setRotation(30); L::JeteNode2Angle(n, false, 0.2f, true); }, true,
         {{0, {}, {}, 0.0f}, {0.7f, Vec2(100, 125)}, {1.2f, Vec2(100, 100), {}, 0.0f, {}, {}, {}, false}}},
        {"JeteNode2Angle forever", [](Node* n, Node*, int&) { L::JeteNode2Angle(n, true, 0, false); }, false,
         {{0.5f, Vec2(100, 125)}, {0.6f, {}, {}, 4.0f}, {0.7f, {}, {}, -4.0f}, {0.8f, {}, {}, 3.0f}, {1.0f, Vec2(100, 100), {}, 2.0f},
          {1.3f, {}, {}, -1.0f}, {1.4f, Vec2(100, 100), {}, 0.0f}, {1.9f, Vec2(100, 125), {}, {}, {}, {}, {}, true}}},
    };
    for (const Tween& tw : tweens) Play(tw);
}

TEST_F(TweensTest, TurnsAndSpins) {
    // RockNode starts from rotation 0 whatever the node had before; the row that uses this list
    // sets 45 first to show it.
    std::vector<Check> rock{{0, {}, {}, 0.0f}};
    // Each round is one swing to either side, and the angle shrinks by one degree per round: 10 at
    // 0.1 s, -10 at 0.2 s, 9 at 0.3 s, down to -1 at 2.0 s.
    for (int i = 0; i < 10; ++i) {
        rock.push_back({0.1f * (2 * i + 1), {}, {}, 10.0f - i});
        rock.push_back({0.1f * (2 * i + 2), {}, {}, -(10.0f - i)});
    }
    // One more step of 0.1 s brings the node back upright, and only then does the action end.
    rock.push_back({2.1f, {}, {}, 0.0f, {}, {}, {}, false});
    // An angle of 2.5 gives three rounds, 2.5, 1.5 and 0.5, since swinging stops before the angle
    // would turn negative. In the endless row 4.2 s is the 21st step of 0.2 s and reads 5 again,
    // so the closing return to 0 is not part of what repeats. NodeRotate3D turns backwards and
    // does not wrap its angle: after a 0.1 s wait, two turns of 0.5 s end at -720. A count of -1
    // means endless.
    const Tween tweens[] = {
        {"RockNode 10", [](Node* n, Node*, int&) { n->setRotation(45); L::RockNode(n, 10, false, 0.1f); }, true, rock},
        {"RockNode 2.5", [](Node* n, Node*, int&) { L::RockNode(n, 2.5f, false, 0.1f); }, true,
         {{0.1f, {}, {}, 2.5f}, {0.2f, {}, {}, -2.5f}, {0.3f, {}, {}, 1.5f}, {0.5f, {}, {}, 0.5f}, {0.6f, {}, {}, -0.5f},
          {0.7f, {}, {}, 0.0f, {}, {}, {}, false}}},
        {"RockNode forever", [](Node* n, Node*, int&) { L::RockNode(n, 5, true, 0.2f); }, true,
         {{0.2f, {}, {}, 5.0f}, {0.4f, {}, {}, -5.0f}, {4.2f, {}, {}, 5.0f, {}, {}, {}, true}}},
        {"NodeRotate3D twice", [](Node* n, Node*, int&) { L::NodeRotate3D(n, 0.5f, 2, 0.1f); }, true,
         {{0.1f, {}, {}, {}, {}, {}, {}, {}, 0.0f}, {0.35f, {}, {}, {}, {}, {}, {}, {}, -180.0f},
          {0.6f, {}, {}, {}, {}, {}, {}, {}, -360.0f}, {1.1f, {}, {}, {}, {}, {}, {}, false, -720.0f}}},
        {"NodeRotate3D forever", [](Node* n, Node*, int&) { L::NodeRotate3D(n, 0.5f, -1); }, true,
         {{3.0f, {}, {}, {}, {}, {}, {}, true}}},
        {"RotateScaleIn", [](Node* n, Node*, int& c) { L::RotateScaleIn(n, [&c] { ++c; }); }, true,
         {{0, {}, S(0), 0.0f}, {0.25f, {}, S(0.5f), -180.0f, {}, {}, 0}, {0.5f, {}, S(1), -360.0f, {}, {}, 1, false}}},
    };
    for (const Tween& tw : tweens) Play(tw);
}

// The speed passed to delayShowNode sets the length of its three steps, to 1.3, 0.9 and 1: 0.15 s
// for slow, 0.05 s for fast and 0.1 s for a value it does not know. With breathing on, the node
// then grows to 1.1 in one second and shrinks back in the next, without end. ButtonActionForever
// rests for a second after its 0.3 s of squeezing, so the second round starts at 1.3 s.
TEST_F(TweensTest, Scales) {
    // PulseNode ends on its last scale, 0.9, and does not return to 1. BulgeNodeReverse takes its
    // values in the same order as BulgeNode but runs from the second to the first, ignoring the
    // scale the node had. NodeCute on the node's own scale adds and subtracts a fixed 0.2: a scale
    // of 0.8 goes to 1.0 by 0.6 and back to 0.8. Checks one frame before the end, as at 0.49 s,
    // show that the end call does not come early.
    const Tween tweens[] = {
        {"PulseNode", [](Node* n, Node*, int&) { L::PulseNode(n, 1.2f, 0.9f, 0.25f, false, true); }, true,
         {{0.125f, {}, S(Mix(1, 1.2f, EaseCurve::ExponentialIn, 0.5f))}, {0.25f, {}, S(1.2f)}, {0.5f, {}, S(0.9f), {}, {}, {}, {}, false}}},
        {"PulseNode forever, kept", [](Node* n, Node*, int&) { L::PulseNode(n, 1.2f, 0.9f, 0.25f, true, false); }, false,
         {{0.75f, {}, S(1.2f)}, {1.0f, {}, S(0.9f), {}, {}, {}, {}, true}}},
        {"BulgeNode pairs", [](Node* n, Node*, int& c) { L::BulgeNode(n, S(0.5f, 0.6f), S(1, 1.2f), [&c] { ++c; }); }, true,
         {{0, {}, S(0.5f, 0.6f)}, {0.25f, {}, S(Mix(0.5f, 1, EaseCurve::BackOut, 0.5f), Mix(0.6f, 1.2f, EaseCurve::BackOut, 0.5f))},
          {0.49f, {}, {}, {}, {}, {}, 0}, {0.5f, {}, S(1, 1.2f), {}, {}, {}, 1, false}}},
        {"BulgeNode floats", [](Node* n, Node*, int&) { L::BulgeNode(n, 0.2f, 1.0f); }, true,
         {{0, {}, S(0.2f)}, {0.5f, {}, S(1), {}, {}, {}, {}, false}}},
        {"BulgeNodeReverse", [](Node* n, Node*, int& c) { n->setScale(3); L::BulgeNodeReverse(n, 0, 1, [&c] { ++c; }); }, true,
         {{0, {}, S(1)}, {0.2f, {}, S(Mix(1, 0, EaseCurve::BackIn, 0.5f))}, {0.4f, {}, S(0), {}, {}, {}, 1, false}}},
        {"NodeCute", [](Node* n, Node*, int& c) { n->setScale(0.5f); L::NodeCute(n, [&c] { ++c; }); }, true,
         {{0.3f, {}, S(1.2f, 0.8f)}, {0.59f, {}, {}, {}, {}, {}, 0}, {0.6f, {}, S(1), {}, {}, {}, 1, false}}},
        {"NodeCute reset", [](Node* n, Node*, int& c) { n->setScale(0.8f); L::NodeCute(n, [&c] { ++c; }, true, true); }, true,
         {{0.15f, {}, S(Mix(0.8f, 1.2f, EaseCurve::BackIn, 0.5f), Mix(0.8f, 0.8f, EaseCurve::BackIn, 0.5f))},
          {0.3f, {}, S(1.2f, 0.8f)}, {0.6f, {}, S(1), {}, {}, {}, 1, false}}},
        {"NodeCute own scale", [](Node* n, Node*, int&) { n->setScale(0.8f); L::NodeCute(n, {}, false, false); }, false,
         {{0.3f, {}, S(1.0f, 0.6f)}, {0.6f, {}, S(0.8f)}}},
        {"NodeCuteLightly", [](Node* n, Node*, int& c) { n->setScale(2); L::NodeCuteLightly(n, [&c] { ++c; }); }, true,
         {{0.3f, {}, S(2.05f, 1.95f)}, {0.6f, {}, S(2), {}, {}, {}, 1, false}}},
        {"NodeArrow", [](Node* n, Node*, int&) { L::NodeArrow(n, Vec2(20, 0), 0.8f, 1.2f, false); }, true,
         {{0, Vec2(100, 100), S(0.8f)}, {0.25f, Vec2(110, 100), S(1.0f)}, {0.5f, Vec2(100, 100), S(0.8f), {}, {}, {}, {}, false}}},
        {"NodeArrow forever", [](Node* n, Node*, int&) { L::NodeArrow(n, Vec2(0, 20), 1, 2); }, true,
         {{0.75f, Vec2(100, 110), S(1.5f), {}, {}, {}, {}, true}}},
        {"NodeElasticAppear", [](Node* n, Node*, int& c) { n->setVisible(false); L::NodeElasticAppear(n, [&c] { ++c; }); }, true,
         {{0, {}, S(0), {}, {}, true}, {0.08f, {}, S(0.3f, 1.1f)}, {0.16f, {}, S(0.8f, 1.1f)}, {0.3f, {}, S(1.1f, 0.6f)},
          {0.69f, {}, {}, {}, {}, {}, 0}, {0.7f, {}, S(1), {}, {}, {}, 1, false}}},
        {"NodeElasticAppear delayed", [](Node* n, Node*, int&) { L::NodeElasticAppear(n, {}, 0.2f); }, true,
         {{0.1f, {}, S(0), {}, {}, true}, {0.28f, {}, S(0.3f, 1.1f)}, {0.9f, {}, S(1), {}, {}, {}, {}, false}}},
        {"NodeElasticDisAppear", [](Node* n, Node*, int& c) { n->setScale(0.2f); L::NodeElasticDisAppear(n, [&c] { ++c; }); }, true,
         {{0, {}, S(1), {}, {}, true}, {0.1f, {}, S(1.1f, 0.65f)}, {0.2f, {}, S(0.75f, 1.1f)}, {0.3f, {}, S(0.3f, 1.1f)},
          {0.38f, {}, S(0), {}, {}, true, 1, false}}},
        {"delayShowNode slow", [](Node* n, Node*, int&) { L::delayShowNode(n, 0.2f, L::FORM_SHOW_SLOW, false); }, true,
         {{0, {}, S(0)}, {0.2f, {}, S(0)}, {0.35f, {}, S(1.3f)}, {0.5f, {}, S(0.9f)}, {0.65f, {}, S(1), {}, {}, {}, {}, false}}},
        {"delayShowNode fast, breathing", [](Node* n, Node*, int&) { L::delayShowNode(n, 0, L::FORM_SHOW_FAST, true); }, true,
         {{0.05f, {}, S(1.3f)}, {0.1f, {}, S(0.9f)}, {0.15f, {}, S(1)}, {1.15f, {}, S(1.1f)}, {2.15f, {}, S(1), {}, {}, {}, {}, true}}},
        {"delayShowNode unknown speed is normal", [](Node* n, Node*, int&) { L::delayShowNode(n, 0, 9, false); }, true,
         {{0.1f, {}, S(1.3f)}, {0.3f, {}, S(1), {}, {}, {}, {}, false}}},
        {"ButtonBreathAction", [](Node* n, Node*, int&) { L::ButtonBreathAction(n); }, true,
         {{1.0f, {}, S(1.1f)}, {2.0f, {}, S(1), {}, {}, {}, {}, true}}},
        {"ButtonAction", [](Node* n, Node*, int& c) { L::ButtonAction(n, [&c] { ++c; }); }, true,
         {{0.1f, {}, S(1.3f, 0.7f)}, {0.2f, {}, S(0.7f, 1.3f)}, {0.3f, {}, S(1), {}, {}, {}, 1, false}}},
        {"ButtonActionForever", [](Node* n, Node*, int&) { L::ButtonActionForever(n); }, true,
         {{0.1f, {}, S(1.2f, 0.8f)}, {0.2f, {}, S(0.8f, 1.2f)}, {0.3f, {}, S(1)}, {1.3f, {}, S(1)}, {1.4f, {}, S(1.2f, 0.8f), {}, {}, {}, {}, true}}},
    };
    // Each row gets its own node, so the scale that one tween leaves behind does not reach the
    // next.
    for (const Tween& tw : tweens) Play(tw);
}

// FadeInNode either starts from opacity 0 or, with its flag off, from the opacity the node has.
// FadeOutNode leaves the node visible at opacity 0, so hiding it is up to the caller.
TEST_F(TweensTest, FadesAndMenus) {
    // One round of FadeFromTo goes there and back. Three rounds with 0.5 s each way last 3 s and
    // end on the first value, 255, while 2.5 s is the low point of the third. The menu tweens move
    // and scale at the same time with different eases, so their halfway checks use one curve for
    // the position and another for the scale.
    const Tween tweens[] = {
        {"FadeInNode", [](Node* n, Node*, int& c) { n->setVisible(false); L::FadeInNode(n, true, 0.3f, [&c] { ++c; }); }, true,
         {{0, {}, {}, {}, 0, true}, {0.3f, {}, {}, {}, 255, true, 1, false}}},
        {"FadeInNode from where it is", [](Node* n, Node*, int&) { n->setOpacity(100); L::FadeInNode(n, false, 0.2f, {}, false); }, false,
         {{0.1f, {}, {}, {}, 178}, {0.2f, {}, {}, {}, 255}}},
        {"FadeOutNode", [](Node* n, Node*, int& c) { L::FadeOutNode(n, 0.3f, [&c] { ++c; }); }, true,
         {{0.15f, {}, {}, {}, 128}, {0.3f, {}, {}, {}, 0, true, 1, false}}},
        {"FadeFromTo three times", [](Node* n, Node*, int&) { n->setOpacity(10); L::FadeFromTo(n, 255, 100, true, 3, 0.5f, true); }, true,
         {{0, {}, {}, {}, 255}, {0.5f, {}, {}, {}, 100}, {1.0f, {}, {}, {}, 255}, {2.5f, {}, {}, {}, 100, {}, {}, true},
          {3.0f, {}, {}, {}, 255, {}, {}, false}}},
        {"FadeFromTo forever", [](Node* n, Node*, int&) { L::FadeFromTo(n, 255, 0, false, -1, 0.5f, false); }, false,
         {{4.5f, {}, {}, {}, 0, {}, {}, true}}},
        {"MenuIn", [](Node* n, Node*, int& c) {
             // Hidden beforehand, so the row can see that MenuIn itself shows the node, and only
             // after its delay: still hidden at 0.09 s, visible at 0.25 s.
             n->setVisible(false);
             // The menu tweens take their end call as a ready action, not as a function. The row
             // for a MenuOut that stays shown passes nullptr to go without one.
             L::MenuIn(n, S(0.5f), Vec2(0, 0), S(1), Vec2(50, 60), engine::CallFunc::create([&c] { ++c; }), 0.1f, 0.3f);
         }, true,
         {{0, Vec2(0, 0), S(0.5f), {}, {}, false}, {0.09f, {}, {}, {}, {}, false},
          {0.25f, Vec2(Mix(0, 50, EaseCurve::ExponentialOut, 0.5f), Mix(0, 60, EaseCurve::ExponentialOut, 0.5f)),
           S(Mix(0.5f, 1, EaseCurve::BackOut, 0.5f)), {}, {}, true, 0},
          {0.4f, Vec2(50, 60), S(1), {}, {}, true, 1, false}}},
        {"MenuOut", [](Node* n, Node*, int& c) {
             // The flag after the delay decides whether the node is hidden at the end. Position
             // and scale jump to the given start values at once, which the check at 0 s covers.
             L::MenuOut(n, S(1), Vec2(50, 60), S(0.2f), Vec2(0, 0), engine::CallFunc::create([&c] { ++c; }), 0, true, 0.3f);
         }, true,
         {{0, Vec2(50, 60), S(1)}, {0.15f, Vec2(Mix(50, 0, EaseCurve::ExponentialIn, 0.5f), Mix(60, 0, EaseCurve::ExponentialIn, 0.5f)),
                                   S(Mix(1, 0.2f, EaseCurve::BackIn, 0.5f)), {}, {}, true},
          {0.3f, Vec2(0, 0), S(0.2f), {}, {}, false, 1, false}}},
        {"MenuOut shown", [](Node* n, Node*, int&) { L::MenuOut(n, S(1), Vec2(0, 0), S(1), Vec2(5, 5), nullptr, 0.1f, false, 0.2f); }, true,
         {{0.3f, Vec2(5, 5), S(1), {}, {}, true, {}, false}}},
        {"UIMenuIn", [](Node* n, Node* root, int& c) {
             // The root starts hidden so that showing it can only be the work of UIMenuIn.
             root->setVisible(false);
             // Adds 1 if the root is visible when the call comes and 100 if not. The expected
             // total of 1 thus proves both that the call came once and that the state was right by
             // then. The UIMenuOut row does the same for hidden nodes.
             L::UIMenuIn(root, n, [&c, root] { c += root->isVisible() ? 1 : 100; });
             // Runs inside the start function, before any frame, so the root has to be shown
             // immediately and not when the panel finishes growing.
             EXPECT_TRUE(root->isVisible());
         }, true,
         {{0, Vec2(100, 100), S(0.4f), {}, {}, true}, {0.3f, Vec2(100, 100), S(1), {}, {}, true, 1, false}}},
        {"UIMenuOut", [](Node* n, Node* root, int& c) {
             // Then runs after the panel and the root are hidden.
             L::UIMenuOut(root, n, [&c, n, root] { c += (!n->isVisible() && !root->isVisible()) ? 1 : 100; });
         }, true,
         {{0.15f, Vec2(100, 100), S(Mix(1, 0.4f, EaseCurve::BackIn, 0.5f)), {}, {}, true, 0},
          {0.3f, Vec2(100, 100), S(0.4f), {}, {}, false, 1, false}}},
    };
    for (const Tween& tw : tweens) Play(tw);
}

TEST_F(TweensTest, NullNodesAreIgnored) {
    int calls = 0;
    // Shared by all the calls below that take an end function, so a single count covers them.
    auto count = [&calls] { ++calls; };
    L::MoveTo(nullptr, Vec2());
    L::MoveTo2(nullptr, Vec2());
    L::MoveTo3(nullptr, Vec2());
    L::NodeIn(nullptr, Vec2(), Vec2(), 0, 1);
    L::NodeOut(nullptr, Vec2(), 1);
    L::JeteNode(nullptr);
    L::JeteNode3(nullptr, 1, 1);
    L::JeteNode2Angle(nullptr, true);
    L::RockNode(nullptr, 3, false, 0.1f);
    L::NodeRotate3D(nullptr, 1, 1);
    L::PulseNode(nullptr, 1, 1, 1);
    // The float literals choose the overload with one number per scale; the other one takes a pair
    // for each.
    L::BulgeNode(nullptr, 0.0f, 1.0f, count);
    L::BulgeNodeReverse(nullptr, 0, 1, count);
    L::FadeInNode(nullptr, true, 1, count);
    L::FadeOutNode(nullptr, 1, count);
    L::FadeFromTo(nullptr, 0, 255, true, 1, 1);
    L::NodeCute(nullptr, count);
    L::NodeCute(nullptr, count, true, true);
    L::NodeCuteLightly(nullptr, count);
    L::RotateScaleIn(nullptr, count);
    L::NodeArrow(nullptr, Vec2(), 1, 1);
    L::NodeFlutter(nullptr, Vec2(), engine::Size(10, 10));
    L::NodeElasticAppear(nullptr, count);
    L::NodeElasticDisAppear(nullptr, count);
    L::MenuIn(nullptr, S(1), Vec2(), S(1), Vec2(), nullptr, 0, 1);
    L::MenuOut(nullptr, S(1), Vec2(), S(1), Vec2(), nullptr, 0, true, 1);
    L::UIMenuIn(nullptr, nullptr, count);
    L::UIMenuOut(nullptr, nullptr, count);
    L::delayShowNode(nullptr, 0);
    L::ButtonBreathAction(nullptr);
    L::ButtonAction(nullptr, count);
    L::ButtonActionForever(nullptr);
    // A second of frames gives an end call that was only put off the chance to show up.
    Frames(100);
    // For a null node the end function is dropped, not called at once. Code that waits for it must
    // therefore check the node itself.
    EXPECT_EQ(calls, 0);
}

// ---- NodeFlutter ------------------------------------------------------------------------------

TEST_F(TweensTest, FlutterDriftsInsideItsAreaForEver) {
    // A fixed seed makes the random drifts the same on each run, so a failure can be repeated.
    engine::Random::shared().seed(11);
    Node* root = nullptr;
    Node* node = Fresh(root);
    const Vec2 center(200, 300);
    const engine::Size area(120, 80);
    node->setPosition(center);
    L::NodeFlutter(node, center, area);
    // Starting to flutter ends whatever the node was doing, here the marker.
    EXPECT_EQ(node->getActionByTag(kMarkerTag), nullptr);
    bool moved = false;
    for (int i = 0; i < 6000; ++i) {  // a minute: at least ten drifts of 3 to 6 s
        Frames(1);
        Vec2 p = node->getPosition();
        // The area is centred on the given point: x runs from 140 up to but not including 260, and
        // y from 260 to 340. Only the lower edge can be a target, so only that side gets a small
        // allowance for rounding.
        ASSERT_GE(p.x, center.x - area.width / 2 - 0.01f);
        ASSERT_LT(p.x, center.x + area.width / 2);
        ASSERT_GE(p.y, center.y - area.height / 2 - 0.01f);
        ASSERT_LT(p.y, center.y + area.height / 2);
        moved |= p.x != center.x || p.y != center.y;
    }
    EXPECT_TRUE(moved);
    // Still running after a minute, so the drifts follow each other without an end.
    EXPECT_GT(node->getNumberOfRunningActions(), 0u);
}

TEST_F(TweensTest, FlutterOnTinyAreasDoesNotDriftAlongAFlatAxis) {
    struct Case {
        const char* name;
        engine::Size area;
        bool x_moves, y_moves, runs;
    };
    // An axis counts as flat below a width of 1 or a height of 2, and the node then keeps its
    // coordinate there. If both are flat, nothing is started at all, as the dot and the empty area
    // show.
    const Case cases[] = {
        {"thin", engine::Size(0.5f, 40), false, true, true},
        {"flat", engine::Size(40, 1.5f), true, false, true},
        {"dot", engine::Size(0.9f, 1.9f), false, false, false},
        {"none", engine::Size(0, 0), false, false, false},
        {"one unit", engine::Size(1, 2), true, true, true},
    };
    for (const Case& c : cases) {
        engine::Random::shared().seed(3);
        Node* root = nullptr;
        Node* node = Fresh(root);
        // Removes the marker, so that the next count of running actions is about the flutter
        // alone.
        node->stopAllActions();
        const Vec2 start(100, 100);
        L::NodeFlutter(node, start, c.area);
        // Looked at before any frame, so it tells whether an action was started, not whether one
        // has already finished.
        EXPECT_EQ(node->getNumberOfRunningActions() > 0, c.runs) << c.name;
        bool x_moved = false, y_moved = false;
        // Twenty seconds cover at least three drifts of up to 6 s, enough for a free axis to show
        // movement.
        for (int i = 0; i < 2000; ++i) {
            Frames(1);
            x_moved |= node->getPositionX() != start.x;
            y_moved |= node->getPositionY() != start.y;
            // A coordinate that is not a number compares unequal to the start and would pass as
            // movement, so it is ruled out separately.
            ASSERT_TRUE(std::isfinite(node->getPositionX()) && std::isfinite(node->getPositionY())) << c.name;
        }
        // A one-unit extent only ever gives the remainder 0: the node can only go to the edge.
        if (c.area.width >= 2 || c.area.width < 1) { EXPECT_EQ(x_moved, c.x_moves) << c.name; }
        // Heights from 2 up to 4 are left out, as are widths from 1 up to 2. For the one-unit case
        // neither axis is compared, and it only has to run and keep finite coordinates.
        if (c.area.height >= 4 || c.area.height < 2) { EXPECT_EQ(y_moved, c.y_moves) << c.name; }
        root->removeFromParent();
    }
}

}  // namespace

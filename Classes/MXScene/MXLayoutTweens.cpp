// The tween library of MXLayoutLogic: every operation builds one engine action from fixed steps,
// durations and eases and runs it on the node, so the same call looks the same everywhere.
#include <vector>

#include "MXScene/MXLayoutLogic.h"
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Random.h"

using namespace engine;

namespace {

// The optional call at the end of a tween (null when there is nothing to call).
FiniteTimeAction* Then(const MXLayoutLogic::Callback& fn) { return fn ? CallFunc::create(fn) : nullptr; }

// Steps in order, skipping the null ones (optional delays and calls).
Sequence* Steps(std::initializer_list<FiniteTimeAction*> steps) {
    std::vector<FiniteTimeAction*> list;
    for (FiniteTimeAction* s : steps)
        if (s) list.push_back(s);
    return Sequence::create(list);
}

ActionInterval* MaybeForever(ActionInterval* action, bool forever) {
    return forever ? static_cast<ActionInterval*>(RepeatForever::create(action)) : action;
}

// Rotations to a, -a, a-1, -(a-1) ... while the amplitude is above 0, then to 0.
std::vector<FiniteTimeAction*> RockSteps(float angle, float step) {
    std::vector<FiniteTimeAction*> steps;
    // An angle of 4 gives eight swings and the return to 0, nine steps in all. A fractional 2.5
    // swings at 2.5, 1.5 and 0.5; a zero or negative angle leaves just the return to 0.
    for (float a = angle; a > 0; a -= 1) {
        steps.push_back(RotateTo::create(step, a));
        steps.push_back(RotateTo::create(step, -a));
    }
    steps.push_back(RotateTo::create(step, 0));
    return steps;
}

void Jete(Node* node, float height, float duration, bool forever, float delay) {
    if (!node) return;
    node->stopAllActions();
    // Both moves are relative and cancel out, so a full hop ends where it began and repeating it
    // does not drift. Call it with the node at rest, since a hop started in mid-air takes the
    // height of that moment as its ground.
    auto* hop = Steps({DelayTime::create(delay), EaseExponentialIn::create(MoveBy::create(duration, Vec2(0, height))),
                       EaseBounceOut::create(MoveBy::create(duration, Vec2(0, -height)))});
    // The delay is part of the repeated sequence, so with forever it comes before each hop and not
    // just the first.
    node->runAction(MaybeForever(hop, forever));
}

}  // namespace

// Seconds for one scale step of delayShowNode, which makes three of them: 0.15 s in all for fast,
// 0.45 s for slow and 0.3 s for any other value.
float MXLayoutLogic::ShowSpeedStep(int speed) {
    switch (speed) {
        case FORM_SHOW_FAST: return 0.05f;
        case FORM_SHOW_SLOW: return 0.15f;
        default: return 0.1f;
    }
}

void MXLayoutLogic::MoveTo(Node* node, const Vec2& pos, float delay) {
    if (!node) return;
    node->stopAllActions();
    // The engine:: prefix is needed because plain MoveTo names this class's own method here. The
    // back-in ease first draws the node a little away from the target.
    node->runAction(Steps({DelayTime::create(delay), EaseBackIn::create(engine::MoveTo::create(0.5f, pos))}));
}

void MXLayoutLogic::MoveTo2(Node* node, const Vec2& pos, float delay) {
    if (!node) return;
    node->stopAllActions();
    // Starts fast and brakes into the target, without the pull back of MoveTo.
    node->runAction(Steps({DelayTime::create(delay), EaseExponentialOut::create(engine::MoveTo::create(0.5f, pos))}));
}

void MXLayoutLogic::MoveTo3(Node* node, const Vec2& pos, float delay, bool stop_first) {
    if (!node) return;
    // Without the stop, a fade or scale already running goes on beside the move, but another
    // running move would compete with this one for the position.
    if (stop_first) node->stopAllActions();
    node->runAction(Steps({DelayTime::create(delay), EaseBackOut::create(engine::MoveTo::create(0.5f, pos))}));
}

void MXLayoutLogic::NodeIn(Node* node, const Vec2& from, const Vec2& to, float delay, float duration) {
    if (!node) return;
    // Place comes after the delay, so the node stays where it is until then and jumps to from.
    // Running actions are not stopped, so none of them should be setting the position.
    node->runAction(Steps({DelayTime::create(delay), Place::create(from),
                           EaseExponentialOut::create(engine::MoveTo::create(duration, to))}));
}

void MXLayoutLogic::NodeOut(Node* node, const Vec2& to, float duration) {
    if (!node) return;
    node->stopAllActions();
    // The node is not hidden on arrival; the target has to be out of sight if it should disappear.
    node->runAction(EaseExponentialIn::create(engine::MoveTo::create(duration, to)));
}

void MXLayoutLogic::JeteNode(Node* node, bool forever, float delay) { Jete(node, 25, 0.24f, forever, delay); }

void MXLayoutLogic::JeteNode3(Node* node, float height, float duration, bool forever, float delay) {
    Jete(node, height, duration, forever, delay);
}

void MXLayoutLogic::JeteNode2Angle(Node* node, bool forever, float delay, bool stop_first) {
    if (!node) return;
    if (stop_first) node->stopAllActions();
    node->setRotation(0);
    auto* up = EaseExponentialIn::create(MoveBy::create(0.5f, Vec2(0, 25)));
    auto* down = EaseBounceOut::create(MoveBy::create(0.5f, Vec2(0, -25)));
    if (!forever) {
        // A single hop has no wobble; that belongs to the endless form below.
        node->runAction(Steps({DelayTime::create(delay), up, down}));
        return;
    }
    // Nine steps of 0.1 s make 0.9 s, longer than the 0.5 s fall it runs beside. The Spawn lasts
    // as long as its longer part, so one round takes the delay plus 0.5 + 0.9 = 1.4 s.
    auto* wobble = Sequence::create(RockSteps(4, 0.1f));
    node->runAction(RepeatForever::create(Steps({DelayTime::create(delay), up, Spawn::create(down, wobble)})));
}

void MXLayoutLogic::RockNode(Node* node, float angle, bool forever, float duration) {
    if (!node) return;
    node->stopAllActions();
    node->setRotation(0);
    // The endless form swings between angle and -angle without dying down; the other one loses a
    // degree per swing pair through RockSteps.
    if (forever) {
        node->runAction(RepeatForever::create(
            Sequence::create(RotateTo::create(duration, angle), RotateTo::create(duration, -angle))));
        return;
    }
    // The duration is that of one step, not of the whole: an angle of 3 at 0.1 s makes seven steps
    // and takes 0.7 s.
    node->runAction(Sequence::create(RockSteps(angle, duration)));
}

void MXLayoutLogic::NodeRotate3D(Node* node, float duration, int count, float delay) {
    if (!node) return;
    node->stopAllActions();
    node->setRotation3D(Vec3(0, 0, 0));
    auto* spin = RotateBy::create(duration, Vec3(0, -360, 0));
    // A count of -1 selects RepeatForever. Other counts below 1 become 0 before the cast, which
    // would otherwise turn -2 into a huge unsigned number.
    ActionInterval* spins = count == -1 ? static_cast<ActionInterval*>(RepeatForever::create(spin))
                                        : Repeat::create(spin, count > 0 ? static_cast<unsigned>(count) : 0u);
    node->runAction(Steps({DelayTime::create(delay), spins}));
}

void MXLayoutLogic::PulseNode(Node* node, float big, float small, float duration, bool forever, bool stop_first) {
    if (!node) return;
    if (stop_first) node->stopAllActions();
    // Both scales are absolute, so the first round starts from whatever scale the node has and
    // later ones from small. A single pulse ends at small, not at the scale it began with.
    auto* pulse = Sequence::create(EaseExponentialIn::create(ScaleTo::create(duration, big)),
                                   EaseExponentialOut::create(ScaleTo::create(duration, small)));
    node->runAction(MaybeForever(pulse, forever));
}

void MXLayoutLogic::BulgeNode(Node* node, const Vec2& from_scale, const Vec2& to_scale, Callback selector) {
    if (!node) return;
    node->stopAllActions();
    node->setScale(from_scale.x, from_scale.y);
    // The callback is the last step of the sequence. Another tween that stops the node's actions
    // before the 0.5 s are over drops it, and selector is then not called; the same holds for the
    // other tweens here that end in a callback.
    node->runAction(Steps({EaseBackOut::create(ScaleTo::create(0.5f, to_scale.x, to_scale.y)), Then(selector)}));
}

void MXLayoutLogic::BulgeNode(Node* node, float from, float to, Callback selector) {
    BulgeNode(node, Vec2(from, from), Vec2(to, to), std::move(selector));
}

// The final scale comes first in the arguments and the starting one second, the opposite of
// BulgeNode.
void MXLayoutLogic::BulgeNodeReverse(Node* node, float to, float from, Callback selector) {
    if (!node) return;
    node->stopAllActions();
    node->setScale(from);
    node->runAction(Steps({EaseBackIn::create(ScaleTo::create(0.4f, to)), Then(selector)}));
}

void MXLayoutLogic::FadeInNode(Node* node, bool from_zero, float duration, Callback selector, bool stop_first) {
    if (!node) return;
    if (stop_first) node->stopAllActions();
    node->setVisible(true);
    // Without from_zero the fade carries on from the opacity the node has, which suits one caught
    // halfway through a fade-out.
    if (from_zero) node->setOpacity(0);
    node->runAction(Steps({FadeIn::create(duration), Then(selector)}));
}

void MXLayoutLogic::FadeOutNode(Node* node, float duration, Callback selector, bool stop_first) {
    if (!node) return;
    if (stop_first) node->stopAllActions();
    // Only the opacity goes down. The visible flag stays set, so hiding the node is left to
    // selector.
    node->runAction(Steps({FadeOut::create(duration), Then(selector)}));
}

void MXLayoutLogic::FadeFromTo(Node* node, uint8_t from, uint8_t to, bool set_from, int repeat, float duration,
                               bool stop_first) {
    if (!node) return;
    if (stop_first) node->stopAllActions();
    if (set_from) node->setOpacity(from);
    // Nothing is started for these counts, but the stop and the opacity above have already taken
    // effect.
    if (repeat == 0 || repeat < -1) return;
    // One round goes to the far opacity and back to from, so a repeat of 2 at 0.5 s takes 2 s.
    // Without set_from the first leg starts at the current opacity.
    auto* there_and_back = Sequence::create(FadeTo::create(duration, to), FadeTo::create(duration, from));
    node->runAction(repeat == -1 ? static_cast<ActionInterval*>(RepeatForever::create(there_and_back))
                                 : Repeat::create(there_and_back, static_cast<unsigned>(repeat)));
}

void MXLayoutLogic::NodeCute(Node* node, Callback selector) {
    if (!node) return;
    node->stopAllActions();
    const float half = kNodeCuteSeconds / 2;
    // Ends at scale 1 on both axes whatever the scale was before; the overload below can keep the
    // node's own scale.
    node->runAction(Steps({EaseBackIn::create(ScaleTo::create(half, 1.2f, 0.8f)),
                           EaseBackOut::create(ScaleTo::create(half, 1.0f, 1.0f)), Then(selector)}));
}

void MXLayoutLogic::NodeCute(Node* node, Callback then, bool stop_first, bool reset_scale) {
    if (!node) return;
    if (stop_first) node->stopAllActions();
    // Without reset_scale the squash is added to the current scale: 0.5 goes to 0.7 by 0.3 and
    // back to 0.5. A call in the middle of another scale tween takes the scale of that moment as
    // the one to return to.
    float sx = reset_scale ? 1.0f : node->getScaleX();
    float sy = reset_scale ? 1.0f : node->getScaleY();
    const float half = kNodeCuteSeconds / 2;
    node->runAction(Steps({EaseBackIn::create(ScaleTo::create(half, sx + 0.2f, sy - 0.2f)),
                           EaseBackOut::create(ScaleTo::create(half, sx, sy)), Then(then)}));
}

void MXLayoutLogic::NodeCuteLightly(Node* node, Callback selector) {
    if (!node) return;
    // One value serves both axes, so the node should be scaled evenly. A scale of 1 goes to 1.05
    // by 0.95 and back to 1.
    float s = node->getScale();
    node->stopAllActions();
    node->runAction(Steps({EaseBackIn::create(ScaleTo::create(0.3f, s + 0.05f, s - 0.05f)),
                           EaseBackOut::create(ScaleTo::create(0.3f, s)), Then(selector)}));
}

void MXLayoutLogic::RotateScaleIn(Node* node, Callback then) {
    if (!node) return;
    node->stopAllActions();
    node->setRotation(0);
    node->setScale(0);
    // The full turn ends at -360, which looks the same as 0; the reset above keeps repeated calls
    // from adding up.
    node->runAction(Steps({Spawn::create(RotateBy::create(0.5f, -360.0f), ScaleTo::create(0.5f, 1.0f)), Then(then)}));
}

void MXLayoutLogic::NodeArrow(Node* node, const Vec2& offset, float from_scale, float to_scale, bool forever) {
    if (!node) return;
    node->stopAllActions();
    node->setScale(from_scale);
    Vec2 p = node->getPosition();
    // Each half ends in an instant step: Place returns the node to p and the zero-length ScaleTo
    // restores from_scale. Every round therefore starts from the same state, and the arrow jumps
    // back instead of gliding.
    auto* round = Spawn::create(Sequence::create(MoveBy::create(0.5f, offset), Place::create(p)),
                                Sequence::create(ScaleTo::create(0.5f, to_scale), ScaleTo::create(0, from_scale)));
    node->runAction(MaybeForever(round, forever));
}

// Drifts to a random point in the area, then calls itself from the last step to pick the next one.
// The chain goes on until the node's actions are stopped or the area has no room on either axis.
void MXLayoutLogic::NodeFlutter(Node* node, const Vec2& center, const Size& area, bool stop_first) {
    if (!node) return;
    if (stop_first) node->stopAllActions();
    // Truncated before the remainder; an axis without a whole unit of room does not drift.
    long width = static_cast<long>(area.width);
    long half_height = static_cast<long>(area.height / 2);
    if (width <= 0 && half_height <= 0) return;
    Rand48& random = Random::shared().rand48();
    // The remainder is 0 to 3, so one drift takes 3, 4, 5 or 6 seconds.
    float t = 3.0f + static_cast<float>(random.lrand48() % 4);
    // Starts as the current position, so an axis without room keeps its coordinate.
    Vec2 target = node->getPosition();
    // For a centre of 100 and a width of 40 the target lies from 80 to 119.
    if (width > 0) target.x = center.x - area.width / 2 + static_cast<float>(random.lrand48() % width);
    if (half_height > 0) {
        long r = random.lrand48() % half_height;
        // A node at or below the centre goes to the upper half, any other to the lower one, so it
        // keeps crossing the middle. With a centre of 100 and a height of 60 that means 100 to 129
        // or 70 to 99.
        target.y = node->getPositionY() <= center.y ? center.y + static_cast<float>(r)
                                                    : center.y - area.height / 2 + static_cast<float>(r);
    }
    // Copies for the lambda, because the parameters are references that may be gone when the drift
    // ends. The follow-up call passes false for stop_first, as it runs from inside the node's own
    // sequence.
    Vec2 c = center;
    Size a = area;
    node->runAction(Sequence::create(EaseQuadraticActionInOut::create(engine::MoveTo::create(t, target)),
                                     CallFuncN::create([c, a](Node* n) { NodeFlutter(n, c, a, false); })));
}

void MXLayoutLogic::NodeElasticAppear(Node* node, Callback then, float delay) {
    if (!node) return;
    node->stopAllActions();
    node->setVisible(true);
    node->setScale(0);
    // The zero-length ScaleTo sets the scale to 0 again once the delay is over, in case it was
    // changed meanwhile. The four stages after it take 0.08 + 0.08 + 0.14 + 0.4 = 0.7 s before the
    // callback.
    node->runAction(Steps({delay > 0 ? DelayTime::create(delay) : nullptr, ScaleTo::create(0, 0.0f),
                           EaseInOut::create(ScaleTo::create(0.08f, 0.3f, 1.1f), 1.2f),
                           EaseIn::create(ScaleTo::create(0.08f, 0.8f, 1.1f), 1.3f),
                           EaseInOut::create(ScaleTo::create(0.14f, 1.1f, 0.6f), 1.3f),
                           EaseElasticOut::create(ScaleTo::create(0.4f, 1.0f)), Then(then)}));
}

void MXLayoutLogic::NodeElasticDisAppear(Node* node, Callback then, float delay) {
    if (!node) return;
    node->stopAllActions();
    node->setVisible(true);
    node->setScale(1);
    // Shrinks in 0.38 s after the delay. The node ends at scale 0 with its visible flag still set,
    // so showing it again means restoring the scale.
    node->runAction(Steps({delay > 0 ? DelayTime::create(delay) : nullptr, ScaleTo::create(0, 1.0f),
                           ScaleTo::create(0.1f, 1.1f, 0.65f), ScaleTo::create(0.1f, 0.75f, 1.1f),
                           ScaleTo::create(0.1f, 0.3f, 1.1f), ScaleTo::create(0.08f, 0.0f), Then(then)}));
}

void MXLayoutLogic::MenuIn(Node* node, const Vec2& from_scale, const Vec2& from_pos, const Vec2& to_scale,
                           const Vec2& to_pos, FiniteTimeAction* call, float delay, float duration) {
    if (!node) return;
    node->stopAllActions();
    node->setPosition(from_pos);
    node->setScale(from_scale.x, from_scale.y);
    // The starting pose is set at once but Show waits for the delay, so a node hidden beforehand
    // stays hidden until it starts to move. A null call is skipped by Steps.
    node->runAction(Steps({DelayTime::create(delay), Show::create(),
                           Spawn::create(EaseExponentialOut::create(engine::MoveTo::create(duration, to_pos)),
                                         EaseBackOut::create(ScaleTo::create(duration, to_scale.x, to_scale.y))),
                           call}));
}

void MXLayoutLogic::MenuOut(Node* node, const Vec2& from_scale, const Vec2& from_pos, const Vec2& to_scale,
                            const Vec2& to_pos, FiniteTimeAction* call, float delay, bool hide, float duration) {
    if (!node) return;
    node->stopAllActions();
    node->setPosition(from_pos);
    node->setScale(from_scale.x, from_scale.y);
    // Hide comes before call, so call finds the node already hidden and may show it again. The
    // node keeps the final position and scale.
    node->runAction(Steps({DelayTime::create(delay),
                           Spawn::create(EaseExponentialIn::create(engine::MoveTo::create(duration, to_pos)),
                                         EaseBackIn::create(ScaleTo::create(duration, to_scale.x, to_scale.y))),
                           hide ? Hide::create() : nullptr, call}));
}

void MXLayoutLogic::UIMenuIn(Node* root, Node* panel, Callback then) {
    if (!panel) return;
    if (root) root->setVisible(true);
    Vec2 p = panel->getPosition();
    // The same point serves as start and end, so the panel grows in place.
    MenuIn(panel, Vec2(0.4f, 0.4f), p, Vec2(1, 1), p, Then(then), 0, 0.3f);
}

void MXLayoutLogic::UIMenuOut(Node* root, Node* panel, Callback then) {
    if (!panel) return;
    Vec2 p = panel->getPosition();
    // The callback holds its own reference, so the root outlives the tween even if its owner lets
    // it go.
    RefPtr<Node> keep_root(root);
    // Built even without then, because the root has to be hidden either way. It is hidden first,
    // so then can open another screen or show this root again.
    auto* done = CallFunc::create([keep_root, then] {
        if (keep_root) keep_root->setVisible(false);
        if (then) then();
    });
    MenuOut(panel, Vec2(1, 1), p, Vec2(0.4f, 0.4f), p, done, 0, true, 0.3f);
}

void MXLayoutLogic::delayShowNode(Node* node, float delay, int speed, bool breath) {
    if (!node) return;
    node->stopAllActions();
    node->setScale(0);
    float step = ShowSpeedStep(speed);
    // Grows past full size to 1.3, dips to 0.9 and settles at 1. The breathing starts from the
    // last step because ButtonBreathAction stops all actions of the node, this sequence included.
    node->runAction(Steps({DelayTime::create(delay), ScaleTo::create(step, 1.3f), ScaleTo::create(step, 0.9f),
                           ScaleTo::create(step, 1.0f),
                           breath ? CallFuncN::create([](Node* n) { ButtonBreathAction(n); }) : nullptr}));
}

void MXLayoutLogic::ButtonBreathAction(Node* node) {
    if (!node) return;
    node->stopAllActions();
    // Scales are absolute, so the node breathes between 1 and 1.1, 2 s a round, whatever size it
    // had before.
    node->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(1.0f, 1.1f), ScaleTo::create(1.0f, 1.0f))));
}

void MXLayoutLogic::ButtonAction(Node* node, Callback selector) {
    if (!node) return;
    node->stopAllActions();
    // The selector runs after the whole 0.3 s squash, not at the moment of the call.
    node->runAction(Steps({ScaleTo::create(0.1f, 1.3f, 0.7f), ScaleTo::create(0.1f, 0.7f, 1.3f),
                           ScaleTo::create(0.1f, 1.0f, 1.0f), Then(selector)}));
}

void MXLayoutLogic::ButtonActionForever(Node* node) {
    if (!node) return;
    node->stopAllActions();
    // The closing rest is part of the loop: 0.3 s of squash, then 1 s still, so 1.3 s a round.
    node->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.1f, 1.2f, 0.8f),
                                                           ScaleTo::create(0.1f, 0.8f, 1.2f),
                                                           ScaleTo::create(0.1f, 1.0f, 1.0f), DelayTime::create(1.0f))));
}

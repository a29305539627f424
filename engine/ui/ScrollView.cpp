/*
 * Scrolls content by moving an inner container behind a clipped view; children added to the view
 * go into that container. Touches on the view and on its child widgets end in the same press, move
 * and release handlers, which drag the content and on release leave it, start a glide or start a
 * return to the edge. update() must run each frame, because it advances glides, timed scrolls and
 * the clock that dates the touch samples. One motion runs at a time, and a new press or scroll
 * request replaces it.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Ease.h"

namespace engine::ui {

namespace {
// Tuned by hand for a finger on a phone: a flick of 1500 units/s glides about 430 units.
constexpr float kInertiaDecay = 3.5f;         // 1/s, velocity falls by e every 1/3.5 s
// Applied on top of the normal decay, not instead of it: over a 1/60 s step the speed keeps about
// 94% inside the edges and about 62% outside.
constexpr float kOvershootDecay = 25.0f;      // 1/s, past an edge the glide dies fast
constexpr float kStopSpeed = 20.0f;           // units/s
constexpr float kMinFlickSpeed = 30.0f;       // units/s; slower releases just stop
constexpr float kBounceBackTime = 0.3f;       // s
constexpr float kVelocityWindow = 0.1f;       // s of moves that count for the release speed
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kMaxOvershoot = 0.25f;        // of the view's size
}  // namespace

ScrollView* ScrollView::create() { return createAutoreleased<ScrollView>(); }

ScrollView::ScrollView() = default;
ScrollView::~ScrollView() = default;

bool ScrollView::init() {
    if (!Layout::init()) return false;
    inner_ = Layout::create();
    inner_->setAnchorPoint(Vec2(0, 0));
    // The override below ignores inner_, so only Layout's version can attach the container.
    Layout::addChild(inner_, 0);
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

void ScrollView::onEnter() {
    Layout::onEnter();
    scheduleUpdate();
    // Items added before the view was shown are placed now, not at its first update: the first
    // frame drawn (and a tap on it) must find them where they stay.
    refreshLayoutIfDirty();
}

// ---- children ------------------------------------------------------------------------------

void ScrollView::addChild(Node* child, int localZOrder) {
    if (child == inner_) return;
    inner_->addChild(child, localZOrder);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    if (!child || child == inner_) return;
    if (child->getParent() == inner_)
        inner_->removeChild(child, cleanup);
    else
        Layout::removeChild(child, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) { inner_->removeAllChildrenWithCleanup(cleanup); }
const std::vector<Node*>& ScrollView::getChildren() const { return inner_->getChildren(); }
size_t ScrollView::getChildrenCount() const { return inner_->getChildrenCount(); }
Node* ScrollView::getChildByName(const std::string& name) const { return inner_->getChildByName(name); }
Node* ScrollView::getChildByTag(int tag) const { return inner_->getChildByTag(tag); }

// ---- geometry ------------------------------------------------------------------------------

void ScrollView::setDirection(Direction d) { direction_ = d; }

Vec2 ScrollView::axisMask() const {
    switch (direction_) {
        case Direction::VERTICAL: return {0, 1};
        case Direction::HORIZONTAL: return {1, 0};
        case Direction::BOTH: return {1, 1};
        case Direction::NONE: break;
    }
    return {0, 0};
}

// Lowest position of the container on each axis; the highest is 0. A view 400 high with content
// 1000 high gives y -600, which shows the top, while y 0 shows the bottom. Content no larger than
// the view gives 0, so the range is never inverted, as std::clamp requires.
Vec2 ScrollView::minPosition() const {
    const Size& in = inner_->getContentSize();
    return {std::min(0.0f, contentSize_.width - in.width), std::min(0.0f, contentSize_.height - in.height)};
}

Vec2 ScrollView::clampToEdges(Vec2 p) const {
    Vec2 lo = minPosition(), mask = axisMask();
    if (mask.x != 0) p.x = std::clamp(p.x, lo.x, 0.0f);
    if (mask.y != 0) p.y = std::clamp(p.y, lo.y, 0.0f);
    return p;
}

void ScrollView::setInnerContainerSize(const Size& size) {
    Size old = inner_->getContentSize();
    Size s(std::max(size.width, contentSize_.width), std::max(size.height, contentSize_.height));
    inner_->setContentSize(s);
    // The content's top edge keeps its place (its left edge too, unless it was scrolled to the right end).
    Vec2 p = inner_->getPosition();
    // Growing from 600 to 1000 high at y -200 gives -600: the top edge was at 400 and still is.
    p.y += old.height - s.height;
    if (p.x < 0 && p.x + old.width <= contentSize_.width) p.x += old.width - s.width;
    // The shift can leave the valid range, for example when content shrinks while the bottom is
    // shown, so both axes are clamped whatever the direction. No event is sent.
    Vec2 lo = minPosition();
    p.x = std::clamp(p.x, lo.x, 0.0f);
    p.y = std::clamp(p.y, lo.y, 0.0f);
    inner_->setPosition(p);
}

const Size& ScrollView::getInnerContainerSize() const { return inner_->getContentSize(); }

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    Vec2 before = inner_->getPosition();
    inner_->setPosition(position);
    checkEdgesReached(before, position);
    dispatchEvent(EventType::SCROLLING);
}

const Vec2& ScrollView::getInnerContainerPosition() const { return inner_->getPosition(); }

void ScrollView::onSizeChanged() {
    Layout::onSizeChanged();
    // Passing the present size again reapplies the view's size as the minimum, and the clamping.
    // The check covers a size change before init() has made the container.
    if (inner_) setInnerContainerSize(inner_->getContentSize());
}

// 0 at the top, 100 at the bottom: with a lowest y of -600, a y of -150 gives 75. Content pulled
// past an edge gives values outside 0 to 100, and content that fits the view gives 0.
float ScrollView::getScrolledPercentVertical() const {
    float lo = minPosition().y;
    return lo < 0 ? (1.0f - inner_->getPositionY() / lo) * 100.0f : 0.0f;
}

float ScrollView::getScrolledPercentHorizontal() const {
    float lo = minPosition().x;
    return lo < 0 ? inner_->getPositionX() / lo * 100.0f : 0.0f;
}

// ---- moving --------------------------------------------------------------------------------

void ScrollView::dispatchEvent(EventType type) {
    // The callback is copied first, so a handler that replaces or clears it does not destroy the
    // function while it runs.
    if (auto cb = eventCallback_) cb(this, type);
}

// Reports the step that arrives at an edge, not a stay there. With a lowest y of -600, going from
// -590 to -600 sends SCROLL_TO_TOP; going on to -620, or back from there to -600, sends nothing.
void ScrollView::checkEdgesReached(const Vec2& before, const Vec2& after) {
    Vec2 lo = minPosition(), mask = axisMask();
    if (mask.y != 0) {
        if (after.y <= lo.y && before.y > lo.y) dispatchEvent(EventType::SCROLL_TO_TOP);
        if (after.y >= 0 && before.y < 0) dispatchEvent(EventType::SCROLL_TO_BOTTOM);
    }
    if (mask.x != 0) {
        if (after.x >= 0 && before.x < 0) dispatchEvent(EventType::SCROLL_TO_LEFT);
        if (after.x <= lo.x && before.x > lo.x) dispatchEvent(EventType::SCROLL_TO_RIGHT);
    }
}

// Shared by drags and automatic motion. Edges are enforced here only for drags: update() limits a
// glide itself, and the target of a timed scroll is clamped when it starts.
void ScrollView::moveInner(const Vec2& delta, bool fromDrag) {
    Vec2 mask = axisMask();
    Vec2 before = inner_->getPosition(), lo = minPosition();
    float pos[2] = {before.x, before.y};
    const float d[2] = {delta.x * mask.x, delta.y * mask.y};
    const float low[2] = {lo.x, lo.y};
    for (int a = 0; a < 2; ++a) {
        float np = pos[a] + d[a];
        if (fromDrag && (np > 0 || np < low[a])) {
            if (!bounce_) {
                np = std::clamp(np, low[a], 0.0f);
            } else {
                // Past an edge the content follows the finger at half speed.
                float edge = np > 0 ? 0.0f : low[a];
                // On the step that crosses the edge only the part beyond it is halved: from -10, a
                // move of 30 ends at 10. Once outside, the whole delta is halved, so a further 10
                // gives 15.
                bool wasInside = pos[a] <= 0 && pos[a] >= low[a];
                np = wasInside ? edge + (np - edge) * 0.5f : pos[a] + d[a] * 0.5f;
            }
        }
        pos[a] = np;
    }
    Vec2 after(pos[0], pos[1]);
    if (after == before) return;
    inner_->setPosition(after);
    checkEdgesReached(before, after);
    dispatchEvent(EventType::SCROLLING);
}

void ScrollView::startAutoScroll(const Vec2& target, float time, bool attenuated) {
    refreshLayoutIfDirty();
    Vec2 dest = clampToEdges(target);
    if (time <= 0) {
        // A jump sends SCROLLING and edge events but no AUTOSCROLL_ENDED. The old motion is
        // stopped before the move, so a scroll started by a handler is not cancelled here.
        stopAutoScroll();
        setInnerContainerPosition(dest);
        return;
    }
    motion_ = Motion::TIMED;
    autoStart_ = inner_->getPosition();
    autoTarget_ = dest;
    autoTime_ = time;
    autoElapsed_ = 0;
    autoAttenuated_ = attenuated;
    // Selects AUTOSCROLL_ENDED as the final event. The bounce-back callers want SCROLLING_ENDED,
    // so they must clear this after the call, not before.
    fromUser_ = true;
}

void ScrollView::stopAutoScroll() {
    motion_ = Motion::NONE;
    velocity_ = Vec2();
}

void ScrollView::scrollToTop(float t, bool a) { startAutoScroll(Vec2(inner_->getPositionX(), minPosition().y), t, a); }
void ScrollView::scrollToBottom(float t, bool a) { startAutoScroll(Vec2(inner_->getPositionX(), 0), t, a); }
void ScrollView::scrollToLeft(float t, bool a) { startAutoScroll(Vec2(0, inner_->getPositionY()), t, a); }
void ScrollView::scrollToRight(float t, bool a) { startAutoScroll(Vec2(minPosition().x, inner_->getPositionY()), t, a); }
void ScrollView::scrollToTopLeft(float t, bool a) { startAutoScroll(Vec2(0, minPosition().y), t, a); }
void ScrollView::scrollToTopRight(float t, bool a) { startAutoScroll(minPosition(), t, a); }
void ScrollView::scrollToBottomLeft(float t, bool a) { startAutoScroll(Vec2(0, 0), t, a); }
void ScrollView::scrollToBottomRight(float t, bool a) { startAutoScroll(Vec2(minPosition().x, 0), t, a); }

void ScrollView::scrollToPercentVertical(float percent, float t, bool a) {
    // The target is computed from minPosition(), so the content size must be current first. With a
    // lowest y of -600, 25 percent gives -450, the inverse of getScrolledPercentVertical().
    refreshLayoutIfDirty();
    startAutoScroll(Vec2(inner_->getPositionX(), minPosition().y * (1 - percent / 100)), t, a);
}

void ScrollView::scrollToPercentHorizontal(float percent, float t, bool a) {
    refreshLayoutIfDirty();
    startAutoScroll(Vec2(minPosition().x * percent / 100, inner_->getPositionY()), t, a);
}

void ScrollView::scrollToPercentBothDirection(const Vec2& percent, float t, bool a) {
    refreshLayoutIfDirty();
    Vec2 lo = minPosition();
    startAutoScroll(Vec2(lo.x * percent.x / 100, lo.y * (1 - percent.y / 100)), t, a);
}

void ScrollView::jumpToTop() { scrollToTop(0, false); }
void ScrollView::jumpToBottom() { scrollToBottom(0, false); }
void ScrollView::jumpToLeft() { scrollToLeft(0, false); }
void ScrollView::jumpToRight() { scrollToRight(0, false); }
void ScrollView::jumpToTopLeft() { scrollToTopLeft(0, false); }
void ScrollView::jumpToTopRight() { scrollToTopRight(0, false); }
void ScrollView::jumpToBottomLeft() { scrollToBottomLeft(0, false); }
void ScrollView::jumpToBottomRight() { scrollToBottomRight(0, false); }
void ScrollView::jumpToPercentVertical(float p) { scrollToPercentVertical(p, 0, false); }
void ScrollView::jumpToPercentHorizontal(float p) { scrollToPercentHorizontal(p, 0, false); }
void ScrollView::jumpToPercentBothDirection(const Vec2& p) { scrollToPercentBothDirection(p, 0, false); }

void ScrollView::update(float dt) {
    clock_ += dt;
    refreshLayoutIfDirty();
    if (motion_ == Motion::TIMED) {
        autoElapsed_ += dt;
        float t = std::min(1.0f, autoElapsed_ / autoTime_);
        float k = autoAttenuated_ ? easeValue(EaseCurve::CubicOut, t) : t;
        Vec2 p = t >= 1 ? autoTarget_ : Vec2::lerp(autoStart_, autoTarget_, k);
        moveInner(p - inner_->getPosition(), false);
        if (t >= 1) {
            inner_->setPosition(autoTarget_);
            // Cleared before the event goes out, so that a scroll started by the handler stays in
            // force.
            motion_ = Motion::NONE;
            dispatchEvent(fromUser_ ? EventType::AUTOSCROLL_ENDED : EventType::SCROLLING_ENDED);
        }
    } else if (motion_ == Motion::INERTIA) {
        Vec2 lo = minPosition(), p = inner_->getPosition();
        float pos[2] = {p.x, p.y}, v[2] = {velocity_.x, velocity_.y};
        const float low[2] = {lo.x, lo.y}, view[2] = {contentSize_.width, contentSize_.height};
        bool outside = false;
        for (int a = 0; a < 2; ++a) {
            pos[a] += v[a] * dt;
            bool out = pos[a] > 0 || pos[a] < low[a];
            if (out && !bounce_) {
                pos[a] = std::clamp(pos[a], low[a], 0.0f);
                v[a] = 0;
            } else if (out) {
                float beyond = pos[a] > 0 ? pos[a] : low[a] - pos[a];
                v[a] *= std::exp(-kOvershootDecay * dt);
                if (beyond > view[a] * kMaxOvershoot) v[a] = 0;
                outside = true;
            }
            v[a] *= std::exp(-kInertiaDecay * dt);
        }
        velocity_ = Vec2(v[0], v[1]);
        moveInner(Vec2(pos[0], pos[1]) - inner_->getPosition(), false);
        // The combined speed of both axes decides. Past an edge the glide turns into a timed
        // return, and the ending event waits until that finishes.
        if (velocity_.length() < kStopSpeed) {
            if (outside) {
                startAutoScroll(clampToEdges(inner_->getPosition()), kBounceBackTime, true);
                fromUser_ = false;
            } else {
                motion_ = Motion::NONE;
                dispatchEvent(EventType::SCROLLING_ENDED);
            }
        }
    }
}

// ---- touches -------------------------------------------------------------------------------

void ScrollView::handlePress(const Vec2&) {
    stopAutoScroll();
    dragging_ = true;
    dragMoved_ = false;
    samples_.clear();
}

void ScrollView::handleMove(const Vec2& delta) {
    if (!dragging_) return;
    Vec2 mask = axisMask();
    Vec2 d(delta.x * mask.x, delta.y * mask.y);
    if (!dragMoved_) {
        dragMoved_ = true;
        dispatchEvent(EventType::SCROLLING_BEGAN);
    }
    moveInner(d, true);
    // The finger's own delta is stored, not the halved or clamped movement, so the release speed
    // follows the finger.
    samples_.push_back({d, clock_});
    std::erase_if(samples_, [this](const Sample& s) { return s.time < clock_ - kVelocityWindow; });
}

void ScrollView::handleRelease() {
    if (!dragging_) return;
    dragging_ = false;
    Vec2 here = inner_->getPosition();
    // Checked even when the finger never moved, since a press can interrupt a bounce-back. No
    // glide starts from outside the edges; update() sends SCROLLING_ENDED once the return is done.
    if (clampToEdges(here) != here) {
        startAutoScroll(clampToEdges(here), kBounceBackTime, true);
        fromUser_ = false;
        return;
    }
    Vec2 sum;
    float oldest = clock_;
    // Filtered again because time may have passed since the last move: a finger held still for
    // longer than the window leaves no sample, so the speed is 0 and nothing glides.
    for (const Sample& s : samples_)
        if (s.time >= clock_ - kVelocityWindow) {
            sum += s.delta;
            oldest = std::min(oldest, s.time);
        }
    // The oldest sample's delta built up over the frame before it, so one frame is added, which
    // also keeps the divisor above 0. Five moves of 10 units, 1/60 s apart and released at the
    // last, give 50 / (5/60) = 600 units/s.
    Vec2 v = sum / (clock_ - oldest + kFrame);
    samples_.clear();
    if (inertia_ && dragMoved_ && v.length() > kMinFlickSpeed) {
        motion_ = Motion::INERTIA;
        velocity_ = v;
    } else if (dragMoved_) {
        dispatchEvent(EventType::SCROLLING_ENDED);
    }
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    if (!Layout::onTouchBegan(touch, event)) return false;
    handlePress(touch->getLocation());
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    Layout::onTouchMoved(touch, event);
    handleMove(touch->getDelta());
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    Layout::onTouchEnded(touch, event);
    handleRelease();
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    Layout::onTouchCancelled(touch, event);
    handleRelease();
}

// Handles touches that began on a child widget. The child keeps the touch until the finger is more
// than cancelOffset_ from its starting point along the scroll axis; sideways movement in a
// vertical view does not count. Then the child's touch is cancelled and the moves scroll the
// content.
void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    switch (type) {
        case TouchEventType::BEGAN:
            handlePress(touch->getLocation());
            childDragTaken_ = false;
            break;
        case TouchEventType::MOVED: {
            if (!childDragTaken_) {
                Vec2 mask = axisMask(), d = touch->getLocation() - sender->getTouchBeganPosition();
                if (Vec2(d.x * mask.x, d.y * mask.y).length() > cancelOffset_) {
                    childDragTaken_ = true;
                    sender->cancelTouchByParent();
                }
            }
            // Only this move's delta is applied, also on the step that takes the touch over, so
            // the content does not jump by the distance already travelled.
            if (childDragTaken_) handleMove(touch->getDelta());
            break;
        }
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            handleRelease();
            childDragTaken_ = false;
            break;
    }
}

// ---- clone ---------------------------------------------------------------------------------

Widget* ScrollView::createCloneInstance() const { return ScrollView::create(); }

void ScrollView::copySpecialProperties(const Widget* model) {
    Layout::copySpecialProperties(model);
    auto* m = dynamic_cast<const ScrollView*>(model);
    if (!m) return;
    direction_ = m->direction_;
    bounce_ = m->bounce_;
    inertia_ = m->inertia_;
    cancelOffset_ = m->cancelOffset_;
}

void ScrollView::copyClonedWidgetChildren(const Widget* model) {
    auto* m = dynamic_cast<const ScrollView*>(model);
    if (!m) {
        Layout::copyClonedWidgetChildren(model);
        return;
    }
    // The size goes first, because setting it shifts and clamps the position.
    setInnerContainerSize(m->getInnerContainerSize());
    inner_->setPosition(m->getInnerContainerPosition());
    m->inner_->sortAllChildren();
    // Children that are not widgets are left out, as is a widget whose clone() gives null. The
    // container itself is not cloned: the new view made its own in init().
    for (Node* c : m->inner_->getChildren())
        if (auto* w = dynamic_cast<Widget*>(c))
            if (Widget* copy = w->clone()) addChild(copy, copy->getLocalZOrder());
}

}  // namespace engine::ui

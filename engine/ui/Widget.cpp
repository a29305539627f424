/*
 * Gives widgets their shared behaviour: visual state, touch handling, sizing against a parent,
 * cloning and inner renderers. A touch enters through the listener, is offered to the widgets
 * above, and ends in a callback for a release or a cancel. The enabled, bright and highlighted
 * flags meet in refreshVisualState, which picks the look to show. Sizes start as a requested size,
 * pass through contentSizeFor and finish in onSizeChanged. Inner renderers sit in a separate list
 * outside the children, so drawing, colours, enter, exit and clean-up are passed on to them by
 * hand.
 */
#include "engine/ui/Widget.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Events.h"
#include "engine/scene/DrawSignature.h"
#include "engine/ui/Helper.h"

namespace engine::ui {

Widget* Widget::create() { return createAutoreleased<Widget>(); }

Widget::Widget() = default;

Widget::~Widget() {
    for (Node* p : protected_) {
        // Naming the member through Widget gives a pointer that works on a plain Node, whose
        // protected field could not be reached directly here. The link is cut before the release
        // because another owner may keep the renderer alive longer than this widget.
        p->*(&Widget::parent_) = nullptr;
        p->release();
    }
}

bool Widget::init() {
    // Fading or tinting a widget fades or tints what it is made of.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

// ---- states ----------------------------------------------------------------------------------

void Widget::setEnabled(bool enabled) {
    // The flag is written into the child widgets too, so enabling a panel also enables a child
    // that had been disabled on its own. setOwnEnabled leaves the children's flags and looks
    // alone.
    enabled_ = enabled;
    refreshVisualState();
    for (Node* c : children_)
        if (auto* w = dynamic_cast<Widget*>(c)) w->setEnabled(enabled);
}

void Widget::setOwnEnabled(bool enabled) {
    enabled_ = enabled;
    refreshVisualState();
}

bool Widget::isEnabledInTree() const {
    // One disabled widget anywhere above is enough to refuse touches, even if this widget's own
    // flag is on. Plain nodes on the way up are passed over.
    for (const Node* n = this; n; n = n->getParent())
        if (auto* w = dynamic_cast<const Widget*>(n); w && !w->enabled_) return false;
    return true;
}

void Widget::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    if (enabled) {
        registerTouchListener();
    } else if (touchListener_) {
        if (Director* d = Director::peekInstance()) d->getEventDispatcher().removeEventListener(touchListener_.get());
        // Dropping the listener makes a later enable build a new one, which takes the current
        // swallow setting.
        touchListener_ = nullptr;
    }
}

void Widget::registerTouchListener() {
    if (!touchListener_) {
        touchListener_ = EventListenerTouchOneByOne::create();
        touchListener_->setSwallowTouches(swallowTouches_);
        // The handlers call virtual methods, so a subclass's overrides receive the touches. They
        // hold a bare pointer to this widget and do not keep it alive.
        touchListener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        touchListener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        touchListener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        touchListener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    }
    // A clean-up (removal from a parent) drops the node's listeners; entering again restores it.
    if (!touchListener_->isRegistered())
        Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(touchListener_.get(), this);
}

void Widget::setSwallowTouches(bool swallow) {
    swallowTouches_ = swallow;
    if (touchListener_) touchListener_->setSwallowTouches(swallow);
}

void Widget::setBright(bool bright) {
    bright_ = bright;
    refreshVisualState();
}

void Widget::setBrightStyle(BrightStyle style) {
    brightStyle_ = style;
    // The style is remembered while the widget is disabled or not bright, but the look stays. The
    // next refreshVisualState that finds both flags on sets the style again from highlighted_.
    if (!enabled_ || !bright_) return;
    if (style == BrightStyle::HIGHLIGHT)
        onPressStateChangedToPressed();
    else
        onPressStateChangedToNormal();
}

void Widget::setHighlighted(bool highlighted) {
    // onTouchMoved calls this for each move; the early return limits the visual change to the
    // moments when the finger crosses the widget's edge.
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    refreshVisualState();
}

void Widget::refreshVisualState() {
    // The disabled look wins over the highlight, but highlighted_ is kept, so a widget that is
    // still highlighted shows as pressed again once it is enabled.
    if (!enabled_ || !bright_) {
        onPressStateChangedToDisabled();
    } else {
        brightStyle_ = highlighted_ ? BrightStyle::HIGHLIGHT : BrightStyle::NORMAL;
        if (highlighted_)
            onPressStateChangedToPressed();
        else
            onPressStateChangedToNormal();
    }
}

void Widget::setFlippedX(bool flipped) {
    flippedX_ = flipped;
    onFlipChanged();
}

void Widget::setFlippedY(bool flipped) {
    flippedY_ = flipped;
    onFlipChanged();
}

// ---- touch -----------------------------------------------------------------------------------

bool Widget::hitTest(const Vec2& worldPoint) const {
    Vec2 p = convertToNodeSpace(worldPoint);
    return Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(p);
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    // A row scrolled out of its clipping panel still contains the point in its own box; this check
    // stops such a hidden part from being pressed.
    for (const Node* n = parent_; n; n = n->getParent()) {
        auto* w = dynamic_cast<const Widget*>(n);
        if (w && w->clipsChildren() && !w->hitTest(worldPoint)) return false;
    }
    return true;
}

void Widget::offerToParent(TouchEventType type, Widget* sender, Touch* touch) {
    if (!propagateTouchEvents_) return;
    // The nearest widget above (plain nodes in between are skipped).
    for (Node* p = parent_; p; p = p->getParent())
        if (auto* w = dynamic_cast<Widget*>(p)) {
            // The default interceptTouchEvent calls offerToParent again with the same sender, so
            // the offer climbs until an override keeps it or a widget has propagation off.
            w->interceptTouchEvent(type, sender, touch);
            return;
        }
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    // Cleared before the tests, so a theft from an earlier touch cannot affect this one.
    touchStolen_ = false;
    if (!isVisibleInTree() || !isEnabledInTree()) return false;
    Vec2 p = touch->getLocation();
    if (!hitTest(p) || !isClippingParentContainsPoint(p)) return false;
    // The calls below may run code that removes this widget; the reference keeps it alive until
    // the method returns.
    RefPtr<Widget> keep(this);
    touchBeganPosition_ = touchMovePosition_ = touchEndPosition_ = p;
    setHighlighted(true);
    offerToParent(TouchEventType::BEGAN, this, touch);
    pushDownEvent();
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    RefPtr<Widget> keep(this);
    touchMovePosition_ = touch->getLocation();
    // Once an ancestor has taken the touch, moving back over the widget must not light it up
    // again.
    if (!touchStolen_) setHighlighted(hitTest(touchMovePosition_));
    offerToParent(TouchEventType::MOVED, this, touch);
    moveEvent();
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    RefPtr<Widget> keep(this);
    touchEndPosition_ = touch->getLocation();
    offerToParent(TouchEventType::ENDED, this, touch);
    // Worked out after the offer, because an ancestor may take the touch even at its end, and
    // before the flag is cleared on the next line. A stolen touch therefore ends as a cancel,
    // wherever the finger is lifted.
    bool inside = !touchStolen_ && hitTest(touchEndPosition_);
    touchStolen_ = false;
    setHighlighted(false);
    if (inside)
        releaseUpEvent();
    else
        cancelUpEvent();
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    RefPtr<Widget> keep(this);
    touchEndPosition_ = touch->getLocation();
    touchStolen_ = false;
    setHighlighted(false);
    offerToParent(TouchEventType::CANCELED, this, touch);
    cancelUpEvent();
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) { offerToParent(type, sender, touch); }

void Widget::cancelTouchByParent() {
    // This only marks the touch. The listener goes on delivering it, so later moves still reach
    // the ancestors, and the release ends in cancelUpEvent, without a click.
    touchStolen_ = true;
    setHighlighted(false);
}

// Callbacks are copied first: one may replace itself.
void Widget::pushDownEvent() {
    if (auto cb = touchCallback_) cb(this, TouchEventType::BEGAN);
}

void Widget::moveEvent() {
    if (auto cb = touchCallback_) cb(this, TouchEventType::MOVED);
}

void Widget::releaseUpEvent() {
    if (auto cb = touchCallback_) cb(this, TouchEventType::ENDED);
    // Read after the touch callback has run, so a click handler replaced there takes effect for
    // this same release.
    if (auto click = clickCallback_) click(this);
}

void Widget::cancelUpEvent() {
    if (auto cb = touchCallback_) cb(this, TouchEventType::CANCELED);
}

// ---- sizes and positions ---------------------------------------------------------------------

Size Widget::contentSizeFor(const Size& custom) const { return ignoreSize_ ? getVirtualRendererSize() : custom; }

void Widget::setContentSize(const Size& size) {
    // The requested size is kept even while the widget takes its renderer's size, so turning that
    // off later brings it back.
    customSize_ = size;
    Node::setContentSize(contentSizeFor(size));
    if (parent_) {
        const Size& ps = parent_->getContentSize();
        // The share comes from the requested size: 50 wide in a parent 200 wide gives 0.25. A
        // parent side of zero gives 0 and avoids a division by zero.
        sizePercent_ = Vec2(ps.width > 0 ? size.width / ps.width : 0, ps.height > 0 ? size.height / ps.height : 0);
    }
    onSizeChanged();
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    ignoreSize_ = ignore;
    refreshContentSize();
}

void Widget::refreshContentSize() {
    // Unlike setContentSize, this leaves the requested size and the size percent untouched, so a
    // change of text or font does not overwrite them.
    Node::setContentSize(contentSizeFor(customSize_));
    onSizeChanged();
}

void Widget::setSizePercent(const Vec2& percent) {
    sizePercent_ = percent;
    if (sizeType_ == SizeType::PERCENT && parent_) updateSizeAndPosition(parent_->getContentSize());
}

void Widget::setPositionPercent(const Vec2& percent) {
    positionPercent_ = percent;
    if (positionType_ == PositionType::PERCENT && parent_) {
        const Size& ps = parent_->getContentSize();
        // The Node version is called because Widget::setPosition would work the percent out again
        // from the result.
        Node::setPosition(Vec2(ps.width * percent.x, ps.height * percent.y));
    }
}

void Widget::setPosition(const Vec2& position) {
    Node::setPosition(position);
    if (parent_) {
        const Size& ps = parent_->getContentSize();
        // If either parent side is zero, the old percent stays for both axes.
        if (ps.width > 0 && ps.height > 0) positionPercent_ = Vec2(position.x / ps.width, position.y / ps.height);
    }
}

void Widget::updateSizeAndPosition(const Size& parentSize) {
    if (sizeType_ == SizeType::PERCENT) {
        // With percent (0.5, 0.1), a parent of 400 x 300 gives a requested size of 200 x 30.
        customSize_ = Size(parentSize.width * sizePercent_.x, parentSize.height * sizePercent_.y);
        Node::setContentSize(contentSizeFor(customSize_));
    }
    if (positionType_ == PositionType::PERCENT) {
        Node::setPosition(Vec2(parentSize.width * positionPercent_.x, parentSize.height * positionPercent_.y));
    } else if (parentSize.width > 0 && parentSize.height > 0) {
        // An absolute position stays put and its percent follows: at x = 100, a parent growing
        // from 400 to 500 wide changes the share from 0.25 to 0.2.
        positionPercent_ = Vec2(position_.x / parentSize.width, position_.y / parentSize.height);
    }
    onSizeChanged();
}

void Widget::updateSizeAndPosition() {
    if (parent_) updateSizeAndPosition(parent_->getContentSize());
}

void Widget::onSizeChanged() { Helper::doLayout(this); }

Widget* Widget::getWidgetParent() const { return dynamic_cast<Widget*>(parent_); }

// ---- search and clone ------------------------------------------------------------------------

namespace {
// `root` itself or the first widget below it, depth-first in child order, that `match` accepts.
template <class Match>
Widget* seekWidget(Node* root, const Match& match) {
    if (!root) return nullptr;
    if (auto* w = dynamic_cast<Widget*>(root); w && match(w)) return w;
    // Sorted first, so that among several matches the result follows the children's order and not
    // the order in which they were added.
    root->sortAllChildren();
    for (Node* c : root->getChildren())
        if (Widget* hit = seekWidget(c, match)) return hit;
    return nullptr;
}
}  // namespace

Widget* Widget::seekWidgetByName(Node* root, const std::string& name) {
    return seekWidget(root, [&](const Widget* w) { return w->getName() == name; });
}

Widget* Widget::seekWidgetByTag(Node* root, int tag) {
    return seekWidget(root, [&](const Widget* w) { return w->getTag() == tag; });
}

Widget* Widget::createCloneInstance() const { return Widget::create(); }

Widget* Widget::clone() const {
    // The virtual call gives the copy the model's own type. Properties are copied before children,
    // so the children join a parent that already has its size.
    Widget* w = createCloneInstance();
    if (!w) return nullptr;
    w->copyProperties(this);
    w->copyClonedWidgetChildren(this);
    return w;
}

void Widget::copyClonedWidgetChildren(const Widget* model) {
    // Sorting changes only the order of the model's list, hence the cast. Copies are then added in
    // that order. Children that are not widgets are left out, along with everything below them.
    const_cast<Widget*>(model)->sortAllChildren();
    for (Node* c : model->getChildren())
        if (auto* w = dynamic_cast<Widget*>(c))
            if (Widget* copy = w->clone()) addChild(copy, copy->getLocalZOrder());
}

void Widget::copyProperties(const Widget* model) {
    setName(model->getName());
    setTag(model->getTag());
    setVisible(model->isVisible());
    setAnchorPoint(model->getAnchorPoint());
    setIgnoreAnchorPointForPosition(model->isIgnoreAnchorPointForPosition());
    setScaleX(model->getScaleX());
    setScaleY(model->getScaleY());
    setRotation3D(model->getRotation3D());
    setSkewX(model->getSkewX());
    setSkewY(model->getSkewY());
    setPositionZ(model->getPositionZ());
    setLocalZOrder(model->getLocalZOrder());
    setCascadeOpacityEnabled(model->isCascadeOpacityEnabled());
    setCascadeColorEnabled(model->isCascadeColorEnabled());
    setColor(model->getColor());
    setOpacity(model->getOpacity());
    // These fields are set directly, before copySpecialProperties, because an override may refresh
    // the size and needs ignoreSize_ to be right by then.
    ignoreSize_ = model->ignoreSize_;
    sizeType_ = model->sizeType_;
    sizePercent_ = model->sizePercent_;
    positionType_ = model->positionType_;
    positionPercent_ = model->positionPercent_;
    flippedX_ = model->flippedX_;
    flippedY_ = model->flippedY_;
    swallowTouches_ = model->swallowTouches_;
    propagateTouchEvents_ = model->propagateTouchEvents_;
    copySpecialProperties(model);
    onFlipChanged();
    // Done after the special properties, so a widget that takes its renderer's size measures the
    // copied content. A fresh clone has no parent yet, so the copied size percent is not
    // recalculated.
    setContentSize(model->customSize_);
    Node::setPosition(model->getPosition());
    // Set as plain fields and followed by a single refresh, so the look is chosen once from both
    // values.
    enabled_ = model->enabled_;
    bright_ = model->bright_;
    refreshVisualState();
    // Comes after swallowTouches_ has been copied, because a new listener takes that value when it
    // is made.
    setTouchEnabled(model->touchEnabled_);
}

// ---- inner renderers -------------------------------------------------------------------------

void Widget::addProtectedChild(Node* child, int zOrder) {
    if (!child || child->getParent()) {
        Log::error("Widget::addProtectedChild: null child or child with a parent on \"%s\"", name_.c_str());
        return;
    }
    child->retain();
    // The renderer knows the widget as its parent without being one of its children.
    child->*(&Widget::parent_) = this;
    child->setLocalZOrder(zOrder);
    // Keeps the list sorted by z, with equal values in the order they were added: a new 0 goes
    // after the zeros in -1, 0, 0, and a new -1 goes between -1 and the first 0.
    auto at = std::upper_bound(protected_.begin(), protected_.end(), zOrder,
                               [](int z, const Node* n) { return z < n->getLocalZOrder(); });
    protected_.insert(at, child);
    updateProtectedChildColor(child);
    // A renderer added to a running widget has missed onEnter, so it gets the same two calls here.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Widget::removeProtectedChild(Node* child) {
    auto it = std::find(protected_.begin(), protected_.end(), child);
    if (it == protected_.end()) return;
    // Taken off the list first, so code run by the exit or clean-up no longer finds it there. The
    // release comes last because it may destroy the child.
    protected_.erase(it);
    if (child->isRunning()) child->onExit();
    child->cleanup();
    child->*(&Widget::parent_) = nullptr;
    child->release();
}

void Widget::updateProtectedChildColor(Node* child) {
    child->updateDisplayedOpacity(displayedOpacity_);
    child->updateDisplayedColor(displayedColor_);
}

void Widget::draw(Renderer& renderer, const Mat4& transform, uint32_t flags) {
    // Renderers draw as part of the widget's own draw step, in list order and with the widget's
    // transform. Their z therefore orders them among themselves, not against the widget's
    // children.
    for (Node* p : protected_) p->visit(renderer, transform, flags);
}

void Widget::addDrawSignature(DrawSignature& sig, const Mat4& world) const {
    // Covers the same renderers as draw, in the same order, so the two must be kept in step.
    for (Node* p : protected_) DrawSignature::signSubtree(sig, p, world);
}

void Widget::updateDisplayedOpacity(uint8_t parentOpacity) {
    // Must run first: it updates displayedOpacity_, which the loop then hands to the renderers.
    // The colour version below depends on the same order.
    Node::updateDisplayedOpacity(parentOpacity);
    for (Node* p : protected_) p->updateDisplayedOpacity(displayedOpacity_);
}

void Widget::updateDisplayedColor(const Color3B& parentColor) {
    Node::updateDisplayedColor(parentColor);
    for (Node* p : protected_) p->updateDisplayedColor(displayedColor_);
}

void Widget::onEnter() {
    Node::onEnter();
    for (Node* p : protected_) {
        p->onEnter();
        p->onEnterTransitionDidFinish();
    }
    // Needed after a removal with clean-up, where touchEnabled_ is still set but the listener is
    // no longer registered.
    if (touchEnabled_) registerTouchListener();
}

void Widget::onExit() {
    // Renderers leave before the widget itself, the reverse of onEnter. One that is not running is
    // skipped, so it gets no exit without an enter.
    for (Node* p : protected_)
        if (p->isRunning()) p->onExit();
    Node::onExit();
}

void Widget::cleanup() {
    Node::cleanup();
    for (Node* p : protected_) p->cleanup();
}

}  // namespace engine::ui

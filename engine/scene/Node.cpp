/*
 * Implements the scene tree: child ownership, cached transforms, inherited colour and opacity,
 * life cycle and draw order. A parent holds one reference to each child, while the child's parent_
 * is a plain pointer that is cleared on removal or when the parent dies. Changes to order or
 * transform only set flags; the sorting and matrix work happen when a visit or query needs them.
 * Entering the running scene resumes a node's schedules, actions and listeners, and leaving it
 * pauses them, so work added to a node that is not running starts out paused. Visiting passes each
 * node's model-view matrix down to its children.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scheduler.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
// Shared by all nodes and only ever counted up, so children with equal z order can be told apart
// by who was added or reordered last.
uint64_t g_arrivalCounter = 0;
// Since a taken stamp is not 0, parentStampSeen_ can use 0 to mean that the last parent matrix
// came from outside the tree walk.
uint64_t g_modelViewStamps = 0;  // never 0 once taken

// A 2-D transform with a z offset: only x and y mix, the z row and column are the identity's.
bool isFlat(const Mat4& t) {
    const float* m = t.m;
    return m[2] == 0 && m[3] == 0 && m[6] == 0 && m[7] == 0 && m[8] == 0 && m[9] == 0 && m[10] == 1 && m[11] == 0 &&
           m[15] == 1;
}

// a · b for two flat transforms: the terms of the full product that are not zero, summed in
// the same order, so the result is the same to the last bit.
void multiplyFlat(const Mat4& a, const Mat4& b, Mat4& out) {
    // out must be a different matrix from a and b, because entries are written while later lines
    // still read the inputs.
    const float* x = a.m;
    const float* y = b.m;
    float* r = out.m;
    r[0] = x[0] * y[0] + x[4] * y[1];
    r[1] = x[1] * y[0] + x[5] * y[1];
    r[4] = x[0] * y[4] + x[4] * y[5];
    r[5] = x[1] * y[4] + x[5] * y[5];
    r[12] = x[0] * y[12] + x[4] * y[13] + x[12];
    r[13] = x[1] * y[12] + x[5] * y[13] + x[13];
    r[14] = y[14] + x[14];
    r[2] = r[3] = r[6] = r[7] = r[8] = r[9] = r[11] = 0;
    r[10] = r[15] = 1;
}
}

Node* Node::create() { return createAutoreleased<Node>(); }

Node::Node() = default;

Scheduler& Node::scheduler() { return Director::getInstance().getScheduler(); }
ActionManager& Node::actionManager() { return Director::getInstance().getActionManager(); }

bool Node::init() { return true; }

Node::~Node() {
    // Children normally leave through removeChild; here the parent itself dies.
    for (Node* child : children_) {
        // A child may outlive this node if someone else holds a reference, so its pointer back
        // must not dangle. No exit or cleanup callbacks run on this path.
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    // At process exit the director may already be gone; then nothing refers to this node. The
    // action manager holds a reference to every node with actions, so a dying node has none.
    if (Director* d = Director::peekInstance()) {
        d->getScheduler().unscheduleAllForTarget(this);
        if (listenerCount_) d->getEventDispatcher().removeEventListenersForTarget(this);
    }
}

// ---- hierarchy ---------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(Node* child, int z) {
    if (!child) {
        Log::error("Node::addChild: null child");
        return;
    }
    // A child has one parent at a time; to move it, remove it from the old parent first.
    if (child->parent_) {
        Log::error("Node::addChild: child \"%s\" already has a parent", child->name_.c_str());
        return;
    }
    if (child == this) return;
    insertChild(child, z);
    // A child added to a running parent enters at once. Otherwise it waits for this node's own
    // onEnter, which walks the children.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
    if (cascadeColor_) child->updateDisplayedColor(displayedColor_);
    if (cascadeOpacity_) child->updateDisplayedOpacity(displayedOpacity_);
    onChildAdded(child);
}

void Node::addChild(Node* child, int z, int tag) {
    // Set before adding, so the child's onEnter and onChildAdded already see the tag.
    if (child) child->tag_ = tag;
    addChild(child, z);
}

void Node::addChild(Node* child, int z, const std::string& name) {
    if (child) child->name_ = name;
    addChild(child, z);
}

void Node::insertChild(Node* child, int z) {
    // This reference is the parent's share of ownership; detachChild, removeAllChildrenWithCleanup
    // or the destructor gives it back.
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = z;
    child->orderOfArrival_ = ++g_arrivalCounter;
    children_.push_back(child);
    // The child goes to the end of the list whatever its z; sortAllChildren moves it into place
    // before the next draw.
    reorderDirty_ = true;
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(child, static_cast<size_t>(it - children_.begin()), cleanup);
}

void Node::detachChild(Node* child, size_t index, bool cleanup) {
    // The child leaves and cleans up while parent_ is still set, so its callbacks can still reach
    // the tree above it.
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    // The child may have been moved by its own exit callbacks; find it again.
    if (index >= children_.size() || children_[index] != child) {
        auto it = std::find(children_.begin(), children_.end(), child);
        if (it == children_.end()) return;
        index = static_cast<size_t>(it - children_.begin());
    }
    children_.erase(children_.begin() + static_cast<long>(index));
    // Last, because this may destroy the child.
    child->release();
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> old;
    // Emptying children_ first keeps the loop valid if callbacks add or remove children. A
    // callback that removes one of the old children finds it gone from the list and does nothing,
    // so it is not released twice; children added meanwhile stay.
    old.swap(children_);
    for (Node* child : old) {
        if (child->running_) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* c = getChildByName(name)) removeChild(c, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

Node* Node::findByName(const std::string& name) {
    // Depth first, starting with this node itself. Sorting first makes the answer follow z order
    // when several nodes share a name, unlike getChildByName, which takes the list as it stands.
    if (name_ == name) return this;
    sortAllChildren();
    for (Node* c : children_)
        if (Node* hit = c->findByName(name)) return hit;
    return nullptr;
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->parent_ != this) return;
    child->localZOrder_ = z;
    // A fresh arrival number puts the child after its equals even if z is unchanged: with A and B
    // both at 0, reordering A to 0 draws it after B.
    child->orderOfArrival_ = ++g_arrivalCounter;
    reorderDirty_ = true;
}

void Node::setLocalZOrder(int z) {
    // With a parent the change must go through it, so that its list is sorted again. Without one
    // the value is just kept, and addChild(child) uses it later.
    if (parent_)
        parent_->reorderChild(this, z);
    else
        localZOrder_ = z;
}

void Node::sortAllChildren() {
    if (!reorderDirty_) return;
    // Lower z first, then earlier arrival: (z 0, arrival 5), (z -1, arrival 7), (z 0, arrival 3)
    // sorts to arrivals 7, 3, 5.
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    reorderDirty_ = false;
}

// ---- transform ---------------------------------------------------------------------------

void Node::setPosition(const Vec2& p) {
    position_ = p;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& a) {
    anchorPoint_ = a;
    markTransformDirty();
}

void Node::setContentSize(const Size& s) {
    contentSize_ = s;
    markTransformDirty();
}

const Mat4& Node::getNodeToParentTransform() const {
    // The matrix is rebuilt only when dirty. Queries such as getBoundingBox may do that between
    // visits, so transformChanged_ stays set until updateModelView has used the new matrix.
    if (!transformDirty_) return transform_;
    Vec2 anchor = getAnchorPointInPoints();
    Vec2 pos = position_;
    // Cancels the anchor shift applied at the end: position (10, 10) with anchor (50, 50) becomes
    // (60, 60), and without rotation, skew or scale the node's origin lands back on (10, 10).
    if (ignoreAnchor_) pos += anchor;
    // A turn about x or y mixes in z, so the full matrix product is needed and the result is not
    // flat.
    if (rotation3D_.x != 0 || rotation3D_.y != 0) {
        Mat4 t = Mat4::translation(pos.x, pos.y, positionZ_);
        // Turns about x and y are counter-clockwise as seen along the axis, like a card flip.
        t = t * Mat4::rotationY(degreesToRadians(-rotation3D_.y)) * Mat4::rotationX(degreesToRadians(-rotation3D_.x));
        if (rotation3D_.z != 0) t = t * Mat4::rotationZ(degreesToRadians(-rotation3D_.z));
        if (skewX_ != 0 || skewY_ != 0) {
            Mat4 skew;
            skew.m[1] = std::tan(degreesToRadians(skewY_));
            skew.m[4] = std::tan(degreesToRadians(skewX_));
            t = t * skew;
        }
        if (scaleX_ != 1 || scaleY_ != 1) t = t * Mat4::scale(scaleX_, scaleY_);
        if (anchor.x != 0 || anchor.y != 0) t = t * Mat4::translation(-anchor.x, -anchor.y);
        transform_ = t;
        transformFlat_ = false;
    } else {
        // translate(pos) · rotate(-z) · skew · scale · translate(-anchor), as 2 × 2 plus an offset.
        float a = 1, b = 0, c = 0, d = 1;  // columns (a, b) and (c, d)
        if (rotation3D_.z != 0) {
            // The angle is negated, so positive rotation is clockwise with y up: 90 degrees gives
            // a = 0, b = -1, sending the x axis to (0, -1).
            float r = degreesToRadians(-rotation3D_.z);
            float cs = std::cos(r), sn = std::sin(r);
            a = cs; b = sn; c = -sn; d = cs;
        }
        if (skewX_ != 0 || skewY_ != 0) {
            float tx = std::tan(degreesToRadians(skewX_)), ty = std::tan(degreesToRadians(skewY_));
            // The new first column waits in a2 and b2 because c and d below still need the old a
            // and b. With skewX 45 and no rotation, c becomes 1 and the point (0, 1) moves to (1,
            // 1).
            float a2 = a + c * ty, b2 = b + d * ty;
            c = a * tx + c;
            d = b * tx + d;
            a = a2;
            b = b2;
        }
        a *= scaleX_; b *= scaleX_;
        c *= scaleY_; d *= scaleY_;
        float* m = transform_.m;
        m[0] = a; m[1] = b; m[2] = 0; m[3] = 0;
        m[4] = c; m[5] = d; m[6] = 0; m[7] = 0;
        m[8] = 0; m[9] = 0; m[10] = 1; m[11] = 0;
        // Places the anchor point exactly on pos: scale 2, anchor x 10 and position x 100 give 2 *
        // -10 + 100 = 80, and local x 10 then maps to 2 * 10 + 80 = 100.
        m[12] = (a * -anchor.x + c * -anchor.y) + pos.x;
        m[13] = (b * -anchor.x + d * -anchor.y) + pos.y;
        m[14] = positionZ_;
        m[15] = 1;
        transformFlat_ = true;
    }
    transformDirty_ = false;
    transformChanged_ = true;
    return transform_;
}

const Mat4& Node::updateModelView(const Mat4& parentTransform) {
    const Mat4& local = getNodeToParentTransform();
    bool parentFlat;
    // Recognised by address: a parent's visit passes its own modelView_ by reference. Passing a
    // copy would still give the right matrix, but by the slower comparison.
    if (parent_ && &parentTransform == &parent_->modelView_) {
        // Visited by its parent: the parent's stamp says whether its transform moved.
        if (!transformChanged_ && parentStampSeen_ == parent_->modelViewStamp_) return modelView_;
        parentStampSeen_ = parent_->modelViewStamp_;
        parentFlat = parent_->modelViewFlat_;
    } else {
        // From outside: compare the matrix.
        if (!transformChanged_ && parentStampSeen_ == 0 && parentSeen_ && parentTransform == *parentSeen_) return modelView_;
        if (!parentSeen_) parentSeen_ = std::make_unique<Mat4>();
        *parentSeen_ = parentTransform;
        // Forgets any parent stamp, so a later visit by the parent cannot match and must
        // recompute.
        parentStampSeen_ = 0;
        parentFlat = isFlat(parentTransform);
    }
    if (parentFlat && transformFlat_) multiplyFlat(parentTransform, local, modelView_);
    else modelView_ = parentTransform * local;
    modelViewFlat_ = parentFlat && transformFlat_;
    // A new stamp is taken only when the matrix is recomputed. Children comparing it then
    // recompute too, so one moved node refreshes its subtree as the visit goes down, while unmoved
    // branches return early.
    modelViewStamp_ = ++g_modelViewStamps;
    transformChanged_ = false;
    return modelView_;
}

Mat4 Node::getNodeToWorldTransform() const {
    Mat4 t = getNodeToParentTransform();
    // Each ancestor multiplies from the left, so a point passes through this node's transform
    // first and the root's last. This uses the current local transforms, not the model-view
    // matrices left by the last visit.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& world) const { return getWorldToNodeTransform().transformPoint(world); }
Vec2 Node::convertToWorldSpace(const Vec2& local) const { return getNodeToWorldTransform().transformPoint(local); }

Rect Node::getBoundingBox() const {
    return transformRect(Rect(0, 0, contentSize_.width, contentSize_.height), getNodeToParentTransform());
}

Rect Node::getWorldBoundingBox() const {
    return transformRect(Rect(0, 0, contentSize_.width, contentSize_.height), getNodeToWorldTransform());
}

// ---- visibility, opacity, colour -----------------------------------------------------------

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

void Node::setOpacity(uint8_t opacity) {
    realOpacity_ = opacity;
    // A parent that does not cascade counts as fully opaque, which leaves this node's own value
    // unchanged.
    uint8_t parentOpacity = (parent_ && parent_->cascadeOpacity_) ? parent_->displayedOpacity_ : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The own value is kept apart from the displayed one, so the node recovers when its parent
    // does: 128 under a parent at 128 shows as 128 * 128 / 255 = 64.
    displayedOpacity_ = static_cast<uint8_t>(realOpacity_ * parentOpacity / 255);
    if (cascadeOpacity_)
        for (Node* c : children_) c->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setCascadeOpacityEnabled(bool on) {
    if (cascadeOpacity_ == on) return;
    cascadeOpacity_ = on;
    // Turning it off hands the children 255, which brings back their own opacity.
    for (Node* c : children_) c->updateDisplayedOpacity(on ? displayedOpacity_ : 255);
}

void Node::setColor(const Color3B& color) {
    realColor_ = color;
    // White is the neutral parent colour: multiplying by 255 / 255 changes nothing.
    Color3B parentColor = (parent_ && parent_->cascadeColor_) ? parent_->displayedColor_ : Color3B::WHITE;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& pc) {
    displayedColor_ = Color3B(static_cast<uint8_t>(realColor_.r * pc.r / 255), static_cast<uint8_t>(realColor_.g * pc.g / 255),
                              static_cast<uint8_t>(realColor_.b * pc.b / 255));
    if (cascadeColor_)
        for (Node* c : children_) c->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeColorEnabled(bool on) {
    if (cascadeColor_ == on) return;
    cascadeColor_ = on;
    for (Node* c : children_) c->updateDisplayedColor(on ? displayedColor_ : Color3B::WHITE);
}

// ---- actions -------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        Log::error("Node::runAction: null action on \"%s\"", name_.c_str());
        return nullptr;
    }
    // The last argument asks for a paused start while the node is not running; resume() in onEnter
    // then sets it going.
    actionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { actionManager().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actionManager().removeAction(action); }
void Node::stopActionByTag(int tag) { actionManager().removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { actionManager().removeAllActionsByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actionManager().getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const { return actionManager().getNumberOfRunningActionsInTarget(this); }

// ---- schedules -----------------------------------------------------------------------------

void Node::scheduleUpdate(int priority) {
    // The callback holds a plain this, so it must not outlive the node; the destructor and
    // cleanup() both unschedule it.
    scheduler().scheduleUpdate(this, priority, !running_, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

void Node::schedule(std::function<void(float)> cb, float interval, unsigned repeat, float delay, const std::string& key) {
    scheduler().schedule(std::move(cb), this, interval, repeat, delay, !running_, key);
}

void Node::schedule(std::function<void(float)> cb, float interval, const std::string& key) {
    schedule(std::move(cb), interval, kRepeatForever, 0, key);
}

void Node::scheduleOnce(std::function<void(float)> cb, float delay, const std::string& key) {
    schedule(std::move(cb), 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(key, this); }
bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(key, this); }
void Node::unscheduleAllCallbacks() { scheduler().unscheduleAllForTarget(this); }

void Node::pause() {
    // Only this node is named as the target. Its children are paused by their own onExit.
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
    Director::getInstance().getEventDispatcher().pauseEventListenersForTarget(this, true);
}

void Node::resume() {
    scheduler().resumeTarget(this);
    actionManager().resumeTarget(this);
    Director::getInstance().getEventDispatcher().pauseEventListenersForTarget(this, false);
}

// ---- life cycle ----------------------------------------------------------------------------

void Node::onEnter() {
    // Set before any callback, so a child added during entry enters through addChild. The loop
    // below then skips it, as it is already running.
    running_ = true;
    // Children first would let a child see a parent that is not running yet; the parent goes first.
    sortAllChildren();
    // Callbacks may change children_, so the loop runs over a copy, with a reference held on each
    // child to keep it alive until its turn. A child that has since moved elsewhere is skipped.
    std::vector<Node*> kids = children_;
    for (Node* c : kids) c->retain();
    for (Node* c : kids) {
        if (c->parent_ == this && !c->running_) c->onEnter();
        c->release();
    }
    // This node's own schedules and actions start only after its children have entered, and the
    // user callback comes last.
    resume();
    if (onEnterCallback_) onEnterCallback_();
}

void Node::onEnterTransitionDidFinish() {
    std::vector<Node*> kids = children_;
    for (Node* c : kids) c->retain();
    for (Node* c : kids) {
        if (c->parent_ == this) c->onEnterTransitionDidFinish();
        c->release();
    }
}

void Node::onExitTransitionDidStart() {
    std::vector<Node*> kids = children_;
    for (Node* c : kids) c->retain();
    for (Node* c : kids) {
        if (c->parent_ == this) c->onExitTransitionDidStart();
        c->release();
    }
}

void Node::onExit() {
    pause();
    // Cleared before the children leave, so a child added by one of their callbacks is not entered
    // into a node that is going away.
    running_ = false;
    std::vector<Node*> kids = children_;
    for (Node* c : kids) c->retain();
    for (Node* c : kids) {
        if (c->parent_ == this && c->running_) c->onExit();
        c->release();
    }
    if (onExitCallback_) onExitCallback_();
}

void Node::cleanup() {
    // Unlike onExit, which only pauses, this drops actions, schedules and listeners for good,
    // through the whole subtree. The children themselves stay attached.
    stopAllActions();
    unscheduleAllCallbacks();
    Director::getInstance().getEventDispatcher().removeEventListenersForTarget(this);
    for (Node* c : children_) c->cleanup();
}

// ---- drawing -------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!visible_) return;
    renderer.noteNodeVisited();
    // Must come before the children are visited, since they read this node's modelView_ and its
    // stamp.
    updateModelView(parentTransform);
    sortAllChildren();
    size_t i = 0;
    // Children with negative z are drawn behind this node, the rest in front: z values -1, 0 and 2
    // give -1, the node itself, 0, 2.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) children_[i]->visit(renderer, modelView_, parentFlags);
    draw(renderer, modelView_, parentFlags);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, modelView_, parentFlags);
}

void Node::walkVisibleInDrawOrder(const std::function<void(Node*)>& fn) {
    if (!visible_) return;
    sortAllChildren();
    size_t i = 0;
    // The same order as visit(), without computing transforms or drawing. An invisible node hides
    // its whole subtree from fn.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) children_[i]->walkVisibleInDrawOrder(fn);
    fn(this);
    for (; i < children_.size(); ++i) children_[i]->walkVisibleInDrawOrder(fn);
}

}  // namespace engine

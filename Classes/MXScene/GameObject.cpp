/*
 * Wraps a scene node and records its starting layout, so that screens can move, hide or re-parent
 * it and then bring it back. InitObj takes the node and the record; the GoInitial methods restore
 * it at once, and TurnInitialPos tweens back to the start position. Lock and UnLock keep locked_
 * and the widget's enabled state in step, and a tween holds the lock while it runs. The node is
 * held by a plain pointer that does not keep it alive, and nearly every method does nothing
 * without one.
 */
#include "MXScene/GameObject.h"

#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "MXScene/FitResolution.h"

using namespace engine;

// The scheduled unlock captures this, so it must be removed before the object goes.
GameObject::~GameObject() { CancelUnlock(); }

// With record false only the node is replaced, and the start values stay as they were.
void GameObject::InitObj(Node* node, bool record) {
    node_ = node;
    if (!node || !record) return;
    initial_pos_ = node->getPosition();
    // Stored next to the position so that initial_pos() can tell later re-fits from those already
    // contained in it.
    initial_fit_shift_ = FitResolution::SharedFitResolution().FitShift(node);
    initial_scale_ = Vec2(node->getScaleX(), node->getScaleY());
    initial_opacity_ = node->getOpacity();
    // One angle fills both components; GoRotate reads back only x.
    initial_rotate_ = Vec2(node->getRotation(), node->getRotation());
    initial_rotate3d_ = node->getRotation3D();
    initial_zorder_ = node->getLocalZOrder();
    initial_parent_ = node->getParent();
    initial_size_ = node->getContentSize();
}

// Takes the other node's present layout as this object's start. The opacity and the parent keep
// their recorded values.
void GameObject::Copy2Initial(const GameObject& other) {
    Node* n = other.node_;
    if (!n) return;
    initial_pos_ = n->getPosition();
    // The shift is that of this object's own node, not the other's, because initial_pos() compares
    // it with the later shift of node_.
    initial_fit_shift_ = FitResolution::SharedFitResolution().FitShift(node_);
    initial_scale_ = Vec2(n->getScaleX(), n->getScaleY());
    initial_rotate_ = Vec2(n->getRotation(), n->getRotation());
    initial_rotate3d_ = n->getRotation3D();
    initial_zorder_ = n->getLocalZOrder();
    initial_size_ = n->getContentSize();
}

void GameObject::GoInitial() {
    if (!node_) return;
    // The parent comes first because the position that follows is in the parent's coordinates. The
    // 3D rotation is not restored here; GoInitialRotate3D does that.
    SetInitialParent();
    GoInitialPos();
    GoInitialOpacity();
    GoInitialRotate();
    GoInitialScale();
    GoInitialZOrder();
    GoInitialSize();
}

void GameObject::StopAll() {
    if (node_) node_->stopAllActions();
}

void GameObject::RunAction(Action* action) {
    if (node_ && action) node_->runAction(action);
}

bool GameObject::IsInitialPos() const {
    return node_ && node_->getPosition() == initial_pos();
}

engine::Vec2 GameObject::initial_pos() const {
    // Adds only what re-fits have moved the node since the recording. A node recorded at y 100
    // with shift 0 and since moved up by 88 has its start at 188.
    return initial_pos_ + FitResolution::SharedFitResolution().FitShift(node_) - initial_fit_shift_;
}

void GameObject::GoInitialPos() { GoPos(initial_pos()); }

void GameObject::GoPos(const Vec2& point) {
    if (node_) node_->setPosition(point);
}

void GameObject::GoPosForWorld(const Vec2& point) {
    // setPosition works in the parent's space, so the world point is converted first. A node
    // without a parent stays where it is.
    if (node_ && node_->getParent()) node_->setPosition(node_->getParent()->convertToNodeSpace(point));
}

void GameObject::TurnInitialPos(Callback call) { TurnPos(initial_pos(), std::move(call)); }

// Locks the node, eases it to the point over kTurnDuration, then unlocks it and runs the callback.
// If something stops the move, the timer still unlocks the node but the callback does not run.
void GameObject::TurnPos(const Vec2& point, Callback call) {
    if (!node_) return;
    Lock();
    // Drops a move still under way together with its closing step, so the callback of the earlier
    // move is never called.
    node_->stopAllActions();
    // The unlock also waits on the scheduler: a later tween that stops this move must not
    // leave the widget dead. Whichever comes first does it.
    Director::getInstance().getScheduler().scheduleOnce([this](float) { UnLock(); }, this, kTurnDuration, kUnlockKey);
    node_->runAction(Sequence::create(EaseExponentialOut::create(engine::MoveTo::create(kTurnDuration, point)),
                                      CallFunc::create([this, call] {
                                          // The timer is removed first, so it cannot fire later
                                          // and release a lock taken after this move. The callback
                                          // comes last, so it may start another TurnPos whose lock
                                          // and timer stay in force.
                                          CancelUnlock();
                                          UnLock();
                                          if (call) call();
                                      })));
}

void GameObject::GoInitialScale() { GoScale(initial_scale_); }

void GameObject::GoScale(const Vec2& scale) {
    if (!node_) return;
    node_->setScaleX(scale.x);
    node_->setScaleY(scale.y);
}

void GameObject::GoInitialSize() { GoSize(initial_size_); }

void GameObject::GoSize(const Size& size) {
    if (node_) node_->setContentSize(size);
}

void GameObject::GoInitialRotate() { GoRotate(initial_rotate_); }

void GameObject::GoRotate(const Vec2& rotate) {
    if (node_) node_->setRotation(rotate.x);
}

void GameObject::GoInitialRotate3D() { GoRotate3D(initial_rotate3d_); }

void GameObject::GoRotate3D(const Vec3& rotate) {
    if (node_) node_->setRotation3D(rotate);
}

void GameObject::GoInitialZOrder() { GoZOrder(initial_zorder_); }

void GameObject::GoZOrder(int zorder) {
    if (node_) node_->setLocalZOrder(zorder);
}

void GameObject::SetVisible(bool visible) {
    if (node_) node_->setVisible(visible);
}

void GameObject::SetOpacity(uint8_t opacity) {
    if (node_) node_->setOpacity(opacity);
}

void GameObject::GoInitialOpacity() { SetOpacity(initial_opacity_); }

void GameObject::SetInitialParent() {
    // A node already under its recorded parent is left alone, which spares it a removal and a new
    // insertion.
    if (node_ && initial_parent_ && node_->getParent() != initial_parent_) SetParent(initial_parent_);
}

void GameObject::SetParent(Node* parent) {
    if (!node_ || !parent) return;
    // The old parent may hold the last reference to the node. This one keeps it alive between the
    // removal and addChild.
    RefPtr<Node> keep(node_);
    if (node_->getParent()) node_->removeFromParentAndCleanup(true);
    parent->addChild(node_);
}

GameObject* GameObject::CopyFrom(Ref* object) {
    auto* other = dynamic_cast<GameObject*>(object);
    if (!other) return nullptr;
    // Both objects now refer to the same node, so a later move through either shows in both. An
    // argument of another type returns null before anything is changed.
    node_ = other->node_;
    if (node_) {
        node_->setVisible(other->node_->isVisible());
        node_->setOpacity(other->node_->getOpacity());
    }
    initial_pos_ = other->initial_pos_;
    initial_fit_shift_ = other->initial_fit_shift_;
    initial_scale_ = other->initial_scale_;
    initial_rotate_ = other->initial_rotate_;
    initial_rotate3d_ = other->initial_rotate3d_;
    initial_size_ = other->initial_size_;
    locked_ = other->locked_;
    return this;
}

// Gives the world position of the node's local origin, while GetWorldPosAR gives that of its
// anchor point. Both return the zero point without a node.
Vec2 GameObject::GetWorldPos() const { return node_ ? node_->convertToWorldSpace(Vec2()) : Vec2(); }

Vec2 GameObject::GetWorldPosAR() const { return node_ ? node_->convertToWorldSpaceAR(Vec2()) : Vec2(); }

Rect GameObject::GetObjArea() const {
    ui::Widget* w = widget_node();
    if (!w) return Rect();
    // Only the widget's own scale counts, not that of its parents: 100 x 50 at scale 2 gives 200 x
    // 100. A node that is not a widget gives an empty rectangle.
    float width = w->getContentSize().width * w->getScaleX();
    float height = w->getContentSize().height * w->getScaleY();
    Rect area(0, 0, width, height);
    if (w->isFlippedX()) area.origin.x += width;
    if (w->isFlippedY()) area.origin.y += height;
    return area;
}

Rect GameObject::GetObjAreaInWorld() const {
    ui::Widget* w = widget_node();
    if (!w) return Rect();
    Rect area = GetObjArea();
    // Replaces the local origin, flip offset included, so only the size of GetObjArea is used. For
    // a widget flipped in x with its origin at 300 and a width of 200, the area starts at 100.
    area.origin = w->convertToWorldSpace(Vec2());
    if (w->isFlippedX()) area.origin.x -= area.size.width;
    if (w->isFlippedY()) area.origin.y -= area.size.height;
    return area;
}

// The counterpart of Active: the node waits hidden, transparent and locked until Active shows it.
void GameObject::Ready() {
    if (!node_) return;
    StopAll();
    node_->setVisible(false);
    node_->setOpacity(0);
    Lock();
}

void GameObject::Active() {
    if (!node_) return;
    node_->setVisible(true);
    node_->setOpacity(255);
    // Runs after the opacity is set to 255, so the recorded opacity is the one the node ends up
    // with.
    GoInitial();
    UnLock();
}

void GameObject::Clear() {
    CancelUnlock();
    // The closing step of a tween captures this object, so the actions are stopped before the node
    // is let go. The node must still be alive at this point.
    if (node_) node_->stopAllActions();
    node_ = nullptr;
    initial_pos_ = Vec2();
    initial_fit_shift_ = Vec2();
    initial_rotate_ = Vec2();
    initial_rotate3d_ = Vec3();
    initial_size_ = Size();
    // The neutral scale is 1; a zero would make the next node given GoInitialScale vanish.
    initial_scale_ = Vec2(1, 1);
    initial_zorder_ = 0;
    locked_ = false;
}

// A node that is not a widget only has the flag changed, as it has no enabled state. Without a
// node the flag stays as it is.
void GameObject::Lock() {
    if (!node_) return;
    locked_ = true;
    if (ui::Widget* w = widget_node()) w->setEnabled(false);
}

void GameObject::UnLock() {
    if (!node_) return;
    locked_ = false;
    if (ui::Widget* w = widget_node()) w->setEnabled(true);
}

void GameObject::CancelUnlock() {
    // This also runs from the destructor, when there may be no director any more; then there is no
    // scheduler to ask.
    if (Director* director = Director::peekInstance()) director->getScheduler().unschedule(kUnlockKey, this);
}

// Each of these casts gives null both for a missing node and for one of another type, so callers
// have to check the result.
ui::Widget* GameObject::widget_node() const { return dynamic_cast<ui::Widget*>(node_); }
ui::ImageView* GameObject::image_node() const { return dynamic_cast<ui::ImageView*>(node_); }
ui::Button* GameObject::btn_node() const { return dynamic_cast<ui::Button*>(node_); }
ui::Layout* GameObject::panel_node() const { return dynamic_cast<ui::Layout*>(node_); }
ui::ScrollView* GameObject::scroll_node() const { return dynamic_cast<ui::ScrollView*>(node_); }
ui::ListView* GameObject::list_node() const { return dynamic_cast<ui::ListView*>(node_); }
ui::TextBMFont* GameObject::bmf_node() const { return dynamic_cast<ui::TextBMFont*>(node_); }
ui::Text* GameObject::text_node() const { return dynamic_cast<ui::Text*>(node_); }
ui::CheckBox* GameObject::check_box_node() const { return dynamic_cast<ui::CheckBox*>(node_); }

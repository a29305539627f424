// GameObject: one node of a loaded layout together with its transform as laid out, so code can
// animate the node freely and put it back exactly in one call (GoInitial).
//
// Screens hold game objects by value and call InitObj(widget, true) right after looking the
// widget up; the object does not own the node. Lock() switches a widget's touch off while it
// moves; the unlock at the end of TurnPos runs on the scheduler as well as in the move, so a
// tween that stops the node's actions cannot leave it locked. Every operation on an object
// without a node does nothing (queries answer zero or null).
//
// The engine has one 2-D rotation, so both components of `initial_rotate` record it and
// GoRotate applies the first.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {
class Action;
class Node;
namespace ui {
class Button;
class CheckBox;
class ImageView;
class Layout;
class ListView;
class ScrollView;
class Text;
class TextBMFont;
class Widget;
}  // namespace ui
}  // namespace engine

class GameObject : public engine::Ref {
public:
    using Callback = std::function<void()>;
    static constexpr float kTurnDuration = 0.5f;
    static constexpr const char* kUnlockKey = "GameObject::UnLock";

    GameObject() = default;
    ~GameObject() override;

    // Wraps the node; with `record`, its current transform becomes the initial one.
    void InitObj(engine::Node* node, bool record);
    // The other object's node's current transform (not opacity or parent) as this one's initial.
    void Copy2Initial(const GameObject& other);

    virtual void GoInitial();
    virtual void StopAll();
    virtual void RunAction(engine::Action* action);
    virtual bool IsInitialPos() const;
    virtual void GoInitialPos();
    virtual void GoPos(const engine::Vec2& point);
    virtual void GoPosForWorld(const engine::Vec2& point);
    virtual void TurnInitialPos(Callback call = {});
    // Locked for the 0.5 s move (exponential ease-out), unlocked before `call` runs.
    virtual void TurnPos(const engine::Vec2& point, Callback call = {});
    virtual void GoInitialScale();
    virtual void GoScale(const engine::Vec2& scale);
    virtual void GoInitialSize();
    virtual void GoSize(const engine::Size& size);
    virtual void GoInitialRotate();
    virtual void GoRotate(const engine::Vec2& rotate);
    virtual void GoInitialRotate3D();
    virtual void GoRotate3D(const engine::Vec3& rotate);
    virtual void GoInitialZOrder();
    virtual void GoZOrder(int zorder);
    virtual void SetVisible(bool visible);
    virtual void SetOpacity(uint8_t opacity);
    virtual void GoInitialOpacity();
    virtual void SetInitialParent();
    // Keeps the node alive, removes it from its parent (its actions stop), adds it to `parent`.
    virtual void SetParent(engine::Node* parent);
    // Takes over another game object's node and initial values; null for anything else.
    virtual GameObject* CopyFrom(engine::Ref* object);
    virtual engine::Vec2 GetWorldPos() const;
    virtual engine::Vec2 GetWorldPosAR() const;
    virtual engine::Rect GetObjArea() const;
    virtual engine::Rect GetObjAreaInWorld() const;
    // Waits invisible and locked / shows at its initial transform, unlocked.
    virtual void Ready();
    virtual void Active();
    // Forgets the node; the recorded opacity and parent stay.
    virtual void Clear();
    virtual void Lock();
    virtual void UnLock();

    engine::Node* node() const { return node_; }
    engine::ui::Widget* widget_node() const;
    engine::ui::ImageView* image_node() const;
    engine::ui::Button* btn_node() const;
    engine::ui::Layout* panel_node() const;
    engine::ui::ScrollView* scroll_node() const;
    engine::ui::ListView* list_node() const;
    engine::ui::TextBMFont* bmf_node() const;
    engine::ui::Text* text_node() const;
    engine::ui::CheckBox* check_box_node() const;
    bool is_node(const engine::Node* node) const { return node_ == node; }
    bool is_node_null() const { return node_ == nullptr; }

    // Where it was recorded, moved as far as a re-fit at a world switch moved its node since.
    engine::Vec2 initial_pos() const;
    const engine::Vec2& initial_scale() const { return initial_scale_; }
    const engine::Size& initial_size() const { return initial_size_; }
    uint8_t initial_opacity() const { return initial_opacity_; }
    const engine::Vec2& initial_rotate() const { return initial_rotate_; }
    const engine::Vec3& initial_rotate3d() const { return initial_rotate3d_; }
    int initial_zorder() const { return initial_zorder_; }
    engine::Node* initial_parent() const { return initial_parent_; }
    bool locked() const { return locked_; }

private:
    void CancelUnlock();

    engine::Vec2 initial_pos_;
    engine::Vec2 initial_fit_shift_;  // the node's re-fit shift when initial_pos_ was recorded
    engine::Vec2 initial_scale_{1, 1};
    engine::Size initial_size_;
    uint8_t initial_opacity_ = 255;
    engine::Vec2 initial_rotate_;
    engine::Vec3 initial_rotate3d_;
    int initial_zorder_ = 0;
    engine::Node* initial_parent_ = nullptr;  // not retained
    bool locked_ = false;
    engine::Node* node_ = nullptr;  // not retained
};

// engine/ui: the widget toolkit the game's layout files are made of.
//
// Widget is the base of every control: touch handling through one swallowing one-by-one
// listener with scene-graph priority (front-most first), the enabled / bright / highlighted
// states, flipping, sizes and positions given in percent of the parent (resolved by the layout
// pass), search by name and deep cloning. It does not lay children out by itself (ListView does)
// and has no focus or keyboard navigation.
//
// Touch rules:
//   - a widget takes a touch only when touch is enabled on it, it and every widget ancestor are
//     enabled, it is visible in the tree, the point lies inside its content rectangle, and that
//     point is also inside every clipping ancestor (Layout with clipping, ScrollView);
//   - the widget that took a touch gets its moves and its end; the end is ENDED (and the click
//     callback runs) when the finger is released inside the widget, CANCELED otherwise or when a
//     scroll view above took the drag over;
//   - the touch events of a widget are also offered to its widget parents (interceptTouchEvent),
//     which is how a scroll view scrolls when a drag starts on one of its buttons.
//   - addTouchEventListener does not switch touch on; the file or setTouchEnabled does.
//
// Inner renderers (the sprite of an image view, the three pictures of a button ...) are not in
// the children list: they are drawn by the widget before its children with z >= 0, always get
// its displayed colour and opacity, enter and exit with it, and are reached through
// getVirtualRenderer() and the typed accessors of each widget. Their getParent() is the widget,
// so coordinate conversion works on them; getChildren() holds only what the layout put there.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Events.h"
#include "engine/scene/Node.h"

namespace engine::ui {

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    enum class SizeType { ABSOLUTE, PERCENT };
    enum class PositionType { ABSOLUTE, PERCENT };
    enum class BrightStyle { NONE, NORMAL, HIGHLIGHT };
    // Where a picture name is looked up: 0 a picture file, 1 a frame of a loaded atlas.
    enum class TextureResType { LOCAL = 0, PLIST = 1 };
    using TouchEventCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    static Widget* create();
    Widget();
    ~Widget() override;
    bool init() override;
    const char* typeName() const override { return "Widget"; }

    // ---- states ----------------------------------------------------------------------------
    // Sets this widget and, recursively, its widget children.
    virtual void setEnabled(bool enabled);
    // Only this widget's own flag: the children keep theirs (and still take no touches while
    // it is off, since every widget ancestor must be enabled), so switching a whole screen off
    // and on again cannot wake a control that was off on its own.
    void setOwnEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Enabled itself and every widget ancestor.
    bool isEnabledInTree() const;
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // On by default: a taken touch is hidden from what lies behind.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches_; }
    // On by default: touch events are offered to the widget parents (scroll views use them).
    void setPropagateTouchEvents(bool on) { propagateTouchEvents_ = on; }
    bool isPropagateTouchEvents() const { return propagateTouchEvents_; }
    // A widget that is not bright shows its disabled look (it still takes touches).
    void setBright(bool bright);
    bool isBright() const { return bright_; }
    void setBrightStyle(BrightStyle style);
    BrightStyle getBrightStyle() const { return brightStyle_; }
    // Pressed look; set while a touch is held inside the widget.
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    void setFlippedX(bool flipped);
    bool isFlippedX() const { return flippedX_; }
    void setFlippedY(bool flipped);
    bool isFlippedY() const { return flippedY_; }

    // ---- touch -----------------------------------------------------------------------------
    void addTouchEventListener(TouchEventCallback callback) { touchCallback_ = std::move(callback); }
    // Runs after ENDED, when the touch was released inside the widget.
    void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }
    // World point inside the content rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // Inside every clipping widget ancestor (true when there is none).
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    // Whether this widget clips its children (and so their touches).
    virtual bool clipsChildren() const { return false; }
    const Vec2& getTouchBeganPosition() const { return touchBeganPosition_; }
    const Vec2& getTouchMovePosition() const { return touchMovePosition_; }
    const Vec2& getTouchEndPosition() const { return touchEndPosition_; }

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // A descendant's touch, offered upwards. The default passes it on to the widget parent.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    // Called by a container that takes the current drag over: the touch will end as CANCELED.
    void cancelTouchByParent();

    // ---- sizes and positions ---------------------------------------------------------------
    // The size asked for (the custom size); the content size follows it unless the widget
    // adapts to its picture (ignoreContentAdaptWithSize).
    void setContentSize(const Size& size) override;
    const Size& getCustomSize() const { return customSize_; }
    // When on, the content size is the picture's own size whatever was asked for.
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }
    // The natural size of what draws the widget (its picture or text); zero for a plain widget.
    virtual Size getVirtualRendererSize() const { return customSize_; }
    // The node that draws the widget (null for a plain widget).
    virtual Node* getVirtualRenderer() { return nullptr; }

    void setSizeType(SizeType type) { sizeType_ = type; }
    SizeType getSizeType() const { return sizeType_; }
    // Fractions of the parent's size (1 = 100 %).
    void setSizePercent(const Vec2& percent);
    const Vec2& getSizePercent() const { return sizePercent_; }
    void setPositionType(PositionType type) { positionType_ = type; }
    PositionType getPositionType() const { return positionType_; }
    void setPositionPercent(const Vec2& percent);
    const Vec2& getPositionPercent() const { return positionPercent_; }
    void setPosition(const Vec2& position) override;
    using Node::setPosition;

    // The layout pass: resolves percent size and position against `parentSize`, then the
    // widget descendants against their parents. A widget also redoes its children whenever its
    // own size changes.
    void updateSizeAndPosition(const Size& parentSize);
    // Against the parent's content size (nothing without a parent).
    void updateSizeAndPosition();

    Widget* getWidgetParent() const;

    // ---- search and clone ------------------------------------------------------------------
    // `root` itself or the first widget of that name depth-first in child order; any node works
    // as the root, and plain nodes on the way are searched through.
    static Widget* seekWidgetByName(Node* root, const std::string& name);
    static Widget* seekWidgetByTag(Node* root, int tag);
    // A deep copy: widget children, pictures, texts, sizes and flags; not the callbacks, not the
    // actions, not plain-node children.
    Widget* clone() const;

    // ---- drawing ---------------------------------------------------------------------------
    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;
    void addDrawSignature(DrawSignature& sig, const Mat4& world) const override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void updateDisplayedColor(const Color3B& parentColor) override;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;

protected:
    virtual Widget* createCloneInstance() const;
    // What a widget class adds to the common properties (pictures, texts ...).
    virtual void copySpecialProperties(const Widget* model) {}
    virtual void copyClonedWidgetChildren(const Widget* model);
    void copyProperties(const Widget* model);

    // The content size changed: renderers are refitted and percent children resolved again.
    virtual void onSizeChanged();
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}
    virtual void onFlipChanged() {}
    // Picks the look from enabled, bright and highlighted.
    void refreshVisualState();
    // The content size the widget should have for its custom size and picture.
    Size contentSizeFor(const Size& custom) const;

    void addProtectedChild(Node* child, int zOrder = 0);
    void removeProtectedChild(Node* child);
    const std::vector<Node*>& getProtectedChildren() const { return protected_; }
    void updateProtectedChildColor(Node* child);

    // The content size again after the picture or text changed.
    void refreshContentSize();

    void pushDownEvent();
    void moveEvent();
    // ENDED inside the widget; a check box toggles here.
    virtual void releaseUpEvent();
    void cancelUpEvent();

    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool touchEnabled_ = false;
    bool swallowTouches_ = true;
    bool propagateTouchEvents_ = true;
    bool touchStolen_ = false;
    bool flippedX_ = false, flippedY_ = false;
    bool ignoreSize_ = false;
    BrightStyle brightStyle_ = BrightStyle::NONE;
    Size customSize_;
    SizeType sizeType_ = SizeType::ABSOLUTE;
    PositionType positionType_ = PositionType::ABSOLUTE;
    Vec2 sizePercent_;
    Vec2 positionPercent_;
    Vec2 touchBeganPosition_, touchMovePosition_, touchEndPosition_;
    TouchEventCallback touchCallback_;
    ClickCallback clickCallback_;
    RefPtr<EventListenerTouchOneByOne> touchListener_;

private:
    void registerTouchListener();
    // Passes a touch event of `sender` (this or a descendant) to the nearest widget ancestor.
    void offerToParent(TouchEventType type, Widget* sender, Touch* touch);
    std::vector<Node*> protected_;  // retained; sorted by z-order
};

}  // namespace engine::ui

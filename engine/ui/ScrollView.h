// ScrollView: a clipping panel whose content lives in a larger inner container that the finger
// drags (vertically, horizontally or both), with inertia after a flick and a bounce back when
// dragged past an edge.
//
// Coordinates: the inner container's corner sits at getInnerContainerPosition() in the view;
// for a vertical view it runs from (view height - inner height), content top at the view's top
// ("top", 0 %), to 0, content bottom at the view's bottom ("bottom", 100 %). Children added to
// the view go into the inner container; through ScrollView* the children accessors see the
// inner container's children (through Node* the only child is the container).
// scrollTo… moves over a time (attenuated: fast first, slowing down at the end); jumpTo… moves
// at once. Every target is kept inside the edges.
#pragma once

#include <functional>

#include "engine/ui/Layout.h"

namespace engine::ui {

class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType {
        SCROLL_TO_TOP, SCROLL_TO_BOTTOM, SCROLL_TO_LEFT, SCROLL_TO_RIGHT,  // an edge was reached
        SCROLLING,           // the container moved
        SCROLLING_BEGAN,     // a drag started moving the container
        SCROLLING_ENDED,     // the drag, its inertia and any bounce are over
        AUTOSCROLL_ENDED,    // a scrollTo… arrived
    };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    static ScrollView* create();
    ScrollView();
    ~ScrollView() override;
    bool init() override;
    const char* typeName() const override { return "ScrollView"; }

    virtual void setDirection(Direction d);
    Direction getDirection() const { return direction_; }
    Layout* getInnerContainer() const { return inner_; }
    // Never smaller than the view; the content keeps its place (a view at the top stays there).
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;

    void setBounceEnabled(bool on) { bounce_ = on; }
    bool isBounceEnabled() const { return bounce_; }
    void setInertiaScrollEnabled(bool on) { inertia_ = on; }
    bool isInertiaScrollEnabled() const { return inertia_; }
    // How far (design units) a drag that began on a child must go before the view takes it.
    void setChildFocusCancelOffset(float distance) { cancelOffset_ = distance; }
    void addEventListener(EventCallback cb) { eventCallback_ = std::move(cb); }

    void scrollToTop(float time, bool attenuated);
    void scrollToBottom(float time, bool attenuated);
    void scrollToLeft(float time, bool attenuated);
    void scrollToRight(float time, bool attenuated);
    void scrollToTopLeft(float time, bool attenuated);
    void scrollToTopRight(float time, bool attenuated);
    void scrollToBottomLeft(float time, bool attenuated);
    void scrollToBottomRight(float time, bool attenuated);
    // Percent 0-100: 0 is the top (vertical) or the left (horizontal).
    void scrollToPercentVertical(float percent, float time, bool attenuated);
    void scrollToPercentHorizontal(float percent, float time, bool attenuated);
    void scrollToPercentBothDirection(const Vec2& percent, float time, bool attenuated);
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    void jumpToTopLeft();
    void jumpToTopRight();
    void jumpToBottomLeft();
    void jumpToBottomRight();
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentBothDirection(const Vec2& percent);
    // Stops a scrollTo…, inertia or bounce where the container is.
    void stopAutoScroll();
    bool isAutoScrolling() const { return motion_ != Motion::NONE; }
    float getScrolledPercentVertical() const;
    float getScrolledPercentHorizontal() const;

    // ---- children go into the inner container ----------------------------------------------
    using Node::addChild;
    void addChild(Node* child, int localZOrder) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const;
    Node* getChildByName(const std::string& name) const;
    Node* getChildByTag(int tag) const;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    void onEnter() override;
    void update(float dt) override;

protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void copyClonedWidgetChildren(const Widget* model) override;
    void onSizeChanged() override;
    // Lets a list arrange its items before positions are read.
    virtual void refreshLayoutIfDirty() {}

    // The range the container's corner may take: [min, 0] on each scrolling axis.
    Vec2 minPosition() const;
    Vec2 clampToEdges(Vec2 p) const;
    // The allowed axes of a motion (zero on an axis that does not scroll).
    Vec2 axisMask() const;
    void moveInner(const Vec2& delta, bool fromDrag);
    void startAutoScroll(const Vec2& target, float time, bool attenuated);
    void handlePress(const Vec2& location);
    void handleMove(const Vec2& delta);
    void handleRelease();
    void dispatchEvent(EventType type);
    void checkEdgesReached(const Vec2& before, const Vec2& after);

    Layout* inner_ = nullptr;  // a real child, made at init
    Direction direction_ = Direction::VERTICAL;
    bool bounce_ = true;
    bool inertia_ = true;
    float cancelOffset_ = 10;
    EventCallback eventCallback_;

    enum class Motion { NONE, TIMED, INERTIA };
    Motion motion_ = Motion::NONE;
    Vec2 autoStart_, autoTarget_;
    float autoTime_ = 0, autoElapsed_ = 0;
    bool autoAttenuated_ = false;
    bool fromUser_ = false;  // a scrollTo… (not a bounce back)
    Vec2 velocity_;

    bool dragging_ = false;  // a touch is held on the view or on a child it watches
    bool dragMoved_ = false;
    bool childDragTaken_ = false;  // a drag that began on a child is now the view's
    float clock_ = 0;  // seconds, for the release velocity
    struct Sample { Vec2 delta; float time; };
    std::vector<Sample> samples_;
};

}  // namespace engine::ui

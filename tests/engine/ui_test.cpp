// Widgets without GL: touch routing, states, the layout pass, search, cloning, scroll and list
// views, and the picture widgets' state logic (pictures load their sizes without a GPU).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/base/Log.h"
#include "engine/core/EventDispatcher.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PictureRenderer.h"
#include "engine/ui/ScrollView.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Tests count time in these steps: 15 frames are a quarter of a second and 30 are half a second.
constexpr float kFrame = 1.0f / 60;

// Writes "name:EVENT" for every touch event of the widgets it watches.
struct Journal {
    std::vector<std::string> lines;
    void watch(Widget* w) {
        // The name is copied when watch() is called, so a widget has to be named before it is
        // watched. The callback keeps a pointer to this journal, which must therefore stay in
        // place for as long as the widget can send events.
        w->addTouchEventListener([this, name = w->getName()](Ref*, Widget::TouchEventType t) {
            // Indexed by the numeric value of the event, so the order here has to match the
            // enumerators of TouchEventType.
            static const char* kNames[] = {"BEGAN", "MOVED", "ENDED", "CANCELED"};
            lines.push_back(name + ":" + kNames[static_cast<int>(t)]);
        });
        w->addClickEventListener([this, name = w->getName()](Ref*) { lines.push_back(name + ":click"); });
    }
    // Empties the journal as it returns the lines, so each check sees just what happened since the
    // previous one.
    std::vector<std::string> take() { return std::exchange(lines, {}); }
};
using Lines = std::vector<std::string>;

class UiTest : public test::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
    }
    EventDispatcher& events() { return Director::getInstance().getEventDispatcher(); }
    // Steps the director by a fixed time instead of the clock, which makes scrolling and zooming
    // end on a predictable frame.
    void frames(int n) {
        for (int i = 0; i < n; ++i) Director::getInstance().step(kFrame);
    }
    // Press and release come at the same point with no frame in between, so nothing that needs
    // time to pass can affect a tap.
    void tap(Vec2 p) {
        events().dispatchTouchBegan(0, p);
        events().dispatchTouchEnded(0, p);
    }
    // A touchable plain widget of `size` with its bottom left at `corner`.
    static Widget* box(const std::string& name, Vec2 corner, Size size, Node* parent, int z = 0) {
        Widget* w = Widget::create();
        w->setName(name);
        // With the anchor at the bottom left, the position is the corner itself, and the hit area
        // runs from `corner` to `corner` plus `size`.
        w->setAnchorPoint(Vec2(0, 0));
        w->setContentSize(size);
        w->setPosition(corner);
        w->setTouchEnabled(true);
        parent->addChild(w, z);
        return w;
    }
    Scene* scene = nullptr;
    Journal j;
};

// ---- touch routing -----------------------------------------------------------------------

TEST_F(UiTest, TouchGoesToTheFrontMostWidgetOnly) {
    Widget* back = box("back", Vec2(0, 0), Size(100, 100), scene);
    // The two squares overlap from 50 to 100 on both axes. At equal z-order the one added later is
    // in front, so (75, 75) belongs to "front", while (25, 25) lies in "back" alone.
    Widget* front = box("front", Vec2(50, 50), Size(100, 100), scene);
    j.watch(back);
    j.watch(front);
    tap(Vec2(75, 75));
    EXPECT_EQ(j.take(), (Lines{"front:BEGAN", "front:ENDED", "front:click"}));
    tap(Vec2(25, 25));
    EXPECT_EQ(j.take(), (Lines{"back:BEGAN", "back:ENDED", "back:click"}));

    // A higher z-order puts the first one in front; hidden or touch-off widgets let it through.
    back->setLocalZOrder(5);
    tap(Vec2(75, 75));
    EXPECT_EQ(j.take(), (Lines{"back:BEGAN", "back:ENDED", "back:click"}));
    // Puts "back" behind again; otherwise it would win by z-order and the checks on a hidden or
    // touch-off "front" would prove nothing.
    back->setLocalZOrder(-1);
    front->setVisible(false);
    tap(Vec2(75, 75));
    EXPECT_EQ(j.take(), (Lines{"back:BEGAN", "back:ENDED", "back:click"}));
    front->setVisible(true);
    front->setTouchEnabled(false);
    tap(Vec2(75, 75));
    EXPECT_EQ(j.take(), (Lines{"back:BEGAN", "back:ENDED", "back:click"}));
    // Not swallowing: both hear it, front first.
    front->setTouchEnabled(true);
    front->setSwallowTouches(false);
    tap(Vec2(75, 75));
    // Each touch event runs through both widgets before the next one starts, and a widget's click
    // comes right after its own ENDED.
    EXPECT_EQ(j.take(), (Lines{"front:BEGAN", "back:BEGAN", "front:ENDED", "front:click", "back:ENDED", "back:click"}));
}

TEST_F(UiTest, DisabledSubtreesTakeNoTouches) {
    Layout* panel = Layout::create();
    panel->setContentSize(Size(200, 200));
    scene->addChild(panel);
    Node* plain = Node::create();
    panel->addChild(plain);
    Widget* child = box("child", Vec2(0, 0), Size(100, 100), panel);
    // The direct parent of "deep" is not a widget, so routing has to look at every ancestor to
    // find the disabled panel.
    Widget* deep = box("deep", Vec2(100, 100), Size(100, 100), plain);
    j.watch(child);
    j.watch(deep);

    panel->setEnabled(false);
    EXPECT_FALSE(child->isEnabled());  // disabling reaches the widget children
    tap(Vec2(50, 50));
    tap(Vec2(150, 150));  // under a plain node: still inside the disabled panel
    EXPECT_TRUE(j.take().empty());
    // A child enabled on its own stays dead while an ancestor is disabled.
    child->setEnabled(true);
    // The child's own flag is on now, but the panel above it is still off. Hit testing cannot rely
    // on the flag of the widget alone.
    tap(Vec2(50, 50));
    EXPECT_TRUE(j.take().empty());

    panel->setEnabled(true);
    EXPECT_TRUE(child->isEnabled());
    tap(Vec2(50, 50));
    tap(Vec2(150, 150));
    EXPECT_EQ(j.take(), (Lines{"child:BEGAN", "child:ENDED", "child:click", "deep:BEGAN", "deep:ENDED", "deep:click"}));
}

TEST_F(UiTest, SwitchingOnlyItsOwnFlagLeavesTheChildrenAsTheyWere) {
    Layout* panel = Layout::create();
    panel->setContentSize(Size(200, 200));
    scene->addChild(panel);
    Widget* on = box("on", Vec2(0, 0), Size(100, 100), panel);
    Widget* off = box("off", Vec2(100, 100), Size(100, 100), panel);
    off->setEnabled(false);
    j.watch(on);
    j.watch(off);

    // Unlike setEnabled, this leaves the children's flags alone. Touches are still blocked,
    // because the panel is a disabled ancestor.
    panel->setOwnEnabled(false);
    EXPECT_TRUE(on->isEnabled());
    tap(Vec2(50, 50));
    EXPECT_TRUE(j.take().empty());
    panel->setOwnEnabled(true);
    // "off" was disabled before the panel was, and it must stay so after the panel comes back.
    // That is why the tap at (150, 150) adds nothing to the journal.
    EXPECT_FALSE(off->isEnabled());
    tap(Vec2(50, 50));
    tap(Vec2(150, 150));
    EXPECT_EQ(j.take(), (Lines{"on:BEGAN", "on:ENDED", "on:click"}));
}

TEST_F(UiTest, ClippingAncestorsCutTheHitArea) {
    struct Case {
        const char* name;
        bool outerClips, innerClips;
        Vec2 point;
        bool hit;
    };
    // The widget spans x 60-160 inside an inner panel of x 0-120, inside an outer one of x 0-100.
    const Case cases[] = {
        {"no clipping: the whole widget", false, false, Vec2(150, 50), true},
        {"inner clips at 120", false, true, Vec2(110, 50), true},
        {"inner clips at 120, past it", false, true, Vec2(130, 50), false},
        {"outer clips at 100 through the inner", true, false, Vec2(110, 50), false},
        {"both, inside both", true, true, Vec2(80, 50), true},
    };
    // At x 110 the point is in the widget (60 to 160) and in the inner panel (0 to 120) but
    // outside the outer one (0 to 100). It hits when the inner panel clips and misses when the
    // outer one does, so each clipping ancestor counts, not just the nearest.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Layout* outer = Layout::create();
        outer->setContentSize(Size(100, 100));
        outer->setClippingEnabled(c.outerClips);
        scene->addChild(outer);
        Layout* inner = Layout::create();
        inner->setContentSize(Size(120, 100));
        inner->setClippingEnabled(c.innerClips);
        outer->addChild(inner);
        // A plain node between the widget and the panels checks that the search for clipping
        // ancestors goes on through nodes that are not widgets.
        Node* plain = Node::create();
        inner->addChild(plain);
        Widget* w = box("w", Vec2(60, 0), Size(100, 100), plain);
        j.watch(w);
        tap(c.point);
        EXPECT_EQ(!j.take().empty(), c.hit);
        // Taken out of the scene so that the panels of this case cannot catch the tap of the next
        // one.
        outer->removeFromParent();
    }
}

TEST_F(UiTest, MovesAndTheEndGoToTheWidgetThatTookTheTouch) {
    Widget* a = box("a", Vec2(0, 0), Size(100, 100), scene);
    // "b" covers x 100 to 200, right beside "a", so a finger at x 150 has left "a" and is over a
    // widget that could take a touch itself.
    Widget* b = box("b", Vec2(100, 0), Size(100, 100), scene);
    j.watch(a);
    j.watch(b);
    // Released over another widget: the taker hears the move and a cancel.
    events().dispatchTouchBegan(0, Vec2(50, 50));
    events().dispatchTouchMoved(0, Vec2(150, 50));
    events().dispatchTouchEnded(0, Vec2(160, 50));
    // "b" hears nothing, although the finger was released on it: the touch belongs to "a" from its
    // BEGAN until the end.
    EXPECT_EQ(j.take(), (Lines{"a:BEGAN", "a:MOVED", "a:CANCELED"}));
    EXPECT_EQ(a->getTouchBeganPosition(), Vec2(50, 50));
    EXPECT_EQ(a->getTouchMovePosition(), Vec2(150, 50));
    EXPECT_EQ(a->getTouchEndPosition(), Vec2(160, 50));
    EXPECT_FALSE(a->isHighlighted());

    // Out and back in before the release: ended and clicked.
    events().dispatchTouchBegan(0, Vec2(50, 50));
    events().dispatchTouchMoved(0, Vec2(150, 50));
    EXPECT_FALSE(a->isHighlighted());
    events().dispatchTouchMoved(0, Vec2(60, 40));
    // The highlight follows whether the finger is inside at the moment, not whether it ever left,
    // and the release is judged in the same way.
    EXPECT_TRUE(a->isHighlighted());
    events().dispatchTouchEnded(0, Vec2(60, 40));
    EXPECT_EQ(j.take(), (Lines{"a:BEGAN", "a:MOVED", "a:MOVED", "a:ENDED", "a:click"}));

    // A cancelled touch (a scene fade) is reported as such.
    events().dispatchTouchBegan(0, Vec2(150, 50));
    // No release is dispatched after this, so CANCELED is the last thing "b" hears of the touch
    // and no click follows.
    events().cancelAllTouches();
    EXPECT_EQ(j.take(), (Lines{"b:BEGAN", "b:CANCELED"}));
}

TEST_F(UiTest, DisablingOnPressStillDeliversTheRelease) {
    Widget* w = box("w", Vec2(0, 0), Size(100, 100), scene);
    std::vector<Widget::TouchEventType> seen;
    w->addTouchEventListener([&](Ref* sender, Widget::TouchEventType t) {
        seen.push_back(t);
        // Disabling itself inside the callback makes the widget unfit for new touches while it
        // still owns this one. A handler that guards against double presses in this way must still
        // get its ENDED.
        if (t == Widget::TouchEventType::BEGAN) static_cast<Widget*>(sender)->setEnabled(false);
    });
    tap(Vec2(10, 10));
    EXPECT_EQ(seen, (std::vector{Widget::TouchEventType::BEGAN, Widget::TouchEventType::ENDED}));
    tap(Vec2(10, 10));
    // The second tap finds the widget disabled, so the count stays at 2.
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(UiTest, AWidgetTakesTouchesAgainAfterLeavingAndComingBack) {
    Widget* w = box("w", Vec2(0, 0), Size(100, 100), scene);
    j.watch(w);
    // The scene's reference goes away with removeFromParent, so this one keeps the widget alive
    // until it is added again.
    RefPtr<Widget> keep(w);
    w->removeFromParent();  // the clean-up drops its listener
    tap(Vec2(10, 10));
    scene->addChild(w);
    tap(Vec2(10, 10));
    // One set of events, from the second tap: nothing is heard while the widget is off the scene.
    // watch() is not called again, so the callbacks themselves survive the removal.
    EXPECT_EQ(j.take(), (Lines{"w:BEGAN", "w:ENDED", "w:click"}));
}

// ---- layout pass, search, clone ------------------------------------------------------------

TEST_F(UiTest, LayoutPassResolvesPercentSizesAndPositions) {
    Layout* root = Layout::create();
    root->setContentSize(Size(400, 200));
    Layout* half = Layout::create();
    half->setSizeType(Widget::SizeType::PERCENT);
    half->setSizePercent(Vec2(0.5f, 0.25f));
    half->setPositionType(Widget::PositionType::PERCENT);
    half->setPositionPercent(Vec2(0.5f, 0.5f));
    root->addChild(half);
    Node* plain = Node::create();
    plain->setContentSize(Size(40, 40));
    half->addChild(plain);
    Widget* inHalf = Widget::create();
    inHalf->setPositionType(Widget::PositionType::PERCENT);
    inHalf->setPositionPercent(Vec2(1, 1));
    half->addChild(inHalf);
    Widget* inPlain = Widget::create();
    inPlain->setSizeType(Widget::SizeType::PERCENT);
    inPlain->setSizePercent(Vec2(0.5f, 0.5f));
    plain->addChild(inPlain);

    Helper::doLayout(root);
    // 400 * 0.5 by 200 * 0.25 gives 200 x 50. The parent has to be resolved before its children,
    // because "inHalf" at (1, 1) is placed by this new size and lands at (200, 50).
    EXPECT_EQ(half->getContentSize(), Size(200, 50));
    EXPECT_EQ(half->getPosition(), Vec2(200, 100));
    EXPECT_EQ(inHalf->getPosition(), Vec2(200, 50));
    EXPECT_EQ(inPlain->getContentSize(), Size(20, 20));  // against the plain node's size
    // Resizing a widget resolves its percent children again.
    root->setContentSize(Size(800, 400));
    // There is no doLayout here: setContentSize on the root alone has to carry the new size down,
    // to 800 * 0.5 by 400 * 0.25 and on to the grandchild.
    EXPECT_EQ(half->getContentSize(), Size(400, 100));
    EXPECT_EQ(inHalf->getPosition(), Vec2(400, 100));
}

TEST_F(UiTest, SearchByNameIsDepthFirstInChildOrder) {
    // Returns the plain Node type so that it can name widgets and nodes alike, which is why the
    // callers cast the result back.
    auto named = [](Node* n, const char* name) {
        n->setName(name);
        return n;
    };
    Layout* root = static_cast<Layout*>(named(Layout::create(), "root"));
    Widget* a = static_cast<Widget*>(named(Widget::create(), "a"));
    Widget* b = static_cast<Widget*>(named(Widget::create(), "b"));
    Widget* deepTwin = static_cast<Widget*>(named(Widget::create(), "twin"));
    Widget* shallowTwin = static_cast<Widget*>(named(Widget::create(), "twin"));
    Node* plainTwin = named(Node::create(), "twin");
    // Added first but with the higher z-order, so "b" comes after "a" among the children. A search
    // in order of insertion would find the shallow twin first and fail below.
    root->addChild(b, 2);
    root->addChild(a, 1);  // drawn first, so searched first
    a->addChild(plainTwin);
    a->addChild(deepTwin);
    b->addChild(shallowTwin);
    EXPECT_EQ(Widget::seekWidgetByName(root, "root"), root);
    EXPECT_EQ(Widget::seekWidgetByName(root, "twin"), deepTwin);  // the plain node of that name is not a widget
    // findByName accepts any node, so it stops at the plain twin, which was added to "a" ahead of
    // the widget twin.
    EXPECT_EQ(root->findByName("twin"), plainTwin);
    EXPECT_EQ(Helper::seekWidgetByName(b, "twin"), shallowTwin);
    EXPECT_EQ(Widget::seekWidgetByName(root, "none"), nullptr);
    EXPECT_EQ(Widget::seekWidgetByName(nullptr, "twin"), nullptr);
    Node* scenePlain = Node::create();  // any node works as the root
    scenePlain->addChild(root);
    EXPECT_EQ(Widget::seekWidgetByName(scenePlain, "b"), b);
}

TEST_F(UiTest, CloneCopiesTheTreePicturesAndFlagsButNotTheCallbacks) {
    ImageView* cell = ImageView::create("ui/image.png");
    cell->setName("Image_template");
    cell->setTag(7);
    cell->setFlippedX(true);
    cell->setTouchEnabled(true);
    cell->setScale(1.5f);
    cell->setOpacity(200);
    Button* lock = Button::create("ui/button_normal.png", "ui/button_pressed.png");
    lock->setName("Image_lock");
    lock->setPosition(Vec2(20, 30));
    lock->setBright(false);
    lock->setScale9Enabled(true);
    lock->setContentSize(Size(80, 40));
    cell->addChild(lock);
    Layout* badge = Layout::create();
    badge->setName("Panel_badge");
    badge->setVisible(false);
    badge->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    badge->setBackGroundColor(Color3B(10, 20, 30));
    badge->setSizeType(Widget::SizeType::PERCENT);
    badge->setSizePercent(Vec2(0.5f, 0.5f));
    cell->addChild(badge);
    bool called = false;
    cell->addTouchEventListener([&](Ref*, Widget::TouchEventType) { called = true; });

    auto* copy = dynamic_cast<ImageView*>(cell->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getName(), "Image_template");
    EXPECT_EQ(copy->getTag(), 7);
    EXPECT_EQ(copy->getTextureFile(), "ui/image.png");
    // No size was set on the original, so 32 x 32 is the picture's own size, and the clone has to
    // end up with it too.
    EXPECT_EQ(copy->getContentSize(), Size(32, 32));
    EXPECT_TRUE(copy->isFlippedX());
    EXPECT_TRUE(copy->isTouchEnabled());
    EXPECT_EQ(copy->getScaleX(), 1.5f);
    EXPECT_EQ(copy->getOpacity(), 200);
    // Just the lock and the badge count as children; the nodes that draw the pictures must not
    // show up here or be cloned a second time.
    ASSERT_EQ(copy->getChildrenCount(), 2u);
    auto* lockCopy = dynamic_cast<Button*>(copy->getChildByName("Image_lock"));
    ASSERT_NE(lockCopy, nullptr);
    // The subtree is copied, not shared, so changing the lock of one cell cannot alter another
    // cell made from the same template.
    EXPECT_NE(lockCopy, lock);
    EXPECT_EQ(lockCopy->getPosition(), Vec2(20, 30));
    EXPECT_FALSE(lockCopy->isBright());
    EXPECT_TRUE(lockCopy->isScale9Enabled());
    EXPECT_EQ(lockCopy->getContentSize(), Size(80, 40));
    EXPECT_EQ(lockCopy->getRendererClicked()->getPictureName(), "ui/button_pressed.png");
    auto* badgeCopy = dynamic_cast<Layout*>(copy->getChildByName("Panel_badge"));
    ASSERT_NE(badgeCopy, nullptr);
    EXPECT_FALSE(badgeCopy->isVisible());
    EXPECT_EQ(badgeCopy->getBackGroundColor(), Color3B(10, 20, 30));
    EXPECT_EQ(badgeCopy->getSizeType(), Widget::SizeType::PERCENT);

    copy->setPosition(Vec2(100, 100));
    scene->addChild(copy);
    tap(Vec2(100, 100));
    EXPECT_FALSE(called);  // callbacks stay with the original
}

// ---- scroll and list views -----------------------------------------------------------------

class ScrollTest : public UiTest {
protected:
    ScrollView* makeView(ScrollView::Direction d = ScrollView::Direction::VERTICAL) {
        ScrollView* v = ScrollView::create();
        v->setDirection(d);
        v->setContentSize(Size(100, 100));
        // 300 units of content in a view of 100 leave 200 units to scroll, the number behind most
        // positions in these tests.
        v->setInnerContainerSize(d == ScrollView::Direction::VERTICAL ? Size(100, 300) : Size(300, 100));
        scene->addChild(v);
        v->addEventListener([this](Ref*, ScrollView::EventType t) { scrollEvents.push_back(t); });
        return v;
    }
    int count(ScrollView::EventType t) const { return static_cast<int>(std::count(scrollEvents.begin(), scrollEvents.end(), t)); }
    // A drag in `steps` moves of `step` each, one per frame.
    void drag(Vec2 from, Vec2 step, int steps, bool release = true) {
        // With `release` false the finger stays down, so that a test can look at the view in
        // mid-drag or let time pass. Such a test has to dispatch the end itself.
        events().dispatchTouchBegan(0, from);
        Vec2 p = from;
        for (int i = 0; i < steps; ++i) {
            p += step;
            events().dispatchTouchMoved(0, p);
            // A frame after each move lets time pass between them, which is what gives the drag a
            // speed.
            frames(1);
        }
        if (release) events().dispatchTouchEnded(0, p);
    }
    std::vector<ScrollView::EventType> scrollEvents;
};

TEST_F(ScrollTest, ScrollsToTheTopOverHalfASecondAndJumps) {
    ScrollView* v = makeView();
    EXPECT_EQ(v->getInnerContainerPosition(), Vec2(0, -200));  // the content's top at the view's top
    v->jumpToBottom();
    // The inner container's y is 0 at the bottom of the content and 100 - 300 = -200 at the top,
    // so scrolling towards the top makes it smaller.
    EXPECT_EQ(v->getInnerContainerPosition(), Vec2(0, 0));
    v->scrollToTop(0.5f, true);
    frames(15);
    float half = v->getInnerContainerPosition().y;
    // A steady scroll would be at exactly -100 after 15 of the 30 frames.
    EXPECT_LT(half, -100);  // attenuated: more than half the way after half the time
    EXPECT_GT(half, -200);
    EXPECT_TRUE(v->isAutoScrolling());
    frames(15);
    EXPECT_EQ(v->getInnerContainerPosition(), Vec2(0, -200));
    EXPECT_FALSE(v->isAutoScrolling());
    EXPECT_EQ(count(ScrollView::EventType::AUTOSCROLL_ENDED), 1);
    EXPECT_EQ(count(ScrollView::EventType::SCROLL_TO_TOP), 1);

    struct Jump { float percent; float y; };
    // 0 percent is the top and 100 the bottom, so y is -200 + 2 * percent. 50 gives -100, while
    // 150 and -20 are held at the ends, 0 and -200.
    for (Jump c : {Jump{0, -200}, Jump{50, -100}, Jump{100, 0}, Jump{150, 0}, Jump{-20, -200}}) {
        v->jumpToPercentVertical(c.percent);
        EXPECT_FLOAT_EQ(v->getInnerContainerPosition().y, c.y) << c.percent;
    }
    v->jumpToPercentVertical(25);
    EXPECT_FLOAT_EQ(v->getScrolledPercentVertical(), 25);
    // The inner container never gets smaller than the view, and its top stays put.
    v->jumpToTop();
    v->setInnerContainerSize(Size(50, 40));
    // 50 x 40 is raised on both axes to the view's 100 x 100. Nothing is left to scroll then, so
    // top and bottom are the same position, 0.
    EXPECT_EQ(v->getInnerContainerSize(), Size(100, 100));
    EXPECT_EQ(v->getInnerContainerPosition(), Vec2(0, 0));
}

TEST_F(ScrollTest, HorizontalPercentsRunLeftToRight) {
    ScrollView* v = makeView(ScrollView::Direction::HORIZONTAL);
    EXPECT_EQ(v->getInnerContainerPosition(), Vec2(0, 0));
    v->scrollToRight(0.2f, false);
    // 12 frames are the 0.2 seconds asked for. The right end is at 100 - 300 = -200.
    frames(12);
    EXPECT_EQ(v->getInnerContainerPosition(), Vec2(-200, 0));
    v->jumpToPercentHorizontal(50);
    EXPECT_FLOAT_EQ(v->getInnerContainerPosition().x, -100);
    v->scrollToTop(0, false);  // the other axis does not move
    EXPECT_FLOAT_EQ(v->getInnerContainerPosition().y, 0);
}

TEST_F(ScrollTest, DraggingPastAnEdgeBouncesBack) {
    ScrollView* v = makeView();
    // At the top; dragging the finger down pulls the content past its top edge at half speed.
    drag(Vec2(50, 50), Vec2(0, -10), 4, false);
    // Four moves of 10 make 40 units. Past the edge they count half, so the content goes 20 beyond
    // -200.
    EXPECT_FLOAT_EQ(v->getInnerContainerPosition().y, -220);
    events().dispatchTouchEnded(0, Vec2(50, 10));
    // A third of a second is enough for the bounce to finish.
    frames(20);
    EXPECT_EQ(v->getInnerContainerPosition(), Vec2(0, -200));
    EXPECT_FALSE(v->isAutoScrolling());
    // The way back is not a scroll of its own: one drag gives one BEGAN and one ENDED, bounce
    // included.
    EXPECT_EQ(count(ScrollView::EventType::SCROLLING_BEGAN), 1);
    EXPECT_EQ(count(ScrollView::EventType::SCROLLING_ENDED), 1);

    v->setBounceEnabled(false);
    drag(Vec2(50, 50), Vec2(0, -10), 4);
    // The same drag without bounce is stopped at the edge, even while the finger is still moving.
    EXPECT_FLOAT_EQ(v->getInnerContainerPosition().y, -200);
}

TEST_F(ScrollTest, AFlickGlidesOnAndStopsInsideTheEdges) {
    ScrollView* v = makeView();
    drag(Vec2(50, 10), Vec2(0, 10), 3);  // 30 units in 3 frames: 600 units/s upwards
    float released = v->getInnerContainerPosition().y;
    EXPECT_FLOAT_EQ(released, -170);
    EXPECT_TRUE(v->isAutoScrolling());
    // Two seconds is ample for the glide to run out; the check below that scrolling has ended
    // depends on it.
    frames(120);
    float rest = v->getInnerContainerPosition().y;
    EXPECT_GT(rest, released + 50);  // it went on moving after the finger left
    // 0 is the bottom edge. However fast the flick was, the glide may not come to rest beyond it.
    EXPECT_LE(rest, 0);
    EXPECT_FALSE(v->isAutoScrolling());

    // A slow drag that stops before the release does not glide.
    v->jumpToTop();
    drag(Vec2(50, 10), Vec2(0, 10), 3, false);
    // The finger rests for a third of a second, so the speed of the earlier moves must no longer
    // count when it is lifted.
    frames(20);
    events().dispatchTouchEnded(0, Vec2(50, 40));
    EXPECT_FALSE(v->isAutoScrolling());
}

TEST_F(ScrollTest, ADragThatStartsOnAChildScrollsAndCancelsTheChild) {
    ScrollView* v = makeView();
    Widget* cell = box("cell", Vec2(0, 250), Size(100, 50), v);  // in the inner container: shown at y 50-100
    j.watch(cell);
    // The view passes children on to its inner container and reports that container's children as
    // its own, so callers never see the container in the count.
    EXPECT_EQ(v->getChildrenCount(), 1u);
    EXPECT_EQ(cell->getParent(), v->getInnerContainer());

    drag(Vec2(50, 60), Vec2(0, 3), 2);  // 6 units: still a tap
    EXPECT_EQ(j.take(), (Lines{"cell:BEGAN", "cell:MOVED", "cell:MOVED", "cell:ENDED", "cell:click"}));
    EXPECT_FLOAT_EQ(v->getInnerContainerPosition().y, -200);

    // The moves add up to 6, 12, 18 and 24 units, so the threshold is crossed at the second one.
    drag(Vec2(50, 60), Vec2(0, 6), 4);  // past the 10-unit threshold the view takes the drag
    // How many MOVED lines the cell hears before the view takes over is left open; the first and
    // the last event are what matter.
    Lines seen = j.take();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), "cell:BEGAN");
    EXPECT_EQ(seen.back(), "cell:CANCELED");
    EXPECT_GT(v->getInnerContainerPosition().y, -200);
}

// A list filled before it is shown (the mini-game hub's rows, widened to the screen) has its
// items in place as soon as it enters, before any update runs.
TEST_F(ScrollTest, ListFilledOffSceneIsLaidOutWhenItEnters) {
    ListView* list = ListView::create();
    list->setContentSize(Size(300, 100));
    Widget* row = Widget::create();
    row->setAnchorPoint(Vec2(0, 0));
    row->setContentSize(Size(100, 40));
    row->setPosition(Vec2(100, 0));  // where a fitted template left it
    row->setContentSize(Size(300, 40));
    list->pushBackCustomItem(row);
    scene->addChild(list);
    // Neither a frame nor doLayout runs before this check. The x of 100 is replaced by the list's
    // left edge, and y is 100 - 40 = 60, which puts the row's top at the top of the view.
    EXPECT_EQ(row->getPosition(), Vec2(0, 60));
}

TEST_F(ScrollTest, ListViewStacksItemsWithMarginAndGravity) {
    struct Case {
        ListView::Gravity gravity;
        float x;  // of a 40-wide item with its anchor at the centre
    };
    // With a centred anchor, a 40-wide item touching the left edge of a 100-wide list has x 20,
    // one touching the right edge has 80, and the middle is 50.
    for (Case c : {Case{ListView::Gravity::LEFT, 20}, Case{ListView::Gravity::RIGHT, 80}, Case{ListView::Gravity::CENTER_HORIZONTAL, 50}}) {
        ListView* list = ListView::create();
        list->setContentSize(Size(100, 100));
        list->setItemsMargin(10);
        list->setGravity(c.gravity);
        scene->addChild(list);
        Widget* model = Widget::create();
        model->setName("row");
        model->setContentSize(Size(40, 30));
        list->setItemModel(model);
        list->pushBackDefaultItem();
        list->pushBackDefaultItem();
        Widget* custom = Widget::create();
        custom->setName("custom");
        custom->setContentSize(Size(40, 50));
        // Inserted ahead of the two rows already there, so the indexes of both move up by one.
        list->insertCustomItem(custom, 0);
        list->doLayout();

        ASSERT_EQ(list->getItemCount(), 3u);
        EXPECT_EQ(list->getItem(0), custom);
        EXPECT_EQ(list->getIndex(custom), 0);
        EXPECT_NE(list->getItem(1), model);  // a clone
        EXPECT_EQ(list->getItem(1)->getName(), "row");
        // 50 + 10 + 30 + 10 + 30 = 130 high; the first item's top at the top.
        EXPECT_EQ(list->getInnerContainerSize(), Size(100, 130));
        // Counting down from 130, the first item spans 130 to 80 with its centre at 105. After a
        // margin of 10 the next spans 70 to 40, centre 55, and the last 30 to 0, centre 15.
        EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(c.x, 105));
        EXPECT_EQ(list->getItem(1)->getPosition(), Vec2(c.x, 55));
        EXPECT_EQ(list->getItem(2)->getPosition(), Vec2(c.x, 15));

        list->removeItem(0);
        // The item is taken from the tree without telling the list, so doLayout has to notice and
        // drop it, or the count and the positions would include a row that is gone.
        list->getItem(0)->removeFromParent();  // behind the list's back
        list->doLayout();
        ASSERT_EQ(list->getItemCount(), 1u);
        // One 30-high row is left in a container that cannot be lower than the view's 100, so its
        // centre is at 100 - 15 = 85.
        EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(c.x, 85));
        EXPECT_EQ(list->getInnerContainerSize(), Size(100, 100));
        list->removeAllItems();
        EXPECT_EQ(list->getItemCount(), 0u);
        // An index out of range gives null instead of reading past the end.
        EXPECT_EQ(list->getItem(0), nullptr);
        list->removeFromParent();
    }
}

TEST_F(ScrollTest, HorizontalListRunsLeftToRight) {
    ListView* list = ListView::create();
    list->setDirection(ScrollView::Direction::HORIZONTAL);
    list->setGravity(ListView::Gravity::BOTTOM);
    list->setContentSize(Size(100, 60));
    for (int i = 0; i < 3; ++i) {
        Widget* w = Widget::create();
        w->setAnchorPoint(Vec2(0, 0));
        w->setContentSize(Size(50, 20));
        list->pushBackCustomItem(w);
    }
    list->doLayout();
    EXPECT_EQ(list->getInnerContainerSize(), Size(150, 60));
    // Three items of 50 with no margin make 150, and the third starts after two of them at x 100.
    // The right end is then at 100 - 150 = -50.
    EXPECT_EQ(list->getItem(2)->getPosition(), Vec2(100, 0));
    list->jumpToRight();
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(-50, 0));
}

// ---- picture widgets -----------------------------------------------------------------------

TEST_F(UiTest, ButtonShowsThePictureOfItsState) {
    Button* b = Button::create("ui/button_normal.png", "ui/button_pressed.png", "ui/button_disabled.png");
    b->setPosition(Vec2(100, 100));
    scene->addChild(b);
    EXPECT_EQ(b->getContentSize(), Size(60, 30));
    ASSERT_NE(b->getRendererNormal()->getSprite(), nullptr);
    EXPECT_NE(b->getRendererNormal()->getSprite(), b->getRendererClicked()->getSprite());
    // Joins the names of all visible pictures, so two showing at once would give something like
    // "normalpressed" and fail the check.
    auto shown = [&] {
        std::string s;
        if (b->getRendererNormal()->isVisible()) s += "normal";
        if (b->getRendererClicked()->isVisible()) s += "pressed";
        if (b->getRendererDisabled()->isVisible()) s += "disabled";
        return s;
    };
    EXPECT_EQ(shown(), "normal");
    events().dispatchTouchBegan(0, Vec2(100, 100));
    EXPECT_EQ(shown(), "pressed");
    EXPECT_EQ(b->getVirtualRenderer(), b->getRendererClicked());
    events().dispatchTouchEnded(0, Vec2(100, 100));
    EXPECT_EQ(shown(), "normal");
    b->setEnabled(false);
    EXPECT_EQ(shown(), "disabled");
    b->setEnabled(true);
    b->setBright(false);
    // The button is enabled here: setBright changes the look alone, and the disabled picture does
    // not mean that touches are off.
    EXPECT_EQ(shown(), "disabled");

    // Without a disabled picture the normal one stands in; zoom follows the press.
    Button* plain = Button::create("ui/button_normal.png");
    plain->setPressedActionEnabled(true);
    plain->setPosition(Vec2(300, 100));
    scene->addChild(plain);
    plain->setEnabled(false);
    EXPECT_TRUE(plain->getRendererNormal()->isVisible());
    plain->setEnabled(true);
    events().dispatchTouchBegan(0, Vec2(300, 100));
    // The zoom runs over time, so a few frames have to pass before the scale has reached its end
    // value.
    frames(5);
    EXPECT_FLOAT_EQ(plain->getRendererNormal()->getScale(), 1.1f);
    // The zoom is applied to the picture node and not to the button, so a finger near the rim
    // stays inside or outside as it was.
    EXPECT_EQ(plain->getScale(), 1.0f);  // the hit area does not grow
    events().dispatchTouchEnded(0, Vec2(300, 100));
    frames(5);
    EXPECT_FLOAT_EQ(plain->getRendererNormal()->getScale(), 1.0f);
}

TEST_F(UiTest, ImageViewLoadsFilesAndFramesAndStretchesWithSlices) {
    // Registers a 16 x 12 part of the picture as a frame under its own name, so that a frame and a
    // whole file can be told apart by size.
    SpriteFrameCache::shared().addSpriteFrame(SpriteFrame::create("ui/image.png", Rect(0, 0, 16, 12)), "small.png");
    ImageView* v = ImageView::create();
    // The plain number 1 selects the frame cache, as the PLIST check below confirms, and 0 selects
    // a file.
    v->loadTexture("small.png", 1);
    EXPECT_EQ(v->getContentSize(), Size(16, 12));
    EXPECT_EQ(v->getTextureType(), Widget::TextureResType::PLIST);
    v->loadTexture("ui/image.png", 0);
    // Until slices are switched on, the widget takes the size of whatever picture was loaded last.
    EXPECT_EQ(v->getContentSize(), Size(32, 32));
    v->setScale9Enabled(true);
    v->setContentSize(Size(100, 20));
    EXPECT_EQ(v->getContentSize(), Size(100, 20));
    EXPECT_NE(v->getRenderer()->getScale9Sprite(), nullptr);
    // getSprite has to return the sprite inside the sliced one, so that code working on the sprite
    // does not need to know which kind is in use.
    EXPECT_EQ(v->getRenderer()->getSprite(), v->getRenderer()->getScale9Sprite()->getSprite());
    EXPECT_EQ(v->getRenderer()->getContentSize(), Size(100, 20));

    LogCapture log;
    v->loadTexture("no_such_frame", Widget::TextureResType::PLIST);
    EXPECT_TRUE(log.contains("no_such_frame"));
    // A failed load clears the earlier picture instead of leaving it on show, and the log names
    // what was not found.
    EXPECT_FALSE(v->getRenderer()->hasPicture());
}

TEST_F(UiTest, CheckBoxTogglesOnReleaseInside) {
    CheckBox* c = CheckBox::create("ui/box.png", "ui/cross.png");
    c->setPosition(Vec2(50, 50));
    scene->addChild(c);
    std::vector<CheckBox::EventType> seen;
    c->addEventListener([&](Ref*, CheckBox::EventType t) { seen.push_back(t); });
    EXPECT_FALSE(c->getRendererFrontCross()->isVisible());
    tap(Vec2(50, 50));
    EXPECT_TRUE(c->isSelected());
    EXPECT_TRUE(c->getRendererFrontCross()->isVisible());
    events().dispatchTouchBegan(0, Vec2(50, 50));
    // The box took the press, but the release at (200, 200) is outside it, so neither the state
    // nor the listener changes.
    events().dispatchTouchEnded(0, Vec2(200, 200));  // released outside: no change
    tap(Vec2(50, 50));
    EXPECT_EQ(seen, (std::vector{CheckBox::EventType::SELECTED, CheckBox::EventType::UNSELECTED}));
    // Because setting the state by code is silent, a listener may call this without setting itself
    // off again.
    c->setSelected(true);  // set by code: not reported
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_TRUE(c->getRendererFrontCross()->isVisible());
}

TEST_F(UiTest, LoadingBarClampsItsPercent) {
    LoadingBar* bar = LoadingBar::create("ui/bar.png", Widget::TextureResType::LOCAL, 40);
    EXPECT_EQ(bar->getContentSize(), Size(100, 12));
    EXPECT_EQ(bar->getPercent(), 40);
    // Values outside 0 to 100 are held at the nearer end, so 140 reads back as 100 and -5 as 0.
    bar->setPercent(140);
    EXPECT_EQ(bar->getPercent(), 100);
    bar->setPercent(-5);
    EXPECT_EQ(bar->getPercent(), 0);
    bar->setDirection(LoadingBar::Direction::RIGHT);
    EXPECT_EQ(bar->getDirection(), LoadingBar::Direction::RIGHT);
}

}  // namespace

namespace {

TEST(UiHelper, MirroredCopiesRunAPictureOnWithoutStretchingIt) {
    struct Case {
        float width, height;          // what must be covered
        int sideways, upwards;        // copies expected
    };
    // A 640 x 200 strip centred at x 320 (anchor at its bottom middle), as the home page's hedges.
    for (const Case& c : {Case{640, 200, 0, 0}, Case{1707, 200, 2, 0}, Case{2080, 200, 4, 0}, Case{640, 700, 0, 3}}) {
        // At width 1707 the strip covers 533.5 to 1173.5, and one copy on each side reaches past
        // both edges. At 2080 one pair covers 80 to 2000, still 80 short at each end, so a second
        // pair is needed. A height of 700 takes four strips of 200, so three copies.
        SCOPED_TRACE(std::to_string(int(c.width)) + "x" + std::to_string(int(c.height)));
        RefPtr<Layout> parent(Layout::create());
        ImageView* strip = ImageView::create();
        // Keeps the size set on the next line; otherwise the widget would take its size from its
        // picture.
        strip->ignoreContentAdaptWithSize(false);
        strip->setContentSize(Size(640, 200));
        strip->setAnchorPoint(Vec2(0.5f, 0));
        strip->setPosition(Vec2(c.width * 0.5f, 0));
        strip->setName("strip");
        parent->addChild(strip, 3);
        EXPECT_EQ(Helper::extendMirroredX(strip, c.width), c.sideways);
        EXPECT_EQ(Helper::extendMirroredY(strip, c.height), c.upwards);
        float left = 0, right = c.width, top = 200;
        for (Node* n : parent->getChildren()) {
            auto* copy = static_cast<Widget*>(n);
            EXPECT_FLOAT_EQ(copy->getScaleX(), 1.0f);
            EXPECT_EQ(copy->getLocalZOrder(), 3);
            // The original keeps its name and stays unmirrored, so the checks on copies do not
            // apply to it.
            if (copy == strip) continue;
            EXPECT_EQ(copy->getName(), "strip_more");
            const Rect r = copy->getBoundingBox();
            left = std::min(left, r.minX());
            right = std::max(right, r.maxX());
            top = std::max(top, r.maxY());
            // Neighbours are mirrored, so every seam continues the art.
            const int step = static_cast<int>(std::lround(std::max(std::fabs(r.midX() - strip->getPositionX()) / 640.0f,
                                                                   r.midY() > 200 ? (r.midY() - 100) / 200.0f : 0.0f)));
            // `step` is the distance from the original in whole strips. A copy centred at y 300
            // gives (300 - 100) / 200 = 1 and must be flipped, while one two strips away shows the
            // art the right way round again.
            EXPECT_EQ(copy->isFlippedX() || copy->isFlippedY(), step % 2 == 1);
        }
        EXPECT_LE(left, 0.0f);
        EXPECT_GE(right, c.width);
        EXPECT_GE(top, c.height);
    }
    // A widget that was not found can be passed straight in: null adds no copies and returns 0.
    EXPECT_EQ(Helper::extendMirroredX(nullptr, 100), 0);
}

}  // namespace

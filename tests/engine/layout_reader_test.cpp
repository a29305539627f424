// The layout reader on the fixtures in tests/fixtures/ui: the widget tree, touches on it, node
// files with a timeline, bad files, and a rendered picture of the sample (with GL).
#include <algorithm>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/base/Log.h"
#include "engine/core/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"

using namespace engine;
using namespace engine::ui;

namespace {

// One step of this length moves a timeline on by one of its frames, which lets the timeline test
// name frames by counting steps.
constexpr float kFrame = 1.0f / 60;

// Gives null both for an unknown name and for a widget of another type, so a check through the
// result also relies on the type being right.
template <class T>
T* find(Node* root, const std::string& name) {
    return dynamic_cast<T*>(Widget::seekWidgetByName(root, name));
}

// Purges the reader's cache around each test, so files are parsed afresh and nothing parsed is
// carried over. The base set-up runs first and the base tear-down last, which keeps the purge and
// the frame registration inside the environment that the base provides.
class ReaderTest : public test::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        LayoutReader::purgeCache();
        // The sample names one picture by atlas frame.
        SpriteFrameCache::shared().addSpriteFrame(SpriteFrame::create("ui/image.png", Rect(0, 0, 20, 20)), "star");
    }
    void TearDown() override {
        LayoutReader::purgeCache();
        RenderFixture::TearDown();
    }
    // Puts an empty scene on the director, so that nodes added to it are live: touches reach them
    // and their actions are stepped. The returned pointer is borrowed.
    Scene* runScene() {
        Scene* s = Scene::create();
        Director::getInstance().runWithScene(s);
        return s;
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) Director::getInstance().step(kFrame);
    }
};

TEST_F(ReaderTest, SampleLayoutBuildsTheTree) {
    LogCapture log;
    Widget* root = LayoutReader::loadWidget("ui/sample_layout.json");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(log.errorCount(), 0);
    EXPECT_EQ(root->getName(), "LAYOUT_SAMPLE");
    EXPECT_STREQ(root->typeName(), "Layout");

    // One row of the expected tree. Positions are in the parent's space, and a size left as {} is
    // not compared.
    struct Expect {
        const char* name;
        const char* type;
        Vec2 position;
        Size size;
    };
    // The list is 150 x 150 and its row 140 x 40, so the row lands at x = (150 - 140) / 2 = 5 and
    // y = 150 - 40 = 110. The 20 x 20 of Image_star is the rectangle of the "star" frame
    // registered in set-up. Four characters make Atlas_coins 32 wide and nine make BMF_label 72,
    // which is 8 a character.
    const Expect expected[] = {
        {"Panel_top", "Layout", {0, 420}, {320, 60}},  // 12.5 % high at 87.5 %
        {"Button_ok", "Button", {262.4f, 30}, {60, 30}},
        {"Text_title", "Text", {96, 30}, {}},
        {"Image_logo", "ImageView", {40, 380}, {32, 32}},
        {"Image_star", "ImageView", {90, 380}, {20, 20}},
        {"Image_frame", "ImageView", {220, 380}, {140, 50}},
        {"CheckBox_sound", "CheckBox", {30, 320}, {24, 24}},
        {"LoadingBar_progress", "LoadingBar", {130, 320}, {100, 12}},
        {"Atlas_coins", "TextAtlas", {220, 320}, {32, 12}},
        {"BMF_label", "TextBMFont", {160, 280}, {72, 12}},
        {"ScrollView_menu", "ScrollView", {10, 100}, {140, 150}},
        {"Image_cell2", "ImageView", {70, 195}, {60, 30}},
        {"ListView_rows", "ListView", {165, 100}, {150, 150}},
        {"Panel_Row", "Layout", {5, 110}, {140, 40}},  // the list's one item, centred, at the top
        {"Panel_clip", "Layout", {10, 20}, {100, 60}},
        {"Button_locked", "Button", {60, 30}, {60, 30}},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        Widget* w = Widget::seekWidgetByName(root, e.name);
        // Ends the test at a missing widget, because the checks after this dereference it.
        ASSERT_NE(w, nullptr);
        EXPECT_STREQ(w->typeName(), e.type);
        // A value such as 262.4 has no exact float, hence the tolerance. The message adds the real
        // position, which a bare true or false would hide.
        EXPECT_TRUE(w->getPosition().fuzzyEquals(e.position, 0.01f)) << w->getPosition().x << ", " << w->getPosition().y;
        if (e.size.width > 0) {
            EXPECT_EQ(w->getContentSize(), e.size);
        }
    }

    auto* title = find<Text>(root, "Text_title");
    EXPECT_EQ(title->getString(), "Velmora");
    EXPECT_EQ(title->getFontSize(), 28);
    EXPECT_EQ(title->getOutlineWidth(), 2);
    auto* ok = find<Button>(root, "Button_ok");
    EXPECT_EQ(ok->getTitleText(), "OK");
    EXPECT_TRUE(ok->isPressedActionEnabled());
    EXPECT_TRUE(ok->isTouchEnabled());
    EXPECT_EQ(ok->getRendererDisabled()->getPictureName(), "ui/button_disabled.png");
    auto* star = find<ImageView>(root, "Image_star");
    EXPECT_EQ(star->getTextureType(), Widget::TextureResType::PLIST);
    EXPECT_TRUE(star->isFlippedX());
    EXPECT_TRUE(find<ImageView>(root, "Image_frame")->isScale9Enabled());
    EXPECT_TRUE(find<CheckBox>(root, "CheckBox_sound")->isSelected());
    EXPECT_EQ(find<LoadingBar>(root, "LoadingBar_progress")->getPercent(), 60);
    EXPECT_EQ(find<TextAtlas>(root, "Atlas_coins")->getString(), "2024");
    EXPECT_EQ(find<TextBMFont>(root, "BMF_label")->getString(), "VELMORA 7");
    auto* scroll = find<ScrollView>(root, "ScrollView_menu");
    EXPECT_EQ(scroll->getChildrenCount(), 4u);
    // The view is 140 x 150, so the content is just as wide and twice as high: 150 units to
    // scroll, vertically only.
    EXPECT_EQ(scroll->getInnerContainerSize(), Size(140, 300));
    EXPECT_EQ(scroll->getDirection(), ScrollView::Direction::VERTICAL);
    auto* list = find<ListView>(root, "ListView_rows");
    ASSERT_EQ(list->getItemCount(), 1u);
    EXPECT_EQ(list->getItem(0)->getName(), "Panel_Row");
    EXPECT_EQ(list->getItemsMargin(), 6);
    EXPECT_TRUE(find<Layout>(root, "Panel_clip")->isClippingEnabled());
    // The touch test builds on this pair: a tap on the button inside the disabled panel has to
    // reach nobody.
    EXPECT_FALSE(find<Widget>(root, "Panel_locked")->isEnabled());
    EXPECT_FALSE(find<Widget>(root, "Button_locked")->isEnabled());
}

TEST_F(ReaderTest, TouchesOnTheSampleReachTheRightWidget) {
    Scene* scene = runScene();
    Widget* root = LayoutReader::loadWidget("ui/sample_layout.json");
    ASSERT_NE(root, nullptr);
    scene->addChild(root);
    std::vector<std::string> seen;
    // Widgets in front of and behind each other listen together, so the exact lists below also
    // prove that nobody else heard a tap.
    for (const char* name : {"Panel_top", "Button_ok", "Image_logo", "Button_clipped", "Button_locked", "Image_cell1", "Item_2"}) {
        Widget* w = Widget::seekWidgetByName(root, name);
        ASSERT_NE(w, nullptr) << name;
        w->addTouchEventListener([&seen, name](Ref*, Widget::TouchEventType t) {
            // Indexed by the enum's number, so the names have to stay in the order of
            // Widget::TouchEventType.
            static const char* kNames[] = {"BEGAN", "MOVED", "ENDED", "CANCELED"};
            seen.push_back(std::string(name) + ":" + kNames[static_cast<int>(t)]);
        });
    }
    auto& ev = Director::getInstance().getEventDispatcher();
    struct Tap {
        const char* what;
        Vec2 at;
        const char* taker;  // "" when nobody takes it
    };
    // Points are in world space. Button_ok sits at (262.4, 30) in a panel whose origin is (0,
    // 420), so a tap at (262, 450) hits it, while (100, 440) meets the panel alone. Panel_clip
    // begins at x 10 and is 100 wide, so it ends at 110: the button in it answers at 85 and not at
    // 125.
    const Tap taps[] = {
        {"the button in front of its panel", {262, 450}, "Button_ok"},
        {"the panel around the button", {100, 440}, "Panel_top"},
        {"a picture", {40, 380}, "Image_logo"},
        {"a button inside its clipping panel", {85, 50}, "Button_clipped"},
        {"the same button where the panel clips it", {125, 50}, ""},
        {"a button in a disabled panel", {250, 50}, ""},
        {"a cell of the scroll view", {80, 225}, "Image_cell1"},
        {"a picture in a list row", {240, 230}, "Item_2"},
    };
    for (const auto& t : taps) {
        SCOPED_TRACE(t.what);
        seen.clear();
        // Began and ended at the same point, without a move between, so a taker reports exactly
        // two events.
        ev.dispatchTouchBegan(0, t.at);
        ev.dispatchTouchEnded(0, t.at);
        if (*t.taker)
            EXPECT_EQ(seen, (std::vector<std::string>{std::string(t.taker) + ":BEGAN", std::string(t.taker) + ":ENDED"}));
        else
            EXPECT_TRUE(seen.empty());
    }
    // Dragged from the button onto the picture: the button keeps the touch to its end.
    seen.clear();
    ev.dispatchTouchBegan(0, Vec2(262, 450));
    ev.dispatchTouchMoved(0, Vec2(45, 385));
    // The release lies on Image_logo and outside the button, so the touch closes as CANCELED
    // instead of ENDED, and the picture hears nothing.
    ev.dispatchTouchEnded(0, Vec2(40, 380));
    EXPECT_EQ(seen, (std::vector<std::string>{"Button_ok:BEGAN", "Button_ok:MOVED", "Button_ok:CANCELED"}));
}

TEST_F(ReaderTest, NodeFileTimelinePlaysInALoop) {
    Scene* scene = runScene();
    Node* effect = LayoutReader::loadNode("ui/effect.csb");
    ASSERT_NE(effect, nullptr);
    EXPECT_STREQ(effect->typeName(), "Node");
    EXPECT_EQ(effect->getName(), "Effect");
    // The cast doubles as the type check; the rest of the test needs no more than the Node
    // interface.
    auto* starSprite = dynamic_cast<Sprite*>(effect->getChildByName("Star"));
    ASSERT_NE(starSprite, nullptr);
    Node* star = starSprite;
    Node* glow = effect->getChildByName("Glow");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->getPosition(), Vec2(50, 50));  // percent of the root's 100 x 100
    Node* sparks = effect->getChildByName("Sparks");
    ASSERT_NE(sparks, nullptr);
    EXPECT_STREQ(sparks->typeName(), "ParticleSystem");
    EXPECT_EQ(sparks->getPosition(), Vec2(50, 20));
    // The effect has to be in the running scene, since the action started on it below moves on
    // with the director's steps.
    scene->addChild(effect);

    ActionTimeline* timeline = LayoutReader::loadTimeline("ui/effect.csb");
    ASSERT_NE(timeline, nullptr);
    EXPECT_TRUE(timeline->hasAnimation("animation0"));
    EXPECT_EQ(timeline->getDuration(), 60);
    std::vector<std::string> events;
    // A "?" is added when the event comes with a node other than the effect's root, so a wrong
    // sender shows up in the compared list.
    timeline->setFrameEventCallFunc([&](const std::string& e, int frame, Node* node) {
        events.push_back(e + "@" + std::to_string(frame) + (node == effect ? "" : "?"));
    });
    effect->runAction(timeline);
    timeline->gotoFrameAndPause(0);
    timeline->play("animation0", true);

    frames(15);
    EXPECT_EQ(timeline->getCurrentFrame(), 15);
    // The star rises from y 50 at frame 0 to 80 at frame 30, so half way it is at 65.
    EXPECT_TRUE(star->getPosition().fuzzyEquals(Vec2(50, 65), 1e-3f));
    EXPECT_FLOAT_EQ(star->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(star->getScaleY(), 2.0f);
    // With the full turn of this stretch at 90 degrees, 0.5 squared times 90 is 22.5; a linear
    // curve would give 45.
    EXPECT_FLOAT_EQ(star->getRotation(), 22.5f);  // quadratic in: a quarter of the way at half time
    EXPECT_EQ(glow->getOpacity(), 128);
    frames(15);
    EXPECT_TRUE(star->getPosition().fuzzyEquals(Vec2(50, 80), 1e-3f));
    EXPECT_FLOAT_EQ(star->getScaleX(), 1.0f);
    // The range runs from frame 0 to 30 with both ends shown, so one round takes 31 steps and the
    // 31st lands on frame 0.
    frames(1);  // past the end frame: round again
    EXPECT_EQ(timeline->getCurrentFrame(), 0);
    EXPECT_TRUE(star->getPosition().fuzzyEquals(Vec2(50, 50), 1e-3f));
    EXPECT_TRUE(timeline->isPlaying());
    // Two more whole rounds end on frame 0 again. The event at frame 10 has then fired once in
    // each of three rounds, and the fourth has not reached it.
    frames(31 * 2);
    EXPECT_EQ(events, (std::vector<std::string>{"sparkle@10", "sparkle@10", "sparkle@10"}));

    // Played once, a range stops on its last frame.
    events.clear();
    int ends = 0;
    timeline->setLastFrameCallFunc([&] { ++ends; });
    timeline->play("burst", false);
    // Checked before a step is taken: play itself already applies the first frame of the range.
    EXPECT_TRUE(glow->isVisible());
    frames(40);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(timeline->getCurrentFrame(), 60);
    EXPECT_FALSE(glow->isVisible());
    // The last-frame callback is set after the looped rounds, so the count covers this single run
    // alone.
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"boom@40"}));

    timeline->gotoFrameAndPause(45);
    frames(5);
    // A paused timeline stays on its action but ignores the five steps.
    EXPECT_EQ(timeline->getCurrentFrame(), 45);
    LogCapture log;
    timeline->play("nope", true);
    EXPECT_TRUE(log.contains("no animation named \"nope\""));
    // An unknown name leaves the timeline as it was, still at the frame where it was paused.
    EXPECT_EQ(timeline->getCurrentFrame(), 45);

    // Every load gives a fresh action over the same parsed file.
    ActionTimeline* again = LayoutReader::loadTimeline("ui/effect.csb");
    ASSERT_NE(again, nullptr);
    // The first action is still attached to the effect, so its address cannot have been reused and
    // different pointers do mean different objects.
    EXPECT_NE(again, timeline);
}

TEST_F(ReaderTest, BrokenFilesAreLoggedWithTheirNameAndYieldNull) {
    struct Case {
        const char* path;
        const char* logged;
    };
    // Each failure takes another way out: no such file, text that is not valid JSON, binary
    // content, a font description that is no JSON either, and a valid file whose root is not a
    // widget.
    const Case cases[] = {
        {"ui/absent.json", "ui/absent.json: file not found"},
        {"ui/broken.json", "ui/broken.json: broken JSON"},
        {"ui/binary.csb", "ui/binary.csb: not a layout file (binary content)"},
        {"ui/font.fnt", "ui/font.fnt: broken JSON"},
        {"ui/plain_root.json", "ui/plain_root.json: the root is a plain node"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // A capture per case, so that a message from an earlier file cannot satisfy this check.
        LogCapture log;
        EXPECT_EQ(LayoutReader::loadWidget(c.path), nullptr);
        EXPECT_TRUE(log.contains(c.logged));
    }
    LogCapture log;
    EXPECT_NE(LayoutReader::loadNode("ui/plain_root.json"), nullptr);  // fine as a node file
    // This file loads well as a widget; what it lacks is the timeline part, so only this loader
    // gives null.
    EXPECT_EQ(LayoutReader::loadTimeline("ui/sample_layout.json"), nullptr);
    EXPECT_TRUE(log.contains("ui/sample_layout.json: the file has no \"timeline\""));
    // Valid JSON, but an array instead of an object. The second argument takes the place of the
    // file name in the log.
    EXPECT_EQ(LayoutReader::loadNodeFromString("[1, 2]", "inline"), nullptr);
    EXPECT_TRUE(log.contains("inline: not a layout file (no \"root\" object)"));
}

TEST_F(ReaderTest, UnknownTypesAndBadPropertiesFallBackToDefaults) {
    // The factory sets the rotation and nothing else. Name and position are applied by the reader
    // to the node it gets back, which the checks on Custom_spin confirm.
    LayoutReader::registerNodeType("Spinner", [](const NodeProps& p) {
        Node* n = Node::create();
        n->setRotation(p.getFloat("speed") * 10);
        return n;
    });
    LogCapture log;
    Widget* root = LayoutReader::loadWidget("ui/odd_types.json");
    ASSERT_NE(root, nullptr);
    // Messages lead with the file and then name the widget, so a bad entry can be found. The last
    // one is matched up to its list of allowed values.
    const char* logged[] = {
        "ui/odd_types.json: Gadget_1: unknown type \"Gadget\", read as a plain widget",
        "ui/odd_types.json: NoType has no \"type\"",
        "ui/odd_types.json: Image_badpos: \"position\" should be [x, y]",
        "ui/missing.png",
        "ui/odd_types.json: Button_nopic: a button without a \"normal\" picture",
        "ui/odd_types.json: Text_plain: \"hAlign\" should be one of",
    };
    for (const char* l : logged) EXPECT_TRUE(log.contains(l)) << l;
    Widget* gadget = Widget::seekWidgetByName(root, "Gadget_1");
    ASSERT_NE(gadget, nullptr);
    EXPECT_STREQ(gadget->typeName(), "Widget");
    EXPECT_EQ(gadget->getPosition(), Vec2(10, 10));
    Widget* bad = Widget::seekWidgetByName(root, "Image_badpos");
    // The faulty property alone falls back to its default; the widget itself is still built and
    // keeps its place in the tree.
    EXPECT_EQ(bad->getPosition(), Vec2(0, 0));
    EXPECT_EQ(bad->getOpacity(), 255);
    // The factory made a plain Node, which a search returning Widget pointers cannot give, so it
    // is looked up as a child.
    Node* spinner = root->getChildByName("Custom_spin");
    ASSERT_NE(spinner, nullptr);
    // The factory multiplies "speed" by 10, so 35 stands for a speed of 3.5 in the file.
    EXPECT_FLOAT_EQ(spinner->getRotation(), 35);
    EXPECT_EQ(spinner->getPosition(), Vec2(70, 70));

    // The table of types outlives the test, so the entry has to be taken out again. The second
    // load then shows that types are looked up while building: the same file now yields a plain
    // widget.
    LayoutReader::unregisterNodeType("Spinner");
    log.clear();
    root = LayoutReader::loadWidget("ui/odd_types.json");
    EXPECT_TRUE(log.contains("unknown type \"Spinner\""));
    EXPECT_STREQ(root->getChildByName("Custom_spin")->typeName(), "Widget");
}

TEST_F(ReaderTest, EveryPropertyCanBeSetFromTheFile) {
    // A raw string: everything between its delimiters reaches the parser, so a C++ comment placed
    // inside would break the JSON. Pictures come in three forms here: a bare path, an object with
    // a kind by name, and one with a kind by number.
    const char* text = R"({"root": {"type": "Panel", "name": "R", "size": [400, 300], "clipping": true, "clippingType": "scissor",
      "backgroundColor": [10, 20, 30, 40], "backgroundImage": {"path": "star", "kind": "frame"}, "backgroundScale9": true,
      "backgroundCapInsets": [2, 2, 4, 4], "children": [
      {"type": "Widget", "name": "W", "tag": 9, "size": [50, 40], "anchor": [0, 1], "position": [5, 6], "scale": [2, 3],
       "rotation": 30, "skew": [4, 5], "visible": false, "opacity": 100, "color": [1, 2, 3], "flipX": true, "flipY": true,
       "touchEnabled": true, "swallowTouches": false, "enabled": false, "bright": false, "zOrder": 7,
       "cascadeOpacity": false, "percentSize": [0.5, 0.5], "percentPosition": [0.25, 0.5]},
      {"type": "ImageView", "name": "I", "image": "ui/image.png", "ignoreSize": false, "size": [64, 16]},
      {"type": "Button", "name": "B", "normal": {"path": "ui/button_normal.png", "kind": 0}, "scale9": true,
       "capInsets": [3, 3, 54, 24], "size": [120, 40], "title": "Go", "titleFont": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "titleFontSize": 30, "titleColor": [9, 8, 7],
       "zoomScale": 0.2},
      {"type": "ScrollView", "name": "S", "size": [100, 100], "direction": "both", "innerSize": [300, 200], "bounce": false,
       "inertia": false},
      {"type": "ListView", "name": "L", "size": [100, 100], "direction": "horizontal", "itemMargin": 4, "gravity": "top"},
      {"type": "Text", "name": "T", "text": "hi", "font": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "fontSize": 12, "textColor": [1, 2, 3, 4], "areaSize": [80, 20],
       "hAlign": "right", "vAlign": "bottom"},
      {"type": "LoadingBar", "name": "LB", "texture": "ui/bar.png", "direction": "right", "percent": 30, "scale9": true,
       "size": [150, 12]},
      {"type": "CheckBox", "name": "C", "background": "ui/box.png", "backgroundSelected": "ui/box.png",
       "cross": "ui/cross.png", "backgroundDisabled": "ui/box.png", "crossDisabled": "ui/cross.png"}]}})";
    LogCapture log;
    Widget* root = LayoutReader::loadWidgetFromString(text, "inline");
    ASSERT_NE(root, nullptr);
    // Shows the first logged line on failure, and guards against an empty log, where index 0 would
    // be out of range.
    EXPECT_EQ(log.errorCount(), 0) << (log.lines().empty() ? "" : log.lines()[0].text);
    // The file's type "Panel" is built as a Layout, and the checks below use the cast result
    // directly.
    auto* panel = dynamic_cast<Layout*>(root);
    EXPECT_EQ(panel->getClippingType(), Layout::ClippingType::SCISSOR);
    // The fourth number of backgroundColor is stored as an opacity of its own.
    EXPECT_EQ(panel->getBackGroundColorOpacity(), 40);
    EXPECT_EQ(panel->getBackGroundImageResType(), Widget::TextureResType::PLIST);
    EXPECT_TRUE(panel->isBackGroundImageScale9Enabled());
    // The four numbers are an origin and a size, not four margins.
    EXPECT_EQ(panel->getBackGroundImageCapInsets(), Rect(2, 2, 4, 4));

    Widget* w = Widget::seekWidgetByName(root, "W");
    EXPECT_EQ(w->getTag(), 9);
    EXPECT_EQ(w->getContentSize(), Size(200, 150));  // percent size wins after the layout pass
    // The percentages are taken from the 400 x 300 parent: 0.25 * 400 = 100 and 0.5 * 300 = 150.
    // The plain position (5, 6) loses, just as the plain size does.
    EXPECT_EQ(w->getPosition(), Vec2(100, 150));
    EXPECT_EQ(w->getAnchorPoint(), Vec2(0, 1));
    EXPECT_EQ(w->getScaleX(), 2);
    EXPECT_EQ(w->getScaleY(), 3);
    EXPECT_EQ(w->getRotation(), 30);
    EXPECT_EQ(w->getSkewX(), 4);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->getOpacity(), 100);
    EXPECT_EQ(w->getColor(), Color3B(1, 2, 3));
    EXPECT_TRUE(w->isFlippedX() && w->isFlippedY());
    // The flags are kept apart: touch stays on although the widget is disabled, as the check two
    // lines down shows.
    EXPECT_TRUE(w->isTouchEnabled());
    EXPECT_FALSE(w->isSwallowTouches());
    EXPECT_FALSE(w->isEnabled());
    EXPECT_FALSE(w->isBright());
    EXPECT_EQ(w->getLocalZOrder(), 7);
    EXPECT_FALSE(w->isCascadeOpacityEnabled());
    // With ignoreSize false the size from the file stands, whatever the picture measures.
    EXPECT_EQ(Widget::seekWidgetByName(root, "I")->getContentSize(), Size(64, 16));
    auto* b = find<Button>(root, "B");
    EXPECT_TRUE(b->isScale9Enabled());
    EXPECT_EQ(b->getCapInsets(), Rect(3, 3, 54, 24));
    EXPECT_EQ(b->getContentSize(), Size(120, 40));
    EXPECT_EQ(b->getTitleText(), "Go");
    EXPECT_EQ(b->getTitleFontSize(), 30);
    EXPECT_EQ(b->getTitleColor(), Color3B(9, 8, 7));
    EXPECT_FLOAT_EQ(b->getZoomScale(), 0.2f);
    auto* s = find<ScrollView>(root, "S");
    EXPECT_EQ(s->getDirection(), ScrollView::Direction::BOTH);
    // Larger than the 100 x 100 view along both axes, which fits the direction "both".
    EXPECT_EQ(s->getInnerContainerSize(), Size(300, 200));
    EXPECT_FALSE(s->isBounceEnabled());
    EXPECT_FALSE(s->isInertiaScrollEnabled());
    auto* l = find<ListView>(root, "L");
    EXPECT_EQ(l->getDirection(), ScrollView::Direction::HORIZONTAL);
    EXPECT_EQ(l->getItemsMargin(), 4);
    EXPECT_EQ(l->getGravity(), ListView::Gravity::TOP);
    auto* t = find<Text>(root, "T");
    EXPECT_EQ(t->getTextColor(), Color4B(1, 2, 3, 4));
    EXPECT_EQ(t->getTextAreaSize(), Size(80, 20));
    EXPECT_EQ(t->getTextHorizontalAlignment(), TextHAlignment::RIGHT);
    EXPECT_EQ(t->getTextVerticalAlignment(), TextVAlignment::BOTTOM);
    auto* lb = find<LoadingBar>(root, "LB");
    EXPECT_EQ(lb->getDirection(), LoadingBar::Direction::RIGHT);
    EXPECT_EQ(lb->getPercent(), 30);
    // The whole bar's size: 30 percent changes what is filled and not the content size.
    EXPECT_EQ(lb->getContentSize(), Size(150, 12));
    auto* c = find<CheckBox>(root, "C");
    // A picture given in the file has to reach its own renderer, so the disabled cross and the
    // selected background are asked separately.
    EXPECT_TRUE(c->getRendererFrontCrossDisabled()->hasPicture());
    EXPECT_TRUE(c->getRendererBackgroundSelected()->hasPicture());
}

// ---- the picture (needs GL) ----------------------------------------------------------------

class ReaderGL : public test::GLRenderFixture {
protected:
    // A skip raised in the base set-up returns from that function alone, so it has to be asked for
    // here before more work is done. The "star" frame must be in place before the sample loads.
    void SetUp() override {
        GLRenderFixture::SetUp();
        if (IsSkipped()) return;
        SpriteFrameCache::shared().addSpriteFrame(SpriteFrame::create("ui/image.png", Rect(0, 0, 20, 20)), "star");
    }
};

TEST_F(ReaderGL, SampleLayoutDrawsEveryWidgetKind) {
    Widget* root = LayoutReader::loadWidget("ui/sample_layout.json");
    ASSERT_NE(root, nullptr);
    // Scroll the list of cells a little so the clipping shows.
    find<ScrollView>(root, "ScrollView_menu")->jumpToPercentVertical(40);
    // The picture is as large as the sample's root, so one pixel stands for one layout unit.
    Image shot = renderToImage(root, 320, 480);
    std::string path = tempPath("ui_sample_layout.png");
    // Saved before the colours are compared, so the picture can be looked at when a pixel is
    // wrong.
    ASSERT_TRUE(shot.saveToPNG(path));
    std::printf("sample layout drawn to %s\n", path.c_str());

    // y counts from the bottom as in the layout: the top bar, from 420 to 480, is probed at 470.
    struct Pixel {
        const char* what;
        int x, y;
        Color4B colour;
    };
    // The bar is 100 wide around x 130, so it spans 80 to 180 and 60 % ends at 140: x 100 is
    // filled, and 170 shows the panel's background. The frame is 140 wide around 220 and starts at
    // 150, so 152 falls on its border. The clipping panel ends at 110, which leaves background at
    // 125.
    const Pixel pixels[] = {
        {"the panel's background", 5, 300, {250, 235, 245, 255}},
        {"the top bar", 5, 470, {120, 80, 200, 255}},
        {"the OK button's picture", 240, 445, {70, 150, 240, 255}},
        {"the logo (red circle)", 40, 380, {230, 60, 90, 255}},
        {"the loading bar, inside its 60 %", 100, 320, {90, 210, 90, 255}},
        {"the loading bar, past its 60 %", 170, 320, {250, 235, 245, 255}},
        {"the clipped button, inside the panel", 80, 50, {70, 150, 240, 255}},
        {"the clipped button, cut by the panel", 125, 50, {250, 235, 245, 255}},
        {"the nine-slice frame's border", 152, 380, {200, 120, 60, 255}},
        {"the nine-slice frame's centre", 200, 380, {255, 240, 200, 255}},
    };
    for (const auto& p : pixels) {
        SCOPED_TRACE(p.what);
        // Colours are compared with a tolerance, since drawing may round a channel slightly.
        EXPECT_COLOR_NEAR(at(shot, p.x, p.y), p.colour.r, p.colour.g, p.colour.b, p.colour.a);
    }
}

}  // namespace

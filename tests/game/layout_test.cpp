// Layouts and their logic: building, the registry and the id table, broken layouts, the life
// cycle, delayed calls, child lookup, the touch handler, particles and skeletal animations.
#include <gtest/gtest.h>

#include "MXData/MXAniTbl.h"
#include "MXData/MXAudioTbl.h"
#include "MXData/MXParticleTbl.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "screens_support.h"

using namespace screens_test;
using engine::RefPtr;
namespace ui = engine::ui;

namespace {

// Base fixture that starts each test with the loading world up. `loading` and `root` are plain
// pointers borrowed from the layout manager. A test that clears or removes layouts must not use
// them afterwards, unless it holds its own reference, as the removal test does.
class LayoutTest : public ScreenFixture {
protected:
    // A running world to hang nodes on (delayed calls run on the current world).
    void SetUp() override {
        ScreenFixture::SetUp();
        Manager().GoToLoadingScreen();
        // Gives the world switch a few frames. Later tests count on the loading root being
        // attached to a parent by now.
        Run(0.1f);
        loading = Layouts().GetLayout(LAYOUT_LOADING);
        ASSERT_NE(loading, nullptr);
        root = loading->ui();
    }
    template <class T>
    T* Seek(const std::string& name) {
        // Searches the whole tree below the root, unlike GetChild further down. A missing name and
        // a widget of another class both come back as null, and the callers use the result
        // unchecked, so a renamed widget in the fixture file crashes the test instead of failing
        // it.
        return dynamic_cast<T*>(ui::Helper::seekWidgetByName(root, name));
    }
    MXLayout* loading = nullptr;
    ui::Layout* root = nullptr;
};

// ---- building ---------------------------------------------------------------------------------

TEST_F(LayoutTest, BuiltOnceWithTheRightRootZOrderAndName) {
    // Drops what building the loading layout wrote, because the journal is compared as a whole
    // below.
    Journal().clear();
    MXLayout* menu = Layouts().AddLayout(LAYOUT_MENU_FRAME);
    ASSERT_NE(menu, nullptr);
    // The second request must return the same object. The journal check after it shows that
    // construction and InitUI ran once for both requests.
    EXPECT_EQ(Layouts().AddLayout(LAYOUT_MENU_FRAME), menu);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Construct 11", "InitUI 11"}));
    EXPECT_EQ(menu->layout_id(), LAYOUT_MENU_FRAME);
    EXPECT_EQ(menu->zorder(), 7);
    // A widget file fills ui() and leaves uiaction() null. A node file, such as the shop below,
    // does the opposite. root() returns whichever of the two exists, so callers need not know the
    // kind.
    EXPECT_EQ(menu->uiaction(), nullptr);
    EXPECT_EQ(menu->root(), menu->ui());
    EXPECT_EQ(menu->logic_cast<TestLogic>()->ui_root, menu->ui());
    EXPECT_EQ(menu->ui()->getName(), "LAYOUT_MENU_FRAME");

    MXLayout* shop = Layouts().AddLayout(LAYOUT_SHOP);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->ui(), nullptr);
    EXPECT_EQ(shop->root(), shop->uiaction());
    EXPECT_EQ(shop->logic_cast<TestLogic>()->view_root, shop->uiaction());
    EXPECT_EQ(shop->uiaction()->getName(), "LAYOUT_SHOP");
    // The root of a node layout is expected to have the full design size, whatever the window
    // measures.
    EXPECT_EQ(shop->uiaction()->getContentSize(), engine::Director::getInstance().getWinSize());
    EXPECT_EQ(shop->zorder(), 10);
    // Node layouts get InitView where widget layouts get InitUI, so a logic class has to set
    // itself up in the hook that matches its file kind.
    EXPECT_EQ(Journal().back(), "InitView 12");
}

TEST_F(LayoutTest, LookupCastAndClear) {
    EXPECT_EQ(Layouts().GetLayout(LAYOUT_GAME_PASS), nullptr);
    EXPECT_FALSE(Layouts().ExsitLayout(LAYOUT_GAME_PASS));
    Layouts().AddLayout(LAYOUT_MESSAGE_BOX);
    EXPECT_TRUE(Layouts().ExsitLayout(LAYOUT_MESSAGE_BOX));
    EXPECT_NE(Layouts().GetLayout(LAYOUT_MESSAGE_BOX)->logic_cast<TestMessageBox>(), nullptr);
    // The same logic answers to its own class and to the interface it implements. The two checks
    // after this one show that a logic of another class gives null instead of a bad pointer.
    EXPECT_NE(Layouts().GetLayout(LAYOUT_MESSAGE_BOX)->logic_cast<MXMessageBoxApi>(), nullptr);
    EXPECT_EQ(loading->logic_cast<TestMessageBox>(), nullptr);
    EXPECT_EQ(loading->logic_cast<MXSnapshotApi>(), nullptr);

    Journal().clear();
    // Two layouts exist here, loading (2) from SetUp and the message box (10), so exactly two
    // Dispose entries are expected, one for each.
    Layouts().Clear();
    EXPECT_EQ(CountNoted("Dispose 2"), 1);
    EXPECT_EQ(CountNoted("Dispose 10"), 1);
    EXPECT_EQ(Noted("Dispose").size(), 2u);
    for (const MXLayoutInfo& info : MXLayoutTable::All()) EXPECT_EQ(Layouts().GetLayout(info.id), nullptr);
    // The roots left the world with their logic.
    EXPECT_EQ(Manager().current_scene()->game_layer()->getChildrenCount(), 0u);
}

TEST_F(LayoutTest, BrokenLayoutsAreNotBuiltAndWorldsSkipThem) {
    // Layouts already built would be returned as they are, so they have to go before the broken
    // table is loaded. From here on `loading` and `root` must not be used.
    Layouts().Clear();
    LoadUiTable("screens/data/static_ui_broken.json");
    MXLayoutLogicFactory::Unregister(LAYOUT_MESSAGE_BOX);
    struct Case {
        ELayoutId id;
        const char* why;
    };
    const Case cases[] = {
        {LAYOUT_HOME_PAGE, "could not be read"},         // missing file
        {LAYOUT_ROOM_SELECT, "could not be read"},       // a node file where a widget file belongs
        {LAYOUT_GAME_BACKGROUND, "AddType"},             // the table disagrees with the fixed kinds
        {LAYOUT_GAME_CONTENT, "could not be read"},      // not JSON
        {LAYOUT_MENU_FRAME, "is not a panel"},           // a widget root that is not a panel
        {LAYOUT_MESSAGE_BOX, "no logic class"},          // nothing registered
        {LAYOUT_SNAPSHOT, "no row in the UI table"},     // no table row
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a matching message can't come from an earlier id.
        engine::LogCapture log;
        EXPECT_EQ(Layouts().AddLayout(c.id), nullptr) << c.id;
        EXPECT_FALSE(Layouts().ExsitLayout(c.id));
        EXPECT_TRUE(log.contains(c.why)) << c.id;
        // Every failure ends in this general message with the root name, on top of the specific
        // reason checked just before.
        EXPECT_TRUE(log.contains(MXLayoutTable::RootName(c.id) + ") is not available")) << c.id;
        if (c.id == LAYOUT_SNAPSHOT) {
            EXPECT_TRUE(log.contains("Classes/MXScene/MXLayoutManager function:GetLayerFilePath line:"));
        }
    }
    {
        // Remembered: asking again (every world switch does) is answered at once, in silence.
        engine::LogCapture log;
        for (const Case& c : cases) EXPECT_EQ(Layouts().AddLayout(c.id), nullptr) << c.id;
        // Must be checked before the next call, which logs an error of its own even for a layout
        // already known to be broken.
        EXPECT_EQ(log.errorCount(), 0);
        EXPECT_EQ(MXLayoutManager::GetLayerFilePathType(LAYOUT_SNAPSHOT), -1);
        EXPECT_TRUE(log.contains("Classes/MXScene/MXLayoutManager function:GetLayerFilePathType line:"));
    }
    // rfind with position 0 is a test for a prefix. A Dispose still being the last entry shows
    // that the failed builds wrote nothing after it.
    EXPECT_TRUE(Journal().back().rfind("Dispose", 0) == 0);  // the loading logic of the Clear above

    // A world with broken layouts opens the rest: here only the misnamed loading layout.
    Journal().clear();
    engine::LogCapture log;
    // The home page layout is itself one of the broken ones, so loading (2) is the one layout left
    // to open. The journal was cleared above so that this can be compared exactly.
    Manager().GoToHomePageScreen();
    Run(1.2f);
    EXPECT_EQ(Noted("Open"), std::vector<std::string>{"Open 2"});
    // A wrong root name is repaired and logged, not treated as broken. The layout is still built
    // and carries the name from the fixed table.
    EXPECT_TRUE(log.contains("named \"Panel_root\"; renamed \"LAYOUT_LOADING\""));
    for (const Case& c : cases)
        EXPECT_FALSE(log.contains(MXLayoutTable::RootName(c.id) + ") is not available")) << c.id << " was logged once, above";
    EXPECT_EQ(Layouts().GetLayout(LAYOUT_LOADING)->ui()->getName(), "LAYOUT_LOADING");

    // A fresh start (Clear) tries them again.
    Layouts().Clear();
    engine::LogCapture again;
    // It fails again, since the table is still the broken one. What matters is the message: it
    // shows the build was really tried and not answered from memory.
    EXPECT_EQ(Layouts().AddLayout(LAYOUT_HOME_PAGE), nullptr);
    EXPECT_TRUE(again.contains("LAYOUT_HOME_PAGE) is not available"));
}

TEST_F(LayoutTest, RemoveLayoutDisposesAndTakesItsRootOffTheWorld) {
    Journal().clear();
    // Holds the root beyond the removal. Without this reference the node could be gone before its
    // parent is read at the end.
    RefPtr<engine::Node> kept(root);
    ASSERT_NE(root->getParent(), nullptr);
    Layouts().RemoveLayout(LAYOUT_LOADING);
    // Removing a layout that is no longer there does nothing. The journal holds a single Dispose
    // for both calls.
    Layouts().RemoveLayout(LAYOUT_LOADING);
    EXPECT_EQ(Journal(), std::vector<std::string>{"Dispose 2"});
    EXPECT_EQ(kept->getParent(), nullptr);
    EXPECT_EQ(Layouts().GetLayout(LAYOUT_LOADING), nullptr);
}

// ---- the registry and the id table ------------------------------------------------------------

TEST(LayoutRegistry, RegisterReplacesAndReturnsTheEarlierMaker) {
    // Register hands back the maker it replaces, which is empty if there was none. The test keeps
    // it so that the registry can be put back as it was.
    auto old = MXLayoutLogicFactory::Register(LAYOUT_GAME_PASS, [](ELayoutId id) -> MXLayoutLogic* { return new TestLogic(id); });
    EXPECT_TRUE(MXLayoutLogicFactory::IsRegistered(LAYOUT_GAME_PASS));
    // The maker returns an object fresh from new. adopt takes over that first reference instead of
    // adding one, so the logic is freed when the pointer goes out of scope.
    RefPtr<MXLayoutLogic> logic = RefPtr<MXLayoutLogic>::adopt(MXLayoutLogicFactory::Create(LAYOUT_GAME_PASS));
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(logic->id(), LAYOUT_GAME_PASS);
    // Puts the earlier maker back and gets this test's own one in return. If `old` was empty,
    // registering it must count as not registered, which is what the comparison below checks for
    // both cases.
    auto mine = MXLayoutLogicFactory::Register(LAYOUT_GAME_PASS, old);
    EXPECT_TRUE(static_cast<bool>(mine));
    EXPECT_EQ(MXLayoutLogicFactory::IsRegistered(LAYOUT_GAME_PASS), static_cast<bool>(old));
    MXLayoutLogicFactory::Unregister(LAYOUT_SIGN);
    EXPECT_EQ(MXLayoutLogicFactory::Create(LAYOUT_SIGN), nullptr);
}

TEST(LayoutTable, NamesZOrdersAndFileKinds) {
    // The rows below hold 15 different ids, so together with this size they cover the whole table.
    // A new layout needs a new row here and a new count.
    ASSERT_EQ(MXLayoutTable::All().size(), 15u);
    struct Row {
        int id;
        const char* name;
        int z;
        bool node;
    };
    const Row rows[] = {{2, "LAYOUT_LOADING", 1001, false},  {3, "LAYOUT_HOME_PAGE", 3, false},
                        {4, "LAYOUT_ROOM_SELECT", 3, false}, {5, "LAYOUT_GAME_BACKGROUND", 2, false},
                        {6, "LAYOUT_GAME_CONTENT", 3, false}, {7, "LAYOUT_GAME_MENU", 7, false},
                        {8, "LAYOUT_SNAPSHOT", 8, false},     {9, "LAYOUT_GAME_PASS", 8, false},
                        {10, "LAYOUT_MESSAGE_BOX", 1000, false}, {11, "LAYOUT_MENU_FRAME", 7, false},
                        {12, "LAYOUT_SHOP", 10, true},        {13, "LAYOUT_MESSAGE_BUY", 11, false},
                        {17, "LAYOUT_SIGN", 9, true},         {18, "LAYOUT_BUY_SUCCESS", 1001, true},
                        {19, "LAYOUT_REWARD_MESS", 1002, true}};
    for (const Row& r : rows) {
        const MXLayoutInfo* info = MXLayoutTable::Find(r.id);
        ASSERT_NE(info, nullptr) << r.id;
        EXPECT_STREQ(info->name, r.name);
        EXPECT_EQ(info->zorder, r.z) << r.id;
        EXPECT_EQ(MXLayoutTable::IsNodeFile(r.id), r.node) << r.id;
        // The way back from name to id has to give the same id, so root names must be unique.
        EXPECT_EQ(MXLayoutTable::IdForRootName(r.name), r.id);
    }
    // Unknown ids and names have quiet answers: null, an empty name, or -1. Ids 1 and 14 are gaps
    // in the numbering.
    EXPECT_EQ(MXLayoutTable::Find(1), nullptr);
    EXPECT_EQ(MXLayoutTable::RootName(14), "");
    EXPECT_EQ(MXLayoutTable::IdForRootName("Panel_bg"), -1);
}

// The shipped UI table must agree with the fixed kinds and names, or no screen could be built.
TEST(LayoutTable, ShippedUiTableAgrees) {
    auto& files = engine::FileUtils::shared();
    files.setResourceRoot(VELMORA_ASSETS);
    MXStaticUITbl& tbl = MXStaticUITbl::SharedStaticUITbl();
    // The table is a shared object that other tests fill from their own files. Rows and parsed
    // JSON are dropped before loading and again at the end, so neither side sees the other's data.
    tbl.Clear();
    tbl.DestroyJson();
    ASSERT_TRUE(tbl.Load("data/static_ui.json"));
    for (const MXLayoutInfo& info : MXLayoutTable::All()) {
        StaticUI* row = tbl.static_ui(info.id);
        ASSERT_NE(row, nullptr) << info.name;
        EXPECT_EQ(row->name(), info.name);
        // Any add_type other than 0 stands for a node file. This is the same agreement whose
        // breach makes AddLayout refuse a layout with the "AddType" message.
        EXPECT_EQ(row->add_type() != 0, info.node_file) << info.name;
    }
    tbl.Clear();
    tbl.DestroyJson();
    engine::AutoreleasePool::shared().drain();  // the rows, created autoreleased
}

// ---- life cycle -------------------------------------------------------------------------------

TEST_F(LayoutTest, EnterAndExitFollowTheDurations) {
    // Durations in seconds, with the number of Open and Close calls expected. Zero still opens and
    // closes. A negative duration skips Open() and Close(), yet the completion callbacks run.
    struct Case {
        float in, out;
        int opens_after_in, closes_after_out;
    };
    auto* logic = loading->logic_cast<TestLogic>();
    for (const Case& c : {Case{0, 0, 1, 1}, Case{0.5f, 0.3f, 1, 1}, Case{-1, -1, 0, 0}}) {
        InDurations()[LAYOUT_LOADING] = c.in;
        OutDurations()[LAYOUT_LOADING] = c.out;
        Journal().clear();
        int entered = 0, exited = 0;
        logic->Enter([&] { ++entered; });
        // Refresh happens inside Enter() itself, while the In animation is first seen after the
        // next frame. Exit() below differs: it calls Out at once.
        EXPECT_EQ(Journal(), std::vector<std::string>{"Refresh 2"});
        Step();
        EXPECT_EQ(CountNoted("In 2"), 1);
        // Stops 0.05 s short of the end: for 0.5 that is 0.45 s, where Open must not have come
        // yet, and the 0.1 s below carries it past the end. For 0 and -1 the result is clamped to
        // no wait.
        Run(std::max(c.in, 0.0f) - 0.05f > 0 ? std::max(c.in, 0.0f) - 0.05f : 0);
        if (c.in > 0) { EXPECT_EQ(CountNoted("Open 2"), 0); }
        Run(0.1f);
        EXPECT_EQ(CountNoted("Open 2"), c.opens_after_in);
        EXPECT_EQ(entered, 1);  // the completion runs even when Open() does not

        logic->Exit([&] { ++exited; });
        EXPECT_EQ(CountNoted("Out 2"), 1);
        Run(std::max(c.out, 0.0f) + 0.05f);
        EXPECT_EQ(CountNoted("Close 2"), c.closes_after_out);
        EXPECT_EQ(exited, 1);
    }
}

// ---- delayed calls ----------------------------------------------------------------------------

TEST_F(LayoutTest, DelayedCallsOnANodeDieWithItsActions) {
    auto* image = Seek<ui::ImageView>("Image_pic");
    int calls = 0;
    // The delay runs as an action of the image itself. Stopping the image's actions at 0.3 s
    // therefore drops the call, and at 0.8 s it still has not come.
    MXLayoutLogic::DelayTimeFunc(image, 0.5f, engine::CallFunc::create([&] { ++calls; }));
    Run(0.3f);
    image->stopAllActions();
    Run(0.5f);
    EXPECT_EQ(calls, 0);
    // The counterpart: a delay left alone does fire. It also shows that stopping the actions does
    // not block later ones.
    MXLayoutLogic::DelayTimeFunc(image, 0.2f, engine::CallFunc::create([&] { ++calls; }));
    Run(0.25f);
    EXPECT_EQ(calls, 1);
    engine::LogCapture log;
    EXPECT_EQ(MXLayoutLogic::DelayTimeFunc(nullptr, 0.2f, engine::CallFunc::create([] {})), nullptr);
    EXPECT_TRUE(log.contains("Classes/MXScene/MXLayoutLogic function:DelayTimeFunc line:"));
}

TEST_F(LayoutTest, DelayExecuteSwitchesTouchOffUntilJustBeforeTheCallback) {
    auto* button = Seek<ui::Button>("Button_go");
    bool touch_at_call = false;
    // Records the touch state from inside the callback. The flag starts as false, so the final
    // check also fails if the callback has not run by 0.45 s.
    MXLayoutLogic::delayExecute(button, 0.4f, [&] { touch_at_call = button->isTouchEnabled(); });
    EXPECT_FALSE(button->isTouchEnabled());
    Run(0.3f);
    EXPECT_FALSE(button->isTouchEnabled());
    Run(0.15f);
    EXPECT_TRUE(touch_at_call);

    // Plain nodes only get the callback.
    int calls = 0;
    // A plain node has no touch switch, so delayExecute must do without one and still make the
    // call.
    engine::Node* plain = engine::Node::create();
    root->addChild(plain);
    MXLayoutLogic::delayExecute(plain, 0.1f, [&] { ++calls; });
    Run(0.15f);
    EXPECT_EQ(calls, 1);
}

TEST_F(LayoutTest, ReenablesSurviveStoppedActionsAndAMoveToAnotherWorld) {
    auto* button = Seek<ui::Button>("Button_go");
    MXLayoutLogic::delayEnableWidget(button, 0.5f);
    // An empty callback is allowed. Here just the switching back on is of interest.
    MXLayoutLogic::delayExecute(Seek<ui::ImageView>("Image_pic"), 0.5f, {});
    MXLayoutLogic::NodeCute(button);  // stops the button's actions
    // The root moves to the next world, removed from the old one with clean-up.
    Manager().GoToHomePageScreen();
    // Longer than the 0.5 s delay. Delayed calls from DelayTimeFunc die with the node's actions,
    // but a pending re-enable must not, or the button would stay dead after any tween that stops
    // its actions.
    Run(0.6f);
    EXPECT_TRUE(button->isTouchEnabled());
    EXPECT_TRUE(Seek<ui::ImageView>("Image_pic")->isTouchEnabled());
}

// ---- child lookup -----------------------------------------------------------------------------

TEST_F(LayoutTest, ChildLookupIsTypedAndAssertsWithItsPlace) {
    EXPECT_NE(MXLayoutLogic::GetChild<ui::Button>(root, "Button_go"), nullptr);
    EXPECT_NE(MXLayoutLogic::GetChild<ui::Widget>(root, "Button_go"), nullptr);
    EXPECT_EQ(MXLayoutLogic::GetChild<ui::Button>(nullptr, "Button_go"), nullptr);
    // The extra parentheses are needed: the preprocessor would otherwise split the macro arguments
    // at the commas inside the template call.
    EXPECT_NE((MXLayoutLogic::GetChild2<ui::ImageView>(root, "Panel_box", "Image_label")), nullptr);

    struct Case {
        const char* what;
        // Each lookup is wrapped in a function so that it runs inside the loop, while the log is
        // being captured. The void pointer lets lookups for different widget classes share one
        // table.
        std::function<void*()> lookup;
        const char* function;  // "" when nothing must be logged
    };
    // GetChild looks at direct children, so Image_label, which sits in Panel_box, counts as
    // missing from the root. Passing false as last argument to GetChild2 makes a missing parent or
    // child silent, and a null root is silent too.
    const Case cases[] = {
        {"missing child", [&] { return static_cast<void*>(MXLayoutLogic::GetChild<ui::Button>(root, "Button_none")); }, "GetChild"},
        {"wrong class", [&] { return static_cast<void*>(MXLayoutLogic::GetChild<ui::Button>(root, "Image_pic")); }, "GetChild"},
        {"grandchild is not a child", [&] { return static_cast<void*>(MXLayoutLogic::GetChild<ui::Widget>(root, "Image_label")); }, "GetChild"},
        {"missing parent", [&] { return static_cast<void*>(MXLayoutLogic::GetChild2<ui::Widget>(root, "Panel_none", "Image_label")); }, "GetChild2"},
        {"missing child of parent", [&] { return static_cast<void*>(MXLayoutLogic::GetChild2<ui::Widget>(root, "Panel_box", "Image_none")); }, "GetChild2"},
        {"mistyped child of parent", [&] { return static_cast<void*>(MXLayoutLogic::GetChild2<ui::Button>(root, "Panel_box", "Image_label")); }, "GetChild2"},
        {"optional parent", [&] { return static_cast<void*>(MXLayoutLogic::GetChild2<ui::Widget>(root, "Panel_none", "Image_label", false)); }, ""},
        {"optional child", [&] { return static_cast<void*>(MXLayoutLogic::GetChild2<ui::Widget>(root, "Panel_box", "Image_none", false)); }, ""},
        {"null root", [&] { return static_cast<void*>(MXLayoutLogic::GetChild2<ui::Widget>(nullptr, "Panel_box", "Image_label")); }, ""},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        EXPECT_EQ(c.lookup(), nullptr) << c.what;
        if (*c.function) {
            // Has to stop the test on failure, because the first log line is read right after it.
            ASSERT_EQ(log.errorCount(), 1) << c.what;
            std::string expected = std::string("Classes/MXScene/MXLayoutLogic function:") + c.function + " line:";
            EXPECT_EQ(log.lines()[0].text.rfind(expected, 0), 0u) << c.what << ": " << log.lines()[0].text;
        } else {
            EXPECT_EQ(log.errorCount(), 0) << c.what;
        }
    }
}

TEST_F(LayoutTest, ShowAndHideSubWidgetsSearchTheWholeTree) {
    auto* deep = Seek<ui::Widget>("Button_deep");
    MXLayoutLogic::hideSubWidgetByName(root, "Button_deep");
    EXPECT_FALSE(deep->isVisible());
    MXLayoutLogic::showSubWidgetByName(root, "Button_deep");
    EXPECT_TRUE(deep->isVisible());
    MXLayoutLogic::hideSubWidgetByName(root, "LAYOUT_LOADING");  // the widget itself
    EXPECT_FALSE(root->isVisible());
    // An unknown name changes nothing. The root was hidden just above and has to stay hidden.
    MXLayoutLogic::showSubWidgetByName(root, "Nothing_here");
    EXPECT_FALSE(root->isVisible());
}

// ---- touch handler ----------------------------------------------------------------------------

class TouchHandlerTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        // The handler plays its click through the audio table, so the shipped table has to be
        // loaded before the first touch. TearDown empties the shared table again.
        ASSERT_TRUE(MXAudioTbl::SharedAudioTbl().Load("data/audio.json"));
        button = Seek<ui::Button>("Button_go");
    }
    void TearDown() override {
        MXAudioTbl::SharedAudioTbl().Clear();
        MXAudioTbl::SharedAudioTbl().DestroyJson();
        LayoutTest::TearDown();
    }
    int Clicks() const {
        int n = 0;
        // Adds 1 for each effect played whose path contains "click". Other sounds and other audio
        // calls are ignored.
        for (const auto& call : audio->calls()) n += call.op == "playEffect" && call.path.find("click") != std::string::npos;
        return n;
    }
    void Touch(char what) {
        // Places the finger on the button's anchor point in world coordinates, so the touch hits
        // the button wherever the layout puts it.
        engine::Touch touch(1, button->convertToWorldSpaceAR(engine::Vec2()));
        // The event is made as Began for all three kinds. What the button sees depends on which of
        // its handlers is called below.
        engine::EventTouch event(engine::EventTouch::EventCode::Began);
        if (what == 'b') { ASSERT_TRUE(button->onTouchBegan(&touch, &event)); }
        if (what == 'e') button->onTouchEnded(&touch, &event);
        if (what == 'c') button->onTouchCancelled(&touch, &event);
    }
    ui::Button* button = nullptr;
};

TEST_F(TouchHandlerTest, PressReleaseAndCancel) {
    struct Case {
        const char* name;
        bool on_press;
        float delay;
        const char* touches;  // b began, e ended, c cancelled
        int calls_after_press, calls_at_end;
        bool enabled_after_press, enabled_at_end, enabled_after_delay;
    };
    // With a delay the button is disabled from the press on, even when the callback waits for the
    // release, and that release must still get through. A cancelled touch gives no release
    // callback and no click, but the button comes back all the same. With no delay it stays
    // enabled throughout.
    const Case cases[] = {
        {"release", false, 0, "be", 0, 1, true, true, true},
        {"release, re-enabled later", false, 0.5f, "be", 0, 1, false, false, true},
        {"press", true, 0.5f, "be", 1, 1, false, false, true},
        {"cancelled press stays alive", true, 0.5f, "bc", 1, 1, false, false, true},
        {"cancelled release", false, 0.5f, "bc", 0, 0, false, false, true},
    };
    for (const Case& c : cases) {
        int calls = 0;
        engine::Ref* sender = nullptr;
        // The same button gets a new listener in each round, which must replace the last one. A
        // leftover listener would add clicks to the count and write to `calls` and `sender` of a
        // round that is over.
        MXLayoutLogic::AddTouchListenerNormal(button, [&](engine::Ref* s) { ++calls, sender = s; }, c.on_press, 99, c.delay);
        audio->clearCalls();
        Touch(c.touches[0]);
        EXPECT_EQ(calls, c.calls_after_press) << c.name;
        EXPECT_EQ(button->isEnabled(), c.enabled_after_press) << c.name;
        Touch(c.touches[1]);
        EXPECT_EQ(calls, c.calls_at_end) << c.name;
        EXPECT_EQ(Clicks(), c.calls_at_end) << c.name;  // always the click, whatever the id says
        if (calls) { EXPECT_EQ(sender, button); }
        Run(c.delay * 0.8f);
        EXPECT_EQ(button->isEnabled(), c.enabled_at_end) << c.name;
        MXLayoutLogic::ButtonAction(button);  // a tween stopping the button's actions meanwhile
        // For a delay of 0.5 s the button is still off at 0.4 s. This run ends at 0.62 s, past the
        // delay, so it must be on again although ButtonAction came in between.
        Run(c.delay * 0.4f + 0.02f);
        EXPECT_EQ(button->isEnabled(), c.enabled_after_delay) << c.name;
    }
}

// ---- particles and skeletal animations --------------------------------------------------------

class EffectsTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        ASSERT_TRUE(MXParticleTbl::SharedParticalTbl().Load("screens/data/particle.json"));
        ASSERT_TRUE(MXAniTbl::SharedAniTbl().Load("screens/data/ani.json"));
        // The size, anchor and z order are picked to be recognisable later: the anchor lies at
        // (100, 50), and added animations should take over z order 4.
        parent = engine::Node::create();
        parent->setContentSize(engine::Size(200, 100));
        parent->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        parent->setLocalZOrder(4);
        root->addChild(parent);
    }
    void TearDown() override {
        for (auto* t : {static_cast<MXStaticData*>(&MXParticleTbl::SharedParticalTbl()), static_cast<MXStaticData*>(&MXAniTbl::SharedAniTbl())}) t->DestroyJson();
        MXParticleTbl::SharedParticalTbl().Clear();
        MXAniTbl::SharedAniTbl().Clear();
        // Drops the skeletal data loaded by the test, which lives in a shared manager and would
        // otherwise still be there for the next one.
        engine::ArmatureDataManager::destroyInstance();
        LayoutTest::TearDown();
    }
    engine::Node* parent = nullptr;
};

TEST_F(EffectsTest, ParticlesByTableRowNamedAndReplaced) {
    engine::ParticleSystem* first = MXLayoutLogic::AddParticle(PARTICLE_SCENE_BTN, parent, engine::Vec2(5, 6));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getName(), "particle_scene_btn");
    EXPECT_EQ(first->getParent(), parent);
    EXPECT_EQ(first->getPosition(), engine::Vec2(5, 6));
    // The last argument asks for the old particle of the same row to be removed first, so the
    // count stays at 1. Without it a second one would be added beside the first.
    MXLayoutLogic::AddParticle(PARTICLE_SCENE_BTN, parent, engine::Vec2(1, 1), true);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    MXLayoutLogic::RemoveParticle(PARTICLE_SCENE_BTN, parent);
    EXPECT_EQ(parent->getChildrenCount(), 0u);

    engine::LogCapture log;
    EXPECT_EQ(MXLayoutLogic::AddParticle(PARTICLE_GAME_PASS, parent, engine::Vec2()), nullptr);
    EXPECT_TRUE(log.contains("Classes/MXScene/MXLayoutLogic function:AddParticle line:"));
    // Starts the count again, since the failed add above has already logged an error.
    log.clear();
    // Asking to replace when there is nothing to replace logs one error, from RemoveParticle, and
    // leaves the parent empty.
    MXLayoutLogic::AddParticle(PARTICLE_GAME_PASS, parent, engine::Vec2(), true);
    ASSERT_EQ(log.errorCount(), 1);
    EXPECT_TRUE(log.contains("Classes/MXScene/MXLayoutLogic function:RemoveParticle line:"));
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(EffectsTest, AnimationsAddedHiddenAtTheParentsAnchorAndPlayed) {
    engine::Armature* a = MXLayoutLogic::AddAnimation(7, parent, engine::Vec2());
    ASSERT_NE(a, nullptr);
    // A zero position means the parent's anchor: 200 x 0.5 and 100 x 0.5 give (100, 50). Any other
    // position, like (3, 4) below, is used as it is.
    EXPECT_EQ(a->getPosition(), engine::Vec2(100, 50));
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(a->getTag(), 7);
    EXPECT_EQ(a->getLocalZOrder(), 4);
    EXPECT_FALSE(MXLayoutLogic::IsAnimationPlay(a));
    EXPECT_TRUE(a->isVisible());  // asking shows it

    engine::Armature* b = MXLayoutLogic::AddAnimationAndPlay(7, parent, engine::Vec2(3, 4));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getPosition(), engine::Vec2(3, 4));
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(b->getAnimation()->getCurrentMovementID(), "wave");
    Run(0.1f);
    EXPECT_TRUE(MXLayoutLogic::IsAnimationPlay(b));
    MXLayoutLogic::PauseAnimation(b);
    EXPECT_TRUE(MXLayoutLogic::IsAnimationPause(b));
    MXLayoutLogic::ResumeAnimation(b);
    EXPECT_TRUE(MXLayoutLogic::IsAnimationPlay(b));
    // Hidden by hand first, to show that stopping does not bring it back. Visibility has to be
    // read before IsAnimationPlay, because that call shows the armature.
    b->setVisible(false);
    MXLayoutLogic::StopAnimation(b);
    EXPECT_FALSE(b->isVisible());
    EXPECT_FALSE(MXLayoutLogic::IsAnimationPlay(b));
    MXLayoutLogic::PlayAnimation(b, 7);
    Run(0.05f);
    EXPECT_TRUE(MXLayoutLogic::IsAnimationPlay(b));

    struct Case {
        const char* function;
        std::function<void()> call;
    };
    // A null armature, a null parent or an unknown row must be logged under the name of the
    // function called and must not crash. PlayAnimation takes either a movement name or a table
    // id, so both forms are tried.
    const Case cases[] = {
        {"AddAnimation", [&] { EXPECT_EQ(MXLayoutLogic::AddAnimation(99, parent, engine::Vec2()), nullptr); }},
        {"AddAnimation", [&] { EXPECT_EQ(MXLayoutLogic::AddAnimation(7, nullptr, engine::Vec2()), nullptr); }},
        {"AddAnimationAndPlay", [&] { EXPECT_EQ(MXLayoutLogic::AddAnimationAndPlay(99, parent, engine::Vec2()), nullptr); }},
        {"PlayAnimation", [&] { MXLayoutLogic::PlayAnimation(nullptr, "wave"); }},
        {"PlayAnimation", [&] { MXLayoutLogic::PlayAnimation(b, 99); }},
        {"IsAnimationPlay", [&] { EXPECT_FALSE(MXLayoutLogic::IsAnimationPlay(nullptr)); }},
        {"IsAnimationPause", [&] { EXPECT_FALSE(MXLayoutLogic::IsAnimationPause(nullptr)); }},
        {"PauseAnimation", [&] { MXLayoutLogic::PauseAnimation(nullptr); }},
        {"ResumeAnimation", [&] { MXLayoutLogic::ResumeAnimation(nullptr); }},
        {"StopAnimation", [&] { MXLayoutLogic::StopAnimation(nullptr); }},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        c.call();
        EXPECT_TRUE(log.contains(std::string("Classes/MXScene/MXLayoutLogic function:") + c.function + " line:")) << c.function;
    }
}

// ---- MXWidget ---------------------------------------------------------------------------------

TEST_F(LayoutTest, WidgetRemembersItsFittedPosition) {
    MXWidget w;
    EXPECT_EQ(w.widget(), nullptr);
    w.GoInitialPos();  // nothing to move
    auto* image = Seek<ui::ImageView>("Image_pic");
    image->setPosition(10, 20);
    // True stores the widget's current position as the one to return to, so the widget must
    // already be in its final place when it is handed over.
    w.set_widget(image, true);
    EXPECT_EQ(w.initial_pos(), engine::Vec2(10, 20));
    EXPECT_EQ(w.img_widget(), image);
    image->setPosition(50, 50);
    w.GoInitialPos();
    EXPECT_EQ(image->getPosition(), engine::Vec2(10, 20));
    MXWidget b;
    b.set_widget(Seek<ui::Button>("Button_go"), false);
    // With false nothing is stored and the initial position stays (0, 0), wherever the button is.
    // A position set by hand afterwards is then used by GoInitialPos.
    EXPECT_EQ(b.initial_pos(), engine::Vec2());
    // img_widget() gives null for a widget that is not an image view, while widget() still returns
    // it.
    EXPECT_EQ(b.img_widget(), nullptr);
    b.set_initial_pos(engine::Vec2(1, 2));
    b.GoInitialPos();
    EXPECT_EQ(b.widget()->getPosition(), engine::Vec2(1, 2));
}

}  // namespace

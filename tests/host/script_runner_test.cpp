// Path lookup, tree dumps and the script runner's frame-by-frame play, against a fake host.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/Widget.h"
#include "host/automation/ScriptParser.h"
#include "host/automation/ScriptRunner.h"
#include "host/automation/TreeQuery.h"
#include "tests/test_folder.h"

using namespace automation;
using engine::Node;
using engine::Vec2;
using engine::ui::Widget;

namespace {

// Checks the tree helpers on a small fixed scene, then plays whole scripts one simulated frame at
// a time. RunnerTest::load() parses a script and builds a runner; run() then calls beforeFrame()
// and afterDraw() for each frame, while FakeDriver writes the inputs down as text with their frame
// number. Expected lists therefore check timing as well as order. The runner ends by calling
// quit() on the driver, which stops the loop. The Director, the store and the output folder are
// shared by the whole process, so the fixtures set them up and reset them around each test.
constexpr double kDt = 0.016666668;

// Names the child, or a new plain node, and hangs it under the parent. It returns the child so
// that calls can be nested; the pointer is borrowed and lasts as long as the tree holds the node.
Node* add(Node* parent, const std::string& name, Node* child = nullptr) {
    if (!child) child = Node::create();
    child->setName(name);
    parent->addChild(child);
    return child;
}

// scene
//   Panel          (A)  -> Button_ok (B)
//   Panel_x        (C)  -> Button_ok (D), Deep (E) -> Button_ok (F)
//   Panel          (G)  -> Image (H)
//   X              (I)  -> X (J)
class TreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::resetInstance();
        scene = engine::Scene::create();
        // The order of these calls is the order of the children, and the tests depend on it:
        // searches take the first match, and the dump tests address nodes by index.
        A = add(scene.get(), "Panel");
        B = add(A, "Button_ok");
        C = add(scene.get(), "Panel_x");
        D = add(C, "Button_ok");
        E = add(C, "Deep");
        F = add(E, "Button_ok");
        G = add(scene.get(), "Panel");
        H = add(G, "Image");
        I = add(scene.get(), "X");
        J = add(I, "X");
    }
    void TearDown() override {
        // Releases the tree before the pool is drained and the Director reset. The node pointers
        // of the fixture must not be used after this.
        scene = nullptr;
        engine::AutoreleasePool::shared().drain();
        engine::Director::resetInstance();
    }
    engine::RefPtr<engine::Scene> scene;
    Node *A, *B, *C, *D, *E, *F, *G, *H, *I, *J;
};

TEST_F(TreeTest, PathsFollowFirstMatchesDepthFirst) {
    // A path may start anywhere and skip levels: "Deep/Button_ok" needs no Panel_x in front. Plain
    // "Button_ok" gives B because the search goes through the first Panel before it reaches
    // Panel_x.
    const std::pair<const char*, Node*> found[] = {
        {"Button_ok", B}, {"Panel_x/Button_ok", D}, {"Panel_x/Deep/Button_ok", F}, {"Deep/Button_ok", F},
        {"Panel_x/Deep", E}, {"Image", H}, {"X", I}, {"X/X", J},  // a segment never matches the node it starts from
    };
    for (const auto& [path, node] : found) {
        SCOPED_TRACE(path);
        PathMatch m = findPath(scene.get(), path);
        EXPECT_EQ(m.node, node);
        EXPECT_EQ(describe(m), "visible");
    }
    // `missing` is the first segment without a match, and `prefix` is the part of the path that
    // was found before it.
    struct Miss {
        const char* path;
        const char* missing;
        const char* prefix;
    };
    // "Panel/Image" settles on the first Panel, which holds just a Button_ok, and stops there
    // although the second Panel has an Image. "X/X/X" finds both nodes and then has nothing left
    // below the inner one.
    const Miss misses[] = {
        {"Nope", "Nope", ""},
        {"Panel/Image", "Image", "Panel"},  // no backtracking to the second Panel
        {"Panel_x/Deep/Nope", "Nope", "Panel_x/Deep"},
        {"Button_ok/Button_ok", "Button_ok", "Button_ok"},
        {"X/X/X", "X", "X/X"},
    };
    for (const Miss& miss : misses) {
        SCOPED_TRACE(miss.path);
        PathMatch m = findPath(scene.get(), miss.path);
        EXPECT_EQ(m.node, nullptr);
        EXPECT_EQ(m.missing, miss.missing);
        EXPECT_EQ(m.foundPrefix, miss.prefix);
    }
    // The runner's failure messages contain these same phrases, so a new wording changes the
    // expectations further down as well.
    EXPECT_EQ(describe(findPath(scene.get(), "Nope")), "missing (no \"Nope\" in the scene)");
    EXPECT_EQ(describe(findPath(scene.get(), "Panel/Image")), "missing (no \"Image\" under \"Panel\")");
    // Without a scene the lookup gives no node and must not crash; the host may have none running.
    EXPECT_EQ(findPath(nullptr, "Panel").node, nullptr);
}

TEST_F(TreeTest, TouchabilityNeedsVisibilityAndForWidgetsTouchAndEnabled) {
    Widget* parent = Widget::create();
    add(scene.get(), "Parent", parent);
    Widget* w = Widget::create();
    add(parent, "W", w);
    EXPECT_EQ(whyNotTouchable(B), "");  // a plain node: its listener decides
    // A new widget does not take touches until told to, so this is the first reason found.
    EXPECT_EQ(whyNotTouchable(w), "not touch-enabled");
    w->setTouchEnabled(true);
    // The parent was never touch-enabled, so that setting counts for the node alone. Being enabled
    // and being visible, tested next, also depend on the ancestors.
    EXPECT_EQ(whyNotTouchable(w), "");
    parent->setEnabled(false);
    w->setEnabled(true);  // enabled itself, disabled through its parent
    EXPECT_EQ(whyNotTouchable(w), "disabled");
    parent->setEnabled(true);
    // Hiding Panel_x hides the button two levels below it, whose own visible flag is still true.
    C->setVisible(false);
    EXPECT_EQ(whyNotTouchable(F), "hidden");
    EXPECT_FALSE(isShown(F));
    EXPECT_EQ(describe(findPath(scene.get(), "Deep/Button_ok")), "hidden");
    EXPECT_FALSE(isShown(nullptr));
}

TEST_F(TreeTest, CentresAndDumpsAreInWorldCoordinates) {
    A->setPosition(10, 20);
    A->setScale(2);
    B->setContentSize(engine::Size(40, 20));
    B->setPosition(5, 5);
    EXPECT_EQ(worldCentre(B), Vec2(60, 50));  // 10 + 2 * (5 + 20), 20 + 2 * (5 + 10)

    B->setOpacity(128);
    E->setVisible(false);
    E->setPosition(1.23456f, 0);
    rapidjson::Document doc;
    // Parse() copies the strings into the document, so the temporary dump text may go away at the
    // end of this line.
    doc.Parse(dumpTree(scene.get()).c_str());
    ASSERT_FALSE(doc.HasParseError());
    EXPECT_STREQ(doc["type"].GetString(), "Scene");
    ASSERT_EQ(doc["children"].Size(), 4u);
    const auto& panel = doc["children"][0];
    EXPECT_STREQ(panel["name"].GetString(), "Panel");
    const auto& button = panel["children"][0];
    EXPECT_STREQ(button["name"].GetString(), "Button_ok");
    EXPECT_STREQ(button["type"].GetString(), "Node");
    EXPECT_EQ(button["opacity"].GetInt(), 128);
    EXPECT_TRUE(button["visible"].GetBool());
    // The parent's scale applies to both place and size: x is 10 + 2 * 5 = 20, y is 20 + 2 * 5 =
    // 30, and 40 x 20 becomes 80 x 40.
    const double rect[] = {20, 30, 80, 40};
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(button["rect"][i].GetDouble(), rect[i]);
    // The second child of the scene is Panel_x, and its second child is Deep. It is hidden, but a
    // dump keeps hidden nodes together with what is below them.
    const auto& deep = doc["children"][1]["children"][1];
    EXPECT_STREQ(deep["name"].GetString(), "Deep");
    EXPECT_FALSE(deep["visible"].GetBool());
    EXPECT_DOUBLE_EQ(deep["position"][0].GetDouble(), 1.23);  // two decimals
    EXPECT_EQ(deep["children"].Size(), 1u);
    EXPECT_FALSE(deep.HasMember("text"));  // only text nodes carry their string
}

TEST_F(TreeTest, DumpsCarryTheStringOfEachTextNode) {
    // The quotes inside the string test the escaping: written raw, they would break the JSON and
    // fail the parse check below.
    add(H, "Label_text", engine::ui::Text::create("Your photo is saved! \"Pretty\"", "", 20));
    add(H, "Label_coin", engine::ui::TextAtlas::create("120", "", 10, 10, "0"));
    rapidjson::Document doc;
    doc.Parse(dumpTree(scene.get()).c_str());
    ASSERT_FALSE(doc.HasParseError());
    // Index 2 is the second node named Panel; its only child is the Image that holds the two
    // labels.
    const auto& image = doc["children"][2]["children"][0];
    ASSERT_EQ(image["children"].Size(), 2u);
    EXPECT_STREQ(image["children"][0]["text"].GetString(), "Your photo is saved! \"Pretty\"");
    EXPECT_STREQ(image["children"][1]["text"].GetString(), "120");
    EXPECT_FALSE(image.HasMember("text"));
}

TEST_F(TreeTest, ATreeComparesWithItsDumpNodeForNode) {
    // Added after Button_ok, so it is child 1 of Deep. Having no name, it appears in paths as
    // "#1".
    Node* unnamed = Node::create();
    E->addChild(unnamed);
    const std::string recorded = dumpTree(scene.get());
    EXPECT_EQ(compareTree(scene.get(), recorded, "Panel_x"), "");
    EXPECT_EQ(compareTree(scene.get(), recorded, "Panel_x/Deep/Button_ok"), "");
    // Each change is found at its node, named by its path (an unnamed one by its place), under
    // the subtree compared only; the other subtrees still compare equal.
    struct Change {
        // `undo` must put back exactly what `make` changed, because all rows share one scene and
        // one recording.
        std::function<void()> make, undo;
        const char* path;
        const char* difference;
    };
    // The path in a message uses the names of the live tree, which is why the renamed node is
    // reported as Panel_x/Shallow. Deep has two children, so "Extra" makes three. The Image lies
    // outside Panel_x, so hiding it gives no difference. "Later" exists in the scene but not in
    // the recording, the reverse of "Panel_y", which the scene lacks.
    const Change changes[] = {
        {[&] { F->setOpacity(0); }, [&] { F->setOpacity(255); }, "Panel_x",
         "Panel_x/Deep/Button_ok: opacity 0, recorded 255"},
        {[&] { unnamed->setVisible(false); }, [&] { unnamed->setVisible(true); }, "Panel_x",
         "Panel_x/Deep/#1: visible false, recorded true"},
        {[&] { D->setPosition(3, 4); }, [&] { D->setPosition(0, 0); }, "Panel_x",
         "Panel_x/Button_ok: position [3.0,4.0], recorded [0.0,0.0]"},
        {[&] { add(E, "Extra"); }, [&] { E->removeChildByName("Extra", true); }, "Panel_x",
         "Panel_x/Deep: 3 children, recorded 2"},
        {[&] { E->setName("Shallow"); }, [&] { E->setName("Deep"); }, "Panel_x",
         "Panel_x/Shallow: name \"Shallow\", recorded \"Deep\""},
        {[&] { H->setVisible(false); }, [&] { H->setVisible(true); }, "Panel_x", ""},
        {[] {}, [] {}, "Panel_y", "Panel_y is missing (no \"Panel_y\" in the scene)"},
        {[&] { add(scene.get(), "Later"); }, [&] { scene->removeChildByName("Later", true); }, "Later",
         "Later is not in the recorded tree"},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.difference);
        change.make();
        EXPECT_EQ(compareTree(scene.get(), recorded, change.path), change.difference);
        change.undo();
        // Catches an incomplete undo in the row that caused it, before it can disturb the next
        // one.
        EXPECT_EQ(compareTree(scene.get(), recorded, "Panel_x"), "");
    }
    EXPECT_EQ(compareTree(scene.get(), "not json", "Panel_x"), "the recorded tree is not a tree dump");
}

// ---- the runner ----------------------------------------------------------------------------

// Where the fake host writes: the running test's own folder (set by the fixture).
std::string& OutputDir() {
    // Static, so the folder stays set when a test swaps its FakeDriver for a new one.
    static std::string dir;
    return dir;
}

struct FakeDriver : ScriptDriver {
    Node* root = nullptr;
    int frame = 0;
    // Switches for the host's behaviour: whether shots can be taken, whether saving one succeeds,
    // and whether touches are blocked at the moment.
    bool gl = true, saves = true, blocked = false;
    // -1 means that the runner has not asked to quit. run() keeps going while the value is
    // negative, so real exit codes must be 0 or more.
    int quitCode = -1;
    // Inputs and screenshots go into `events` with their frame; the lines meant for a person go
    // into `notices`.
    std::vector<std::string> events, notices;

    // %g drops trailing zeros and keeps six digits, so whole coordinates read "10,20" and the tiny
    // rounding errors of a drag do not show.
    void log(const char* what, Vec2 p) { events.push_back(engine::formatString("%d %s %g,%g", frame, what, p.x, p.y)); }
    Node* scene() override { return root; }
    void touchBegan(Vec2 p) override { log("down", p); }
    void touchMoved(Vec2 p) override { log("move", p); }
    void touchEnded(Vec2 p) override { log("up", p); }
    void backKey() override { events.push_back(std::to_string(frame) + " back"); }
    void screenshotKey() override { events.push_back(std::to_string(frame) + " f12"); }
    void shake() override { events.push_back(std::to_string(frame) + " shake"); }
    void background() override { events.push_back(std::to_string(frame) + " background"); }
    void foreground() override { events.push_back(std::to_string(frame) + " foreground"); }
    void resetStats() override { events.push_back(std::to_string(frame) + " stats"); }
    void markTrace(const std::string& label) override { events.push_back(std::to_string(frame) + " mark " + label); }
    bool inputBlocked() const override { return blocked; }
    bool canCapture() const override { return gl; }
    std::string saveScreenshot(const std::string& name) override {
        // The attempt is recorded even when the save is set to fail. An empty path is how the
        // failure is reported back.
        events.push_back(std::to_string(frame) + " shot " + name);
        return saves ? "/shots/" + name + ".png" : "";
    }
    std::string outputDir() const override { return OutputDir(); }
    void quit(int code) override {
        // The first code wins, so a later quit cannot turn a failure into a pass.
        if (quitCode < 0) quitCode = code;
    }
    void notice(const std::string& line) override { notices.push_back(line); }
};

class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::resetInstance();
        scene = engine::Scene::create();
        driver.root = scene.get();
        OutputDir() = folder.file("automation-dumps");
        store = folder.file("automation-store.json");
        // An instance left from an earlier test would keep its values; destroying it makes the
        // next shared() start from the new path.
        engine::UserDefault::destroy();
        engine::UserDefault::setStorePath(store);
    }
    void TearDown() override {
        // The runner was built on the driver and works on the scene, so it goes first, while both
        // still exist.
        runner.reset();
        scene = nullptr;
        engine::AutoreleasePool::shared().drain();
        engine::UserDefault::destroy();
        engine::UserDefault::setStorePath("");
        engine::Director::resetInstance();
    }
    // The script is parsed before a runner is made, so a mistake in a test's own script shows up
    // as a parse error and not as odd behaviour. ASSERT_TRUE requires a function that returns
    // void.
    void load(const std::string& text) {
        ParsedScript s = parseScript(text);
        ASSERT_TRUE(s.ok()) << s.errors[0].message;
        // The name given here is the "t.script" in the expected messages. Building the runner also
        // starts the stretch of log that expect-log searches.
        runner = std::make_unique<ScriptRunner>("t.script", s.commands, driver, probes);
    }
    // A new host for the next case, on the same scene.
    void freshDriver() {
        // Assigns into the same object, so its address stays valid. It also sets quitCode back to
        // -1, without which the next run() would not play a single frame.
        driver = FakeDriver();
        driver.root = scene.get();
    }
    // Frames as the host runs them, until the runner asks to quit (that frame still completes).
    void run(int maxFrames, const std::function<void(int)>& everyFrame = {}) {
        double now = 0;
        // Time and frame numbers start at 0 on every call, even for a runner that is already under
        // way. The counter is raised once more after the frame that quits, so a script that ends
        // in frame 10 leaves driver.frame at 11.
        for (driver.frame = 0; driver.frame < maxFrames && driver.quitCode < 0; ++driver.frame, now += kDt) {
            runner->beforeFrame(now);
            // Comes after the runner's turn, so what a callback changes in frame 7 is first seen
            // by the runner in frame 8.
            if (everyFrame) everyFrame(driver.frame);
            runner->afterDraw();
        }
    }
    engine::RefPtr<engine::Scene> scene;
    FakeDriver driver;
    AutomationProbes probes;
    std::unique_ptr<ScriptRunner> runner;
    velmora_test::TestFolder folder;
    std::string store;
};

using Events = std::vector<std::string>;

TEST_F(RunnerTest, InputTakesAFrameEachAndExpectationsNone) {
    // A tap takes two frames, its down and its up. The clock change and the expectation use none,
    // so touch-up follows in frame 4, directly after the move in frame 3.
    load("tap 10 20\ntouch-down 1 1\ntouch-move 2 2\nclock +0\nexpect-hidden Nothing\ntouch-up 3 3\nkey back\nshake\n"
         "background\nforeground\nkey f12\nreset-stats\nmark play spa");
    run(100);
    // reset-stats and mark take no frame of their own.
    EXPECT_EQ(driver.events, (Events{"0 down 10,20", "1 up 10,20", "2 down 1,1", "3 move 2,2", "4 up 3,3", "5 back", "6 shake",
                                      "7 background", "8 foreground", "9 f12", "10 stats", "10 mark play:spa"}));
    EXPECT_EQ(driver.quitCode, 0);
    EXPECT_EQ(driver.frame, 11);  // passed at the start of frame 10
    EXPECT_EQ(runner->outcome(), ScriptRunner::Outcome::Passed);
    EXPECT_EQ(runner->exitCode(), 0);
    EXPECT_EQ(runner->message(), "");
}

TEST_F(RunnerTest, DragsMoveEveryFrameUntilTheirTime) {
    // Three frames make 0.050000004 s, just past 0.05, so the third move lands on the end point.
    // The first two stand at one and two thirds of the way, (30, 10) and (60, 20), and the up
    // takes a frame of its own.
    load("drag 0 0 90 30 0.05\ndrag 5 5 6 6");
    run(100);
    ASSERT_GE(driver.events.size(), 5u);
    EXPECT_EQ(Events(driver.events.begin(), driver.events.begin() + 5),
              (Events{"0 down 0,0", "1 move 30,10", "2 move 60,20", "3 move 90,30", "4 up 90,30"}));
    // 0.5 s at 60 frames a second: thirty moves, the last one on the end point.
    EXPECT_EQ(driver.events[5], "5 down 5,5");
    // Each frame sends one input, so the index equals the frame: the down is 5, the thirty moves
    // are 6 to 35, and the up is 36.
    EXPECT_EQ(driver.events[35], "35 move 6,6");
    EXPECT_EQ(driver.events[36], "36 up 6,6");
    EXPECT_EQ(driver.events.size(), 37u);
}

TEST_F(RunnerTest, WaitsCountGameTime) {
    // Thirty steps of 0.016666668 s add up to slightly more than 0.5 s, so the tap comes in frame
    // 30. A step rounded down would make it 31. "wait 0" costs no frame: the second tap starts
    // right after the first one's up.
    load("wait 0.5\ntap 1 1\nwait 0\ntap 2 2");
    run(100);
    EXPECT_EQ(driver.events, (Events{"30 down 1,1", "31 up 1,1", "32 down 2,2", "33 up 2,2"}));
}

TEST_F(RunnerTest, WidgetsAreTappedAndDraggedAtTheirCentres) {
    Widget* button = Widget::create();
    button->setContentSize(engine::Size(100, 40));
    button->setPosition(200, 300);  // anchor in the middle
    button->setTouchEnabled(true);
    // The path used below leaves out "Holder", so the lookup must find the button deeper down and
    // not just among direct children.
    add(add(add(scene.get(), "LAYOUT_BOX"), "Holder"), "Button_ok", button);
    Node* target = add(scene.get(), "Target");
    target->setContentSize(engine::Size(10, 10));
    // A plain node has its anchor in the corner, so its centre is (40 + 5, 50 + 5), the (45, 55)
    // expected below.
    target->setPosition(40, 50);
    // 0.01 s is less than one frame, so each drag is a down, a single move to the end point and an
    // up.
    load("tap-widget LAYOUT_BOX/Button_ok\ndrag-widget Button_ok Target 0.01\ndrag-widget Button_ok 7 8 0.01");
    run(100);
    EXPECT_EQ(driver.events, (Events{"0 down 200,300", "1 up 200,300", "2 down 200,300", "3 move 45,55", "4 up 45,55", "5 down 200,300",
                                     "6 move 7,8", "7 up 7,8"}));
    EXPECT_EQ(runner->outcome(), ScriptRunner::Outcome::Passed);
}

TEST_F(RunnerTest, AnOriginShiftsRawTouchesToWhereItsNodeIsNow) {
    // Written where Panel_room started at (40, 0); on this screen it starts at (533, 100).
    Node* room = add(scene.get(), "Panel_room");
    room->setPosition(533, 100);
    // A touch keeps its distance from the node: 100 - 40 + 533 = 593 and 200 - 0 + 100 = 300. The
    // drag shifts both of its ends the same way. After "origin none" the numbers are used as
    // written, and the last line fails because its node does not exist.
    load("origin Panel_room 40 0\ntap 100 200\ndrag 40 0 50 10 0.01\norigin none\ntap 100 200\norigin Nowhere 0 0");
    run(100);
    EXPECT_EQ(driver.events, (Events{"0 down 593,300", "1 up 593,300", "2 down 533,100", "3 move 543,110", "4 up 543,110",
                                     "5 down 100,200", "6 up 100,200"}));
    EXPECT_EQ(runner->outcome(), ScriptRunner::Outcome::Failed);
    EXPECT_EQ(runner->message(), "t.script:6: `origin Nowhere 0 0`: \"Nowhere\" is missing (no \"Nowhere\" in the scene)");
}

TEST_F(RunnerTest, PlaceExpectationsMeasureAgainstTheScreen) {
    // The scene's size serves as the screen here, so x = 1000 is the right edge.
    scene->setContentSize(engine::Size(1000, 500));
    auto place = [&](const char* name, float x, float y) {
        Node* n = add(scene.get(), name);
        n->setContentSize(engine::Size(100, 100));
        n->setPosition(x, y);
        return n;
    };
    // Inside ends at x = 110 and Beside starts at 120, so they are apart. Across runs from 950 to
    // 1050 over the right edge, which makes it neither wholly on the screen nor off it, and both
    // expectations must fail for it.
    place("Inside", 10, 10);
    place("Beside", 120, 10);
    place("Across", 950, 10);
    place("Beyond", 1100, 10);
    struct Case {
        const char* line;
        const char* failure;  // "" when it holds
    };
    for (const Case& c : {Case{"expect-on-screen Inside", ""}, Case{"expect-off-screen Beyond", ""}, Case{"expect-apart Inside Beside", ""},
                          Case{"expect-on-screen Across", "expected \"Across\" wholly on the screen, found it at [950, 10, 100 x 100]"},
                          Case{"expect-off-screen Across", "expected \"Across\" off the screen, found it at [950, 10, 100 x 100]"},
                          Case{"expect-apart Beside Inside", ""},
                          Case{"expect-apart Inside Inside", "found them overlapping"},
                          Case{"expect-on-screen Gone", "expected \"Gone\" shown, found it missing"}}) {
        SCOPED_TRACE(c.line);
        freshDriver();
        load(c.line);
        run(10);
        // An empty failure text means that the line must hold. The others need only a matching
        // piece of the message.
        if (*c.failure == 0) {
            EXPECT_EQ(runner->outcome(), ScriptRunner::Outcome::Passed) << runner->message();
        } else {
            EXPECT_NE(runner->message().find(c.failure), std::string::npos) << runner->message();
        }
    }
}

TEST_F(RunnerTest, WidgetTapsWaitWhileTouchesAreBlocked) {
    Node* button = add(scene.get(), "Button_start");
    button->setContentSize(engine::Size(10, 10));
    driver.blocked = true;
    // The raw tap needs no widget and does not wait. The two widget commands look for a button
    // that the player could really press, so they hold back while touches are blocked.
    load("tap 1 1\ntap-widget Button_start\ndrag-widget Button_start 0 0 0.01");
    run(200, [&](int frame) {
        // Cleared after the runner's turn in frame 7, so the widget tap goes down in frame 8.
        if (frame == 7) driver.blocked = false;  // the fade ends
    });
    // A plain tap goes out at once (and is lost, as a finger's would be).
    EXPECT_EQ(driver.events, (Events{"0 down 1,1", "1 up 1,1", "8 down 5,5", "9 up 5,5", "10 down 5,5", "11 move 0,0", "12 up 0,0"}));

    freshDriver();
    driver.blocked = true;
    load("tap-widget Button_start");
    run(1000);
    EXPECT_EQ(runner->message(), "t.script:1: `tap-widget Button_start`: touches stayed blocked (a scene transition?) for 10 s");
    // 600 frames come to just over 10 s, so the runner gives up in frame 600 and the loop leaves
    // the counter one higher.
    EXPECT_EQ(driver.frame, 601);
}

TEST_F(RunnerTest, AFailedExpectationStopsTheRunAndSaysWhereAndWhat) {
    Widget* off = Widget::create();
    add(scene.get(), "Button_off", off);
    off->setTouchEnabled(true);
    // Disabled but still shown, so expect-hidden finds it visible while tap-widget refuses it.
    off->setEnabled(false);
    Widget* on = Widget::create();
    add(scene.get(), "Button_on", on);
    on->setTouchEnabled(true);
    add(scene.get(), "Label_saved", engine::ui::Text::create("Your photo is saved!", "", 20));
    struct Case {
        const char* script;
        const char* message;
        // Catches commands that still run after a failure: in the first row the tap before it
        // gives 2 events and the tap after it must give none.
        size_t events;  // what was sent before the failure
    };
    // No probe is set in this test, so the game state reads "unavailable", which fails the
    // expectation like a wrong number would. A missing store key is reported as no value stored,
    // and a widget without text is named by its type.
    const Case cases[] = {
        {"tap 1 1\nexpect-visible Panel/Button\ntap 2 2",
         "t.script:2: `expect-visible Panel/Button`: expected \"Panel/Button\" visible, found it missing (no \"Panel\" in the scene)", 2},
        {"expect-hidden Button_off", "t.script:1: `expect-hidden Button_off`: expected \"Button_off\" hidden, found it visible", 0},
        {"tap-widget Button_off", "t.script:1: `tap-widget Button_off`: expected \"Button_off\" touchable, found it disabled", 0},
        {"tap-widget Nope", "t.script:1: `tap-widget Nope`: \"Nope\" is missing (no \"Nope\" in the scene)", 0},
        {"drag-widget Nope 1 1", "\"Nope\" is missing", 0},
        {"drag-widget Button_on Nope", "`drag-widget Button_on Nope`: the target \"Nope\" is missing", 0},
        {"expect-store coins 30", "t.script:1: `expect-store coins 30`: expected \"30\", found no value stored", 0},
        {"expect-state game 3", "t.script:1: `expect-state game 3`: expected game state 3, found unavailable", 0},
        {"expect-log ^never$", "t.script:1: `expect-log ^never$`: expected a log line matching /^never$/, found none in", 0},
        {"expect-text Label_saved ^Your photo could", "t.script:1: `expect-text Label_saved ^Your photo could`: expected "
         "the text of \"Label_saved\" to match /^Your photo could/, found \"Your photo is saved!\"", 0},
        {"expect-text Button_on saved", "expected \"Button_on\" to be a text, found a Widget", 0},
        {"expect-text Nope saved", "\"Nope\" is missing (no \"Nope\" in the scene)", 0},
        {"wait 0.1\nwait-until-visible Nope 0.5\ntap 1 1",
         "t.script:2: `wait-until-visible Nope 0.5`: expected \"Nope\" visible within 0.5 s, found it missing (no \"Nope\" in the scene)", 0},
        {"wait-until-hidden Button_off 0.1", "expected \"Button_off\" hidden within 0.1 s, found it visible", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        freshDriver();
        load(c.script);
        // 200 frames are about 3.3 s, longer than any wait in the table, so each row has time to
        // fail by itself.
        run(200);
        EXPECT_EQ(runner->outcome(), ScriptRunner::Outcome::Failed);
        EXPECT_EQ(runner->exitCode(), 1);
        EXPECT_EQ(driver.quitCode, 1);
        EXPECT_NE(runner->message().find(c.message), std::string::npos) << runner->message();
        EXPECT_EQ(driver.events.size(), c.events);
    }
    // The wait-until timeout counts from the command's start: 0.1 s, then 0.5 s.
    freshDriver();
    // The first wait ends in frame 6 and the second times out 30 frames later, in frame 36. If the
    // timeout counted from the start of the script, the counter would stop at 31.
    load("wait 0.1\nwait-until-visible Nope 0.5");
    run(200);
    EXPECT_EQ(driver.frame, 37);  // failed in frame 6 + 30
}

TEST_F(RunnerTest, WaitUntilGoesOnInTheFrameTheNodeChanges) {
    Node* hello = add(scene.get(), "Text_hello");
    hello->setVisible(false);
    // Once its condition holds, a wait-until costs no frame: the text shows after the runner's
    // turn in frame 9, and frame 10 already sends the tap.
    load("wait-until-visible Text_hello\ntap 1 1\nwait-until-hidden Text_hello\ntap 2 2");
    run(200, [&](int frame) {
        if (frame == 9) hello->setVisible(true);
        if (frame == 20) hello->removeFromParent();  // gone counts as hidden
    });
    EXPECT_EQ(driver.events, (Events{"10 down 1,1", "11 up 1,1", "21 down 2,2", "22 up 2,2"}));
    EXPECT_EQ(runner->outcome(), ScriptRunner::Outcome::Passed);
}

TEST_F(RunnerTest, StoreLogAndStateExpectations) {
    engine::Log::debug("before the runner");
    probes.itemState = [] { return std::optional<int>(2); };
    probes.gameState = [] { return std::optional<int>(); };
    engine::UserDefault& u = engine::UserDefault::shared();
    u.setIntegerForKey("coins", 30);
    u.setBoolForKey("sound", false);
    u.setStringForKey("role", "Rose Petal");
    // A key without a value matches the quoted empty string, while any other expected text reports
    // it as missing.
    load("expect-store coins 30\nexpect-store sound false\nexpect-store role Rose Petal\nexpect-store never \"\"\n"
         "expect-state item 2\nexpect-log ^MXSave: saved [0-9]+ keys$\nexpect-log before the runner");
    // Comes after load() but before the first frame, and still counts, so the search begins when
    // the runner is built.
    engine::Log::debug("MXSave: saved 12 keys");
    run(10);
    EXPECT_EQ(runner->outcome(), ScriptRunner::Outcome::Failed);
    EXPECT_NE(runner->message().find("t.script:7:"), std::string::npos) << runner->message();  // only lines since the start count
}

TEST_F(RunnerTest, TextExpectationsMatchWhatATextNodeShows) {
    engine::ui::Text* text = engine::ui::Text::create("Oh no! Your photo could not be saved.", "", 20);
    add(scene.get(), "Label_text", text);
    // Hidden or not, the string is what counts (expect-visible says whether it shows).
    text->setVisible(false);
    // The pattern may match anywhere in the string: the first line finds the middle of the
    // sentence. The other two are tied to its start by ^ and to its end by $.
    load("expect-text Label_text could not be saved\nexpect-text Label_text ^Oh no! Your photo\n"
         "expect-text Label_text [.]$");
    run(10);
    EXPECT_EQ(runner->outcome(), ScriptRunner::Outcome::Passed) << runner->message();
}

// The store is written as the game writes it: typed, and on the disk at once.
TEST_F(RunnerTest, SetStoreWritesTypedValuesThroughToTheDisk) {
    // The quotes keep the spaces around Rose, which would otherwise be trimmed. The expectation at
    // the end reads the value back within the same script.
    load("set-store coins int -20\nset-store sound bool true\nset-store role string \" Rose \"\nexpect-store coins -20");
    run(10);
    EXPECT_EQ(runner->outcome(), ScriptRunner::Outcome::Passed) << runner->message();
    // Reads the file again, so the checks below see what is on disk and not what is still in
    // memory. The test itself never flushes; set-store has to.
    engine::UserDefault::shared().reload();
    // The fallback 0 differs from the stored -20, as do the fallbacks of the two checks below, so
    // a lost value cannot pass.
    EXPECT_EQ(engine::UserDefault::shared().getIntegerForKey("coins", 0), -20);
    EXPECT_TRUE(engine::UserDefault::shared().getBoolForKey("sound", false));
    EXPECT_EQ(engine::UserDefault::shared().getStringForKey("role", ""), " Rose ");
}

TEST_F(RunnerTest, ClockChangesMoveTheWallClock) {
    engine::Clock::setOffset(0);
    // With the clock pinned, real time does not run into the result: 1000 + 86400 - 400 = 87000.
    // Both changes add up; the second does not replace the first.
    engine::Clock::pin(1000);
    load("clock +86400\nclock -400");
    run(10);
    EXPECT_DOUBLE_EQ(engine::Clock::now(), 87000);
    // Offset and pin belong to the whole process, so they are undone here for the tests that
    // follow.
    engine::Clock::setOffset(0);
    engine::Clock::unpin();
}

TEST_F(RunnerTest, ScreenshotsAreTakenAfterDrawingAndSkippedWithoutGL) {
    load("tap 1 1\nscreenshot a\nscreenshot b\ntap 2 2");
    run(20);
    // Each shot has a frame to itself, so the second tap goes down in frame 4, the same frame as
    // in the run without GL below.
    EXPECT_EQ(driver.events, (Events{"0 down 1,1", "1 up 1,1", "2 shot a", "3 shot b", "4 down 2,2", "5 up 2,2"}));
    EXPECT_EQ(driver.notices, (Events{"screenshot: /shots/a.png", "screenshot: /shots/b.png"}));

    // Without GL each shot still takes its frame, so a script keeps its pace.
    freshDriver();
    driver.gl = false;
    load("tap 1 1\nscreenshot a\nscreenshot b\ntap 2 2");
    run(20);
    EXPECT_EQ(driver.events, (Events{"0 down 1,1", "1 up 1,1", "4 down 2,2", "5 up 2,2"}));
    EXPECT_EQ(driver.notices, (Events{"t.script:2: screenshot a skipped (nothing is drawn without GL)",
                                      "t.script:3: screenshot b skipped (nothing is drawn without GL)"}));

    freshDriver();
    // The driver now returns an empty path. That fails the script, whereas a shot skipped for lack
    // of GL only leaves a notice.
    driver.saves = false;
    load("screenshot a\ntap 1 1");
    run(20);
    EXPECT_EQ(runner->message(), "t.script:1: `screenshot a`: the screenshot could not be saved");
}

TEST_F(RunnerTest, TreeDumpsGoToTheOutputDirectory) {
    add(scene.get(), "LAYOUT_HOME_PAGE");
    load("dump-tree home");
    run(5);
    ASSERT_EQ(driver.notices.size(), 1u);
    std::string path = driver.outputDir() + "/home.json";
    EXPECT_EQ(driver.notices[0], "tree: " + path);
    std::string text;
    // Reads the real file back, since the notice alone would not prove that anything was written.
    ASSERT_TRUE(engine::FileUtils::shared().readFile(path, text));
    EXPECT_NE(text.find("\"LAYOUT_HOME_PAGE\""), std::string::npos);

    // A bare FakeDriver has no root, unlike one from freshDriver(), so the runner finds no scene
    // to dump.
    driver = FakeDriver();
    load("dump-tree home");  // no scene running
    run(5);
    EXPECT_EQ(runner->message(), "t.script:1: `dump-tree home`: no scene is running");
}

TEST_F(RunnerTest, TreesCompareWithAnEarlierDump) {
    Node* home = add(scene.get(), "LAYOUT_HOME_PAGE");
    add(home, "Button_start");
    load("dump-tree first\nexpect-tree first LAYOUT_HOME_PAGE\ntap 1 1\nexpect-tree first LAYOUT_HOME_PAGE");
    run(1);
    home->getChildByName("Button_start")->setOpacity(0);
    // Goes on with the same runner: the up is sent first, then the second comparison meets the
    // changed button.
    run(20);
    EXPECT_EQ(runner->message(),
              "t.script:4: `expect-tree first LAYOUT_HOME_PAGE`: expected the tree of first, found "
              "LAYOUT_HOME_PAGE/Button_start: opacity 0, recorded 255");

    freshDriver();
    // Nothing was dumped under this name in the test's own folder. The message says which file was
    // expected and which command makes it.
    load("expect-tree never LAYOUT_HOME_PAGE");
    run(5);
    EXPECT_EQ(runner->message(), "t.script:1: `expect-tree never LAYOUT_HOME_PAGE`: no tree dump " +
                                     driver.outputDir() + "/never.json (dump-tree never first)");
}

TEST_F(RunnerTest, QuitAndTheEndOfTheRun) {
    // quit ends the script as a pass, and the tap after it is never sent.
    load("tap 1 1\nquit\ntap 2 2");
    run(20);
    EXPECT_EQ(driver.events, (Events{"0 down 1,1", "1 up 1,1"}));
    EXPECT_EQ(runner->outcome(), ScriptRunner::Outcome::Passed);

    struct Case {
        bool timeBound;
        ScriptRunner::Outcome outcome;
        int exitCode;
        const char* message;
    };
    // The same interruption counts as a timeout with exit code 3 when the time bound caused it,
    // and as an ordinary failure with code 1 when the program just ended.
    const Case cases[] = {
        {true, ScriptRunner::Outcome::TimedOut, 3, "t.script:2: time bound of 0.5 s reached during `wait-until-visible A 5`"},
        {false, ScriptRunner::Outcome::Failed, 1, "t.script:2: `wait-until-visible A 5`: the program ended before the script did"},
    };
    for (const Case& c : cases) {
        freshDriver();
        load("wait 0.2\nwait-until-visible A 5");
        run(30);
        EXPECT_EQ(runner->currentLine(), 2);
        runner->interrupted(c.timeBound, 0.5);
        EXPECT_EQ(runner->outcome(), c.outcome);
        EXPECT_EQ(runner->exitCode(), c.exitCode);
        EXPECT_EQ(runner->message(), c.message);
    }
    // Only the script's end was left: that is a pass.
    driver = FakeDriver();
    load("tap 1 1");
    // Two frames send the down and the up. The runner would notice the end of the script in the
    // third, so the interruption comes when no command is left, and even the time bound does not
    // spoil the pass.
    run(2);
    runner->interrupted(true, 0.5);
    EXPECT_EQ(runner->outcome(), ScriptRunner::Outcome::Passed);
}

}  // namespace

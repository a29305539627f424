// Monkey play against a fake host: its inputs are well formed and one a frame, it plays its
// number of events and stops, a seed repeats a run, and what it touches is what the screen
// shows at that moment.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "engine/platform/UserDefault.h"
#include "host/automation/Monkey.h"
#include "host/automation/StoreCheck.h"
#include "tests/file_faults.h"
#include "tests/test_folder.h"

using automation::Monkey;
using engine::Rect;
using engine::Vec2;

namespace {

// Records what the automation monkey sends and judges the recording afterwards. The fake driver
// stamps each callback with the frame number that play() keeps, so the tests can check order,
// spacing and position from one list of inputs. The fixture owns the scene and lends the driver a
// raw pointer to it, and tests add controls before or during a run. The store check at the end is
// independent of the monkey: it writes a store file into a temporary folder, lets a lambda change
// the shared UserDefault, and compares the verdict with the expected one.
const Rect kScreen(0, 0, 720, 960);

struct Input {
    std::string what;
    Vec2 at;
    int frame = 0;
    // The frame takes part in the comparison, so two runs are equal only when the timing matches
    // as well as the kinds and places.
    bool operator==(const Input& o) const { return what == o.what && at == o.at && frame == o.frame; }
};

struct FakeHost : automation::MonkeyDriver {
    engine::Node* root = nullptr;
    int frame = 0;
    std::vector<Input> inputs;
    double clock = 0;

    engine::Node* scene() override { return root; }
    Rect screen() const override { return kScreen; }
    void touchBegan(Vec2 p) override { inputs.push_back({"down", p, frame}); }
    void touchMoved(Vec2 p) override { inputs.push_back({"move", p, frame}); }
    void touchEnded(Vec2 p) override { inputs.push_back({"up", p, frame}); }
    // Inputs without a place carry a default Vec2. A position check must look at `what` first, or
    // these entries would count as touches at that point.
    void backKey() override { inputs.push_back({"back", {}, frame}); }
    void shake() override { inputs.push_back({"shake", {}, frame}); }
    void enterBackground() override { inputs.push_back({"background", {}, frame}); }
    void enterForeground() override { inputs.push_back({"foreground", {}, frame}); }
    // The shift is summed and recorded here but not passed to the engine's clock, so a monkey run
    // leaves the process's time alone.
    void moveClock(double seconds) override {
        clock += seconds;
        inputs.push_back({"clock", {}, frame});
    }
    // Downs that landed in `r`.
    int downsIn(const Rect& r) const {
        int n = 0;
        // Each match adds 1 through the bool. A drag counts once, at the place where it began,
        // because moves and ups are ignored.
        for (const Input& i : inputs) n += i.what == "down" && r.containsPoint(i.at);
        return n;
    }
};

class MonkeyTest : public ::testing::Test {
protected:
    // The scene's reference lives in the fixture; host.root only borrows it, so the scene must be
    // created before a monkey plays.
    void SetUp() override {
        engine::Director::resetInstance();
        scene = engine::Scene::create();
        host.root = scene.get();
    }
    void TearDown() override {
        // The scene goes first, then the pool drops the references that create() left in it, and
        // the Director is reset last, so that nodes do not outlive their test.
        scene = nullptr;
        engine::AutoreleasePool::shared().drain();
        engine::Director::resetInstance();
    }
    // A 20 x 20 control at `at`.
    engine::ui::Widget* control(Vec2 at, bool touch, bool enabled, bool visible) {
        engine::ui::Widget* w = engine::ui::Widget::create();
        w->setContentSize(engine::Size(20, 20));
        // With the anchor in the corner, `at` is the origin of the control's rectangle. A control
        // at (10, 10) covers 10 to 30 on both axes, which is what the tests' Rect values assume.
        w->setAnchorPoint(Vec2(0, 0));
        w->setPosition(at);
        w->setTouchEnabled(touch);
        w->setEnabled(enabled);
        w->setVisible(visible);
        scene->addChild(w);
        return w;
    }
    // Frames until the monkey is done (or `limit`), `each` before every frame.
    void play(Monkey& monkey, int limit, const std::function<void(int)>& each = {}) {
        // The frame count restarts at 0 for each play. The limit only stops a monkey that never
        // finishes; a test then fails on its finished() check instead of hanging. `each` runs
        // before the monkey's turn, so a control added there can be touched in that same frame.
        for (host.frame = 0; host.frame < limit && !monkey.finished(); ++host.frame) {
            if (each) each(host.frame);
            monkey.beforeFrame();
        }
    }
    engine::RefPtr<engine::Scene> scene;
    FakeHost host;
};

TEST_F(MonkeyTest, PlaysItsEventsOneInputAFrameWellFormedAndStops) {
    control(Vec2(300, 400), true, true, true);
    // The numbers are the count of events to play and the seed. An event may take several frames,
    // which is why the frame limit below is far larger than the count.
    Monkey monkey(host, 3000, 11);
    play(monkey, 1000000);
    ASSERT_TRUE(monkey.finished());
    EXPECT_EQ(monkey.eventsDone(), 3000);
    // Every kind of event came up in a long run.
    EXPECT_EQ(monkey.counts().size(), 9u);

    // Replays the list through two flags: a finger is down from "down" until "up", and the game is
    // in the background until "foreground".
    bool down = false, background = false;
    int last_frame = -1;
    for (const Input& i : host.inputs) {
        // Strictly greater, so gaps are fine but a repeated frame is not. Starting from -1 lets an
        // input in frame 0 pass.
        EXPECT_GT(i.frame, last_frame) << "two inputs in one frame";
        last_frame = i.frame;
        if (i.what == "down") {
            EXPECT_FALSE(down) << "a second finger at frame " << i.frame;
            down = true;
        } else if (i.what == "move" || i.what == "up") {
            EXPECT_TRUE(down) << i.what << " without a touch at frame " << i.frame;
            // A move keeps the finger down and an up lifts it, so an up directly after an up fails
            // the check above.
            down = i.what == "move";
        } else if (i.what == "background") {
            // The finger must be lifted before the game leaves the screen, or the touch would span
            // the pause.
            EXPECT_FALSE(down);
            background = true;
        } else if (i.what == "foreground") {
            EXPECT_TRUE(background);
            background = false;
        }
        if (i.what == "down" || i.what == "move" || i.what == "up") {
            EXPECT_TRUE(kScreen.containsPoint(i.at)) << i.at.x << "," << i.at.y;
        }
    }
    // The event count may not run out in the middle of a gesture: a last drag still gets its up,
    // and a last background its foreground.
    EXPECT_FALSE(down);
    EXPECT_FALSE(background);
    // Afterwards nothing more happens.
    const size_t sent = host.inputs.size();
    for (int i = 0; i < 100; ++i) monkey.beforeFrame();
    EXPECT_EQ(host.inputs.size(), sent);
}

TEST_F(MonkeyTest, TheSameSeedPlaysTheSameEvents) {
    control(Vec2(300, 400), true, true, true);
    // Returns a copy of the inputs, so the first result survives when the next run clears the
    // list.
    auto run = [&](uint64_t seed) {
        host.inputs.clear();
        Monkey monkey(host, 400, seed);
        play(monkey, 1000000);
        return host.inputs;
    };
    const std::vector<Input> first = run(7);
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
    // Going on after a new start plays other events than the first start did.
    host.inputs.clear();
    // The last argument is the number of events already done: 400 of 800 leaves 400 to play, as
    // many as the first run had. With the same seed 7, a difference from `first` shows that the
    // starting event also decides what is played.
    Monkey resumed(host, 800, 7, 400);
    play(resumed, 1000000);
    EXPECT_EQ(resumed.eventsDone(), 800);
    EXPECT_NE(host.inputs, first);
}

TEST_F(MonkeyTest, TouchesWhatTheScreenShowsAtThatMoment) {
    // One rectangle near each corner and one in the middle, all 20 x 20 like the controls that
    // control() builds, so a down inside one can be credited to its control.
    const Rect live(10, 10, 20, 20), hidden(690, 10, 20, 20), disabled(10, 930, 20, 20), untouchable(690, 930, 20, 20),
        later(350, 470, 20, 20);
    control(live.origin, true, true, true);
    control(hidden.origin, true, true, false);
    control(disabled.origin, true, false, true);
    control(untouchable.origin, false, true, true);
    Monkey monkey(host, 2000, 3);
    int appeared_at = -1;
    // The sign of appeared_at makes the control appear once. Its value is the length of the input
    // list at that moment, which later splits the downs into those before and those after.
    play(monkey, 1000000, [&](int) {
        // A control that comes up half-way through is touched from then on.
        if (appeared_at < 0 && monkey.eventsDone() >= 1000) {
            control(later.origin, true, true, true);
            appeared_at = static_cast<int>(host.inputs.size());
        }
    });
    ASSERT_TRUE(monkey.finished());
    // Control taps and drags go to live controls; the others get only what random touches
    // anywhere on the screen happen to give them.
    EXPECT_GT(host.downsIn(live), 200);
    // A random touch hits one of these with a chance of 400 in 691200, so even 2000 random touches
    // would give about 1.2 hits. Five or more would mean the monkey aims at them.
    for (const Rect& r : {hidden, disabled, untouchable}) EXPECT_LT(host.downsIn(r), 5);
    int later_before = 0;
    for (int i = 0; i < appeared_at; ++i) later_before += host.inputs[i].what == "down" && later.containsPoint(host.inputs[i].at);
    EXPECT_LT(later_before, 5);
    // Subtracting the earlier hits leaves those sent while the control was there, in roughly the
    // second half of the run.
    EXPECT_GT(host.downsIn(later) - later_before, 100);
    // Touches anywhere reach every corner of the screen.
    for (const Rect& quarter : {Rect(0, 0, 360, 480), Rect(360, 0, 360, 480), Rect(0, 480, 360, 480), Rect(360, 480, 360, 480)})
        EXPECT_GT(host.downsIn(quarter), 50);
    EXPECT_NE(monkey.summary().find("events 1 to 2000 of 2000"), std::string::npos) << monkey.summary();
}

TEST_F(MonkeyTest, GoesForLockedVariantsAndThePriceDialogsOk) {
    // Ten plain controls, and one cell of a list with its lock showing.
    for (int i = 0; i < 10; ++i) control(Vec2(20 + 60 * i, 40), true, true, true);
    // The cell is an ordinary live control too. What sets it apart is the visible child named
    // "Image_lock", which has no size of its own, so hits are counted in the cell's rectangle.
    engine::ui::Widget* cell = control(Vec2(300, 500), true, true, true);
    auto* lock = engine::Node::create();
    lock->setName("Image_lock");
    cell->addChild(lock);
    const Rect cell_rect(300, 500, 20, 20), plain(20, 40, 20, 20);
    Monkey monkey(host, 1000, 5);
    play(monkey, 1000000);
    ASSERT_TRUE(monkey.finished());
    EXPECT_GT(monkey.counts().at(Monkey::Kind::Purchase), 200);
    // An even choice among the eleven controls would give the cell about as many touches as a
    // plain one; a ratio above 5 needs the purchase events on top.
    EXPECT_GT(host.downsIn(cell_rect), 5 * host.downsIn(plain));
    // A lock that is hidden is nothing to buy.
    lock->setVisible(false);
    Monkey quiet(host, 300, 5);
    play(quiet, 1000000);
    // count() is used because the kind has no entry at all when nothing could be bought; at()
    // would throw.
    EXPECT_EQ(quiet.counts().count(Monkey::Kind::Purchase), 0u);

    // The price dialog is modal: while it shows, its OK is the purchase, not the locks.
    lock->setVisible(true);
    auto* dialog = engine::Node::create();
    dialog->setName("LAYOUT_MESSAGE_BUY");
    scene->addChild(dialog);
    // The reference keeps the button alive between its two parents, since removeFromParent() takes
    // away the scene's hold on it. The dialog stays at the default position, so the button keeps
    // its place at (600, 800).
    engine::RefPtr<engine::ui::Widget> ok(control(Vec2(600, 800), true, true, true));
    ok->removeFromParent();
    ok->setName("Button_ok");
    dialog->addChild(ok.get());
    // The earlier runs touched the cell often; without clearing the list, those downs would break
    // the upper bound below.
    host.inputs.clear();
    Monkey buyer(host, 300, 5);
    play(buyer, 1000000);
    EXPECT_GT(host.downsIn(Rect(600, 800, 20, 20)), 80);
    EXPECT_LT(host.downsIn(cell_rect), 20);
}

TEST(StoreCheck, PassesOnlyWhenTheDiskHoldsWhatTheGameHoldsAndNothingLiesBesideIt) {
    // A row gives the state of the disk, what the game does with the store in memory, and a piece
    // of the message that the check must report.
    struct Case {
        const char* name;
        const char* store;                         // the store file's text (null: none)
        std::vector<std::string> beside;           // other files in its folder
        std::function<void(engine::UserDefault&)> play;  // what the game did before the check
        const char* problem;                       // "" when the check passes
    };
    const Case cases[] = {
        {"a good store", R"({"version":1,"values":{"GAME_COINS":{"int":30}}})", {}, {}, ""},
        {"no store yet", nullptr, {"other.json"}, {}, ""},
        {"a broken store", "{\"version\":1,\"values\":{", {}, {}, "is corrupt"},
        {"an earlier copy kept aside", R"({"version":1,"values":{}})", {"UserDefault.json.corrupt"}, {}, "kept aside"},
        {"a write cut short", R"({"version":1,"values":{}})", {"UserDefault.json.tmp-a1b2c3"}, {}, "left behind"},
        {"a purchase written", R"({"version":1,"values":{"GAME_COINS":{"int":30}}})", {},
         [](engine::UserDefault& s) {
             s.setIntegerForKey("GAME_COINS", 10);
             s.setStringForKey("unlock_icon_res_record", "{4}");
             s.flush();
         },
         ""},
        {"a purchase never written", R"({"version":1,"values":{"GAME_COINS":{"int":30}}})", {},
         [](engine::UserDefault& s) {
             // No flush follows, so memory and disk differ in two ways: one key has another value
             // and one is missing from the file. The message must name both.
             s.setIntegerForKey("GAME_COINS", 10);
             s.setStringForKey("unlock_icon_res_record", "{4}");
         },
         "\"GAME_COINS\" is 10 in the game but 30 on disk, \"unlock_icon_res_record\" is {4} in the game but not on disk"},
        {"a write that failed", R"({"version":1,"values":{"GAME_COINS":{"int":30}}})", {},
         [](engine::UserDefault& s) {
             // The fault object lives until the lambda returns, so it covers the flush below. The
             // file keeps 30 while the game holds 35.
             file_faults::FileFaults faults;
             faults.failSync(file_faults::Sync::FailsForFiles);
             s.setIntegerForKey("GAME_COINS", 35);
             s.flush();
         },
         "the last write did not reach the disk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        velmora_test::TestFolder dir;
        if (c.store) dir.write("UserDefault.json", c.store);
        for (const std::string& name : c.beside) dir.write(name, "x");
        // Several rows provoke errors on purpose. Echoing is off while they run and on again
        // before the expectations, so later output is not affected.
        engine::Log::setEchoErrors(false);
        // The path is set before the row's lambda touches UserDefault::shared(), so the game's
        // values come from this row's file.
        engine::UserDefault::setStorePath(dir.file("UserDefault.json"));
        if (c.play) c.play(engine::UserDefault::shared());
        std::string problem;
        const bool passed = automation::checkStoreOnDisk(problem);
        engine::Log::setEchoErrors(true);
        EXPECT_EQ(passed, std::string(c.problem).empty()) << problem;
        // An empty string is found in any text, so for passing rows this line always holds and the
        // verdict above is the real check.
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        // Drops the instance with its values, so the next row loads its own file instead of
        // inheriting this row's changes.
        engine::UserDefault::destroy();
    }
    // The last row's folder object is out of scope here, so the store path must not go on naming a
    // file inside it.
    engine::UserDefault::setStorePath("");
}

}  // namespace

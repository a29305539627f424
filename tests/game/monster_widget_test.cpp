// Monsters driven through their machine by small fixture rows: each case is a row and a script
// of what the tools do and what the monster must show, frame by frame.
#include <cmath>
#include <sstream>

#include "engine/armature/Armature.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "play_support.h"

using namespace play_test;

namespace {

// Pairs a fixture row with a script replayed against the monster it builds. The name also becomes
// the test's name, so it must be unique and made of letters, digits or underscores.
struct MachineCase {
    const char* name;
    // The cases leave cls out because Run sets it to 1 before building.
    Row row;
    // One command a line:
    //   reset · tick N · sec S · appear T =0|1 · hit T =0|1 · event E · trigger_end · hit_stop
    //   state S · shown 0|1 · left N · items "7 11" (item machine events so far, "" none)
    std::vector<std::string> script;
};
// GoogleTest finds this by argument type and prints a failing case by its name instead of dumping
// its bytes.
void PrintTo(const MachineCase& c, std::ostream* os) { *os << c.name; }

class MonsterMachineTest : public PlayFixture, public ::testing::WithParamInterface<MachineCase> {
protected:
    // Builds a world from the one row and plays the script in order, so each check sees the state
    // that the commands before it left behind. A failed EXPECT lets the script go on, while ASSERT
    // and FAIL leave Run at once.
    void Run(const MachineCase& c) {
        Row row = c.row;
        // Classes count from 1 and M() from 0, so the monster of class 1 is M(0).
        row.cls = 1;
        Build({row});
        GameMonsterWidget* m = M(0);
        ASSERT_NE(m, nullptr);
        int line = 0;
        for (const std::string& command : c.script) {
            ++line;
            // Commands are counted from 1, so a failure deep in a script names the command that
            // caused it.
            SCOPED_TRACE(testing::Message() << "line " << line << ": " << command);
            std::istringstream in(command);
            std::string op;
            in >> op;
            if (op == "reset") {
                m->Reset();
            } else if (op == "tick") {
                // Stays 1 for a bare "tick": reading the word already reached the end of the
                // string, so the next read fails without touching n.
                int n = 1;
                in >> n;
                Frame(n);
            } else if (op == "sec") {
                float s = 0;
                in >> s;
                // Seconds are turned into frames by the fixture, so checks close to a delay need
                // some slack, as with 0.9 and then 0.2 around a delay of 1.
                Seconds(s);
            } else if (op == "appear" || op == "hit") {
                int item = 0;
                std::string want;
                in >> item >> want;
                // The call is made here whatever result is wanted, so even a refused "=0" attempt
                // is part of the script's history.
                const bool got = op == "appear" ? m->OnAppear(item) : m->OnHit(item);
                // "=1" stands for accepted; other text, or none, is read as refused.
                EXPECT_EQ(got, want == "=1");
            } else if (op == "event") {
                int e = 0;
                in >> e;
                m->HandleEvent(e);
            } else if (op == "trigger_end") {
                m->OnTriggerEndEvent();
            } else if (op == "hit_stop") {
                m->ItemHitOnStop();
            } else if (op == "state") {
                int s = 0;
                in >> s;
                EXPECT_EQ(m->current_state_id(), s);
            } else if (op == "shown") {
                int s = 0;
                in >> s;
                // Stops before the next line would use a null picture.
                ASSERT_NE(m->ui_widget(), nullptr);
                // Both the visible flag and the opacity count, so a picture that is visible but
                // fully transparent is "shown 0".
                EXPECT_EQ(m->ui_widget()->isVisible() && m->ui_widget()->getOpacity() > 0, s == 1);
            } else if (op == "left") {
                int n = 0;
                in >> n;
                EXPECT_EQ(m->monster_info()->trigger_count(), n);
            } else if (op == "items") {
                std::vector<int> want;
                // Reads numbers until the text runs out, so a bare "items" leaves want empty and
                // checks that no event was sent at all.
                for (int e; in >> e;) want.push_back(e);
                // The whole history is compared, with order and repeats: three counted hits need
                // "7 7 7", not a single 7.
                EXPECT_EQ(ItemEventsSeen(), want);
            } else {
                // A misspelt command fails the case instead of being skipped, which would drop a
                // check unnoticed.
                FAIL() << "unknown command " << op;
            }
        }
    }
};

TEST_P(MonsterMachineTest, FollowsItsRow) { Run(GetParam()); }

// Tools in a row count from 1 but from 0 in the script: {12,1} refuses "appear 1" and accepts
// "appear 0". In the hit text the first number is the hits needed and the second picks when one
// counts: with {3,1} the count falls to 2 after two ticks, with {2,0} it falls to 1 after a single
// tick.
INSTANTIATE_TEST_SUITE_P(
    Rows, MonsterMachineTest,
    ::testing::Values(
        MachineCase{"PlainSpotIsHitOnceAndGoes",
                    Row{.events = "[]"},
                    {"reset", "tick", "state 1", "shown 1", "hit 3 =1", "tick 2", "state 4", "shown 0", "left 0",
                     "items 7", "hit 3 =0"}},
        MachineCase{"WaitsHiddenForTheToolItsRowNames",
                    Row{.events = "[{12,1}]"},
                    {"reset", "tick", "state 0", "shown 0", "hit 0 =0", "appear 1 =0", "state 0", "appear 0 =1",
                     "tick", "state 1", "shown 1", "hit 0 =0", "hit 2 =1", "tick 2", "state 4"}},
        MachineCase{"ThreeHitsEachCountedAtItsEnd",
                    Row{.hit = "{3,1}"},
                    {"reset", "tick", "hit 1 =1", "tick 2", "state 1", "left 2", "hit 1 =1", "tick 2", "left 1",
                     "state 1", "hit 1 =1", "tick 2", "left 0", "state 4", "items 7 7 7"}},
        MachineCase{"HitsCountedAtTheirStart",
                    Row{.hit = "{2,0}"},
                    {"reset", "tick", "hit 1 =1", "tick", "left 1", "tick", "state 1", "hit 1 =1", "tick", "left 0",
                     "tick", "state 4"}},
        MachineCase{"KeepAndReturnIsIdleAgainAtOnce",
                    Row{.events = "[{7}]"},
                    {"reset", "tick", "hit 1 =1", "tick 2", "tick", "state 1", "shown 1", "left 1"}},
        MachineCase{"KeepAndReturnWaitsHiddenAgainWithItsTool",
                    Row{.events = "[{12,1}.{7}]"},
                    {"reset", "tick", "appear 0 =1", "tick", "hit 2 =1", "tick 3", "state 0", "shown 0",
                     "appear 0 =1", "tick", "state 1"}},
        MachineCase{"AppearsAgainWhileIdleOnlyWithEvent21",
                    Row{.events = "[{12,1}.{21}]"},
                    {"reset", "tick", "appear 0 =1", "tick", "state 1", "appear 0 =1", "tick", "state 1"}},
        MachineCase{"IdleDoesNotAppearAgainWithout21",
                    Row{.events = "[{12,1}]"},
                    {"reset", "tick", "appear 0 =1", "tick", "appear 0 =0"}},
        MachineCase{"TouchHitCountsAtOnceAndGoesWhenTheTriggerEnds",
                    Row{.events = "[{22}]"},
                    {"reset", "tick", "event 22", "left 0", "shown 0", "state 1", "trigger_end", "tick",
                     "state 4", "items"}},
        MachineCase{"AutoHitsAfterItsDelayWithoutTellingTheTool",
                    Row{.events = "[{12,1}.{23,1}]"},
                    {"reset", "tick", "appear 0 =1", "tick", "sec 0.9", "state 1", "sec 0.2", "tick 2",
                     "state 4", "items"}},
        MachineCase{"HitAnytimeAcceptsAHitOutsideIdle",
                    Row{.events = "[{8}.{12,1}]"},
                    {"reset", "tick", "state 0", "hit 2 =1"}},
        MachineCase{"UnknownEventIdLeavesItInert",
                    Row{.events = "[{30}]"},
                    {"reset", "tick", "state -1", "shown 0", "hit 1 =0", "appear 0 =0"}},
        MachineCase{"ShortEventRowLeavesItInert",
                    Row{.events = "[{12}]"},
                    {"tick", "state -1", "shown 0"}},
        MachineCase{"BoardThatDoesNotLoadLeavesItInert",
                    Row{.events = "[{20,0,99,0}.{11}]"},
                    {"tick", "state -1", "shown 0", "hit 1 =0"}},
        MachineCase{"TransparentWhileItWaits",
                    Row{.events = "[{11}]"},
                    {"reset", "tick", "state 1", "shown 0"}},
        MachineCase{"DressDownFadesThePictureOut",
                    Row{.events = "[]"},
                    {"reset", "tick", "event 10", "sec 0.3", "shown 0"}}),
    [](const ::testing::TestParamInfo<MachineCase>& info) { return std::string(info.param.name); });

using MonsterTest = PlayFixture;

// A row that cannot be used must cost one error line and leave the second monster playable.
TEST_F(MonsterTest, InertMonsterSaysWhyInOneLineAndTheOthersGoOn) {
    std::vector<std::string> lines;
    // Keeps error lines that speak of an inert monster, so other log output cannot upset the count
    // below.
    const int sink = engine::Log::addSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error && line.find("inert") != std::string_view::npos)
            lines.emplace_back(line);
    });
    Build({Row{.cls = 1, .events = "[{99,1}]"}, Row{.cls = 2}});
    // Removed as soon as the build is over, since the sink holds a reference to the local vector.
    engine::Log::removeSink(sink);
    // Monsters 10-87 have no picture and 11-101 no row in this fixture: one line each.
    ASSERT_FALSE(lines.empty());
    // Monster 0 must be the first one reported, although many others follow it in the same build.
    EXPECT_NE(lines[0].find("Monster 0 is inert"), std::string::npos);
    int for_monster_0 = 0;
    // Adds up the true results of the search; the space after the number ends it, so a longer
    // number cannot match.
    for (const std::string& l : lines) for_monster_0 += l.find("Monster 0 ") != std::string::npos;
    EXPECT_EQ(for_monster_0, 1);
    // The good monster is driven through reset, idle and a hit to show that it works beside the
    // inert one.
    M(1)->Reset();
    Frame();
    EXPECT_EQ(M(1)->current_state_id(), MONSTER_STATE_IDLE);
    EXPECT_TRUE(M(1)->OnHit(ITEM_SHOWER));
}

// Numbers in these rows are classes, one above the index: {15,2} on M(0) calls out M(1), and
// {16,4} on M(2) sends away M(3).
TEST_F(MonsterTest, GoneCallsOthersOutAndAwayByTheirRows) {
    // 1 brings 2 out when it goes; 3 sends 4 away when it comes out.
    Build({Row{.cls = 1, .events = "[{15,2}]"}, Row{.cls = 2, .events = "[{13}]"},
           Row{.cls = 3, .events = "[{12,1}.{16,4}]"}, Row{.cls = 4, .events = "[{14}]"}});
    // All four are reset before the first frame, so a caller never reaches a monster that has not
    // been started.
    for (int t = 0; t < 4; ++t) M(t)->Reset();
    Frame();
    // Event 13 keeps M(1) ready and hidden until another monster calls it; no tool is used on it
    // here.
    EXPECT_EQ(M(1)->current_state_id(), MONSTER_STATE_READY);
    EXPECT_FALSE(M(1)->ui_widget()->isVisible());
    ASSERT_TRUE(M(0)->OnHit(ITEM_SHOWER));
    Frame(3);
    EXPECT_EQ(M(0)->current_state_id(), MONSTER_STATE_GONE);
    // The called monster is checked one frame after its caller is gone, which gives its own
    // machine a tick to come out.
    Frame();
    EXPECT_EQ(M(1)->current_state_id(), MONSTER_STATE_IDLE);
    EXPECT_TRUE(M(1)->ui_widget()->isVisible());

    EXPECT_EQ(M(3)->current_state_id(), MONSTER_STATE_IDLE);
    ASSERT_TRUE(M(2)->OnAppear(ITEM_SHAMPOO));
    // Four frames cover the whole chain: M(2) comes out and turns idle, its call hits M(3), and
    // M(3) runs through its hit to gone.
    Frame(4);
    EXPECT_EQ(M(2)->current_state_id(), MONSTER_STATE_IDLE);
    EXPECT_EQ(M(3)->current_state_id(), MONSTER_STATE_GONE) << "hit by the call and gone";
    // The menu heard each one come out and finish.
    EXPECT_NE(std::find(MenuCalls().begin(), MenuCalls().end(), "reset 1"), MenuCalls().end());
    // The menu is told the index, not the class: "remove 3" is M(3), the monster of class 4.
    EXPECT_NE(std::find(MenuCalls().begin(), MenuCalls().end(), "remove 3"), MenuCalls().end());
}

// The fourth number of the ani text is the hit animation. Its marks, not the plain tick count of a
// monster without one, decide when a hit is counted.
TEST_F(MonsterTest, HitMarksOfTheAnimationCountOneByOne) {
    Build({Row{.cls = 1, .hit = "{3,1}", .ani = "{0,0,0,903}"}});
    GameMonsterWidget* m = M(0);
    m->Reset();
    Frame();
    // Three hits are needed, so the count left after the rounds is 2, 1 and 0. A round with hits
    // left must end idle, or the next OnHit would be refused.
    for (int left = 2; left >= 0; --left) {
        ASSERT_TRUE(m->OnHit(ITEM_SHOWER)) << left;
        // Long enough to reach the next mark but not the one after it, so a single hit is counted
        // per round.
        Frame(14);
        EXPECT_EQ(m->monster_info()->trigger_count(), left);
        if (left > 0) {
            EXPECT_TRUE(m->armature()->getAnimation()->isPaused()) << "paused at its mark";
            EXPECT_EQ(m->current_state_id(), MONSTER_STATE_IDLE);
        }
    }
    // After the last mark the monster still needs frames to leave its hit state and hide the
    // animation.
    Frame(2);
    EXPECT_EQ(m->current_state_id(), MONSTER_STATE_GONE);
    EXPECT_FALSE(m->armature()->isVisible());
}

// With one hit needed, the mark both completes the hit and sends the monster away.
TEST_F(MonsterTest, HitEndStopsTheAnimationAndTellsTheTool) {
    Build({Row{.cls = 1, .hit = "{1,1}", .ani = "{0,0,0,903}"}});
    GameMonsterWidget* m = M(0);
    m->Reset();
    Frame();
    ASSERT_TRUE(m->OnHit(ITEM_SHOWER));
    // The first mark counts the only hit and sends it away before the end.
    Frame(14);
    EXPECT_EQ(m->monster_info()->trigger_count(), 0);
    Frame(2);
    EXPECT_EQ(m->current_state_id(), MONSTER_STATE_GONE);
    // Comparing the full list also catches a completion sent twice, once at the mark and again
    // when the monster goes.
    EXPECT_EQ(ItemEventsSeen(), std::vector<int>({ITEM_EVENT_HIT_COMPLETE}));
}

// Starts the idle animation over a hit animation held at a known frame and checks where the new
// one begins.
TEST_F(MonsterTest, SwitchingSlotsWithEvent8PlaysTheNewOneMirrored) {
    Build({Row{.cls = 1, .events = "[{8}]", .ani = "{0,902,0,903}"}});
    GameMonsterWidget* m = M(0);
    m->Reset();
    Frame();
    m->OnPlayAni(MONSTER_ANI_HIT);
    // Pausing by hand fixes the starting point, and no frame runs before StartAni, so the result
    // does not depend on timing.
    m->armature()->getAnimation()->gotoAndPause(37);
    m->StartAni(MONSTER_ANI_IDLE);
    EXPECT_EQ(m->armature()->getAnimation()->getCurrentMovementID(), "idle");
    // Whole-number division takes 37 / 10 to 3 and so 37 back to 30; 59 - 30 = 29.
    EXPECT_EQ(m->armature()->getAnimation()->getCurrentFrameIndex(), 29) << "(60 - 1) - (37 / 10) * 10";
    EXPECT_EQ(m->current_ani(), MONSTER_ANI_IDLE);
}

// The second round repeats the first on the same monster, so a Reset that left the finished
// animation or its state behind would fail there.
TEST_F(MonsterTest, SecondAppearPlaysItsAnimationAgain) {
    Build({Row{.cls = 1, .events = "[{12,1}]", .ani = "{901,0,0,0}"}});
    GameMonsterWidget* m = M(0);
    for (int round = 0; round < 2; ++round) {
        m->Reset();
        Frame();
        ASSERT_TRUE(m->OnAppear(ITEM_SHAMPOO)) << round;
        EXPECT_EQ(m->current_ani(), MONSTER_ANI_APPEAR) << round;
        EXPECT_TRUE(m->armature()->isVisible());
        // While the appear animation plays it stands in for the flat picture, so the two must not
        // be visible together.
        EXPECT_FALSE(m->ui_widget()->isVisible());
        // Runs past the animation's trigger end, which clears the current slot and lets the
        // monster turn idle.
        Frame(25);
        EXPECT_EQ(m->current_ani(), MONSTER_ANI_NONE) << "stopped by monster_trigger_end";
        EXPECT_EQ(m->current_state_id(), MONSTER_STATE_IDLE);
    }
}

// Both rows have an idle animation; event 13 keeps the first monster waiting. The second shows
// that the same animation does start once its monster is idle.
TEST_F(MonsterTest, WaitingMonsterDoesNotPlayItsIdleAnimation) {
    Build({Row{.cls = 1, .events = "[{13}]", .ani = "{0,902,0,0}"}, Row{.cls = 2, .ani = "{0,902,0,0}"}});
    M(0)->Reset();
    M(1)->Reset();
    Frame();
    EXPECT_FALSE(M(0)->armature()->isVisible());
    EXPECT_FALSE(M(0)->ani_started());
    EXPECT_TRUE(M(1)->armature()->isVisible());
    EXPECT_EQ(M(1)->armature()->getAnimation()->getCurrentMovementID(), "idle");
}

// Lifting the tool is reported to M(0) alone, so M(1) can stop only through the link in the first
// row.
TEST_F(MonsterTest, LiftingTheToolStopsAHitWithEvent8AndItsLinkedMonster) {
    // 1 is linked to 2 (HitProcessParm[2] = 2 + 0): both pause and go back to idle.
    Build({Row{.cls = 1, .events = "[{8}]", .hit = "{2,1,2}", .ani = "{0,0,0,903}"},
           Row{.cls = 2, .events = "[{8}]", .hit = "{2,1}", .ani = "{0,0,0,903}"}});
    for (int t = 0; t < 2; ++t) M(t)->Reset();
    Frame();
    ASSERT_TRUE(M(0)->OnHit(ITEM_SHOWER));
    ASSERT_TRUE(M(1)->OnHit(ITEM_SHOWER));
    // Three frames are enough to be inside the hit and too few to reach a mark, so the stop
    // interrupts a running animation.
    Frame(3);
    EXPECT_EQ(M(0)->current_state_id(), MONSTER_STATE_HIT);
    M(0)->ItemHitOnStop();
    Frame();
    for (int t = 0; t < 2; ++t) {
        EXPECT_EQ(M(t)->current_state_id(), MONSTER_STATE_IDLE) << t;
        EXPECT_TRUE(M(t)->armature()->getAnimation()->isPaused()) << t;
    }
}

// ---- motion ----------------------------------------------------------------------------------------

struct CircleCase {
    // Start angle in degrees; its sign also picks the direction of travel.
    float start;
    // With y pointing up, 90 degrees is centre + (0, 50) = (100, 250). Clockwise from 90 or the
    // other way from -90, a quarter turn ends at angle 0, which is (150, 200) in both cases.
    engine::Vec2 at_start, after_a_second;
    // Both cases come to 90: 180 - 90 for the clockwise one and -(-90) for the other.
    float rotation_at_start;
};

TEST_F(MonsterTest, CircleRunsFromItsStartAngleEachWay) {
    const CircleCase cases[] = {
        // centre (100, 200), radius 50, period 4 s: a quarter turn a second
        {90, {100, 250}, {150, 200}, 90},    // clockwise, faces 180 - angle
        {-90, {100, 150}, {150, 200}, 90},   // the other way, faces -angle
    };
    for (const CircleCase& c : cases) {
        SCOPED_TRACE(c.start);
        std::ostringstream parms;
        // After the leading 0 come centre x and y, radius, start angle and period in seconds.
        parms << "{0,100,200,50," << c.start << ",4}";
        Build({Row{.cls = 1, .process = 2, .parms = parms.str()}});
        GameMonsterWidget* m = M(0);
        m->Reset();
        // One frame brings the monster to idle and the next moves it on to the motion.
        Frame(2);
        EXPECT_EQ(m->current_state_id(), MONSTER_STATE_ACTION) << "idle goes on to the motion";
        EXPECT_NEAR(m->ui_widget()->getPositionX(), c.at_start.x, 0.5f);
        EXPECT_NEAR(m->ui_widget()->getPositionY(), c.at_start.y, 0.5f);
        EXPECT_NEAR(m->ui_widget()->getRotation(), c.rotation_at_start, 0.5f);
        Seconds(1.0f);
        EXPECT_NEAR(m->ui_widget()->getPositionX(), c.after_a_second.x, 1.5f);
        EXPECT_NEAR(m->ui_widget()->getPositionY(), c.after_a_second.y, 1.5f);
        // A second world is built within the same test, so layouts, state machines and runtime
        // data are cleared by hand. Otherwise the next Build would start among those of the first
        // case.
        MXLayoutManager::SharedLayoutManager().Clear();
        FsmScheduler::SharedFsmScheduler().Clear();
        MXRuntimeInfo::SharedRuntimeInfo().Initialize();
    }
}

// The full cycle takes 3 s: one out, one turning, one back. The checks fall at 0.5 s, 1.5 s and 3
// s.
TEST_F(MonsterTest, StraightMotionGoesThereGrowingAndComesBack) {
    // A (100, 300) -> B (300, 300) in 1 s growing to 2, a 1 s turn of 90, back shrinking to 1.
    Build({Row{.cls = 1, .process = 1, .parms = "{0,100,300,300,300,1,1,2,2,0,90,1}"}});
    GameMonsterWidget* m = M(0);
    m->Reset();
    Frame(2);
    ASSERT_EQ(m->current_state_id(), MONSTER_STATE_ACTION);
    Seconds(0.5f);
    // Halfway out: 100 + 200 * 0.5 = 200. At 200 units a second, the slack of 8 allows about 0.04
    // s of frame error.
    EXPECT_NEAR(m->ui_widget()->getPositionX(), 200, 8);
    EXPECT_NEAR(m->ui_widget()->getScaleX(), 1.5f, 0.1f);
    Seconds(1.0f);
    EXPECT_NEAR(m->ui_widget()->getPositionX(), 300, 1);
    // Half of the turn of 90 is done, while the position rests at B.
    EXPECT_NEAR(m->ui_widget()->getRotation(), 45, 8);
    Seconds(1.5f);
    // Back at A, with the scale down from 2 to 1 again.
    EXPECT_NEAR(m->ui_widget()->getPositionX(), 100, 8);
    EXPECT_NEAR(m->ui_widget()->getScaleX(), 1.0f, 0.1f);
}

}  // namespace

namespace {

// Event 6 (an appear through a tool re-dresses another monster), 9 (the dressed resource) and
// the appear / hit sounds of the row.
TEST_F(MonsterTest, RowEventsDressPicturesAndPlayTheRowsSounds) {
    // {6,2,1001} names class 2, so M(1) takes the picture of resource 1001. The sounds text gives
    // the appear sound first, then the hit sound.
    Build({Row{.cls = 1, .events = "[{12,1}.{6,2,1001}]", .sounds = "{115,114}"}, Row{.cls = 2}});
    MXSoundManage::sharedInstance().setSoundOn(true);
    // Cleared after the build and the sound switch, so calls made by those are not counted.
    audio->clearCalls();
    for (int t = 0; t < 2; ++t) M(t)->Reset();
    Frame();
    // Counts effects whose path contains the given part of a name; other audio calls are ignored.
    auto played = [&](const char* file) {
        int n = 0;
        for (const auto& call : audio->calls()) n += call.op == "playEffect" && call.path.find(file) != std::string::npos;
        return n;
    };
    ASSERT_TRUE(M(0)->OnAppear(ITEM_SHAMPOO));
    EXPECT_EQ(played("bubble_pop"), 1) << "the appear sound";
    // Checked with no frame in between, so the dressing has to happen inside OnAppear itself.
    EXPECT_EQ(M(1)->img_widget()->getTextureFile(), "game/spa/brush.png") << "event 6 re-dressed monster 1";
    Frame();
    ASSERT_TRUE(M(0)->OnHit(ITEM_SHOWER));
    Frame();
    EXPECT_EQ(played("drip"), 1) << "the hit sound";

    // The event dresses the monster in the resource its info holds at that moment, so the id is
    // set first. Moving from 1001 to 1002 shows that the picture really changes.
    M(1)->monster_info()->set_res_id(1002);
    M(1)->HandleEvent(MONSTER_EVENT_DRESS_UP);
    EXPECT_EQ(M(1)->img_widget()->getTextureFile(), "game/spa/eraser.png");
    EXPECT_EQ(M(1)->ui_widget()->getOpacity(), 255);
}

}  // namespace

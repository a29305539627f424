// The message box: its two button sets, callbacks after the bounce-out, one answer per dialog,
// the back key, and the exit and leave-play dialogs the worlds ask for.
#include <algorithm>

#include "MXData/GameStringTbl.h"
#include "MXScene/MXMsg/MXMessageBoxScreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "first_screens_support.h"

using namespace first_screens_test;

namespace {

// These tests drive the dialog through engine frames, as a player would. The fixture starts at the
// home page and fetches the screen object, a Show call opens the dialog, Run lets it settle, a tap
// or the back key answers, and a second Run plays the closing animation. Callbacks only record
// that they ran, in locals captured by reference, so the checks between these steps show when an
// answer arrives as well as which one. The two times below set that rhythm: waiting less would tap
// or check in the middle of an animation.
constexpr float kBounceIn = 1.0f;   // panel, then buttons 0.2 s later: all settled by then
constexpr float kBounceOut = 0.5f;  // 0.38 s of squash

class MessageBoxTest : public FirstScreensFixture {
protected:
    void SetUp() override {
        FirstScreensFixture::SetUp();
        StartAtHome();
        box = Logic<MXMessageBoxScreen>(LAYOUT_MESSAGE_BOX);
        ASSERT_NE(box, nullptr);
    }
    // Scans the whole log of the audio double, so the count grows until clearCalls: 1 after
    // opening, 2 after the answer.
    int Clicks() const {
        const auto& calls = audio->calls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [](const engine::AudioCall& c) {
            return c.op == "playEffect" && c.path.find("click") != std::string::npos;
        }));
    }
    // A null widget counts as not shown, so a failed name lookup reads the same as a hidden
    // button.
    static bool Shows(const engine::ui::Widget* w) { return w && w->isVisible(); }

    MXMessageBoxScreen* box = nullptr;
};

enum class Answer { Ok, Yes, No, BackKey };

struct ChoiceCase {
    const char* name;
    bool yes_no;
    Answer first;   // what the child does
    Answer second;  // tapped (or pressed) again during the bounce-out: must do nothing
    // The one callback expected to run, by the name given to note().
    const char* runs;
};
// googletest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class MessageBoxChoiceTest : public MessageBoxTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(MessageBoxChoiceTest, OneAnswerRunsAfterTheBounceOut) {
    const ChoiceCase& c = GetParam();
    std::vector<std::string> ran;
    bool hidden_when_run = false;
    // Builds a callback that outlives this call, so what is copied while the lists of the test
    // body are captured by reference.
    auto note = [&](const char* what) {
        return [&, what] {
            ran.push_back(what);
            // Sampled inside the callback: the dialog must already be hidden when the answer runs,
            // so that an answer could open another one.
            hidden_when_run = !box->IsShowMsg();
        };
    };
    // Drops the sounds made on the way to the home page, which would upset the exact click counts
    // below.
    audio->clearCalls();
    if (c.yes_no)
        box->ShowMsgWithYN("Shall we?", note("yes"), note("no"));
    else
        box->ShowMsgWithOk("Well done!", note("ok"));
    EXPECT_TRUE(box->IsShowMsg());
    EXPECT_EQ(box->msg_text()->getString(), c.yes_no ? "Shall we?" : "Well done!");
    EXPECT_EQ(Shows(box->ok_btn()), !c.yes_no);
    EXPECT_EQ(Shows(box->yes_btn()), c.yes_no);
    EXPECT_EQ(Shows(box->no_btn()), c.yes_no);
    // The layout also holds buttons for other uses; neither button set may leave one of them
    // showing.
    for (const char* name : {"Button_free", "Button_win", "Button_rate", "Image_rate_star", "Image_free_close"})
        EXPECT_FALSE(Shows(engine::ui::Widget::seekWidgetByName(box->root(), name))) << name;
    EXPECT_EQ(Clicks(), 1) << "the dialog opens with a click";
    Run(kBounceIn);

    // The back key has no button of its own: the cases expect it to act as ok in the one-button
    // dialog and as no in the other.
    auto act = [&](Answer a) {
        switch (a) {
            case Answer::Ok: Tap(box->ok_btn()); break;
            case Answer::Yes: Tap(box->yes_btn()); break;
            case Answer::No: Tap(box->no_btn()); break;
            case Answer::BackKey: BackKey(); break;
        }
    };
    act(c.first);
    EXPECT_TRUE(ran.empty()) << "the answer waits for the bounce-out";
    EXPECT_TRUE(box->IsShowMsg());
    EXPECT_TRUE(box->IsClosing());
    // One frame into the closing, so the second answer meets a dialog that is still visible but
    // already answered.
    Step();
    act(c.second);
    Run(kBounceOut);
    // Comparing the whole list checks both which callback ran and that it ran once.
    EXPECT_EQ(ran, std::vector<std::string>{c.runs});
    EXPECT_TRUE(hidden_when_run);
    EXPECT_FALSE(box->IsShowMsg());
    EXPECT_FALSE(box->IsClosing());
    EXPECT_EQ(Clicks(), 2) << "one click for the opening, one for the answer";
    // Leaves time for a late second callback to show itself.
    Run(1.0f);
    EXPECT_EQ(ran.size(), 1u);
}

// Each case name ends the test's name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Answers, MessageBoxChoiceTest,
    ::testing::Values(ChoiceCase{"OkTapped", false, Answer::Ok, Answer::Ok, "ok"},
                      ChoiceCase{"OkByBackKey", false, Answer::BackKey, Answer::Ok, "ok"},
                      ChoiceCase{"YesTapped", true, Answer::Yes, Answer::No, "yes"},
                      ChoiceCase{"NoTapped", true, Answer::No, Answer::Yes, "no"},
                      ChoiceCase{"NoByBackKey", true, Answer::BackKey, Answer::BackKey, "no"},
                      ChoiceCase{"YesThenBackKey", true, Answer::Yes, Answer::BackKey, "yes"}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

TEST_F(MessageBoxTest, DialogIsCentredAndModalOnTheWholeScreen) {
    const engine::Size design = engine::Director::getInstance().getWinSize();
    // The zero vector relative to the anchor gives the anchor's place in the world, whatever the
    // parents' offsets are.
    const engine::Vec2 centre = box->msg_bg().widget()->convertToWorldSpaceAR(engine::Vec2());
    EXPECT_FLOAT_EQ(centre.x, design.width * 0.5f);
    EXPECT_FLOAT_EQ(centre.y, design.height * 0.5f);
    EXPECT_EQ(box->msg_bg().initial_pos(), box->msg_bg().widget()->getPosition());
    EXPECT_FALSE(box->ad_panel()->isVisible());
    EXPECT_FALSE(box->IsShowMsg()) << "every world entry hides it";
    box->ShowMsgWithOk("Hello", {});
    Run(kBounceIn);
    // The root takes the touches beside the dialog, up to the screen's edges.
    EXPECT_TRUE(box->root()->hitTest(engine::Vec2(design.width - 2, 2)));
    EXPECT_TRUE(box->root()->isTouchEnabled());
    // A native advert asked for: the panel grows (hidden) and the dialog stays where it was fitted.
    box->msg_bg().widget()->setPosition(engine::Vec2(1, 1));
    // The panel was just moved to (1, 1), so the position check below passes only if showing the
    // dialog puts it back at initial_pos.
    box->ShowMsgWithOk("Hello", {}, true, true);
    EXPECT_EQ(box->ad_panel()->getContentSize(), engine::Size(500, 300));
    EXPECT_FALSE(box->ad_panel()->isVisible());
    EXPECT_EQ(box->msg_bg().widget()->getPosition(), box->msg_bg().initial_pos());
}

TEST_F(MessageBoxTest, ANewDialogDuringTheBounceOutReplacesTheOldAnswer) {
    int no = 0, ok = 0;
    box->ShowMsgWithYN("First", {}, [&] { ++no; });
    Run(kBounceIn);
    Tap(box->no_btn());
    // 0.1 s is well inside the 0.38 s squash, so the answer no is chosen but has not run yet.
    Run(0.1f);
    box->ShowMsgWithOk("Second", [&] { ++ok; });
    EXPECT_FALSE(box->IsClosing());
    Run(kBounceIn);
    EXPECT_TRUE(box->IsShowMsg());
    // A full second has passed since the new dialog came up, so a surviving old answer would have
    // run by now.
    EXPECT_EQ(no, 0);
    Tap(box->ok_btn());
    Run(kBounceOut);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(no, 0);
}

TEST_F(MessageBoxTest, AWorldEntryHidesTheDialogWithoutAnAnswer) {
    int answers = 0;
    // Both answers raise the same counter, so a zero rules out either of them.
    box->ShowMsgWithYN("Stay?", [&] { ++answers; }, [&] { ++answers; });
    GoTo(&MXSceneManager::GoToLevelSelectScreen);
    EXPECT_FALSE(box->IsShowMsg());
    Run(1.0f);
    EXPECT_EQ(answers, 0);
    BackKey();  // room select's own back step, not the dialog
    EXPECT_FALSE(box->IsShowMsg());
}

TEST_F(MessageBoxTest, BackKeyOnTheHomePageAsksBeforeQuitting) {
    const std::string quit = GameStringTbl::SharedGameStringTbl().str(30001);
    // Without this, an absent string would match an empty dialog text and the comparison would
    // prove nothing.
    ASSERT_FALSE(quit.empty());
    BackKey();
    ASSERT_TRUE(box->IsShowMsg());
    EXPECT_EQ(box->msg_text()->getString(), quit);
    EXPECT_TRUE(Shows(box->yes_btn()));
    EXPECT_TRUE(Shows(box->no_btn()));
    Run(kBounceIn);
    // With the dialog up the back key answers it (no), it does not ask again.
    BackKey();
    Run(kBounceOut);
    EXPECT_FALSE(box->IsShowMsg());
    EXPECT_FALSE(engine::Director::getInstance().isEnding());

    BackKey();
    Run(kBounceIn);
    Tap(box->yes_btn());
    EXPECT_FALSE(engine::Director::getInstance().isEnding()) << "not before the bounce-out";
    // Stops stepping as soon as the director is ending; the limit of 30 frames makes a failure end
    // the loop too.
    for (int i = 0; i < 30 && !engine::Director::getInstance().isEnding(); ++i) Step();
    EXPECT_TRUE(engine::Director::getInstance().isEnding());
}

TEST_F(MessageBoxTest, BackKeyDuringPlayOffersTheWayHome) {
    GoTo(&MXSceneManager::GoToGameScreen);
    const std::string leave = GameStringTbl::SharedGameStringTbl().str(30002);
    ASSERT_FALSE(leave.empty());
    BackKey();
    ASSERT_TRUE(box->IsShowMsg());
    EXPECT_EQ(box->msg_text()->getString(), leave);
    Run(kBounceIn);
    Tap(box->no_btn());
    Run(kBounceOut);
    EXPECT_FALSE(box->IsShowMsg());
    // Answering no must leave the game where it was, and the same question can then be asked
    // again.
    EXPECT_EQ(MXSceneManager::SharedSceneManager().screen(), SCREEN_PLAY);

    BackKey();
    Run(kBounceIn);
    Tap(box->yes_btn());
    Run(kBounceOut);
    EXPECT_EQ(MXSceneManager::SharedSceneManager().screen(), SCREEN_HOME_PAGE);
    // The screen id has changed by the end of the bounce-out; the extra time is for the home page
    // layout to be attached.
    Run(1.2f);
    EXPECT_TRUE(Attached(LAYOUT_HOME_PAGE));
    EXPECT_FALSE(box->IsShowMsg());
}

}  // namespace

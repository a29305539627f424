// MXGameMenu: room progress. The spa and the makeover are played step by step, one page of the
// bar per step; the menu frame's Next lights up when the step's tools are fulfilled, Back goes
// one page back (undoing the spa step being left), and an inactive Next makes the tools still
// to use jump. The dress-up has no pages: its Done lights up when the outfit is complete.
#include <utility>
#include <vector>

#include "MXData/MXFsmEventIds.h"
#include "MXData/MXStaticItemTbl.h"
#include "MXScene/MXMenu/MXMenuFrameScreen.h"
#include "MXScene/MXMenu/MXMenuSupport.h"
#include "MXScene/MXPlay/GameItemWidget.h"
#include "MXScene/MXPlay/GameMonsterWidget.h"
#include "MXScene/MXPlay/MXGameContent.h"
#include "MXScene/MXPlay/MXGameMenu.h"
#include "MXSound/MXSoundManage.h"
#include "StateMachine/Fsm.h"
#include "engine/actions/Ease.h"
#include "engine/actions/IntervalActions.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"

using namespace engine;
using menu_support::Click;

namespace {
constexpr float kPageSlide = 0.5f;
// Shorter than the page slide (0.4 s against 0.5 s), so the new step is judged just before its
// page has settled.
constexpr float kRecheckAfterNext = 0.4f;
constexpr float kHintCloseSubMenu = 0.5f;
constexpr float kBlinkBack = 0.5f;

// What a step asks for. With any set, one fulfilled tool of {30, 31, 32} completes it; without it,
// {10, 11, 12} needs all three.
struct Step {
    std::vector<int> tools;
    bool any;  // one of the tools is enough
};

// Indexed by cur_progress_index_. IsStepComplete checks the index against kSpaSteps and not
// against the table's size, so the two must stay equal; the same goes for the makeover table and
// kMakeoverSteps.
const std::vector<Step> kSpaStepTools = {
    {{0, 1}, false},   {{2, 3}, false},   {{4, 5}, false},           {{6, 7}, false}, {{8, 9}, false},
    {{10, 11, 12}, false}, {{13, 14, 15, 16}, false}, {{17, 18}, false}, {{19, 20}, false},
};
// Steps 3 and 4 accept the same tools, so one tool of 33-40 fulfilled on step 3 also completes
// step 4.
const std::vector<Step> kMakeoverStepTools = {
    {{21, 22}, false},
    {{24, 26}, false},
    {{30, 31, 32}, true},
    {{33, 34, 35, 36, 37, 38, 39, 40}, true},
    {{33, 34, 35, 36, 37, 38, 39, 40}, true},
    {{41, 42, 43, 44, 45, 46, 47, 48}, true},
    {{49, 50}, false},
    {{51, 52}, false},
};
// Tool 61 (earrings) is not needed for the outfit.
const Step kDressupOutfit = {{57, 58, 59, 60, 62}, false};

using Hint = std::vector<std::pair<int, float>>;  // (tool, jump delay), in order
// Delays fall along each entry, so the last tool jumps first: on step 5 tool 12 goes at once, 11
// after 0.2 s and 10 after 0.4 s.
const std::vector<Hint> kSpaHints = {
    {{0, 0.2f}, {1, 0}},
    {{2, 0.2f}, {3, 0}},
    {{4, 0.2f}, {5, 0}},
    {{6, 0.2f}, {7, 0}},
    {{8, 0.2f}, {9, 0}},
    {{10, 0.4f}, {11, 0.2f}, {12, 0}},
    {{13, 0.4f}, {14, 0.2f}, {15, 0.2f}, {16, 0}},
    {{17, 0.2f}, {18, 0}},
    {{19, 0.2f}, {20, 0}},
};
// Unlike the step table, this one splits tools 33-40: step 3 hints at 33-36 and step 4 at 37-40.
const std::vector<Hint> kMakeoverHints = {
    {{21, 0.2f}, {22, 0}},
    {{24, 0.2f}, {26, 0}},
    {{30, 0.4f}, {31, 0.2f}, {32, 0}},
    {{33, 0.6f}, {34, 0.4f}, {35, 0.2f}, {36, 0}},
    {{37, 0.6f}, {38, 0.4f}, {39, 0.2f}, {40, 0}},
    {{41, 0.7f}, {42, 0.6f}, {43, 0.5f}, {44, 0.4f}, {45, 0.3f}, {46, 0.2f}, {47, 0.1f}, {48, 0}},
    {{49, 0.2f}, {50, 0}},
    {{51, 0.2f}, {52, 0}},
};

// The tools whose hint also makes their targets blink.
bool BlinksTargets(int type) {
    return type == ITEM_BLEMISH_REMOVER || type == ITEM_COTTON_SWAB || type == ITEM_BROW_TRIMMER;
}

// A sender that is null or not a widget is ignored, because the cast then gives null.
void DisableSender(Ref* sender) {
    if (auto* widget = dynamic_cast<ui::Widget*>(sender)) widget->setEnabled(false);
}
}  // namespace

// ---- steps ------------------------------------------------------------------------------------

bool MXGameMenu::IsStepComplete() const {
    const int room = Room();
    // Stays null in a room without steps or with an index out of range, and the step then counts
    // as not complete.
    const Step* step = nullptr;
    if (room == GAME_STATE_SPA && cur_progress_index_ >= 0 && cur_progress_index_ < kSpaSteps)
        step = &kSpaStepTools[cur_progress_index_];
    else if (room == GAME_STATE_MAKEOVER && cur_progress_index_ >= 0 && cur_progress_index_ < kMakeoverSteps)
        step = &kMakeoverStepTools[cur_progress_index_];
    else if (room == GAME_STATE_DRESSUP)
        step = &kDressupOutfit;
    if (!step) return false;
    int done = 0;
    for (int type : step->tools) {
        // A tool that is not on the bar counts as not fulfilled, so a step that needs all its
        // tools cannot complete without it.
        GameItemWidget* tool = type < static_cast<int>(items_.size()) ? items_[type].get() : nullptr;
        if (tool && tool->fulfilled()) ++done;
    }
    return step->any ? done > 0 : done == static_cast<int>(step->tools.size());
}

// Starts a room at step 0 and arms the frame's button for a step not yet done, so a tap only gives
// hints. CheckCurProgressIndex later replaces that callback.
void MXGameMenu::ResetCurProgressIndex() {
    cur_progress_index_ = 0;
    MXMenuFrame* frame = Frame();
    if (!frame) return;
    frame->HideBackBtn();
    RefPtr<MXGameMenu> self(this);
    const int room = Room();
    if (room == GAME_STATE_SPA || room == GAME_STATE_MAKEOVER) {
        frame->HideDoneBtn();
        frame->FadeInNextBtn();
        // The callback holds a reference to the menu, because the button belongs to the frame and
        // may be tapped at any later time. The last argument is false where Next is the button in
        // use and true where it is Done.
        frame->ActiveNextBtn(
            [self](Ref*) {
                self->CheckItemLimit(-1);
                Click();
            },
            false);
        frame->NextBtnOff();
    } else if (room == GAME_STATE_DRESSUP || room == GAME_STATE_PHOTOGRAPH) {
        frame->HideNextBtn();
        frame->FadeInDoneBtn();
        frame->ActiveNextBtn(
            [self](Ref*) {
                // Gives no jumps in these two rooms, since ShowHint has tables for the spa and the
                // makeover only.
                self->CheckItemLimit(-1);
                Click();
                if (MXMenuFrame* f = Frame()) f->DoneBtnOff();
            },
            true);
        frame->DoneBtnOff();
    }
}

// Judges the current step again and arms the button to match: a complete step gets a callback that
// moves on, an incomplete one a callback that hints. It has to run after a tool's progress or the
// step index changes, or the button keeps acting on the old result.
void MXGameMenu::CheckCurProgressIndex() {
    if (disposed_) return;
    // The tool in the hand brings its own state up to date first, because IsStepComplete reads
    // fulfilled().
    if (current_item_) current_item_->CheckItemFulfil();
    MXMenuFrame* frame = Frame();
    if (!frame) return;
    frame->FadeInBg();
    RefPtr<MXGameMenu> self(this);
    const int room = Room();
    if (room == GAME_STATE_SPA || room == GAME_STATE_MAKEOVER) {
        const int steps = room == GAME_STATE_SPA ? kSpaSteps : kMakeoverSteps;
        if (cur_progress_index_ >= 0 && cur_progress_index_ < steps && IsStepComplete()) {
            // With nine spa steps the last index is 8; there Next gives way to Done, and the tap
            // leads to the reward instead of another page.
            const bool last = cur_progress_index_ == steps - 1;
            if (last) {
                frame->FadeOutNextBtn();
                frame->DoneBtnOn();
            }
            frame->ActiveNextBtn(
                [self, room](Ref* sender) {
                    if (self->disposed_) return;
                    Click();
                    const int count = room == GAME_STATE_SPA ? kSpaSteps : kMakeoverSteps;
                    if (self->cur_progress_index_ == count - 1) {
                        // One Done per room: a second tap would overwrite the room to return to.
                        DisableSender(sender);
                        GoGameState(GAME_STATE_REWARD);
                        if (room == GAME_STATE_MAKEOVER)
                            if (MXMenuFrame* f = Frame()) f->FadeOutDoneBtn();
                        return;
                    }
                    // The page moves before the index does, since the slide works out its target
                    // as index + 1. From step 2 the bar slides to page 3 and only then does the
                    // index become 3; the other order would slide to page 4.
                    if (room == GAME_STATE_SPA)
                        self->spaMenuActionLeft();
                    else
                        self->makeoverMenuActionLeft();
                    self->HandleDoneMenuLogic();
                    self->StepCurProgressIndex();
                    // The new step may be complete already, as when the makeover is walked forward
                    // again after Back; this check then arms Next to move on without any tool
                    // being used.
                    self->Later(kRecheckAfterNext, [self] { self->CheckCurProgressIndex(); });
                },
                last);
        } else {
            frame->ActiveNextBtn(
                [self](Ref*) {
                    if (self->disposed_) return;
                    self->CheckItemLimit(-1);
                    Click();
                    // The tools jump first, and an open sub-menu closes half a second later.
                    self->Later(kHintCloseSubMenu, [self] { self->FadeOutSubMenu(); });
                },
                false);
            frame->NextBtnOff();
        }
    } else if (room == GAME_STATE_DRESSUP) {
        if (current_item_) current_item_->CheckItemFulfil();
        if (IsStepComplete()) {
            frame->FadeOutNextBtn();
            frame->FadeInDoneBtn();
            frame->DoneBtnOn();
            frame->ActiveNextBtn(
                [](Ref* sender) {
                    Click();
                    DisableSender(sender);
                    GoGameState(GAME_STATE_REWARD);
                    if (MXMenuFrame* f = Frame()) f->FadeOutDoneBtn();
                },
                true);
        } else {
            frame->FadeInDoneBtn();
            frame->DoneBtnOff();
        }
    } else if (room == GAME_STATE_PHOTOGRAPH) {
        frame->FadeInDoneBtn();
        frame->DoneBtnOff();
        frame->ActiveNextBtn(nullptr, true);
    }
}

void MXGameMenu::HandleDoneMenuLogic() {
    if (MXMenuFrame* frame = Frame()) {
        frame->NextBtnOff();
        frame->FadeOutDoneBtn();
    }
}

// Moves one step on and stops at the last one: in the spa an index of 7 becomes 8, and 8 stays 8.
// Rooms without pages return before Back is armed.
void MXGameMenu::StepCurProgressIndex() {
    const int room = Room();
    if (room == GAME_STATE_SPA) {
        if (cur_progress_index_ <= kSpaSteps - 2) ++cur_progress_index_;
    } else if (room == GAME_STATE_MAKEOVER) {
        if (cur_progress_index_ <= kMakeoverSteps - 2) ++cur_progress_index_;
    } else {
        return;
    }
    // From step 1 on there is a page to go back to.
    if (cur_progress_index_ < 1) return;
    MXMenuFrame* frame = Frame();
    if (!frame) return;
    RefPtr<MXGameMenu> self(this);
    frame->ActiveBackBtn([self, room](Ref*) {
        // Ignores a tap that comes after the room has changed, since the callback was armed for
        // the captured room and would move the wrong bar.
        if (self->disposed_ || Room() != room) return;
        Click();
        // As with Next, the slide reads the index before it changes: from step 3 it goes to page
        // 2, and then the index becomes 2.
        if (room == GAME_STATE_SPA)
            self->spaMenuActionRight();
        else
            self->makeoverMenuActionRight();
        self->StepBackCurProgressIndex();
        self->CheckCurProgressIndex();
    });
}

void MXGameMenu::StepBackCurProgressIndex() {
    const int room = Room();
    if (room == GAME_STATE_SPA) {
        // Called on both sides of the decrement, so the step being left and the step returned to
        // both start over. Going back from 3 to 2 resets tools 6 and 7, then 4 and 5.
        ResetCurProgressForSpa();
        if (cur_progress_index_ > 0) --cur_progress_index_;
        ResetCurProgressForSpa();
    } else if (room == GAME_STATE_MAKEOVER) {
        // The makeover keeps its work.
        if (cur_progress_index_ > 0) --cur_progress_index_;
    }
    CheckBackCurProgressIndex();
    // A tool still in the hand (Back with the other finger) goes home.
    ReleaseHand();
}

// Sets only whether Back is seen; its callback comes from StepCurProgressIndex. At step 0 there is
// nothing before it, so the button fades out.
void MXGameMenu::CheckBackCurProgressIndex() {
    const int room = Room();
    if (room != GAME_STATE_SPA && room != GAME_STATE_MAKEOVER) return;
    MXMenuFrame* frame = Frame();
    if (!frame) return;
    if (cur_progress_index_ > 0)
        frame->FadeInBackBtn();
    else
        frame->FadeOutBackBtn();
}

void MXGameMenu::ResetCurProgressForSpa() {
    // Clears fulfilment for the listed tools and, with used set, their used mark as well. Types
    // beyond the end of the bar are skipped.
    auto reset = [this](std::initializer_list<int> types, bool used) {
        for (int type : types) {
            if (type >= static_cast<int>(items_.size())) continue;
            items_[type]->ResetItemFulfil();
            if (used) items_[type]->ResetItemUsed();
        }
    };
    // Not each step is cleared in full: step 5 resets tool 10 and leaves 11 and 12 as they are,
    // and step 7 has no case, so tools 17 and 18 keep their progress.
    switch (cur_progress_index_) {
        case 0: reset({0, 1}, false); break;
        case 1: reset({2, 3}, false); break;
        case 2: reset({4, 5}, false); break;
        case 3: reset({6, 7}, false); break;
        case 4: reset({8, 9}, false); break;
        case 5: reset({10}, true); break;
        case 6: reset({13, 14, 15, 16}, false); break;
        case 8: reset({19, 20}, true); break;
        default: break;
    }
}

// ---- hints and the spa's order of tools -------------------------------------------------------

void MXGameMenu::JumpTool(int type, float delay) {
    GameItemWidget* tool = item(type);
    if (!tool || !tool->widget()) return;
    if (BlinksTargets(type)) tool->EffectTargetsTips();
    // Put back in its place first, so that the jump starts from there and not from wherever the
    // tool was.
    tool->GoInitialPos();
    // The jump stops the picture's own tweens; a flight home still lands (its call is on the
    // world), so the bar never stays unable to take a tool.
    JeteNode(tool->widget(), false, delay);
}

void MXGameMenu::ShowHint() {
    const int room = Room();
    const std::vector<Hint>* hints = room == GAME_STATE_SPA       ? &kSpaHints
                                     : room == GAME_STATE_MAKEOVER ? &kMakeoverHints
                                                                   : nullptr;
    if (!hints || cur_progress_index_ < 0 || cur_progress_index_ >= static_cast<int>(hints->size())) return;
    for (const auto& [type, delay] : (*hints)[cur_progress_index_]) {
        GameItemWidget* tool = item(type);
        // Tools already done stay still and the others keep their own delays: on spa step 5 with
        // tool 11 done, 12 jumps at once and 10 after 0.4 s.
        if (tool && !tool->fulfilled()) JumpTool(type, delay);
    }
}

void MXGameMenu::RefusedBlink(int type) {
    GameItemWidget* tool = item(type);
    if (!tool || !tool->widget()) return;
    ui::Widget* widget = tool->widget();
    FadeFromTo(widget, 240, 120, false, 2, 0.24f, true);
    RefPtr<ui::Widget> keep(widget);
    // The blink works between 240 and 120, below full opacity, so the picture is set back to 255
    // afterwards. The captured reference keeps the widget alive until then.
    Later(kBlinkBack, [keep] { keep->setOpacity(255); });
}

bool MXGameMenu::CheckItemLimit(int type) {
    const int room = Room();
    // A type of -1 names no tool: it asks for the hints and is always accepted. Any other value
    // asks whether that tool may be used now.
    if (type == -1) {
        ShowHint();
        return true;
    }
    // Only the spa's tools have a fixed order; in other rooms, and for types outside this range,
    // nothing is refused.
    if (room != GAME_STATE_SPA || type < ITEM_SHAMPOO || type > ITEM_BB_CREAM) return true;
    if (cur_progress_index_ > kSpaSteps - 1) return true;
    auto done = [this](int t) {
        GameItemWidget* tool = item(t);
        return tool && tool->fulfilled();
    };
    std::vector<int> missing;
    // The first tool of the range has none before it to wait for.
    if (type == ITEM_SHAMPOO) return true;
    // A tool normally waits for the one numbered just below it, so tool 3 is refused until 2 is
    // fulfilled. There are two exceptions: the right eye patch waits for the second face mask and
    // not for the left patch, so the patches can go on in either order, and ITEM_SHOWER_5 needs
    // just one of them.
    if (type == ITEM_EYE_PATCH_RIGHT) {
        if (!done(ITEM_FACE_MASK_2)) missing.push_back(ITEM_FACE_MASK_2);
    } else if (type == ITEM_SHOWER_5) {
        if (!done(ITEM_EYE_PATCH_LEFT) && !done(ITEM_EYE_PATCH_RIGHT)) missing = {ITEM_EYE_PATCH_LEFT, ITEM_EYE_PATCH_RIGHT};
    } else if (!done(type - 1)) {
        missing.push_back(type - 1);
    }
    if (missing.empty()) return true;
    // On a refusal the tools to use first jump, the refused one blinks, and false tells the caller
    // not to use it.
    for (int t : missing) JumpTool(t, 0);
    RefusedBlink(type);
    return false;
}

// ---- pages ------------------------------------------------------------------------------------

void MXGameMenu::MovePage(Node* panel, int tag, int page) {
    if (!panel) return;
    // The slide goes to the page of the step, whatever slide was under way (a quick Next and
    // Back must not leave the bar between pages or on the wrong one).
    panel->stopActionByTag(tag);
    // The target is absolute, with page n at -n page widths, so quick taps do not add up: page 3
    // ends at -3 widths from wherever the bar was.
    auto* slide = EaseExponentialOut::create(MoveTo::create(kPageSlide, Vec2(-page_width_ * page, panel->getPositionY())));
    slide->setTag(tag);
    panel->runAction(slide);
}

void MXGameMenu::spaMenuActionLeft() {
    // Expects the index before it is stepped. On the last step the target is held at the last
    // page.
    MovePage(spa_items_, kSpaPageActionTag, std::min(cur_progress_index_ + 1, kSpaSteps - 1));
    RefreshCurDots(false);
}

void MXGameMenu::spaMenuActionRight() {
    // At step 0 the target stays page 0 instead of going past the start of the bar.
    MovePage(spa_items_, kSpaPageActionTag, std::max(cur_progress_index_ - 1, 0));
    RefreshCurDots(true);
}

void MXGameMenu::makeoverMenuActionLeft() {
    MovePage(makeover_items_, kMakeoverPageActionTag, std::min(cur_progress_index_ + 1, kMakeoverSteps - 1));
    RefreshCurDots(false);
    // An open sub-menu shows the variants of a tool on the page being left, so it closes with the
    // page.
    FadeOutSubMenu();
}

void MXGameMenu::makeoverMenuActionRight() {
    MovePage(makeover_items_, kMakeoverPageActionTag, std::max(cur_progress_index_ - 1, 0));
    RefreshCurDots(true);
    FadeOutSubMenu();
}

void MXGameMenu::RefreshDots() {
    if (!dot_template_ || !dots_panel_) return;
    const int room = Room();
    // Rooms without pages get 0, which clears the old dots and adds none.
    const int n = room == GAME_STATE_SPA ? kSpaSteps : room == GAME_STATE_MAKEOVER ? kMakeoverSteps : 0;
    dot_template_->setVisible(true);
    dots_panel_->removeAllChildren();
    const float w = dot_template_->getContentSize().width;
    const float row = n * w + (n - 1) * kDotGap;
    // Centres the row on kDotRowCentre. With sample values of 9 dots, width 20 and gap 10, the row
    // is 9 * 20 + 8 * 10 = 260 wide; the first dot sits at centre - 130 + 10 = centre - 120 and
    // the last at centre + 120.
    const float first = kDotRowCentre - row / 2 + w / 2;
    for (int i = 0; i < n; ++i) {
        auto* dot = dynamic_cast<ui::CheckBox*>(dot_template_->clone());
        if (!MX_ASSERT_LOG(dot)) continue;
        dot->setTouchEnabled(false);
        dot->setTag(i);
        // The first dot is lit to match step 0; RefreshCurDots then finds its place by the lit
        // dot.
        dot->setSelected(i == 0);
        dot->setVisible(true);
        dot->setPosition(Vec2(first + i * (w + kDotGap), dot_template_->getPositionY()));
        dots_panel_->addChild(dot);
    }
    dot_template_->setVisible(false);
}

// Moves the lit dot one place and sets up the page it lands on. The page comes from the dots and
// not from cur_progress_index_, which the callers change only afterwards, so dots and index have
// to move in step.
void MXGameMenu::RefreshCurDots(bool back) {
    if (!dots_panel_) return;
    std::vector<ui::CheckBox*> dots;
    for (Node* child : dots_panel_->getChildren())
        if (auto* dot = dynamic_cast<ui::CheckBox*>(child)) dots.push_back(dot);
    // With no dot lit this stays 0, and page 0 is set up.
    int i = 0;
    bool found = false;
    for (int k = 0; k < static_cast<int>(dots.size()); ++k)
        if (dots[k]->isSelected()) {
            i = k;
            found = true;
            break;
        }
    if (found) {
        // The next dot is lit before the old one goes out. At either end neither dot changes, and
        // the same page is set up again.
        if (!back && i + 1 < static_cast<int>(dots.size())) {
            dots[i + 1]->setSelected(true);
            dots[i]->setSelected(false);
            ++i;
        } else if (back && i >= 1) {
            dots[i - 1]->setSelected(true);
            dots[i]->setSelected(false);
            --i;
        }
    }
    const int room = Room();
    if (room == GAME_STATE_SPA)
        SpaFlipOver(i);
    else if (room == GAME_STATE_MAKEOVER)
        MakeoverFlipOver(i);
}

// ---- page set-up --------------------------------------------------------------------------------

void MXGameMenu::ClearMonster(int monster) {
    // A monster that does not exist is passed over, here and in the two helpers below.
    if (GameMonsterWidget* m = GameItemWidget::monster_widget(monster)) m->ClearBoardSlowly();
}

void MXGameMenu::SendMonsterEvent(int monster, int event) {
    if (GameMonsterWidget* m = GameItemWidget::monster_widget(monster)) m->HandleEvent(event);
}

void MXGameMenu::ResetMonsterToReady(int monster) {
    // The reset comes first, so that the ready event reaches a monster already back at its start.
    if (GameMonsterWidget* m = GameItemWidget::monster_widget(monster)) m->Reset();
    SendMonsterEvent(monster, MONSTER_EVENT_READY);
}

void MXGameMenu::SpaFlipOver(int page) {
    // Without the play content there is nothing on the character to set up.
    if (!Content()) return;
    auto show_tool = [this](int type) {
        // Shown means visible again as well as its picture (a tool may have hidden itself).
        if (GameItemWidget* tool = item(type)) {
            tool->set_visible(true);
            tool->ItemShowImg();
        }
    };
    // A page can be reached by Next or by Back, so a case may have to clear what either neighbour
    // left. Page 5, for example, clears both face masks.
    switch (page) {
        case 0: ClearMonster(MONSTER_HAIR_CONDITIONER); break;
        case 1:
            // The foam, dirty hair and dry hair are sent away and the wet hair is made idle, so
            // the towel's page opens with wet hair from whichever side it is entered.
            for (int m = MONSTER_FOAM_FIRST; m <= MONSTER_FOAM_LAST; ++m) SendMonsterEvent(m, MONSTER_EVENT_GONE);
            ResetMonsterToReady(MONSTER_TOWEL);
            SendMonsterEvent(MONSTER_DIRTY_HAIR, MONSTER_EVENT_GONE);
            SendMonsterEvent(MONSTER_DRY_HAIR, MONSTER_EVENT_GONE);
            SendMonsterEvent(MONSTER_WET_HAIR, MONSTER_EVENT_IDLE);
            // Its widget is shown as a separate step from the idle event above.
            if (GameMonsterWidget* wet = GameItemWidget::monster_widget(MONSTER_WET_HAIR)) wet->ShowUiWidget();
            show_tool(ITEM_TOWEL);
            break;
        case 2:
            ClearMonster(MONSTER_HAIR_CONDITIONER);
            ClearMonster(MONSTER_FACE_CLEANSER);
            break;
        case 3:
            // Set before OnAppear, so that a handler asking the menu for its current tool gets the
            // towel.
            current_item_ = item(ITEM_TOWEL);
            if (GameMonsterWidget* towel = GameItemWidget::monster_widget(MONSTER_TOWEL))
                towel->OnAppear(ITEM_TOWEL);
            ClearMonster(MONSTER_FACE_MASK_1);
            break;
        case 4:
            ClearMonster(MONSTER_FACE_CLEANSER);
            // Page 5 sends the patches a hit; coming back from there, they are made ready again
            // and their two tools return to the bar.
            ResetMonsterToReady(MONSTER_EYE_PATCH_LEFT);
            ResetMonsterToReady(MONSTER_EYE_PATCH_RIGHT);
            show_tool(ITEM_EYE_PATCH_LEFT);
            show_tool(ITEM_EYE_PATCH_RIGHT);
            break;
        case 5:
            ClearMonster(MONSTER_FACE_MASK_1);
            ClearMonster(MONSTER_FACE_MASK_2);
            // The counterpart of page 4: the patches made ready there are sent the hit event once
            // the step moves on. Pages 6 and 7 repeat the pair.
            SendMonsterEvent(MONSTER_EYE_PATCH_LEFT, MONSTER_EVENT_HIT);
            SendMonsterEvent(MONSTER_EYE_PATCH_RIGHT, MONSTER_EVENT_HIT);
            break;
        case 6:
            ResetMonsterToReady(MONSTER_EYE_PATCH_LEFT);
            ResetMonsterToReady(MONSTER_EYE_PATCH_RIGHT);
            show_tool(ITEM_EYE_PATCH_LEFT);
            show_tool(ITEM_EYE_PATCH_RIGHT);
            break;
        case 7:
            ClearMonster(MONSTER_FACE_MASK_2);
            SendMonsterEvent(MONSTER_EYE_PATCH_LEFT, MONSTER_EVENT_HIT);
            SendMonsterEvent(MONSTER_EYE_PATCH_RIGHT, MONSTER_EVENT_HIT);
            break;
        case 8: ClearMonster(MONSTER_EYE_BAGS); break;
        default: break;
    }
}

void MXGameMenu::MakeoverFlipOver(int page) {
    // The clear tool of the page before goes first, so at most one is out at a time.
    HideMakeoverClearItem();
    // Pages 0, 6 and 7 keep -1 and show no clear tool. Pages 3 and 4 share one, as they share
    // their tools.
    int clear = -1;
    if (page == 1) clear = ITEM_CLEAR_EYES;
    if (page == 2) clear = ITEM_CLEAR_LASHES;
    if (page == 3 || page == 4) clear = ITEM_CLEAR_BLUSH;
    if (page == 5) clear = ITEM_CLEAR_LIPS;
    GameItemWidget* tool = clear >= 0 ? item(clear) : nullptr;
    if (!tool || !tool->widget()) return;
    // Made invisible first, so that the elastic entrance starts from a hidden tool.
    tool->set_visible(false);
    NodeElasticAppear(tool->widget());
}

/*
 * Leads the player through the steps of a room. cur_progress_index_ is the hub: it picks the tools
 * that must be done, the hints, what a step back undoes and the page of the tool bar.
 * CheckCurProgressIndex compares the tools with their row and gives the Next or Done button a
 * handler to match, which moves on or hints at what is left. Moving on slides the bar and the dots
 * first, changes the index second and checks again last; the slides work out their target from the
 * old index, so this order matters.
 */
#include "MXScene/MXPlay/MXGameProgress.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "MXData/MXFsmEventIds.h"
#include "MXData/MXStaticItemTbl.h"
#include "MXScene/MXMenu/MXMenuFrameScreen.h"
#include "MXScene/MXMenu/MXMenuSupport.h"
#include "MXScene/MXPlay/GameItemWidget.h"
#include "MXScene/MXPlay/GameMonsterWidget.h"
#include "MXScene/MXPlay/GameToolTable.h"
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
constexpr float kRecheckAfterNext = 0.4f;
constexpr float kHintCloseSubMenu = 0.5f;
constexpr float kBlinkBack = 0.5f;

struct Step {
    std::vector<int> tools;
    bool any;  // one of the tools is enough
};

// Row i belongs to step i, and the numbers are tool types that also index the menu's items.
// kSpaUndo and kSpaHints are read with the same index, so a step added or moved here has to change
// in all three tables and in SpaFlipOver's cases, and kSpaSteps must not exceed the rows.
const std::vector<Step> kSpaStepTools = {
    {{0, 1}, false},   {{2, 3}, false},   {{4, 5}, false},           {{6, 7}, false}, {{8, 9}, false},
    {{10, 11, 12}, false}, {{13, 14, 15, 16}, false}, {{17, 18}, false}, {{19, 20}, false},
};
// Steps 3 and 4 share one list of eight tools, of which one is enough: with tool 34 fulfilled on
// step 3, step 4 is complete as soon as it is reached. The hints split the list, 33 to 36 on the
// first page and 37 to 40 on the second.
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

// What leaving or returning to a spa step undoes: the marks of these tools, and with `used`
// their use too (the tools fulfilled by being used once).
struct Undo {
    std::vector<int> tools;
    bool used;
};
// Not every mark has to go to reopen a step that wants all its tools: row 5 takes back tool 10
// alone, and {10, 11, 12} then counts two of three. The empty row 7 leaves the marks of tools 17
// and 18 as they are.
const std::vector<Undo> kSpaUndo = {
    {{0, 1}, false}, {{2, 3}, false}, {{4, 5}, false}, {{6, 7}, false},  {{8, 9}, false},
    {{10}, true},    {{13, 14, 15, 16}, false},        {{}, false},      {{19, 20}, true},
};

using Hint = std::vector<std::pair<int, float>>;  // (tool, jump delay), in order
// The delays fall along each row, so the tools jump from last to first: in row 5 tool 12 jumps at
// once, 11 after 0.2 s and 10 after 0.4 s. Equal delays make tools jump together, as 14 and 15 do
// in row 6.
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

void DisableSender(Ref* sender) {
    if (auto* widget = dynamic_cast<ui::Widget*>(sender)) widget->setEnabled(false);
}
}  // namespace

// ---- steps ------------------------------------------------------------------------------------

bool MXGameProgress::IsStepComplete() const {
    // Counts the fulfilled tools of the current row. For {10, 11, 12} with two done, 2 is not 3
    // and the step stays open; for {30, 31, 32}, marked `any`, one is enough. The dress-up has a
    // single list and ignores the index.
    const int room = MXGameMenu::Room();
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
        // A tool missing from the menu counts as not done, so a row that wants all its tools
        // cannot be completed without it.
        GameItemWidget* tool = type < static_cast<int>(menu_.items().size()) ? menu_.items()[type].get() : nullptr;
        if (tool && tool->fulfilled()) ++done;
    }
    return step->any ? done > 0 : done == static_cast<int>(step->tools.size());
}

void MXGameProgress::ResetCurProgressIndex() {
    cur_progress_index_ = 0;
    MXMenuFrame* frame = MXGameMenu::Frame();
    if (!frame) return;
    frame->HideBackBtn();
    RefPtr<MXGameMenu> self(&menu_);
    const int room = MXGameMenu::Room();
    if (room == GAME_STATE_SPA || room == GAME_STATE_MAKEOVER) {
        frame->HideDoneBtn();
        frame->FadeInNextBtn();
        frame->ActiveNextBtn(
            [self](Ref*) {
                self->CheckItemLimit(-1);
                Click();
            },
            false);
        // The button is switched off with a handler already in place, whose job is to hint at the
        // tools still to be done.
        frame->NextBtnOff();
    } else if (room == GAME_STATE_DRESSUP || room == GAME_STATE_PHOTOGRAPH) {
        frame->HideNextBtn();
        frame->FadeInDoneBtn();
        frame->ActiveNextBtn(
            [self](Ref*) {
                self->CheckItemLimit(-1);
                Click();
                if (MXMenuFrame* f = MXGameMenu::Frame()) f->DoneBtnOff();
            },
            true);
        frame->DoneBtnOff();
    }
}

void MXGameProgress::CheckCurProgressIndex() {
    if (menu_.disposed()) return;
    // The tool in use brings its mark up to date first, since IsStepComplete only counts marks and
    // could otherwise miss it.
    if (menu_.current_item()) menu_.current_item()->CheckItemFulfil();
    MXMenuFrame* frame = MXGameMenu::Frame();
    if (!frame) return;
    frame->FadeInBg();
    RefPtr<MXGameMenu> self(&menu_);
    const int room = MXGameMenu::Room();
    if (room == GAME_STATE_SPA || room == GAME_STATE_MAKEOVER) {
        const int steps = room == GAME_STATE_SPA ? kSpaSteps : kMakeoverSteps;
        if (cur_progress_index_ >= 0 && cur_progress_index_ < steps && IsStepComplete()) {
            // The last step ends the room, so Next gives way to Done. `last` also goes to
            // ActiveNextBtn, whose second argument is true wherever this class works with the Done
            // button.
            const bool last = cur_progress_index_ == steps - 1;
            if (last) {
                frame->FadeOutNextBtn();
                frame->DoneBtnOn();
            }
            frame->ActiveNextBtn(
                [self, room](Ref* sender) {
                    if (self->disposed()) return;
                    Click();
                    const int count = room == GAME_STATE_SPA ? kSpaSteps : kMakeoverSteps;
                    if (self->cur_progress_index() == count - 1) {
                        // One Done per room: a second tap would overwrite the room to return to.
                        DisableSender(sender);
                        MXGameMenu::GoGameState(GAME_STATE_REWARD);
                        if (room == GAME_STATE_MAKEOVER)
                            if (MXMenuFrame* f = MXGameMenu::Frame()) f->FadeOutDoneBtn();
                        return;
                    }
                    // Slide first, index second: from step 2 the slide aims at page 2 + 1 = 3, and
                    // StepCurProgressIndex then makes the index 3. The other way round the bar
                    // would run one page ahead.
                    if (room == GAME_STATE_SPA)
                        self->spaMenuActionLeft();
                    else
                        self->makeoverMenuActionLeft();
                    self->HandleDoneMenuLogic();
                    self->StepCurProgressIndex();
                    self->Later(kRecheckAfterNext, [self] { self->CheckCurProgressIndex(); });
                },
                last);
        } else {
            frame->ActiveNextBtn(
                [self](Ref*) {
                    if (self->disposed()) return;
                    self->CheckItemLimit(-1);
                    Click();
                    self->Later(kHintCloseSubMenu, [self] { self->FadeOutSubMenu(); });
                },
                false);
            frame->NextBtnOff();
        }
    } else if (room == GAME_STATE_DRESSUP) {
        if (menu_.current_item()) menu_.current_item()->CheckItemFulfil();
        if (IsStepComplete()) {
            frame->FadeOutNextBtn();
            frame->FadeInDoneBtn();
            frame->DoneBtnOn();
            frame->ActiveNextBtn(
                [](Ref* sender) {
                    Click();
                    DisableSender(sender);
                    MXGameMenu::GoGameState(GAME_STATE_REWARD);
                    if (MXMenuFrame* f = MXGameMenu::Frame()) f->FadeOutDoneBtn();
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

void MXGameProgress::HandleDoneMenuLogic() {
    if (MXMenuFrame* frame = MXGameMenu::Frame()) {
        frame->NextBtnOff();
        frame->FadeOutDoneBtn();
    }
}

void MXGameProgress::StepCurProgressIndex() {
    const int room = MXGameMenu::Room();
    if (room == GAME_STATE_SPA) {
        // Stops at the last step: with nine steps an index of 7 becomes 8, and 8 stays 8.
        if (cur_progress_index_ <= kSpaSteps - 2) ++cur_progress_index_;
    } else if (room == GAME_STATE_MAKEOVER) {
        if (cur_progress_index_ <= kMakeoverSteps - 2) ++cur_progress_index_;
    } else {
        return;
    }
    if (cur_progress_index_ < 1) return;
    MXMenuFrame* frame = MXGameMenu::Frame();
    if (!frame) return;
    RefPtr<MXGameMenu> self(&menu_);
    frame->ActiveBackBtn([self, room](Ref*) {
        // The handler can outlast its room, and the steps differ by room, so a tap after a change
        // of room does nothing.
        if (self->disposed() || MXGameMenu::Room() != room) return;
        Click();
        // As with Next, the slide aims from the old index and so comes before the step back. The
        // check follows at once, because the undo may have reopened the step.
        if (room == GAME_STATE_SPA)
            self->spaMenuActionRight();
        else
            self->makeoverMenuActionRight();
        self->StepBackCurProgressIndex();
        self->CheckCurProgressIndex();
    });
}

void MXGameProgress::StepBackCurProgressIndex() {
    const int room = MXGameMenu::Room();
    if (room == GAME_STATE_SPA) {
        // Undoes both the step being left and the one returned to: from step 3 this clears tools 6
        // and 7, moves to 2 and clears 4 and 5. On step 0 the same row is cleared twice.
        ResetCurProgressForSpa();
        if (cur_progress_index_ > 0) --cur_progress_index_;
        ResetCurProgressForSpa();
    } else if (room == GAME_STATE_MAKEOVER) {
        // The makeover keeps its work.
        if (cur_progress_index_ > 0) --cur_progress_index_;
    }
    CheckBackCurProgressIndex();
    // A tool still in the hand (Back with the other finger) goes home.
    menu_.ReleaseHand();
}

void MXGameProgress::CheckBackCurProgressIndex() {
    const int room = MXGameMenu::Room();
    if (room != GAME_STATE_SPA && room != GAME_STATE_MAKEOVER) return;
    MXMenuFrame* frame = MXGameMenu::Frame();
    if (!frame) return;
    if (cur_progress_index_ > 0)
        frame->FadeInBackBtn();
    else
        frame->FadeOutBackBtn();
}

void MXGameProgress::ResetCurProgressForSpa() {
    if (cur_progress_index_ < 0 || cur_progress_index_ >= static_cast<int>(kSpaUndo.size())) return;
    const Undo& undo = kSpaUndo[cur_progress_index_];
    for (int type : undo.tools) {
        GameItemWidget* tool = type < static_cast<int>(menu_.items().size()) ? menu_.items()[type].get() : nullptr;
        if (!tool) continue;
        tool->ResetItemFulfil();
        if (undo.used) tool->ResetItemUsed();
    }
}

// ---- hints and the spa's order of tools -------------------------------------------------------

void MXGameProgress::JumpTool(int type, float delay) {
    GameItemWidget* tool = menu_.item(type);
    if (!tool || !tool->widget()) return;
    const ToolRow* row = GameToolRow(type);
    if (row && row->hint_blinks_targets) tool->EffectTargetsTips();
    tool->GoInitialPos();
    // The jump stops the picture's own tweens; a flight home still lands (its call is on the
    // world), so the bar never stays unable to take a tool.
    MXLayoutLogic::JeteNode(tool->widget(), false, delay);
}

void MXGameProgress::ShowHint() {
    const int room = MXGameMenu::Room();
    const std::vector<Hint>* hints = room == GAME_STATE_SPA       ? &kSpaHints
                                     : room == GAME_STATE_MAKEOVER ? &kMakeoverHints
                                                                   : nullptr;
    if (!hints || cur_progress_index_ < 0 || cur_progress_index_ >= static_cast<int>(hints->size())) return;
    for (const auto& [type, delay] : (*hints)[cur_progress_index_]) {
        GameItemWidget* tool = menu_.item(type);
        // Fulfilled tools are passed over and the others keep their delays: with 11 done on spa
        // step 5, tool 12 jumps at once and 10 still waits 0.4 s.
        if (tool && !tool->fulfilled()) JumpTool(type, delay);
    }
}

void MXGameProgress::RefusedBlink(int type) {
    GameItemWidget* tool = menu_.item(type);
    if (!tool || !tool->widget()) return;
    ui::Widget* widget = tool->widget();
    // The blink runs between 240 and 120, short of full opacity, so 255 is put back by hand after
    // 0.5 s. `keep` holds the widget until then.
    MXLayoutLogic::FadeFromTo(widget, 240, 120, false, 2, 0.24f, true);
    RefPtr<ui::Widget> keep(widget);
    menu_.Later(kBlinkBack, [keep] { keep->setOpacity(255); });
}

bool MXGameProgress::CheckItemLimit(int type) {
    // A type of -1 is no tool but a request for the hints, and is answered with true. For a real
    // tool, true means that it may be used now.
    if (type == -1) {
        ShowHint();
        return true;
    }
    // A tool waits for the ones its row needs, in its own room and within the room's steps.
    const int room = MXGameMenu::Room();
    const ToolRow* row = type >= 0 && type < ITEM_COUNT ? GameToolRow(type) : nullptr;
    if (!row || row->needs.empty()) return true;
    // steps stays 0 for a tool whose bar does not belong to the current room, and the next test
    // then lets it through.
    const int steps = row->bar == ToolBar::Spa ? (room == GAME_STATE_SPA ? kSpaSteps : 0)
                      : row->bar == ToolBar::Makeover ? (room == GAME_STATE_MAKEOVER ? kMakeoverSteps : 0)
                                                      : 0;
    if (steps == 0 || cur_progress_index_ > steps - 1) return true;
    auto done = [this](int t) {
        GameItemWidget* tool = menu_.item(t);
        return tool && tool->fulfilled();
    };
    // One fulfilled need is enough, however many the row lists. Past this line none is fulfilled,
    // so all of them jump together and the refused tool blinks.
    if (std::any_of(row->needs.begin(), row->needs.end(), done)) return true;
    for (int t : row->needs) JumpTool(t, 0);
    RefusedBlink(type);
    return false;
}

// ---- pages ------------------------------------------------------------------------------------

void MXGameProgress::MovePage(Node* panel, int tag, int page) {
    if (!panel) return;
    // The slide goes to the page of the step, whatever slide was under way (a quick Next and
    // Back must not leave the bar between pages or on the wrong one).
    panel->stopActionByTag(tag);
    // Pages lie side by side, so page p shows when the panel stands p widths to the left: page 3
    // at a width of 600 is x = -1800. The target is absolute, so a slide cut short leaves no error
    // behind.
    auto* slide = EaseExponentialOut::create(MoveTo::create(kPageSlide, Vec2(-menu_.tool_bar().page_width() * page, panel->getPositionY())));
    slide->setTag(tag);
    panel->runAction(slide);
}

void MXGameProgress::spaMenuActionLeft() {
    MovePage(menu_.spa_items(), kSpaPageActionTag, std::min(cur_progress_index_ + 1, kSpaSteps - 1));
    RefreshCurDots(false);
}

void MXGameProgress::spaMenuActionRight() {
    MovePage(menu_.spa_items(), kSpaPageActionTag, std::max(cur_progress_index_ - 1, 0));
    RefreshCurDots(true);
}

void MXGameProgress::makeoverMenuActionLeft() {
    MovePage(menu_.makeover_items(), kMakeoverPageActionTag, std::min(cur_progress_index_ + 1, kMakeoverSteps - 1));
    RefreshCurDots(false);
    menu_.FadeOutSubMenu();
}

void MXGameProgress::makeoverMenuActionRight() {
    MovePage(menu_.makeover_items(), kMakeoverPageActionTag, std::max(cur_progress_index_ - 1, 0));
    RefreshCurDots(true);
    menu_.FadeOutSubMenu();
}

void MXGameProgress::RefreshDots() {
    ui::CheckBox* dot_template = menu_.tool_bar().dot_template();
    ui::Layout* dots_panel = menu_.tool_bar().dots_panel();
    if (!dot_template || !dots_panel) return;
    const int room = MXGameMenu::Room();
    const int n = room == GAME_STATE_SPA ? kSpaSteps : room == GAME_STATE_MAKEOVER ? kMakeoverSteps : 0;
    dot_template->setVisible(true);
    dots_panel->removeAllChildren();
    const float w = dot_template->getContentSize().width;
    // Centres the row on kDotRowCentre. Three dots 20 wide with gaps of 10 would make 80; around a
    // centre of 300 the first dot would sit at 300 - 40 + 10 = 270 and the others at 300 and 330.
    // In a room without steps n is 0 and the panel is left empty.
    const float row = n * w + (n - 1) * kDotGap;
    const float first = kDotRowCentre - row / 2 + w / 2;
    for (int i = 0; i < n; ++i) {
        auto* dot = dynamic_cast<ui::CheckBox*>(dot_template->clone());
        if (!MX_ASSERT_LOG(dot)) continue;
        dot->setTouchEnabled(false);
        dot->setTag(i);
        // The selected dot is the record that RefreshCurDots moves on from, so a fresh row matches
        // the index only when it is built at step 0.
        dot->setSelected(i == 0);
        dot->setVisible(true);
        dot->setPosition(Vec2(first + i * (w + kDotGap), dot_template->getPositionY()));
        dots_panel->addChild(dot);
    }
    dot_template->setVisible(false);
}

// Works out the page from the selected dot and not from cur_progress_index_, which still holds the
// old step when the slides call this. At either end the dot stays put but the page set-up runs all
// the same; with no dot selected it runs for page 0.
void MXGameProgress::RefreshCurDots(bool back) {
    ui::Layout* dots_panel = menu_.tool_bar().dots_panel();
    if (!dots_panel) return;
    std::vector<ui::CheckBox*> dots;
    for (Node* child : dots_panel->getChildren())
        if (auto* dot = dynamic_cast<ui::CheckBox*>(child)) dots.push_back(dot);
    int i = 0;
    bool found = false;
    for (int k = 0; k < static_cast<int>(dots.size()); ++k)
        if (dots[k]->isSelected()) {
            i = k;
            found = true;
            break;
        }
    if (found) {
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
    const int room = MXGameMenu::Room();
    if (room == GAME_STATE_SPA)
        SpaFlipOver(i);
    else if (room == GAME_STATE_MAKEOVER)
        MakeoverFlipOver(i);
}

// ---- page set-up --------------------------------------------------------------------------------

void MXGameProgress::ClearMonster(int monster) {
    if (GameMonsterWidget* m = GameItemWidget::monster_widget(monster)) m->ClearBoardSlowly();
}

void MXGameProgress::SendMonsterEvent(int monster, int event) {
    if (GameMonsterWidget* m = GameItemWidget::monster_widget(monster)) m->HandleEvent(event);
}

void MXGameProgress::ResetMonsterToReady(int monster) {
    if (GameMonsterWidget* m = GameItemWidget::monster_widget(monster)) m->Reset();
    SendMonsterEvent(monster, MONSTER_EVENT_READY);
}

// Prepares the board for a page on the way forward and on the way back, so each case has to suit
// an arrival from either side. Pages 4 and 6 make the eye patches ready and show their tools; 5
// and 7 send the patches a hit, whichever way the player came.
void MXGameProgress::SpaFlipOver(int page) {
    if (!MXGameMenu::Content()) return;
    auto show_tool = [this](int type) {
        // Shown means visible again as well as its picture (a tool may have hidden itself).
        if (GameItemWidget* tool = menu_.item(type)) {
            tool->set_visible(true);
            tool->ItemShowImg();
        }
    };
    switch (page) {
        case 0: ClearMonster(MONSTER_HAIR_CONDITIONER); break;
        case 1:
            for (int m = MONSTER_FOAM_FIRST; m <= MONSTER_FOAM_LAST; ++m) SendMonsterEvent(m, MONSTER_EVENT_GONE);
            ResetMonsterToReady(MONSTER_TOWEL);
            SendMonsterEvent(MONSTER_DIRTY_HAIR, MONSTER_EVENT_GONE);
            SendMonsterEvent(MONSTER_DRY_HAIR, MONSTER_EVENT_GONE);
            SendMonsterEvent(MONSTER_WET_HAIR, MONSTER_EVENT_IDLE);
            if (GameMonsterWidget* wet = GameItemWidget::monster_widget(MONSTER_WET_HAIR)) wet->ShowUiWidget();
            show_tool(ITEM_TOWEL);
            break;
        case 2:
            ClearMonster(MONSTER_HAIR_CONDITIONER);
            ClearMonster(MONSTER_FACE_CLEANSER);
            break;
        case 3:
            // The towel becomes the current tool, so the next CheckCurProgressIndex asks it to
            // update its mark, unless another tool has been taken up first.
            menu_.set_current_item(menu_.item(ITEM_TOWEL));
            if (GameMonsterWidget* towel = GameItemWidget::monster_widget(MONSTER_TOWEL))
                towel->OnAppear(ITEM_TOWEL);
            ClearMonster(MONSTER_FACE_MASK_1);
            break;
        case 4:
            ClearMonster(MONSTER_FACE_CLEANSER);
            ResetMonsterToReady(MONSTER_EYE_PATCH_LEFT);
            ResetMonsterToReady(MONSTER_EYE_PATCH_RIGHT);
            show_tool(ITEM_EYE_PATCH_LEFT);
            show_tool(ITEM_EYE_PATCH_RIGHT);
            break;
        case 5:
            ClearMonster(MONSTER_FACE_MASK_1);
            ClearMonster(MONSTER_FACE_MASK_2);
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

void MXGameProgress::MakeoverFlipOver(int page) {
    // The clear tool of the page before goes first, so no two are left on screen together. Pages
    // 0, 6 and 7 have none and end at the null test below; 3 and 4 share one.
    menu_.HideMakeoverClearItem();
    int clear = -1;
    if (page == 1) clear = ITEM_CLEAR_EYES;
    if (page == 2) clear = ITEM_CLEAR_LASHES;
    if (page == 3 || page == 4) clear = ITEM_CLEAR_BLUSH;
    if (page == 5) clear = ITEM_CLEAR_LIPS;
    GameItemWidget* tool = clear >= 0 ? menu_.item(clear) : nullptr;
    if (!tool || !tool->widget()) return;
    tool->set_visible(false);
    MXLayoutLogic::NodeElasticAppear(tool->widget());
}

// MXGameMenu: the touch routing of the tools and the callbacks of both play machines.
//
// One tool operation: touch began (0) takes the tool and checks the step limit; moves (1) drag
// it, make hidden targets appear and test the trigger rectangle; on contact the tool goes to
// operation (4: onto the target, waiting for a shake or a second touch, then 5) or straight to
// trigger (5), which plays its effect and hits; the monster reports the hit (7), which sends the
// tool home or keeps it in the hand (8, 9, 10, or 57); the release (2) flies it home and
// rechecks the room's step.
#include "MXData/MXFsmEventIds.h"
#include "MXData/MXItemInfo.h"
#include "MXData/MXMonsterInfo.h"
#include "MXData/MXRuntimeInfo.h"
#include "MXData/MXStaticItemTbl.h"
#include "MXData/MXUserInfo.h"
#include "MXScene/MXLayoutManager.h"
#include "MXScene/MXMenu/MXMenuFrameScreen.h"
#include "MXScene/MXMenu/MXMenuSupport.h"
#include "MXScene/MXPlay/GameItemWidget.h"
#include "MXScene/MXPlay/GameMonsterWidget.h"
#include "MXScene/MXPlay/MXGameContent.h"
#include "MXScene/MXPlay/MXGameMenu.h"
#include "MXSound/MXSoundManage.h"
#include "StateMachine/Fsm.h"
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/armature/Armature.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/platform/Device.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"

using namespace engine;
using menu_support::Play;

namespace {
constexpr int kPlacementAni = 5;
constexpr float kDirectTriggerDelay = 0.5f;
// The move and the fade of the flying copy run side by side for this long, and the pick completes
// only when both have ended.
constexpr float kCopyFlight = 0.5f;
constexpr uint8_t kCopyEndOpacity = 100;
// Subtracted from the world y of both the picked cell and its goal, so the copy flies from 100
// below the cell's anchor to 100 below the picture's. PickEffect lowers its effect by the same
// amount to meet it there.
constexpr float kCopyDrop = 100;
constexpr float kTakeAwayDrop = 300;
constexpr float kMoodDelay = 0.5f;
// Has to match the length of the bounce in NodeCuteLightly: PickEffect unlocks the menu after this
// delay and not from the bounce itself.
constexpr float kBounce = 0.6f;  // NodeCuteLightly

// Both machines are looked up at each use and may be null, so callers test the result before using
// it.
Fsm* ItemFsm() { return MXRuntimeInfo::SharedRuntimeInfo().item_fsm(); }
Fsm* GameFsm() { return MXRuntimeInfo::SharedRuntimeInfo().game_fsm(); }

constexpr int kBegan = static_cast<int>(ui::Widget::TouchEventType::BEGAN);
constexpr int kMoved = static_cast<int>(ui::Widget::TouchEventType::MOVED);
constexpr int kEnded = static_cast<int>(ui::Widget::TouchEventType::ENDED);
constexpr int kCancelled = static_cast<int>(ui::Widget::TouchEventType::CANCELED);

// World position of a node's anchor point, which lets nodes under different parents be compared
// and converted into one another's space.
Vec2 WorldAnchor(const Node* node) { return node->convertToWorldSpaceAR(Vec2(0, 0)); }
}  // namespace

// ---- machines ---------------------------------------------------------------------------------

void MXGameMenu::SendItemEvent(int event) {
    if (Fsm* fsm = ItemFsm()) fsm->HandleEvent(event);
}

// Returns -1 without a machine. No ItemState has that value, so the handlers that branch on the
// state then do nothing.
int MXGameMenu::ItemState() {
    Fsm* fsm = ItemFsm();
    return fsm ? fsm->current_state_id() : -1;
}

int MXGameMenu::GameStateId() {
    Fsm* fsm = GameFsm();
    return fsm ? fsm->current_state_id() : -1;
}

void MXGameMenu::GoGameState(int state) {
    Fsm* fsm = GameFsm();
    if (!MX_ASSERT_LOG(fsm)) return;
    fsm->GoState(Fsm::kRootStateId, state);
}

int MXGameMenu::Room() { return GameStateId(); }

// A state the machine lacks is logged and skipped, and the others still get their callbacks. The
// machine is activated last, so a state entered from then on finds its handlers attached.
void MXGameMenu::regist_game_fsm() {
    Fsm* fsm = GameFsm();
    if (!MX_ASSERT_LOG(fsm)) return;
    auto state = [fsm](int id) {
        NativeState* s = fsm->FindNativeState(id);
        MX_ASSERT_LOG(s);
        return s;
    };
    if (NativeState* s = state(GAME_STATE_RESET)) {
        s->state_info().AddOnEnterInfo(this, &MXGameMenu::game_reset_on_enter);
        s->state_info().AddOnExitInfo(this, &MXGameMenu::game_reset_on_exit);
    }
    if (NativeState* s = state(GAME_STATE_SPA)) {
        s->state_info().AddOnEnterInfo(this, &MXGameMenu::menu_spa_on_enter);
        s->state_info().AddOnExitInfo(this, &MXGameMenu::menu_spa_on_exit);
    }
    if (NativeState* s = state(GAME_STATE_DRESSUP)) {
        s->state_info().AddOnEnterInfo(this, &MXGameMenu::menu_dressup_on_enter);
        s->state_info().AddOnExitInfo(this, &MXGameMenu::menu_dressup_on_exit);
    }
    if (NativeState* s = state(GAME_STATE_MAKEOVER)) {
        s->state_info().AddOnEnterInfo(this, &MXGameMenu::menu_makeover_on_enter);
        s->state_info().AddOnExitInfo(this, &MXGameMenu::menu_makeover_on_exit);
    }
    if (NativeState* s = state(GAME_STATE_REWARD)) {
        s->state_info().AddOnEnterInfo(this, &MXGameMenu::reward_on_enter);
        s->state_info().AddOnExitInfo(this, &MXGameMenu::reward_on_exit);
        // Replay and Next are bound to the reward state alone, unlike the enter and exit callbacks
        // that each room has.
        s->state_info().AddEventInfo(GAME_EVENT_REPLAY, this, &MXGameMenu::reward_event_replay);
        s->state_info().AddEventInfo(GAME_EVENT_NEXT, this, &MXGameMenu::reward_event_next);
    }
    if (NativeState* s = state(GAME_STATE_PHOTOGRAPH)) {
        s->state_info().AddOnEnterInfo(this, &MXGameMenu::photograph_on_enter);
        s->state_info().AddOnExitInfo(this, &MXGameMenu::photograph_on_exit);
    }
    fsm->set_active(true);
}

// Which events a state binds decides what a tool can do in it: handlers send events freely and
// count on a state without a binding to ignore them. Adding or dropping a line here therefore
// changes behaviour in handlers that look unrelated.
void MXGameMenu::regist_item_fsm() {
    Fsm* fsm = ItemFsm();
    if (!MX_ASSERT_LOG(fsm)) return;
    StateInfo& machine = fsm->state_info();
    // Bound to the machine itself and not to one state, since the finger can be lifted in any of
    // them. item_touch_end does the sorting by state.
    machine.AddEventInfo(ITEM_EVENT_TOUCH_ENDED, this, &MXGameMenu::item_touch_end);
    machine.AddEventInfo(ITEM_EVENT_MONSTER_HIT_ANI_END, this, &MXGameMenu::menu_item_use_complete);
    auto info = [fsm](int id) -> StateInfo* {
        NativeState* s = fsm->FindNativeState(id);
        return MX_ASSERT_LOG(s) ? &s->state_info() : nullptr;
    };
    if (StateInfo* s = info(ITEM_STATE_CONTROL)) {
        s->AddOnEnterInfo(this, &MXGameMenu::item_control_on_enter);
        s->AddOnExitInfo(this, &MXGameMenu::item_control_on_exit);
        s->AddEventInfo(ITEM_EVENT_TOUCH_BEGAN, this, &MXGameMenu::item_touch_begin);
        s->AddEventInfo(ITEM_EVENT_TOUCH_MOVED, this, &MXGameMenu::item_touch_move);
        s->AddEventInfo(ITEM_EVENT_DIRECT_TRIGGER, this, &MXGameMenu::item_click_direct_trigger);
        s->AddEventInfo(ITEM_EVENT_GO_OPERATION, this, &MXGameMenu::item_turn_operation);
        s->AddEventInfo(ITEM_EVENT_GO_TRIGGER, this, &MXGameMenu::item_turn_trigger);
        // A hit can be reported once the tool is back in control. The three follow-up events (8,
        // 9, 10) are not bound in this state, so item_hit_target_complete then acts only for tools
        // that make a target appear by contact.
        s->AddEventInfo(ITEM_EVENT_HIT_COMPLETE, this, &MXGameMenu::item_hit_target_complete);
        s->AddEventInfo(ITEM_EVENT_PLATE_IN, this, &MXGameMenu::item_logic_plate_in);
        s->AddEventInfo(ITEM_EVENT_PLATE_OUT, this, &MXGameMenu::item_logic_platte_out);
        s->AddEventInfo(ITEM_EVENT_REFRESH_ANI_BONE, this, &MXGameMenu::item_logic_refresh_ani_bone);
    }
    // No move event is bound here, so dragging leaves the tool where item_turn_operation put it.
    // GO_CONTROL is not bound either: the way on is a trigger, by a shake or a second touch, or
    // ReleaseHand, which changes the state directly.
    if (StateInfo* s = info(ITEM_STATE_OPERATION)) {
        s->AddOnEnterInfo(this, &MXGameMenu::item_operation_on_enter);
        s->AddOnExitInfo(this, &MXGameMenu::item_operation_on_exit);
        s->AddEventInfo(ITEM_EVENT_TOUCH_BEGAN, this, &MXGameMenu::item_touch_begin);
        s->AddEventInfo(ITEM_EVENT_SHAKE, this, &MXGameMenu::item_shake_device);
        s->AddEventInfo(ITEM_EVENT_GO_TRIGGER, this, &MXGameMenu::item_turn_trigger);
        s->AddEventInfo(ITEM_EVENT_REFRESH_ANI_BONE, this, &MXGameMenu::item_logic_refresh_ani_bone);
    }
    if (StateInfo* s = info(ITEM_STATE_TRIGGER)) {
        s->AddOnEnterInfo(this, &MXGameMenu::item_trigger_on_enter);
        s->AddOnExitInfo(this, &MXGameMenu::item_trigger_on_exit);
        s->AddEventInfo(ITEM_EVENT_TOUCH_MOVED, this, &MXGameMenu::item_touch_move);
        s->AddEventInfo(ITEM_EVENT_GO_CONTROL, this, &MXGameMenu::item_turn_control);
        s->AddEventInfo(ITEM_EVENT_GO_OPERATION, this, &MXGameMenu::item_turn_operation);
        s->AddEventInfo(ITEM_EVENT_GO_DRAG_TARGET, this, &MXGameMenu::item_turn_drag_target);
        s->AddEventInfo(ITEM_EVENT_HIT_COMPLETE, this, &MXGameMenu::item_hit_target_complete);
        // All three outcomes of a hit are bound together, here and in drag_target, because
        // item_hit_target_complete sends them one after another and lets each handler check the
        // tool's row.
        s->AddEventInfo(ITEM_EVENT_HIT_COMPLETE_HOME, this, &MXGameMenu::item_hit_complete_2_control_begin);
        s->AddEventInfo(ITEM_EVENT_HIT_COMPLETE_KEEP, this, &MXGameMenu::item_hit_complete_2_control_move);
        s->AddEventInfo(ITEM_EVENT_HIT_COMPLETE_HOME_WHEN_DONE, this, &MXGameMenu::item_hit_compelet_2_operation);
        s->AddEventInfo(ITEM_EVENT_REFRESH_ANI_BONE, this, &MXGameMenu::item_logic_refresh_ani_bone);
    }
    if (StateInfo* s = info(ITEM_STATE_DRAG_TARGET)) {
        s->AddOnEnterInfo(this, &MXGameMenu::item_drag_target_on_enter);
        s->AddOnExitInfo(this, &MXGameMenu::item_drag_target_on_exit);
        s->AddEventInfo(ITEM_EVENT_GO_CONTROL, this, &MXGameMenu::item_turn_control);
        s->AddEventInfo(ITEM_EVENT_TOUCH_MOVED, this, &MXGameMenu::item_touch_move);
        s->AddEventInfo(ITEM_EVENT_PLATE_OUT, this, &MXGameMenu::item_logic_platte_out);
        s->AddEventInfo(ITEM_EVENT_HIT_COMPLETE, this, &MXGameMenu::item_hit_target_complete);
        s->AddEventInfo(ITEM_EVENT_HIT_COMPLETE_HOME, this, &MXGameMenu::item_hit_complete_2_control_begin);
        s->AddEventInfo(ITEM_EVENT_HIT_COMPLETE_KEEP, this, &MXGameMenu::item_hit_complete_2_control_move);
        s->AddEventInfo(ITEM_EVENT_HIT_COMPLETE_HOME_WHEN_DONE, this, &MXGameMenu::item_hit_compelet_2_operation);
        s->AddEventInfo(ITEM_EVENT_TAKE_IN_PLATE, this, &MXGameMenu::item_logic_take_in_platte);
        s->AddEventInfo(ITEM_EVENT_TAKE_AWAY, this, &MXGameMenu::item_logic_take_away);
    }
}

// ---- touch routing ----------------------------------------------------------------------------

void MXGameMenu::layerTouchCallback(Ref*, int type) {
    // Only the start of a touch counts, so one gesture closes the sub-menu once. A disabled tool
    // menu ignores it.
    if (disposed_ || type != kBegan || !item_menu_ || !item_menu_->isEnabled()) return;
    if (IsSubMenuShown()) FadeOutSubMenu();
}

// The room decides how a touch is read: dress-up tools act on the release alone, while in the
// other rooms a tool is taken at touch began and can be dragged.
void MXGameMenu::menuItemTouchCallback(Ref* sender, int type) {
    auto* widget = dynamic_cast<ui::Widget*>(sender);
    if (disposed_ || !widget) return;
    if (GameStateId() == GAME_STATE_DRESSUP)
        DressupTouchEvent(widget, type);
    else
        ItemTouchEvent(widget, type);
}

// The widget's tag is the tool type, which is also its index in items_. select_item_ at -1 means
// the bar is free. With tool 12 held, a second finger on tool 15 is refused at began, and its
// later moves and release fail the tag test.
void MXGameMenu::ItemTouchEvent(ui::Widget* widget, int type) {
    const int tag = widget->getTag();
    if (type == kBegan) {
        if (select_item_ != -1) return;
        // Set before the event goes out, because item_touch_begin reads select_item_ to find the
        // tool and puts -1 back if it refuses it.
        select_item_ = tag;
        finger_down_ = true;
        SendItemEvent(ITEM_EVENT_TOUCH_BEGAN);
        return;
    }
    // Only the finger that took the current tool moves and ends it.
    if (select_item_ == -1 || tag != select_item_ || !finger_down_) return;
    if (type == kMoved) {
        // A direct-trigger tool is tapped and not dragged, so its moves are dropped and it stays
        // in its place on the bar.
        if (current_item_ && !current_item_->HasEvent(ITEM_EVENT_DIRECT_TRIGGER)) SendItemEvent(ITEM_EVENT_TOUCH_MOVED);
        return;
    }
    if (type != kEnded && type != kCancelled) return;
    // Cleared before the release is sent: a hit reported from now on must see that no later
    // release will bring the tool home (see item_hit_target_complete).
    finger_down_ = false;
    if (!current_item_) {
        // The tool was let go meanwhile (Back, a reset): the bar must stay able to take a tool.
        select_item_ = -1;
        return;
    }
    // A real release opens the tool's sub-menu, a cancelled touch does not. This has to come
    // before TOUCH_ENDED, whose handling can set select_item_ back to -1.
    if (type == kEnded && current_item_->HasEvent(ITEM_EVENT_DRESSUP_TOOL)) {
        Play(AUDIO_CLICK);
        OnSelectItem(select_item_);
    }
    SendItemEvent(ITEM_EVENT_TOUCH_ENDED);
}

// Began and moved are ignored here. The release sends TOUCH_BEGAN and TOUCH_ENDED back to back, so
// the item machine still sees a whole touch.
void MXGameMenu::DressupTouchEvent(ui::Widget* widget, int type) {
    const int tag = widget->getTag();
    if (type == kEnded) {
        if (select_item_ == -1) {
            // A second tap on the tool whose sub-menu is open closes it.
            if (current_item_ && current_item_->item_type() == tag && IsSubMenuShown()) {
                FadeOutSubMenu();
                // With no current tool, the next tap on the same tool misses the test above and
                // takes it afresh. Tap one opens the sub-menu, tap two closes it, tap three opens
                // it again.
                current_item_ = nullptr;
                return;
            }
            select_item_ = tag;
            SendItemEvent(ITEM_EVENT_TOUCH_BEGAN);
        }
        // Tested again because item_touch_begin sets select_item_ back to -1 when there is no such
        // tool. If a tool was already selected when the release came, that one is used and not the
        // tapped one.
        if (select_item_ != -1) {
            Play(AUDIO_CLICK);
            OnSelectItem(select_item_);
            SendItemEvent(ITEM_EVENT_TOUCH_ENDED);
        }
        return;
    }
    if (type == kCancelled && select_item_ != -1) SendItemEvent(ITEM_EVENT_TOUCH_ENDED);
}

// ---- item machine: control, operation, trigger, drag_target -----------------------------------

void MXGameMenu::item_control_on_enter(BaseState*) {}
void MXGameMenu::item_control_on_exit(BaseState*) {}
void MXGameMenu::item_trigger_on_exit(BaseState*) {}
void MXGameMenu::item_drag_target_on_enter(BaseState*) {}
void MXGameMenu::item_drag_target_on_exit(BaseState*) {}

// Does two jobs by state. In operation, a second touch on the waiting tool triggers it and a touch
// on another tool changes nothing. In control, it puts the previous tool back and takes the one in
// select_item_. Other states ignore a new touch.
void MXGameMenu::item_touch_begin(int) {
    if (disposed_) return;
    const int state = ItemState();
    if (state == ITEM_STATE_OPERATION) {
        if (current_item_ && select_item_ == current_item_->item_type()) SendItemEvent(ITEM_EVENT_GO_TRIGGER);
        return;
    }
    if (state != ITEM_STATE_CONTROL) return;
    // The previous tool may still be moving or rocking. Its tween is stopped first, since it would
    // otherwise carry the tool away from the home position set here, and the rotation is zeroed
    // because a stopped rock can leave it tilted.
    if (current_item_ && current_item_->widget()) {
        current_item_->widget()->stopAllActions();
        current_item_->GoInitialPos();
        current_item_->widget()->setRotation(0);
    }
    // A variant index left from another tool or room must never dress this one.
    sub_item_index_ = -1;
    // The range check covers -1 and any tag beyond the tools, both of which give no current tool.
    current_item_ = select_item_ >= 0 && select_item_ < static_cast<int>(items_.size()) ? items_[select_item_].get()
                                                                                          : nullptr;
    if (!current_item_) {
        select_item_ = -1;
        return;
    }
    // Tools with a sub-menu skip this whole block: the step limit is not checked for them, and the
    // frame's background is not faded out.
    if (!current_item_->HasEvent(ITEM_EVENT_DRESSUP_TOOL)) {
        // A refused tool stays in current_item_, but with select_item_ at -1 the rest of this
        // touch is ignored by ItemTouchEvent, and the next touch can take any tool.
        if (!CheckItemLimit(current_item_->item_type())) {
            select_item_ = -1;
            return;
        }
        current_item_->OnItemTouch(this);
        current_item_->OnTouchChangeItem(change_index_);
        current_item_->TouchDrawBegin();
        if (MXMenuFrame* frame = Frame()) frame->FadeOutBg();
    }
    SendItemEvent(ITEM_EVENT_PLATE_IN);
    if (IsSubMenuShown()) FadeOutSubMenu();
}

// Works by state, and a tool flying home ignores the finger. Each pass ends with TouchDrawMove,
// except where the tool's turn ended on the way.
void MXGameMenu::item_touch_move(int) {
    GameItemWidget* tool = current_item_;
    if (disposed_ || !tool || tool->returning()) return;
    switch (ItemState()) {
        case ITEM_STATE_CONTROL: {
            tool->TouchMove();
            tool->CheckAppearMonster();
            // A tool that made its target appear (57) has gone home and ended its turn.
            if (current_item_ != tool || tool->returning()) return;
            // A tool whose row has both events goes to operation and waits on its target. Its
            // trigger then comes from a shake or a second touch. CheckTrigger returns a negative
            // value when no target is met.
            if (tool->CheckTrigger(true) >= 0) {
                if (tool->HasEvent(ITEM_EVENT_GO_OPERATION))
                    SendItemEvent(ITEM_EVENT_GO_OPERATION);
                else if (tool->HasEvent(ITEM_EVENT_GO_TRIGGER))
                    SendItemEvent(ITEM_EVENT_GO_TRIGGER);
            }
            tool->TouchDrawMove();
            break;
        }
        case ITEM_STATE_OPERATION: tool->TouchDrawMove(); break;
        case ITEM_STATE_TRIGGER:
            // Such a tool was placed on its target by item_turn_operation, so the finger must not
            // drag it off while its effect plays.
            if (tool->HasEvent(ITEM_EVENT_GO_OPERATION)) return;
            tool->TouchMove();
            tool->CheckAppearMonster();
            if (current_item_ != tool || tool->returning()) return;
            // Once the target found under the tool is no longer the one being hit, the hit ends.
            // With target 4, a result of -1 (nothing there) or 6 (another target) both end it.
            if (tool->CheckTrigger(false) != tool->target()) tool->HitEnd();
            tool->TouchDrawMove();
            break;
        case ITEM_STATE_DRAG_TARGET:
            tool->TouchMove();
            // Sent with each move while a target is dragged, after the tool has taken its new
            // position.
            SendItemEvent(ITEM_EVENT_TAKE_IN_PLATE);
            tool->TouchDrawMove();
            break;
        case ITEM_STATE_SPARE:
            tool->TouchMove();
            tool->CheckAppearMonster();
            tool->TouchDrawMove();
            break;
        default: break;
    }
}

// The turn ends on landing: until then select_item_ stays set and the bar takes no other tool. The
// captured reference keeps the menu alive through the flight, and the disposed_ test drops a
// landing that comes after Dispose.
void MXGameMenu::FlyHomeThenComplete() {
    if (!current_item_) return;
    RefPtr<MXGameMenu> self(this);
    current_item_->TurnInitialPos([self] {
        if (!self->disposed_) self->item_touch_end_complete();
    });
}

// The release means something different in each state: in operation the tool stays on its target,
// in trigger it may have to finish there, in drag_target it may carry the target off. Otherwise
// the turn ends, at once for a tapped tool or after the flight home.
void MXGameMenu::item_touch_end(int) {
    GameItemWidget* tool = current_item_;
    if (disposed_) return;
    if (!tool) {
        select_item_ = -1;
        return;
    }
    const int state = ItemState();
    if (state == ITEM_STATE_OPERATION) {
        // Only the selection is freed and the tool stays current. ItemTouchEvent would refuse the
        // second touch that triggers the tool if select_item_ were still set.
        select_item_ = -1;
        tool->TouchDrawEnd();
        return;
    }
    // The tool is playing on its target, so the release changes nothing. The selection is kept
    // too, which holds the bar until item_hit_target_complete settles the turn.
    if (state == ITEM_STATE_TRIGGER && tool->HasEvent(ITEM_EVENT_GO_OPERATION)) return;
    // The turn is not ended here: the tool first flies down with the target, and
    // item_logic_take_away_complete then reports the hit.
    if (state == ITEM_STATE_DRAG_TARGET && tool->HasEvent(ITEM_EVENT_TAKE_AWAY)) {
        SendItemEvent(ITEM_EVENT_TAKE_AWAY);
        return;
    }
    if (state >= ITEM_STATE_CONTROL && state <= ITEM_STATE_SPARE) {
        if (tool->HasEvent(ITEM_EVENT_DIRECT_TRIGGER)) {
            // A tapped tool has not left the bar, so there is no flight to wait for.
            item_touch_end_complete();
        } else {
            FlyHomeThenComplete();
            tool->HitEnd();
            SendItemEvent(ITEM_EVENT_PLATE_OUT);
            // Control itself binds no GO_CONTROL, so the event is sent only from the other states.
            if (ItemState() != ITEM_STATE_CONTROL) SendItemEvent(ITEM_EVENT_GO_CONTROL);
            // Called here for dragged tools only. Tapped tools and sub-menu picks get their use()
            // from the direct-trigger code, so one operation is not counted twice.
            item_used_get_star();
        }
        tool->ChangeItem();
        tool->TriggerEnd();
    }
    tool->TouchDrawEnd();
}

// Common end of a turn, reached on landing, or at once for tapped tools and for contact tools that
// have already gone home.
void MXGameMenu::item_touch_end_complete() {
    if (disposed_) return;
    if (GameItemWidget* tool = current_item_) {
        // Touching a sub-menu tool only opens its sub-menu. Its direct trigger has to wait until a
        // variant is picked, so it is neither fired nor released here.
        if (!tool->HasEvent(ITEM_EVENT_SUBMENU_DRESS) && !tool->HasEvent(ITEM_EVENT_SUBMENU_CHANGE_ITEM)) {
            if (tool->HasEvent(ITEM_EVENT_DIRECT_TRIGGER)) SendItemEvent(ITEM_EVENT_DIRECT_TRIGGER);
            tool->OnItemRelease(this);
        }
    }
    CheckCurProgressIndex();
    // The bar is freed last, after the step check has run for the tool just used.
    select_item_ = -1;
}

void MXGameMenu::item_used_get_star() {
    if (current_item_ && current_item_->item_info()) current_item_->item_info()->use();
}

// The tool is set on its target, and its skin refreshed if its row asks for that, before the state
// changes, so operation starts with the tool in place. From trigger this is the way back for
// another round on an unfinished target.
void MXGameMenu::item_turn_operation(int) {
    GameItemWidget* tool = current_item_;
    Fsm* fsm = ItemFsm();
    if (!MX_ASSERT_LOG(fsm) || !tool) return;
    tool->MoveTarget(tool->target());
    tool->OnItemTrigger(this);
    SendItemEvent(ITEM_EVENT_REFRESH_ANI_BONE);
    fsm->GoState(Fsm::kRootStateId, ITEM_STATE_OPERATION);
}

void MXGameMenu::item_turn_trigger(int) {
    Fsm* fsm = ItemFsm();
    if (MX_ASSERT_LOG(fsm) && current_item_) fsm->GoState(Fsm::kRootStateId, ITEM_STATE_TRIGGER);
}

void MXGameMenu::item_turn_drag_target(int) {
    Fsm* fsm = ItemFsm();
    if (MX_ASSERT_LOG(fsm) && current_item_) fsm->GoState(Fsm::kRootStateId, ITEM_STATE_DRAG_TARGET);
}

// Unlike the other turns this one needs no current tool, so the machine can get back to control
// after the tool has been let go.
void MXGameMenu::item_turn_control(int) {
    Fsm* fsm = ItemFsm();
    if (MX_ASSERT_LOG(fsm)) fsm->GoState(Fsm::kRootStateId, ITEM_STATE_CONTROL);
}

// The event comes straight back to item_shake_device. A tool whose row has no shake event is
// turned away there and waits for the second touch.
void MXGameMenu::item_operation_on_enter(BaseState*) {
    if (current_item_) SendItemEvent(ITEM_EVENT_SHAKE);
}

// Any earlier listener is removed first, so only one runs at a time. It is attached to the tool's
// widget and also held in shake_listener_.
void MXGameMenu::item_shake_device(int) {
    GameItemWidget* tool = current_item_;
    if (disposed_ || !tool || !tool->HasEvent(ITEM_EVENT_SHAKE) || !tool->widget()) return;
    StopShakeListening();
    Device::setAccelerometerEnabled(true);
    RefPtr<MXGameMenu> self(this);
    // The listener holds the menu and the menu holds the listener, so neither is released until
    // StopShakeListening drops its side.
    shake_listener_ = EventListenerAcceleration::create([self](Acceleration* sample, Event*) {
        MXRuntimeInfo& runtime = MXRuntimeInfo::SharedRuntimeInfo();
        runtime.use_acc(*sample);
        // The shake_listener_ test keeps a sample that arrives after listening has stopped from
        // triggering the tool.
        if (runtime.is_shake(*sample) && self->shake_listener_) SendItemEvent(ITEM_EVENT_GO_TRIGGER);
    });
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(shake_listener_.get(), tool->widget());
}

// Can be called repeatedly: a null listener means nothing is running. The accelerometer is
// therefore switched off only if item_shake_device had switched it on.
void MXGameMenu::StopShakeListening() {
    if (!shake_listener_) return;
    MXRuntimeInfo::SharedRuntimeInfo().stop_acc();
    Device::setAccelerometerEnabled(false);
    Director::getInstance().getEventDispatcher().removeEventListener(shake_listener_.get());
    shake_listener_ = nullptr;
}

void MXGameMenu::item_operation_on_exit(BaseState*) { StopShakeListening(); }

// The skin is refreshed before OnItemPlay, so the effect starts with the new look.
void MXGameMenu::item_trigger_on_enter(BaseState*) {
    if (!current_item_) return;
    SendItemEvent(ITEM_EVENT_REFRESH_ANI_BONE);
    current_item_->OnItemPlay(this);
}

void MXGameMenu::item_logic_refresh_ani_bone(int) {
    if (current_item_ && current_item_->HasEvent(ITEM_EVENT_REFRESH_ANI_BONE)) current_item_->AniSkinChange();
}

void MXGameMenu::item_logic_plate_in(int) { Content(); }

// On release from control or drag_target, shows the target's animation again, for tools whose row
// asks for it and only if the current target is one of the tool's own.
void MXGameMenu::item_logic_platte_out(int) {
    GameItemWidget* tool = current_item_;
    if (!tool || !tool->HasEvent(ITEM_EVENT_PLATE_OUT) || !tool->HasTarget(tool->target())) return;
    if (GameMonsterWidget* monster = GameItemWidget::monster_widget(tool->target())) monster->SetAniVisible(true);
}

void MXGameMenu::item_logic_take_in_platte(int) {}

// Carries the tool straight down: x is kept and y ends 300 below its home. With home y 150 and the
// tool at x 400, it flies to (400, -150).
void MXGameMenu::item_logic_take_away(int) {
    GameItemWidget* tool = current_item_;
    if (!tool || !tool->HasEvent(ITEM_EVENT_TAKE_AWAY) || !tool->widget()) return;
    RefPtr<MXGameMenu> self(this);
    const Vec2 away(tool->widget()->getPositionX(), tool->initial_position().y - kTakeAwayDrop);
    tool->TurnPos(away, [self] {
        if (!self->disposed_) self->item_logic_take_away_complete();
    });
}

// A target that is carried off is hit only now, when the flight is over. The HIT_COMPLETE that
// follows then decides how the tool gets home.
void MXGameMenu::item_logic_take_away_complete() {
    if (!current_item_) return;
    current_item_->HitStart();
    SendItemEvent(ITEM_EVENT_HIT_COMPLETE);
}

// Sorts out what follows a hit. A contact tool jumps home without a flight and, unless its target
// is to disappear again, ends its turn here. For other tools the row's events 8, 9 and 10 choose
// between going home, staying in the hand and another round.
void MXGameMenu::item_hit_target_complete(int) {
    GameItemWidget* tool = current_item_;
    if (disposed_ || !tool) return;
    if (tool->HasEvent(ITEM_EVENT_APPEAR_BY_CONTACT)) {
        tool->GoInitialPos();
        // The tool is home but its turn stays open: select_item_ is still set and the release has
        // yet to end it.
        if (tool->HasEvent(ITEM_EVENT_DISAPPEAR_AFTER_APPEAR)) return;
        item_touch_end_complete();
        SendItemEvent(ITEM_EVENT_GO_CONTROL);
        item_used_get_star();
        tool->TriggerEnd();
        return;
    }
    // Judged from the row and not from what the handlers did, so a tool that properly stays in the
    // hand (9) is not sent home by the fallback below.
    const bool handled = tool->HasEvent(ITEM_EVENT_HIT_COMPLETE_HOME) || tool->HasEvent(ITEM_EVENT_HIT_COMPLETE_KEEP) ||
                         tool->HasEvent(ITEM_EVENT_HIT_COMPLETE_HOME_WHEN_DONE);
    SendItemEvent(ITEM_EVENT_HIT_COMPLETE_HOME_WHEN_DONE);
    SendItemEvent(ITEM_EVENT_HIT_COMPLETE_HOME);
    SendItemEvent(ITEM_EVENT_HIT_COMPLETE_KEEP);
    // A row with no way out of a hold (4 or 54 without 8, 9, 10) would keep the tool on its
    // target for good once the finger is up: it goes home instead.
    const int state = ItemState();
    // With the finger still down the coming release does this job, and select_item_ at -1 means
    // the turn has already ended.
    if (!handled && !finger_down_ && (state == ITEM_STATE_TRIGGER || state == ITEM_STATE_DRAG_TARGET) &&
        select_item_ != -1) {
        engine::Log::error("MXGameMenu: tool %d has no way home after its hit; it goes home", tool->item_type());
        SendItemEvent(ITEM_EVENT_GO_CONTROL);
        FlyHomeThenComplete();
    }
}

void MXGameMenu::item_hit_complete_2_control_begin(int) {
    if (!current_item_ || !current_item_->HasEvent(ITEM_EVENT_HIT_COMPLETE_HOME)) return;
    SendItemEvent(ITEM_EVENT_GO_CONTROL);
    FlyHomeThenComplete();
}

// Back to control without a flight: the tool and its selection are kept, so the same drag can go
// on to hit another target.
void MXGameMenu::item_hit_complete_2_control_move(int) {
    if (!current_item_ || !current_item_->HasEvent(ITEM_EVENT_HIT_COMPLETE_KEEP)) return;
    SendItemEvent(ITEM_EVENT_GO_CONTROL);
}

// A tool with no target, or whose target is done, goes home. Otherwise it returns to operation for
// one more shake or touch. A target without monster_info counts as not done. A negative target is
// ruled out before it is used to look up a widget.
void MXGameMenu::item_hit_compelet_2_operation(int) {
    GameItemWidget* tool = current_item_;
    if (!tool || !tool->HasEvent(ITEM_EVENT_HIT_COMPLETE_HOME_WHEN_DONE)) return;
    GameMonsterWidget* target = tool->target() >= 0 ? GameItemWidget::monster_widget(tool->target()) : nullptr;
    if (!target || (target->monster_info() && target->monster_info()->IsTriggerDone())) {
        SendItemEvent(ITEM_EVENT_GO_CONTROL);
        FlyHomeThenComplete();
    } else {
        SendItemEvent(ITEM_EVENT_GO_OPERATION);
    }
}

void MXGameMenu::menu_item_use_complete(int) {}

// ---- direct trigger (taps and sub-menu picks) -------------------------------------------------

void MXGameMenu::item_click_direct_trigger(int) {
    // Serves tapped tools and sub-menu picks. A tapped tool hits all its targets now and completes
    // half a second later. A pick of variant -1 takes the item off. Any other pick completes at
    // once, or after a copy of the cell has flown to the picture.
    GameItemWidget* tool = current_item_;
    if (disposed_ || !tool || !tool->HasEvent(ITEM_EVENT_DIRECT_TRIGGER)) return;
    StaticItem* row = tool->static_item();
    const bool dress = tool->HasEvent(ITEM_EVENT_SUBMENU_DRESS);
    if (!dress && !tool->HasEvent(ITEM_EVENT_SUBMENU_CHANGE_ITEM)) {
        if (tool->widget()) RockNode(tool->widget(), 4, false, 0.1f);
        // Targets in the row count from 1 and values of 0 or less are empty slots: 5 means monster
        // 4. A hidden target that can appear does so before it is hit, and the last one hit stays
        // the tool's target.
        for (int cls : row->targets()) {
            if (cls <= 0) continue;
            tool->set_target(cls - 1);
            GameMonsterWidget* monster = GameItemWidget::monster_widget(cls - 1);
            if (monster && monster->IsMonsterCanAppear()) monster->OnAppear(tool->item_type());
            tool->HitStart();
        }
        tool->ClearOverlayGraphics();
        // Holds the tool through the delay, so the comparison and the use() call still have a
        // valid object if another tool has become current.
        RefPtr<GameItemWidget> tapped(tool);
        Later(kDirectTriggerDelay, [this, tapped] {
            // The child may have taken another tool meanwhile: the tap only counts as used then.
            if (current_item_ == tapped.get())
                item_click_direct_trigger_complete();
            else if (tapped->item_info())
                tapped->item_info()->use();
        });
        return;
    }
    if (!MX_ASSERT_LOG(root_)) return;
    if (dress) {
        // A dress tool aims at the last target of its row: with 3 and 7 listed, the target becomes
        // 6. An empty row is logged and leaves -1.
        const int last = row->target_size() > 0 ? row->targets().back() : 0;
        MX_ASSERT_LOG(last > 0);
        tool->set_target(last > 0 ? last - 1 : -1);
    }
    // Removes the copy of an earlier pick along with its running flight, so that pick no longer
    // completes and dresses the wrong variant.
    if (Node* old = root_->getChildByTag(kPickNodeTag)) root_->removeChild(old, true);
    ui::Widget* cell = GetCurSubItem(sub_item_index_);
    // Nothing flies when an item is taken off, and the completion is not run, so this branch has
    // to free the selection and unlock the menu itself. A paired tool is undressed too, its type
    // stored counting from 1.
    if (sub_item_index_ == -1) {
        if (cell) NodeCute(cell);
        tool->DressDown();
        if (tool->HasEvent(ITEM_EVENT_DRESS_ALSO))
            if (GameItemWidget* also = item(row->GetEventParm(ITEM_EVENT_DRESS_ALSO, PARM_INDEX_1) - 1))
                also->DressDown();
        select_item_ = -1;
        UnlockMenu();
        return;
    }
    Node* holder = Node::create();
    holder->setTag(kPickNodeTag);
    root_->addChild(holder, 1000);
    const int target = tool->target();
    ui::Widget* picture = dress && target >= 0 ? GameItemWidget::monster_ui(target) : nullptr;
    // Palettes, hair, eyes and picks without a visible cell get no flying copy and complete at
    // once.
    if (!dress || target == MONSTER_MAKEOVER_HAIR || target == MONSTER_MAKEOVER_EYES || !cell) {
        item_click_direct_trigger_complete();
        return;
    }
    if (!MX_ASSERT_LOG(picture)) {
        item_click_direct_trigger_complete();
        return;
    }
    Vec2 goal = WorldAnchor(picture);
    if (target == MONSTER_MAKEOVER_HAIR) goal += Vec2(-40, 220);
    goal.y -= kCopyDrop;
    // Aims at one earring instead of the middle of the pair: a picture 200 wide at scale 0.5 moves
    // the goal 0.4 * 200 * 0.5 = 40 to the right.
    if (target == MONSTER_MAKEOVER_EARRINGS || target == MONSTER_DRESSUP_EARRINGS)
        goal.x += 0.4f * picture->getContentSize().width * picture->getScaleX();
    ui::Widget* copy = cell->clone();
    if (!copy) {
        item_click_direct_trigger_complete();
        return;
    }
    copy->setTouchEnabled(false);
    copy->setOpacity(255);
    // Cell and picture sit under different parents, so both ends of the flight are taken in world
    // space and converted into the holder's space.
    copy->setPosition(holder->convertToNodeSpace(WorldAnchor(cell) - Vec2(0, kCopyDrop)));
    holder->addChild(copy);
    // No other pick may start while the copy flies. PickEffect unlocks the menu after the landing,
    // and ReleaseHand does so if the tool is let go before that.
    LockMenu();
    RefPtr<MXGameMenu> self(this);
    copy->runAction(Sequence::create(
        Spawn::create(EaseExponentialIn::create(MoveTo::create(kCopyFlight, holder->convertToNodeSpace(goal))),
                      FadeTo::create(kCopyFlight, kCopyEndOpacity)),
        CallFunc::create([self] {
            if (!self->disposed_) self->item_click_direct_trigger_complete();
        })));
}

// Plays the feedback of a pick: for clothing on the role's picture, for a palette on the tool it
// recolours. Each path must end in UnlockMenu, at once or after a delay, because the flight may
// have left the menu locked.
void MXGameMenu::PickEffect(ui::Widget* cell, bool with_dress) {
    GameItemWidget* tool = current_item_;
    if (cell) NodeCute(cell);
    // The copy lands still partly visible, at opacity 100, and is faded out from there.
    if (Node* holder = root_ ? root_->getChildByTag(kPickNodeTag) : nullptr)
        for (Node* child : holder->getChildren()) FadeOutNode(child, kFade);
    Vec2 effect;
    RefPtr<MXGameMenu> self(this);
    if (with_dress) {
        ui::Widget* picture = tool->target() >= 0 ? GameItemWidget::monster_ui(tool->target()) : nullptr;
        if (!MX_ASSERT_LOG(picture)) {
            UnlockMenu();
            return;
        }
        const Vec2 at = WorldAnchor(picture);
        const float w = picture->getContentSize().width * picture->getScaleX();
        const int m = tool->target();
        // These four pictures get no bounce, so there is nothing to wait for before unlocking.
        if (m == MONSTER_MAKEOVER_HAIR || m == MONSTER_MAKEOVER_EYES || m == MONSTER_MAKEOVER_DRESS ||
            m == MONSTER_DRESSUP_CLOTHES) {
            UnlockMenu();
        } else {
            // The unlock waits on the world, not in the bounce: a later tween on the picture
            // (the next pick) stops the bounce, and the menu must not stay locked.
            NodeCuteLightly(picture);
            Later(kBounce, [self] { self->UnlockMenu(); });
        }
        effect = Vec2(at.x, at.y - kCopyDrop);
        if (m == MONSTER_MAKEOVER_HAIR) effect = Vec2(at.x - 40, at.y + 120);
        if (m == MONSTER_MAKEOVER_DRESS || m == MONSTER_DRESSUP_CLOTHES) effect = at;
        // Paired items get one effect on each side, 0.4 of the scaled width from a point 10 right
        // of the anchor. With x 300 and width 100 they play at 270 and 350. The second armature
        // takes the right side, the shared code at the end the left.
        if (m == MONSTER_MAKEOVER_EYES || m == MONSTER_MAKEOVER_EARRINGS || m == MONSTER_DRESSUP_EARRINGS) {
            effect = Vec2(at.x + 10 - 0.4f * w, at.y - kCopyDrop);
            if (effect_armature2_) {
                effect_armature2_->setPosition(root_->convertToNodeSpace(Vec2(at.x + 10 + 0.4f * w, at.y - kCopyDrop)));
                PlayAnimation(effect_armature2_, kPlacementAni);
            }
        }
        Later(kMoodDelay, [] { MXRuntimeInfo::SharedRuntimeInfo().PlayRoleMood(); });
    } else {
        // A palette changes another tool, whose type is stored counting from 1: a value of 12
        // means item 11, and 0 means none.
        const int cls = tool->static_item()->GetEventParm(ITEM_EVENT_SUBMENU_CHANGE_ITEM, PARM_INDEX_1);
        GameItemWidget* served = cls > 0 ? item(cls - 1) : nullptr;
        if (!served || !served->widget()) {
            UnlockMenu();
            return;
        }
        ui::Widget* widget = served->widget();
        served->ItemShowImg();
        NodeRotate3D(widget, 0.5f, 1, 0);
        served->HideItemFulfil();
        RefPtr<GameItemWidget> keep(served);
        // Timed to the half-second turn. The rotation is zeroed in case the turn was cut short,
        // and the mark hidden above comes back only if the tool still earns it and it is not
        // already showing.
        Later(0.5f, [self, keep] {
            if (keep->widget()) keep->widget()->setRotation3D(Vec3(0, 0, 0));
            if (keep->CheckItemFulfil() && !keep->MarkShown()) keep->ShowItemFulfil();
            self->UnlockMenu();
        });
        const Vec2 at = WorldAnchor(widget);
        const Size& size = widget->getContentSize();
        // For a tool of 120 by 160 with its anchor at (400, 300), the effect plays at (400 - 60 +
        // 20, 300 - 100 + 80 - 20) = (360, 260).
        effect = Vec2(at.x - size.width / 2 + 20, at.y - kCopyDrop + size.height / 2 - 20);
    }
    if (effect_armature_ && root_) {
        effect_armature_->setPosition(root_->convertToNodeSpace(effect));
        PlayAnimation(effect_armature_, kPlacementAni);
    }
    Play(AUDIO_SPARKLE);
}

// Finishes a tap or a pick: dresses the variant, plays the feedback, counts the use, frees the bar
// and checks the step. If the tool was let go during the copy's flight there is no current tool
// and nothing is dressed.
void MXGameMenu::item_click_direct_trigger_complete() {
    GameItemWidget* tool = current_item_;
    if (disposed_ || !tool) return;
    const bool dress = tool->HasEvent(ITEM_EVENT_SUBMENU_DRESS);
    const bool palette = tool->HasEvent(ITEM_EVENT_SUBMENU_CHANGE_ITEM);
    // Only a variant picked in a sub-menu dresses anything (a tap tool has no variant). Dressed
    // before the bounce, whose tween a dressing would stop.
    if (dress || palette) {
        tool->DressUp(sub_item_index_);
        if (tool->HasEvent(ITEM_EVENT_DRESS_ALSO))
            if (GameItemWidget* also = item(tool->static_item()->GetEventParm(ITEM_EVENT_DRESS_ALSO, PARM_INDEX_1) - 1))
                also->DressUp(sub_item_index_);
    }
    if (tool->HasEvent(ITEM_EVENT_DRESSUP_TOOL)) PickEffect(GetCurSubItem(sub_item_index_), dress);
    item_used_get_star();
    select_item_ = -1;
    CheckCurProgressIndex();
}

// ---- game flow: rooms -------------------------------------------------------------------------

void MXGameMenu::ReleaseHand() {
    // Runs on entering and leaving rooms, so neither a touch, a shake listener nor a flight of the
    // old room reaches the next one. The tool is put right first, while current_item_ still points
    // to it.
    if (GameItemWidget* tool = current_item_) {
        if (tool->widget()) {
            tool->widget()->stopAllActions();
            tool->widget()->setRotation(0);
        }
        // Stopping the widget's actions does not end a flight, whose completion runs on the world.
        // Left alone, it would later end the turn of whichever tool is current by then.
        tool->CancelFlight();
        tool->GoInitialPos();
        if (tool->widget() && tool->widget()->isVisible()) tool->ItemShowImg();
    }
    StopShakeListening();
    MXSoundManage::sharedInstance().stopSound();
    // A pick whose completion will not come (the tool let go) must not leave the menu locked.
    UnlockMenu();
    current_item_ = nullptr;
    select_item_ = -1;
    finger_down_ = false;
    // Goes to the state directly, because operation has no binding for GO_CONTROL and would ignore
    // that event.
    if (Fsm* fsm = ItemFsm(); fsm && fsm->current_state_id() != ITEM_STATE_CONTROL)
        fsm->GoState(Fsm::kRootStateId, ITEM_STATE_CONTROL);
}

// The hand is emptied before GameReset, so no tool is in use while everything is reset.
void MXGameMenu::game_reset_on_enter(BaseState*) {
    ReleaseHand();
    cur_progress_index_ = 0;
    GameReset();
}

void MXGameMenu::game_reset_on_exit(BaseState*) {}

// The room is prepared at once, but its bar and the step index follow 1.2 seconds later. The hand
// is released before the tools are reset.
void MXGameMenu::menu_spa_on_enter(BaseState*) {
    ReleaseHand();
    MXSoundManage::sharedInstance().playMusic(AUDIO_MUSIC_PLAY);
    ShowItemMenu();
    ShowSpaMakeoverMenuBg();
    HideItemSubMenu();
    ResetSpaItems();
    Later(kRoomEnterDelay, [this] {
        FadeInSpaMenu();
        ResetCurProgressIndex();
    });
}

// Follows the spa's entry, with the default dress put on as well once the makeover tools have been
// reset.
void MXGameMenu::menu_makeover_on_enter(BaseState*) {
    ReleaseHand();
    MXSoundManage::sharedInstance().playMusic(AUDIO_MUSIC_PLAY);
    ShowItemMenu();
    ShowSpaMakeoverMenuBg();
    ResetMakeoverItems();
    HideItemSubMenu();
    RefreshDefaultDress();
    Later(kRoomEnterDelay, [this] {
        FadeInMakeoverMenu();
        ResetCurProgressIndex();
    });
}

void MXGameMenu::menu_dressup_on_enter(BaseState*) {
    ReleaseHand();
    MXSoundManage::sharedInstance().playMusic(AUDIO_MUSIC_PLAY);
    ShowItemMenu();
    ResetDressupItems();
    HideItemSubMenu();
    // Done fades in but switched off, and this happens before the step index is reset, which comes
    // last here.
    Later(kRoomEnterDelay, [this] {
        if (MXMenuFrame* frame = Frame()) {
            frame->FadeInDoneBtn();
            frame->DoneBtnOff();
        }
        FadeInDressupMenu();
        ResetCurProgressIndex();
    });
}

void MXGameMenu::menu_spa_on_exit(BaseState*) {
    ReleaseHand();
    FadeOutSpaMenu();
    if (MXMenuFrame* frame = Frame()) {
        frame->FadeOutBackBtn();
        frame->FadeOutDoneBtn();
    }
    // The background goes 0.2 seconds after the bar starts to fade, so it does not vanish from
    // under it.
    Later(kFade, [this] { HideSpaMakeoverMenuBg(); });
}

void MXGameMenu::menu_makeover_on_exit(BaseState*) {
    ReleaseHand();
    FadeOutMakeoverMenu();
    HideMakeoverClearItem();
    if (MXMenuFrame* frame = Frame()) {
        frame->FadeOutBackBtn();
        frame->FadeOutDoneBtn();
    }
    Later(kFade, [this] { HideSpaMakeoverMenuBg(); });
}

// Dress-up has no bar background to hide and fades out only Done, not Back.
void MXGameMenu::menu_dressup_on_exit(BaseState*) {
    ReleaseHand();
    FadeOutDressupMenu();
    if (MXMenuFrame* frame = Frame()) frame->FadeOutDoneBtn();
}

// The hand is not released here, since the exit handlers of spa, makeover and dress-up do that on
// the way out.
void MXGameMenu::reward_on_enter(BaseState*) {
    if (MXGamePassApi* pass = MenuPeer(MXGamePassApi, LAYOUT_GAME_PASS)) pass->EnterGamePass();
    HideMakeoverClearItem();
    FadeOutSubMenu();
}

void MXGameMenu::reward_on_exit(BaseState*) {}
void MXGameMenu::reward_event_next(int) {}

void MXGameMenu::reward_event_replay(int) { reward_event_replay_complete(); }

// Goes back to the room that led to the reward. Dress-up and makeover first get their looks
// restored here. The spa needs no extra step, because its enter handler resets its tools.
void MXGameMenu::reward_event_replay_complete() {
    Fsm* fsm = GameFsm();
    if (!MX_ASSERT_LOG(fsm)) return;
    const int previous = fsm->previous_state_id();
    if (previous == GAME_STATE_DRESSUP) {
        if (MXGameContent* content = Content()) content->refresh_res_makeover2dressup();
    } else if (previous == GAME_STATE_MAKEOVER) {
        // Both ends of the range are included, and types without a tool are skipped.
        for (int type = ITEM_COMB; type <= ITEM_CLEAR_LIPS; ++type)
            if (GameItemWidget* tool = item(type)) tool->DressupDefault();
        // The pens and wands show, and paint, their first colour again (only makeover tools
        // change colour, so the whole bar can be refreshed).
        RefreshDefaultItemChange();
    }
    // Without a valid previous room the machine stays in the reward state.
    if (previous < GAME_STATE_RESET || previous > GAME_STATE_PHOTOGRAPH) return;
    fsm->GoState(Fsm::kRootStateId, previous);
    MXSoundManage::sharedInstance().playMusic(AUDIO_MUSIC_PLAY);
}

// The tool menu is hidden only once its fade has ended, and the map and camera buttons come in
// after the same delay as a room's bar.
void MXGameMenu::photograph_on_enter(BaseState*) {
    ReleaseHand();
    RefPtr<MXGameMenu> self(this);
    if (item_menu_) FadeOutNode(item_menu_, kFade, [self] { self->HideItemMenu(); });
    if (MXMenuFrame* frame = Frame()) {
        frame->ShowBtnsMenu();
        // Every visit starts from the first scene.
        frame->SceneReset();
        frame->SceneNext();
    }
    HideItemSubMenu();
    Later(kRoomEnterDelay, [this] {
        if (MXMenuFrame* frame = Frame()) {
            frame->FadeInMapBtn();
            frame->FadeInTakeCameraBtn();
        }
        ResetCurProgressIndex();
    });
}

// The record is written before the room selection refreshes, so the refresh can already take the
// finished photograph into account.
void MXGameMenu::photograph_on_exit(BaseState*) {
    if (MXMenuFrame* frame = Frame()) {
        frame->FadeOutDoneBtn();
        frame->FadeOutMapBtn();
        frame->FadeOutTakeCameraBtn();
    }
    MXUserInfo::SharedUserInfo().UpdateLockRecord(LOCK_RECORD_PHOTOGRAPH_DONE);
    MXLayout* select = MXLayoutManager::SharedLayoutManager().GetLayout(LAYOUT_ROOM_SELECT);
    if (MX_ASSERT_LOG(select && select->logic())) select->logic()->RefreshData();
}

/*
 * Turns touches on the tool bar into item events and handles those events state by state, so that
 * one tool is taken, moved, made to hit and sent home. Three values carry a turn: the menu's
 * select_item (-1 while the bar can take a tool), its current_item (the tool in the hand) and
 * finger_down_. regist_item_fsm must run first, since it binds the handlers; they then drive one
 * another by sending further events, and a tool's HasEvent flags decide which of them act. Flights
 * and delays end in callbacks that look at the menu or the hand again before they finish the turn.
 */
#include "MXScene/MXPlay/MXGameItemMachine.h"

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
// Time between a tap on a tool without a sub-menu and the completion of that tap; another tool can
// be taken in between.
constexpr float kDirectTriggerDelay = 0.5f;
constexpr float kCopyFlight = 0.5f;
constexpr uint8_t kCopyEndOpacity = 100;
// Subtracted from both the start and the goal of the flying copy, and from several effect
// positions in PickEffect, so these points stay aligned when it changes.
constexpr float kCopyDrop = 100;
// Measured from the tool's initial height, not from where the finger let it go.
constexpr float kTakeAwayDrop = 300;
constexpr float kMoodDelay = 0.5f;
// Delay before the menu is unlocked after a bounce; it has to follow the length of that animation.
constexpr float kBounce = 0.6f;  // NodeCuteLightly

Fsm* ItemFsm() { return MXRuntimeInfo::SharedRuntimeInfo().item_fsm(); }

// The touch callbacks receive the event type as a plain int, so the enum values are converted once
// here for the comparisons below.
constexpr int kBegan = static_cast<int>(ui::Widget::TouchEventType::BEGAN);
constexpr int kMoved = static_cast<int>(ui::Widget::TouchEventType::MOVED);
constexpr int kEnded = static_cast<int>(ui::Widget::TouchEventType::ENDED);
constexpr int kCancelled = static_cast<int>(ui::Widget::TouchEventType::CANCELED);

// World position of a node's anchor point. Cells, pictures and tools may sit under different
// parents, so their places are compared in world space and converted back to a parent's space
// before use.
Vec2 WorldAnchor(const Node* node) { return node->convertToWorldSpaceAR(Vec2(0, 0)); }
}  // namespace

// The menu's item states by their short names (the menu also has a function named ItemState,
// which keeps `using enum` from naming the type on every compiler).
constexpr auto ITEM_STATE_CONTROL = MXGameMenu::ITEM_STATE_CONTROL;
constexpr auto ITEM_STATE_OPERATION = MXGameMenu::ITEM_STATE_OPERATION;
constexpr auto ITEM_STATE_TRIGGER = MXGameMenu::ITEM_STATE_TRIGGER;
constexpr auto ITEM_STATE_DRAG_TARGET = MXGameMenu::ITEM_STATE_DRAG_TARGET;
constexpr auto ITEM_STATE_SPARE = MXGameMenu::ITEM_STATE_SPARE;

// ---- the machine ------------------------------------------------------------------------------

void MXGameItemMachine::Detach() {
    // The listener's callback holds a reference to this machine while the machine holds the
    // listener. Stopping here breaks that cycle as well as turning the sensor off.
    StopShakeListening();
    menu_ = nullptr;
}

// Callbacks that arrive late test this first: menu_ is null after Detach, and a menu that is still
// attached may already be disposed.
bool MXGameItemMachine::Gone() const { return !menu_ || menu_->disposed(); }

// Looks only at the pointer, so a disposed menu that is still attached can yield a tool. Handlers
// that go on to use menu_ therefore test Gone() as well.
GameItemWidget* MXGameItemMachine::Hand() const { return menu_ ? menu_->current_item() : nullptr; }

// Binds the handlers to the shared item machine. What a state does not bind matters as much as
// what it does: GO_CONTROL, for instance, is bound in trigger and drag_target only, so control and
// operation have to be left or re-entered by other means.
void MXGameItemMachine::regist_item_fsm() {
    Fsm* fsm = ItemFsm();
    if (!MX_ASSERT_LOG(fsm)) return;
    StateInfo& machine = fsm->state_info();
    // These two are bound on the machine itself rather than on one state, which is why
    // item_touch_end has to sort out the current state on its own.
    machine.AddEventInfo(ITEM_EVENT_TOUCH_ENDED, this, &MXGameItemMachine::item_touch_end);
    machine.AddEventInfo(ITEM_EVENT_MONSTER_HIT_ANI_END, this, &MXGameItemMachine::menu_item_use_complete);
    // A state that is not found is logged and its block skipped; the other states still get their
    // handlers.
    auto info = [fsm](int id) -> StateInfo* {
        NativeState* s = fsm->FindNativeState(id);
        return MX_ASSERT_LOG(s) ? &s->state_info() : nullptr;
    };
    if (StateInfo* s = info(ITEM_STATE_CONTROL)) {
        s->AddOnEnterInfo(this, &MXGameItemMachine::item_control_on_enter);
        s->AddOnExitInfo(this, &MXGameItemMachine::item_control_on_exit);
        s->AddEventInfo(ITEM_EVENT_TOUCH_BEGAN, this, &MXGameItemMachine::item_touch_begin);
        s->AddEventInfo(ITEM_EVENT_TOUCH_MOVED, this, &MXGameItemMachine::item_touch_move);
        s->AddEventInfo(ITEM_EVENT_DIRECT_TRIGGER, this, &MXGameItemMachine::item_click_direct_trigger);
        s->AddEventInfo(ITEM_EVENT_GO_OPERATION, this, &MXGameItemMachine::item_turn_operation);
        s->AddEventInfo(ITEM_EVENT_GO_TRIGGER, this, &MXGameItemMachine::item_turn_trigger);
        s->AddEventInfo(ITEM_EVENT_HIT_COMPLETE, this, &MXGameItemMachine::item_hit_target_complete);
        s->AddEventInfo(ITEM_EVENT_PLATE_IN, this, &MXGameItemMachine::item_logic_plate_in);
        s->AddEventInfo(ITEM_EVENT_PLATE_OUT, this, &MXGameItemMachine::item_logic_platte_out);
        s->AddEventInfo(ITEM_EVENT_REFRESH_ANI_BONE, this, &MXGameItemMachine::item_logic_refresh_ani_bone);
    }
    if (StateInfo* s = info(ITEM_STATE_OPERATION)) {
        s->AddOnEnterInfo(this, &MXGameItemMachine::item_operation_on_enter);
        s->AddOnExitInfo(this, &MXGameItemMachine::item_operation_on_exit);
        s->AddEventInfo(ITEM_EVENT_TOUCH_BEGAN, this, &MXGameItemMachine::item_touch_begin);
        s->AddEventInfo(ITEM_EVENT_SHAKE, this, &MXGameItemMachine::item_shake_device);
        s->AddEventInfo(ITEM_EVENT_GO_TRIGGER, this, &MXGameItemMachine::item_turn_trigger);
        s->AddEventInfo(ITEM_EVENT_REFRESH_ANI_BONE, this, &MXGameItemMachine::item_logic_refresh_ani_bone);
    }
    if (StateInfo* s = info(ITEM_STATE_TRIGGER)) {
        s->AddOnEnterInfo(this, &MXGameItemMachine::item_trigger_on_enter);
        s->AddOnExitInfo(this, &MXGameItemMachine::item_trigger_on_exit);
        s->AddEventInfo(ITEM_EVENT_TOUCH_MOVED, this, &MXGameItemMachine::item_touch_move);
        s->AddEventInfo(ITEM_EVENT_GO_CONTROL, this, &MXGameItemMachine::item_turn_control);
        s->AddEventInfo(ITEM_EVENT_GO_OPERATION, this, &MXGameItemMachine::item_turn_operation);
        s->AddEventInfo(ITEM_EVENT_GO_DRAG_TARGET, this, &MXGameItemMachine::item_turn_drag_target);
        s->AddEventInfo(ITEM_EVENT_HIT_COMPLETE, this, &MXGameItemMachine::item_hit_target_complete);
        // The three HIT_COMPLETE_ variants are bound in trigger and drag_target alone.
        // item_hit_target_complete relies on this when it sends all three in a row.
        s->AddEventInfo(ITEM_EVENT_HIT_COMPLETE_HOME, this, &MXGameItemMachine::item_hit_complete_2_control_begin);
        s->AddEventInfo(ITEM_EVENT_HIT_COMPLETE_KEEP, this, &MXGameItemMachine::item_hit_complete_2_control_move);
        s->AddEventInfo(ITEM_EVENT_HIT_COMPLETE_HOME_WHEN_DONE, this, &MXGameItemMachine::item_hit_compelet_2_operation);
        s->AddEventInfo(ITEM_EVENT_REFRESH_ANI_BONE, this, &MXGameItemMachine::item_logic_refresh_ani_bone);
    }
    if (StateInfo* s = info(ITEM_STATE_DRAG_TARGET)) {
        s->AddOnEnterInfo(this, &MXGameItemMachine::item_drag_target_on_enter);
        s->AddOnExitInfo(this, &MXGameItemMachine::item_drag_target_on_exit);
        s->AddEventInfo(ITEM_EVENT_GO_CONTROL, this, &MXGameItemMachine::item_turn_control);
        s->AddEventInfo(ITEM_EVENT_TOUCH_MOVED, this, &MXGameItemMachine::item_touch_move);
        s->AddEventInfo(ITEM_EVENT_PLATE_OUT, this, &MXGameItemMachine::item_logic_platte_out);
        s->AddEventInfo(ITEM_EVENT_HIT_COMPLETE, this, &MXGameItemMachine::item_hit_target_complete);
        s->AddEventInfo(ITEM_EVENT_HIT_COMPLETE_HOME, this, &MXGameItemMachine::item_hit_complete_2_control_begin);
        s->AddEventInfo(ITEM_EVENT_HIT_COMPLETE_KEEP, this, &MXGameItemMachine::item_hit_complete_2_control_move);
        s->AddEventInfo(ITEM_EVENT_HIT_COMPLETE_HOME_WHEN_DONE, this, &MXGameItemMachine::item_hit_compelet_2_operation);
        s->AddEventInfo(ITEM_EVENT_TAKE_IN_PLATE, this, &MXGameItemMachine::item_logic_take_in_platte);
        s->AddEventInfo(ITEM_EVENT_TAKE_AWAY, this, &MXGameItemMachine::item_logic_take_away);
    }
}

// ---- touch routing ----------------------------------------------------------------------------

void MXGameItemMachine::layerTouchCallback(Ref*, int type) {
    // A touch that begins on the layer closes an open sub-menu, but only while the item menu
    // exists and is enabled.
    if (Gone() || type != kBegan || !menu_->item_menu() || !menu_->item_menu()->isEnabled()) return;
    if (menu_->IsSubMenuShown()) menu_->FadeOutSubMenu();
}

// The game state picks the routing: in dress-up a tool is taken when the finger lifts, elsewhere
// when it goes down, because there it is dragged. A sender that is not a widget is ignored.
void MXGameItemMachine::menuItemTouchCallback(Ref* sender, int type) {
    auto* widget = dynamic_cast<ui::Widget*>(sender);
    if (Gone() || !widget) return;
    if (MXGameMenu::GameStateId() == GAME_STATE_DRESSUP)
        DressupTouchEvent(widget, type);
    else
        ItemTouchEvent(widget, type);
}

// select_item works as the lock for one tool at a time. With tool 3 held, a second finger on tool
// 5 is ignored at its start because select_item is 3, and its moves and end are dropped because
// tag 5 differs from 3.
void MXGameItemMachine::ItemTouchEvent(ui::Widget* widget, int type) {
    const int tag = widget->getTag();
    if (type == kBegan) {
        if (menu_->select_item() != -1) return;
        menu_->set_select_item(tag);
        finger_down_ = true;
        MXGameMenu::SendItemEvent(ITEM_EVENT_TOUCH_BEGAN);
        return;
    }
    // Only the finger that took the current tool moves and ends it.
    if (menu_->select_item() == -1 || tag != menu_->select_item() || !finger_down_) return;
    if (type == kMoved) {
        // Tools with a direct trigger do not follow the finger; they act on release or on a
        // sub-menu pick.
        if (Hand() && !Hand()->HasEvent(ITEM_EVENT_DIRECT_TRIGGER)) MXGameMenu::SendItemEvent(ITEM_EVENT_TOUCH_MOVED);
        return;
    }
    if (type != kEnded && type != kCancelled) return;
    // Cleared before the ended event goes out, because item_hit_target_complete reads it to tell
    // whether a release is still to come.
    finger_down_ = false;
    if (!Hand()) {
        // The tool was let go meanwhile (Back, a reset): the bar must stay able to take a tool.
        menu_->set_select_item(-1);
        return;
    }
    // A cancelled touch skips the selection but still sends TOUCH_ENDED below, so the turn is
    // closed either way.
    if (type == kEnded && Hand()->HasEvent(ITEM_EVENT_DRESSUP_TOOL)) {
        Play(AUDIO_CLICK);
        menu_->OnSelectItem(menu_->select_item());
    }
    MXGameMenu::SendItemEvent(ITEM_EVENT_TOUCH_ENDED);
}

// A tap is handled whole when the finger lifts: with nothing selected, tapping tool 2 sets
// select_item to 2, sends TOUCH_BEGAN so that item_touch_begin puts the tool in the hand, then
// calls OnSelectItem(2) and sends TOUCH_ENDED. finger_down_ is not used on this route.
void MXGameItemMachine::DressupTouchEvent(ui::Widget* widget, int type) {
    const int tag = widget->getTag();
    if (type == kEnded) {
        if (menu_->select_item() == -1) {
            // A second tap on the tool whose sub-menu is open closes it.
            if (Hand() && Hand()->item_type() == tag && menu_->IsSubMenuShown()) {
                menu_->FadeOutSubMenu();
                // With the hand empty, the next tap on the same tool no longer matches this test
                // and selects it afresh.
                menu_->set_current_item(nullptr);
                return;
            }
            menu_->set_select_item(tag);
            MXGameMenu::SendItemEvent(ITEM_EVENT_TOUCH_BEGAN);
        }
        // Tested again because item_touch_begin sets the selection back to -1 when the tag has no
        // tool.
        if (menu_->select_item() != -1) {
            Play(AUDIO_CLICK);
            menu_->OnSelectItem(menu_->select_item());
            MXGameMenu::SendItemEvent(ITEM_EVENT_TOUCH_ENDED);
        }
        return;
    }
    // Ends a selection that is still open, so a cancelled touch does not keep the bar from taking
    // the next tool.
    if (type == kCancelled && menu_->select_item() != -1) MXGameMenu::SendItemEvent(ITEM_EVENT_TOUCH_ENDED);
}

// ---- item machine: control, operation, trigger, drag_target -----------------------------------

void MXGameItemMachine::item_control_on_enter(BaseState*) {}
void MXGameItemMachine::item_control_on_exit(BaseState*) {}
void MXGameItemMachine::item_trigger_on_exit(BaseState*) {}
void MXGameItemMachine::item_drag_target_on_enter(BaseState*) {}
void MXGameItemMachine::item_drag_target_on_exit(BaseState*) {}

void MXGameItemMachine::item_touch_begin(int) {
    if (Gone()) return;
    const int state = MXGameMenu::ItemState();
    // In operation the tool already waits on its target. Touching that same tool sets it off;
    // touching another one changes nothing in the hand.
    if (state == ITEM_STATE_OPERATION) {
        if (Hand() && menu_->select_item() == Hand()->item_type()) MXGameMenu::SendItemEvent(ITEM_EVENT_GO_TRIGGER);
        return;
    }
    if (state != ITEM_STATE_CONTROL) return;
    // Until set_current_item runs below, Hand() is still the previous tool. Its actions are
    // stopped, so it is put home and upright at once; otherwise it would stay wherever its flight
    // was cut off.
    if (Hand() && Hand()->widget()) {
        Hand()->widget()->stopAllActions();
        Hand()->GoInitialPos();
        Hand()->widget()->setRotation(0);
    }
    // A variant index left from another tool or room must never dress this one.
    menu_->set_sub_item_index(-1);
    const int selected = menu_->select_item();
    // The widget's tag doubles as the index into items(). With 5 tools the valid tags are 0 to 4;
    // a tag of 5 gives no tool, and the selection is released just below.
    menu_->set_current_item(selected >= 0 && selected < static_cast<int>(menu_->items().size())
                                ? menu_->items()[selected].get()
                                : nullptr);
    if (!Hand()) {
        menu_->set_select_item(-1);
        return;
    }
    // Dress-up tools skip the step limit and the drag drawing, since they act through their
    // sub-menu.
    if (!Hand()->HasEvent(ITEM_EVENT_DRESSUP_TOOL)) {
        if (!menu_->CheckItemLimit(Hand()->item_type())) {
            // With the selection back at -1, ItemTouchEvent drops the remaining moves and the end
            // of this touch.
            menu_->set_select_item(-1);
            return;
        }
        Hand()->OnItemTouch(menu_);
        Hand()->OnTouchChangeItem(menu_->change_index());
        Hand()->TouchDrawBegin();
        if (MXMenuFrame* frame = MXGameMenu::Frame()) frame->FadeOutBg();
    }
    MXGameMenu::SendItemEvent(ITEM_EVENT_PLATE_IN);
    if (menu_->IsSubMenuShown()) menu_->FadeOutSubMenu();
}

// What a move does depends on the state; a tool that is on its way home ignores the finger
// altogether.
void MXGameItemMachine::item_touch_move(int) {
    GameItemWidget* tool = Hand();
    if (Gone() || !tool || tool->returning()) return;
    switch (MXGameMenu::ItemState()) {
        case ITEM_STATE_CONTROL: {
            // The tool is moved first, so that the checks for hidden targets and for contact see
            // its new position.
            tool->TouchMove();
            tool->CheckAppearMonster();
            // A tool that made its target appear (57) has gone home and ended its turn.
            if (Hand() != tool || tool->returning()) return;
            // A result of 0 or more is the index of a touched target. If the tool has both events,
            // GO_OPERATION wins over GO_TRIGGER.
            if (tool->CheckTrigger(true) >= 0) {
                if (tool->HasEvent(ITEM_EVENT_GO_OPERATION))
                    MXGameMenu::SendItemEvent(ITEM_EVENT_GO_OPERATION);
                else if (tool->HasEvent(ITEM_EVENT_GO_TRIGGER))
                    MXGameMenu::SendItemEvent(ITEM_EVENT_GO_TRIGGER);
            }
            tool->TouchDrawMove();
            break;
        }
        case ITEM_STATE_OPERATION: tool->TouchDrawMove(); break;
        case ITEM_STATE_TRIGGER:
            // A tool that goes through operation was placed on its target by item_turn_operation,
            // so the finger must not drag it away while its effect plays.
            if (tool->HasEvent(ITEM_EVENT_GO_OPERATION)) return;
            tool->TouchMove();
            tool->CheckAppearMonster();
            if (Hand() != tool || tool->returning()) return;
            // Once the tool is no longer over the target it is hitting, the hit is ended, though
            // the state stays trigger. With target 2, any result other than 2 ends it, the
            // no-contact result included.
            if (tool->CheckTrigger(false) != tool->target()) tool->HitEnd();
            tool->TouchDrawMove();
            break;
        case ITEM_STATE_DRAG_TARGET:
            tool->TouchMove();
            MXGameMenu::SendItemEvent(ITEM_EVENT_TAKE_IN_PLATE);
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

// The turn stays open during the flight: select_item is reset only by item_touch_end_complete on
// arrival, so until then ItemTouchEvent takes no other tool. Does nothing with an empty hand.
void MXGameItemMachine::FlyHomeThenComplete() {
    if (!Hand()) return;
    // Keeps the machine alive until the flight's callback has run; the menu may be disposed by
    // then, hence the Gone() test inside.
    RefPtr<MXGameItemMachine> self(this);
    Hand()->TurnInitialPos([self] {
        if (!self->Gone()) self->item_touch_end_complete();
    });
}

// Ends a touch in whatever state it finds. Three cases return early because the turn is not over:
// a tool waiting in operation, one playing on its target, and one to be carried off. The rest send
// the tool home or set off a direct trigger.
void MXGameItemMachine::item_touch_end(int) {
    GameItemWidget* tool = Hand();
    if (Gone()) return;
    if (!tool) {
        menu_->set_select_item(-1);
        return;
    }
    const int state = MXGameMenu::ItemState();
    if (state == ITEM_STATE_OPERATION) {
        // Lifting the finger leaves the tool on its target. The selection has to be freed, or the
        // second touch that sets it off would be refused by ItemTouchEvent.
        menu_->set_select_item(-1);
        tool->TouchDrawEnd();
        return;
    }
    // The effect plays on without the finger; the turn is settled later by the hit's completion
    // events.
    if (state == ITEM_STATE_TRIGGER && tool->HasEvent(ITEM_EVENT_GO_OPERATION)) return;
    if (state == ITEM_STATE_DRAG_TARGET && tool->HasEvent(ITEM_EVENT_TAKE_AWAY)) {
        MXGameMenu::SendItemEvent(ITEM_EVENT_TAKE_AWAY);
        // The selection is kept on purpose of the next step: item_hit_target_complete needs it to
        // know that the turn is still open when the tool has gone.
        return;
    }
    // Relies on the state ids running in order from ITEM_STATE_CONTROL to ITEM_STATE_SPARE.
    if (state >= ITEM_STATE_CONTROL && state <= ITEM_STATE_SPARE) {
        if (tool->HasEvent(ITEM_EVENT_DIRECT_TRIGGER)) {
            item_touch_end_complete();
        } else {
            FlyHomeThenComplete();
            tool->HitEnd();
            // Goes out before GO_CONTROL, so it is handled in the state in which the tool was
            // released, while its target still stands.
            MXGameMenu::SendItemEvent(ITEM_EVENT_PLATE_OUT);
            // Control does not bind GO_CONTROL, so it is sent only from another state.
            if (MXGameMenu::ItemState() != ITEM_STATE_CONTROL) MXGameMenu::SendItemEvent(ITEM_EVENT_GO_CONTROL);
            item_used_get_star();
        }
        tool->ChangeItem();
        tool->TriggerEnd();
    }
    tool->TouchDrawEnd();
}

// Closes a turn: runs the tool's release, rechecks the progress and frees the bar. Reached when a
// tool has landed at home, or directly for tools that do not fly.
void MXGameItemMachine::item_touch_end_complete() {
    if (Gone()) return;
    if (GameItemWidget* tool = Hand()) {
        // Sub-menu tools do nothing here, because their trigger belongs to the pick of a variant
        // and not to the release of the tool.
        if (!tool->HasEvent(ITEM_EVENT_SUBMENU_DRESS) && !tool->HasEvent(ITEM_EVENT_SUBMENU_CHANGE_ITEM)) {
            // For a tap tool this starts item_click_direct_trigger, whose completion comes half a
            // second later. The selection is freed below without waiting for it, so the hand may
            // have changed by then.
            if (tool->HasEvent(ITEM_EVENT_DIRECT_TRIGGER)) MXGameMenu::SendItemEvent(ITEM_EVENT_DIRECT_TRIGGER);
            tool->OnItemRelease(menu_);
        }
    }
    menu_->CheckCurProgressIndex();
    menu_->set_select_item(-1);
}

void MXGameItemMachine::item_used_get_star() {
    // All this does is call use() on the tool's item info; a tool without one is passed over.
    if (Hand() && Hand()->item_info()) Hand()->item_info()->use();
}

void MXGameItemMachine::item_turn_operation(int) {
    GameItemWidget* tool = Hand();
    Fsm* fsm = ItemFsm();
    if (!MX_ASSERT_LOG(fsm) || !tool) return;
    // The tool is put on its target and triggered before the state changes, because entering
    // operation begins the wait for a shake.
    tool->MoveTarget(tool->target());
    tool->OnItemTrigger(menu_);
    MXGameMenu::SendItemEvent(ITEM_EVENT_REFRESH_ANI_BONE);
    fsm->GoState(Fsm::kRootStateId, ITEM_STATE_OPERATION);
}

// Refuses to enter trigger with an empty hand, as the state exists to play the tool's effect.
void MXGameItemMachine::item_turn_trigger(int) {
    Fsm* fsm = ItemFsm();
    if (MX_ASSERT_LOG(fsm) && Hand()) fsm->GoState(Fsm::kRootStateId, ITEM_STATE_TRIGGER);
}

void MXGameItemMachine::item_turn_drag_target(int) {
    Fsm* fsm = ItemFsm();
    if (MX_ASSERT_LOG(fsm) && Hand()) fsm->GoState(Fsm::kRootStateId, ITEM_STATE_DRAG_TARGET);
}

// Unlike the other turns this one needs no tool, so the machine can return to control even after
// the hand was emptied.
void MXGameItemMachine::item_turn_control(int) {
    Fsm* fsm = ItemFsm();
    if (MX_ASSERT_LOG(fsm)) fsm->GoState(Fsm::kRootStateId, ITEM_STATE_CONTROL);
}

void MXGameItemMachine::item_operation_on_enter(BaseState*) {
    // Sent for whatever tool is held; item_shake_device returns at once for one without the shake
    // event, which then waits for a second touch.
    if (Hand()) MXGameMenu::SendItemEvent(ITEM_EVENT_SHAKE);
}

void MXGameItemMachine::item_shake_device(int) {
    GameItemWidget* tool = Hand();
    if (Gone() || !tool || !tool->HasEvent(ITEM_EVENT_SHAKE) || !tool->widget()) return;
    // Drops an earlier listener first, so there is one at most and the sensor is not left on for a
    // forgotten one.
    StopShakeListening();
    Device::setAccelerometerEnabled(true);
    RefPtr<MXGameItemMachine> self(this);
    shake_listener_ = EventListenerAcceleration::create([self](Acceleration* sample, Event*) {
        MXRuntimeInfo& runtime = MXRuntimeInfo::SharedRuntimeInfo();
        // The sample is handed to the runtime before is_shake judges it.
        runtime.use_acc(*sample);
        // shake_listener_ is tested because a sample may still arrive after StopShakeListening has
        // let the listener go; it must not trigger the tool then.
        if (runtime.is_shake(*sample) && self->shake_listener_) MXGameMenu::SendItemEvent(ITEM_EVENT_GO_TRIGGER);
    });
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(shake_listener_.get(), tool->widget());
}

void MXGameItemMachine::StopShakeListening() {
    // Makes repeated calls harmless: Detach, ReleaseHand, leaving operation and a new
    // item_shake_device all come through here, often with nothing to stop.
    if (!shake_listener_) return;
    MXRuntimeInfo::SharedRuntimeInfo().stop_acc();
    Device::setAccelerometerEnabled(false);
    Director::getInstance().getEventDispatcher().removeEventListener(shake_listener_.get());
    shake_listener_ = nullptr;
}

void MXGameItemMachine::item_operation_on_exit(BaseState*) { StopShakeListening(); }

void MXGameItemMachine::item_trigger_on_enter(BaseState*) {
    if (!Hand()) return;
    // The skin is refreshed before OnItemPlay, so the effect starts with the current look.
    MXGameMenu::SendItemEvent(ITEM_EVENT_REFRESH_ANI_BONE);
    Hand()->OnItemPlay(menu_);
}

void MXGameItemMachine::item_logic_refresh_ani_bone(int) {
    if (Hand() && Hand()->HasEvent(ITEM_EVENT_REFRESH_ANI_BONE)) Hand()->AniSkinChange();
}

void MXGameItemMachine::item_logic_plate_in(int) { MXGameMenu::Content(); }

void MXGameItemMachine::item_logic_platte_out(int) {
    GameItemWidget* tool = Hand();
    // Only a tool that has this event, and whose current target is one of its own, makes that
    // target's animation visible.
    if (!tool || !tool->HasEvent(ITEM_EVENT_PLATE_OUT) || !tool->HasTarget(tool->target())) return;
    if (GameMonsterWidget* monster = GameItemWidget::monster_widget(tool->target())) monster->SetAniVisible(true);
}

void MXGameItemMachine::item_logic_take_in_platte(int) {}

void MXGameItemMachine::item_logic_take_away(int) {
    GameItemWidget* tool = Hand();
    if (!tool || !tool->HasEvent(ITEM_EVENT_TAKE_AWAY) || !tool->widget()) return;
    RefPtr<MXGameItemMachine> self(this);
    // Straight down: x is kept and y is taken from the home position. A tool whose home is at y
    // 120 ends at 120 - 300 = -180, wherever it was released.
    const Vec2 away(tool->widget()->getPositionX(), tool->initial_position().y - kTakeAwayDrop);
    tool->TurnPos(away, [self] {
        if (!self->Gone()) self->item_logic_take_away_complete();
    });
}

// Arrival stands in for the hit: it is started here and reported complete at once. As the finger
// is already up, a tool with none of the three HIT_COMPLETE_ variants is then sent home by the
// fallback in item_hit_target_complete.
void MXGameItemMachine::item_logic_take_away_complete() {
    if (!Hand()) return;
    Hand()->HitStart();
    MXGameMenu::SendItemEvent(ITEM_EVENT_HIT_COMPLETE);
}

// Decides what follows a hit. Tools that make a target appear by contact are put home at once and
// finish here; for the others the three HIT_COMPLETE_ events choose between going home, staying in
// the hand and returning to operation.
void MXGameItemMachine::item_hit_target_complete(int) {
    GameItemWidget* tool = Hand();
    if (Gone() || !tool) return;
    if (tool->HasEvent(ITEM_EVENT_APPEAR_BY_CONTACT)) {
        tool->GoInitialPos();
        // The tool is home, but the turn is left open: neither the selection nor the state is
        // reset on this path.
        if (tool->HasEvent(ITEM_EVENT_DISAPPEAR_AFTER_APPEAR)) return;
        item_touch_end_complete();
        MXGameMenu::SendItemEvent(ITEM_EVENT_GO_CONTROL);
        item_used_get_star();
        tool->TriggerEnd();
        return;
    }
    // Read before the events go out, since their handlers can change the state and start the
    // flight home.
    const bool handled = tool->HasEvent(ITEM_EVENT_HIT_COMPLETE_HOME) || tool->HasEvent(ITEM_EVENT_HIT_COMPLETE_KEEP) ||
                         tool->HasEvent(ITEM_EVENT_HIT_COMPLETE_HOME_WHEN_DONE);
    // All three are sent, and each handler checks the tool for its own event. The first that acts
    // moves the machine to control or operation, where the other two are not bound. A tool with
    // both HOME and KEEP therefore flies home.
    MXGameMenu::SendItemEvent(ITEM_EVENT_HIT_COMPLETE_HOME_WHEN_DONE);
    MXGameMenu::SendItemEvent(ITEM_EVENT_HIT_COMPLETE_HOME);
    MXGameMenu::SendItemEvent(ITEM_EVENT_HIT_COMPLETE_KEEP);
    // A row with no way out of a hold (4 or 54 without 8, 9, 10) would keep the tool on its
    // target for good once the finger is up: it goes home instead.
    const int state = MXGameMenu::ItemState();
    // With the finger still down nothing is needed, as its release ends the turn through
    // item_touch_end. A selection of -1 means the turn was closed already.
    if (!handled && !finger_down_ && (state == ITEM_STATE_TRIGGER || state == ITEM_STATE_DRAG_TARGET) &&
        menu_->select_item() != -1) {
        engine::Log::error("MXGameMenu: tool %d has no way home after its hit; it goes home", tool->item_type());
        MXGameMenu::SendItemEvent(ITEM_EVENT_GO_CONTROL);
        FlyHomeThenComplete();
    }
}

void MXGameItemMachine::item_hit_complete_2_control_begin(int) {
    if (!Hand() || !Hand()->HasEvent(ITEM_EVENT_HIT_COMPLETE_HOME)) return;
    // Control comes first, so the tool flies home with the machine ready for the next turn. This
    // happens even with the finger still down.
    MXGameMenu::SendItemEvent(ITEM_EVENT_GO_CONTROL);
    FlyHomeThenComplete();
}

// Returns to control without a flight or a completion, so the tool stays under the finger and can
// touch a target again.
void MXGameItemMachine::item_hit_complete_2_control_move(int) {
    if (!Hand() || !Hand()->HasEvent(ITEM_EVENT_HIT_COMPLETE_KEEP)) return;
    MXGameMenu::SendItemEvent(ITEM_EVENT_GO_CONTROL);
}

void MXGameItemMachine::item_hit_compelet_2_operation(int) {
    GameItemWidget* tool = Hand();
    if (!tool || !tool->HasEvent(ITEM_EVENT_HIT_COMPLETE_HOME_WHEN_DONE)) return;
    GameMonsterWidget* target = tool->target() >= 0 ? GameItemWidget::monster_widget(tool->target()) : nullptr;
    // A missing target counts as done, so the tool is not stuck waiting on nothing. A target that
    // is present but not yet done sends the tool back to operation for another round.
    if (!target || (target->monster_info() && target->monster_info()->IsTriggerDone())) {
        MXGameMenu::SendItemEvent(ITEM_EVENT_GO_CONTROL);
        FlyHomeThenComplete();
    } else {
        MXGameMenu::SendItemEvent(ITEM_EVENT_GO_OPERATION);
    }
}

void MXGameItemMachine::menu_item_use_complete(int) {}

// ---- direct trigger (taps and sub-menu picks) -------------------------------------------------

void MXGameItemMachine::item_click_direct_trigger(int) {
    // Has two routes. A tap tool hits its targets here and completes after a delay; a sub-menu
    // pick either undresses, completes at once, or first flies a copy of the cell to the picture.
    GameItemWidget* tool = Hand();
    if (Gone() || !tool || !tool->HasEvent(ITEM_EVENT_DIRECT_TRIGGER)) return;
    StaticItem* row = tool->static_item();
    const bool dress = tool->HasEvent(ITEM_EVENT_SUBMENU_DRESS);
    if (!dress && !tool->HasEvent(ITEM_EVENT_SUBMENU_CHANGE_ITEM)) {
        if (tool->widget()) MXLayoutLogic::RockNode(tool->widget(), 4, false, 0.1f);
        // Targets are numbered from 1 in the row and from 0 in the widgets, so an entry of 3
        // becomes target 2; entries of 0 or less are skipped. The tool's target is left at the
        // last one hit.
        for (int cls : row->targets()) {
            if (cls <= 0) continue;
            tool->set_target(cls - 1);
            GameMonsterWidget* monster = GameItemWidget::monster_widget(cls - 1);
            if (monster && monster->IsMonsterCanAppear()) monster->OnAppear(tool->item_type());
            tool->HitStart();
        }
        tool->ClearOverlayGraphics();
        // Holding the tool through the delay means the comparison below cannot be fooled by a new
        // widget at the same address.
        RefPtr<GameItemWidget> tapped(tool);
        menu_->Later(kDirectTriggerDelay, [this, tapped] {
            // The child may have taken another tool meanwhile: the tap only counts as used then.
            if (Hand() == tapped.get())
                item_click_direct_trigger_complete();
            else if (tapped->item_info())
                tapped->item_info()->use();
        });
        return;
    }
    if (!MX_ASSERT_LOG(menu_->root())) return;
    if (dress) {
        // A dressing tool dresses the last target in its row: {2, 5} gives target 4. An empty row
        // is logged and gives -1.
        const int last = row->target_size() > 0 ? row->targets().back() : 0;
        MX_ASSERT_LOG(last > 0);
        tool->set_target(last > 0 ? last - 1 : -1);
    }
    // Removes what the previous pick left behind, so at most one holder carries the tag that
    // PickEffect looks up.
    if (Node* old = menu_->root()->getChildByTag(kPickNodeTag)) menu_->root()->removeChild(old, true);
    ui::Widget* cell = menu_->GetCurSubItem(menu_->sub_item_index());
    // Index -1 means taking off instead of putting on. It ends here, without the use count, the
    // progress check or the effect of a real pick.
    if (menu_->sub_item_index() == -1) {
        if (cell) MXLayoutLogic::NodeCute(cell);
        tool->DressDown();
        if (tool->HasEvent(ITEM_EVENT_DRESS_ALSO))
            if (GameItemWidget* also = menu_->item(row->GetEventParm(ITEM_EVENT_DRESS_ALSO, PARM_INDEX_1) - 1))
                also->DressDown();
        menu_->set_select_item(-1);
        menu_->UnlockMenu();
        return;
    }
    Node* holder = Node::create();
    holder->setTag(kPickNodeTag);
    menu_->root()->addChild(holder, 1000);
    const int target = tool->target();
    ui::Widget* picture = dress && target >= 0 ? GameItemWidget::monster_ui(target) : nullptr;
    // A palette pick, hair, eyes or a missing cell has nothing to fly, so the pick completes at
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
    if (target == MONSTER_MAKEOVER_EARRINGS || target == MONSTER_DRESSUP_EARRINGS)
        goal.x += 0.4f * picture->getContentSize().width * picture->getScaleX();
    // A clone flies so that the cell itself stays in the sub-menu. Without a clone the pick still
    // completes, only without the flight.
    ui::Widget* copy = cell->clone();
    if (!copy) {
        item_click_direct_trigger_complete();
        return;
    }
    copy->setTouchEnabled(false);
    copy->setOpacity(255);
    copy->setPosition(holder->convertToNodeSpace(WorldAnchor(cell) - Vec2(0, kCopyDrop)));
    holder->addChild(copy);
    // Locked for the flight, so no other pick can change the hand or the variant before
    // completion. PickEffect unlocks it, or ReleaseHand if the pick is broken off.
    menu_->LockMenu();
    RefPtr<MXGameItemMachine> self(this);
    copy->runAction(Sequence::create(
        Spawn::create(EaseExponentialIn::create(MoveTo::create(kCopyFlight, holder->convertToNodeSpace(goal))),
                      FadeTo::create(kCopyFlight, kCopyEndOpacity)),
        CallFunc::create([self] {
            if (!self->Gone()) self->item_click_direct_trigger_complete();
        })));
}

// Shows the result of a pick and gives the menu back. Each way through unlocks the menu, at once
// or after a delay; a new branch has to do the same, or the menu stays locked after the flight.
void MXGameItemMachine::PickEffect(ui::Widget* cell, bool with_dress) {
    GameItemWidget* tool = Hand();
    if (cell) MXLayoutLogic::NodeCute(cell);
    if (Node* holder = menu_->root() ? menu_->root()->getChildByTag(kPickNodeTag) : nullptr)
        for (Node* child : holder->getChildren()) MXLayoutLogic::FadeOutNode(child, MXGameToolBar::kFade);
    Vec2 effect;
    // Held by the delayed callbacks below, so the menu still exists when they unlock it.
    RefPtr<MXGameMenu> menu(menu_);
    if (with_dress) {
        ui::Widget* picture = tool->target() >= 0 ? GameItemWidget::monster_ui(tool->target()) : nullptr;
        if (!MX_ASSERT_LOG(picture)) {
            menu_->UnlockMenu();
            return;
        }
        const Vec2 at = WorldAnchor(picture);
        const float w = picture->getContentSize().width * picture->getScaleX();
        const int m = tool->target();
        if (m == MONSTER_MAKEOVER_HAIR || m == MONSTER_MAKEOVER_EYES || m == MONSTER_MAKEOVER_DRESS ||
            m == MONSTER_DRESSUP_CLOTHES) {
            menu_->UnlockMenu();
        } else {
            // The unlock waits on the world, not in the bounce: a later tween on the picture
            // (the next pick) stops the bounce, and the menu must not stay locked.
            MXLayoutLogic::NodeCuteLightly(picture);
            menu_->Later(kBounce, [menu] { menu->UnlockMenu(); });
        }
        effect = Vec2(at.x, at.y - kCopyDrop);
        if (m == MONSTER_MAKEOVER_HAIR) effect = Vec2(at.x - 40, at.y + 120);
        if (m == MONSTER_MAKEOVER_DRESS || m == MONSTER_DRESSUP_CLOTHES) effect = at;
        if (m == MONSTER_MAKEOVER_EYES || m == MONSTER_MAKEOVER_EARRINGS || m == MONSTER_DRESSUP_EARRINGS) {
            // Earrings, like eyes, get an effect on either side. With the picture at x 300 and a
            // drawn width of 100, this one plays at 270 and the second armature at 350.
            effect = Vec2(at.x + 10 - 0.4f * w, at.y - kCopyDrop);
            if (menu_->effect_armature2()) {
                menu_->effect_armature2()->setPosition(menu_->root()->convertToNodeSpace(Vec2(at.x + 10 + 0.4f * w, at.y - kCopyDrop)));
                MXLayoutLogic::PlayAnimation(menu_->effect_armature2(), MXGameToolBar::kPlacementAni);
            }
        }
        menu_->Later(kMoodDelay, [] { MXRuntimeInfo::SharedRuntimeInfo().PlayRoleMood(); });
    } else {
        // Here the pick changes another tool, numbered from 1 in the parameter; 0 or less means
        // there is none, and only the unlock remains.
        const int cls = tool->static_item()->GetEventParm(ITEM_EVENT_SUBMENU_CHANGE_ITEM, PARM_INDEX_1);
        GameItemWidget* served = cls > 0 ? menu_->item(cls - 1) : nullptr;
        if (!served || !served->widget()) {
            menu_->UnlockMenu();
            return;
        }
        ui::Widget* widget = served->widget();
        served->ItemShowImg();
        MXLayoutLogic::NodeRotate3D(widget, 0.5f, 1, 0);
        // The mark is hidden while the tool turns; the callback below resets the rotation and
        // shows the mark again only if the tool still qualifies and nothing has shown it
        // meanwhile.
        served->HideItemFulfil();
        RefPtr<GameItemWidget> keep(served);
        menu_->Later(0.5f, [menu, keep] {
            if (keep->widget()) keep->widget()->setRotation3D(Vec3(0, 0, 0));
            if (keep->CheckItemFulfil() && !keep->MarkShown()) keep->ShowItemFulfil();
            menu->UnlockMenu();
        });
        const Vec2 at = WorldAnchor(widget);
        const Size& size = widget->getContentSize();
        // Near the upper left of the tool, lowered by kCopyDrop. For a 120 by 160 widget at (300,
        // 400) this gives x 300 - 60 + 20 = 260 and y 400 - 100 + 80 - 20 = 360.
        effect = Vec2(at.x - size.width / 2 + 20, at.y - kCopyDrop + size.height / 2 - 20);
    }
    if (menu_->effect_armature() && menu_->root()) {
        // The point was worked out in world space and is converted to the root's space only here.
        menu_->effect_armature()->setPosition(menu_->root()->convertToNodeSpace(effect));
        MXLayoutLogic::PlayAnimation(menu_->effect_armature(), MXGameToolBar::kPlacementAni);
    }
    Play(AUDIO_SPARKLE);
}

// Common end of taps and picks, whether they come from the delay, from the flight or directly.
// Does nothing if the hand was emptied in the meantime.
void MXGameItemMachine::item_click_direct_trigger_complete() {
    GameItemWidget* tool = Hand();
    if (Gone() || !tool) return;
    const bool dress = tool->HasEvent(ITEM_EVENT_SUBMENU_DRESS);
    const bool palette = tool->HasEvent(ITEM_EVENT_SUBMENU_CHANGE_ITEM);
    // Only a variant picked in a sub-menu dresses anything (a tap tool has no variant). Dressed
    // before the bounce, whose tween a dressing would stop.
    if (dress || palette) {
        tool->DressUp(menu_->sub_item_index());
        if (tool->HasEvent(ITEM_EVENT_DRESS_ALSO))
            if (GameItemWidget* also = menu_->item(tool->static_item()->GetEventParm(ITEM_EVENT_DRESS_ALSO, PARM_INDEX_1) - 1))
                also->DressUp(menu_->sub_item_index());
    }
    if (tool->HasEvent(ITEM_EVENT_DRESSUP_TOOL)) PickEffect(menu_->GetCurSubItem(menu_->sub_item_index()), dress);
    item_used_get_star();
    menu_->set_select_item(-1);
    menu_->CheckCurProgressIndex();
}

// ---- letting go ---------------------------------------------------------------------------------

void MXGameItemMachine::ReleaseHand() {
    // Tests only the pointer and not Gone(), so the hand can still be emptied on a menu that is
    // already disposed.
    if (!menu_) return;
    if (GameItemWidget* tool = Hand()) {
        if (tool->widget()) {
            // Actions and flight are stopped before the tool is put home; a flight still running
            // could move it away again.
            tool->widget()->stopAllActions();
            tool->widget()->setRotation(0);
        }
        tool->CancelFlight();
        tool->GoInitialPos();
        if (tool->widget() && tool->widget()->isVisible()) tool->ItemShowImg();
    }
    StopShakeListening();
    MXSoundManage::sharedInstance().stopSound();
    // A pick whose completion will not come (the tool let go) must not leave the menu locked.
    menu_->UnlockMenu();
    // Cleared only after the tool has been put home, and before the state change, so the state
    // handlers find an empty hand.
    menu_->set_current_item(nullptr);
    menu_->set_select_item(-1);
    finger_down_ = false;
    // Changes the state directly instead of sending GO_CONTROL, which operation does not bind: a
    // tool waiting for a shake would otherwise leave the machine there.
    if (Fsm* fsm = ItemFsm(); fsm && fsm->current_state_id() != ITEM_STATE_CONTROL)
        fsm->GoState(Fsm::kRootStateId, ITEM_STATE_CONTROL);
}


// MXGameItemMachine: the item machine's handlers of the play screen's menu (layout 7), and
// the touch routing that feeds it.
//
// One tool operation: touch began takes the tool and checks the step limit; moves drag it, make
// hidden targets appear and test the trigger rectangle; on contact the tool goes to operation
// (onto the target, waiting for a shake or a second touch) or straight to trigger, which plays
// its effect and hits; the monster reports the hit, which sends the tool home or keeps it in the
// hand; the release flies it home and rechecks the room's step. Sub-menu picks and taps are
// direct triggers. It is a Ref because the item machine's callbacks hold their target.
//
// MXGameMenu owns it (and forwards the menu's names to it); the menu's destructor detaches it,
// so a machine that outlives the menu does nothing.
#pragma once

#include "engine/base/Ref.h"

namespace engine {
class EventListenerAcceleration;
namespace ui {
class Widget;
}
}  // namespace engine

class BaseState;
class GameItemWidget;
class MXGameMenu;

class MXGameItemMachine : public engine::Ref {
public:
    static constexpr int kPickNodeTag = 100045;  // the flying copy of a picked cell

    explicit MXGameItemMachine(MXGameMenu* menu) : menu_(menu) {}
    void Detach();

    // ---- touch routing -----------------------------------------------------------------------
    void layerTouchCallback(engine::Ref* sender, int type);
    void menuItemTouchCallback(engine::Ref* sender, int type);
    void ItemTouchEvent(engine::ui::Widget* widget, int type);
    void DressupTouchEvent(engine::ui::Widget* widget, int type);

    // ---- the machine -------------------------------------------------------------------------
    void regist_item_fsm();
    void item_touch_end_complete();
    void item_used_get_star();
    void item_click_direct_trigger_complete();
    // Lets go of the tool in the hand at once: home, no touch, the item machine in control.
    void ReleaseHand();
    void StopShakeListening();
    bool shake_listening() const { return shake_listener_ != nullptr; }

private:
    void item_control_on_enter(BaseState*);
    void item_control_on_exit(BaseState*);
    void item_operation_on_enter(BaseState*);
    void item_operation_on_exit(BaseState*);
    void item_trigger_on_enter(BaseState*);
    void item_trigger_on_exit(BaseState*);
    void item_drag_target_on_enter(BaseState*);
    void item_drag_target_on_exit(BaseState*);
    void item_touch_begin(int);
    void item_touch_move(int);
    void item_touch_end(int);
    void item_click_direct_trigger(int);
    void item_turn_operation(int);
    void item_turn_trigger(int);
    void item_turn_drag_target(int);
    void item_turn_control(int);
    void item_hit_target_complete(int);
    void item_hit_complete_2_control_begin(int);
    void item_hit_complete_2_control_move(int);
    void item_hit_compelet_2_operation(int);
    void menu_item_use_complete(int);
    void item_logic_refresh_ani_bone(int);
    void item_logic_plate_in(int);
    void item_logic_platte_out(int);
    void item_logic_take_in_platte(int);
    void item_logic_take_away(int);
    void item_logic_take_away_complete();
    void item_shake_device(int);
    // The flight home that ends a turn.
    void FlyHomeThenComplete();
    void PickEffect(engine::ui::Widget* cell, bool with_dress);
    // The menu is gone or disposed: nothing more happens.
    bool Gone() const;
    // The tool in the hand (none once the menu is gone).
    GameItemWidget* Hand() const;

    MXGameMenu* menu_;
    // Held: the node each is registered on may take it along when it is cleaned up first.
    engine::RefPtr<engine::EventListenerAcceleration> shake_listener_;
    // The finger that took the current tool is still down.
    bool finger_down_ = false;
};

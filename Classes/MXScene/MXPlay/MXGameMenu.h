// MXGameMenu (layout 7): the play screen's tool menu.
//
// It is the layout's logic and the place the rest of the game asks: the other screens, the
// monsters and the tools call the names below. The work is done by three parts it owns:
//
//   MXGameToolBar      the bars, the 63 tools on them, the variant sub-menu and its coin locks,
//                      the resets (MXGameToolBar.cpp);
//   MXGameProgress     the room's steps, hints, pages and Back (MXGameProgress.cpp);
//   MXGameItemMachine  the touch routing and the item machine's handlers (MXGameItemMachine.cpp).
//
// The menu itself builds the layout, holds what the parts share (the tool in the hand, the
// touched tool, the picked variant, the mascara colour) and registers the game flow machine's
// room callbacks (MXGameMenu.cpp). The per-tool rules live in GameToolTable.
//
// Robustness: every item-machine handler returns at once without a current tool; the current
// touch (select_item) is cleared by every game reset and room entry, so no touch sequence or
// world switch leaves the bar unable to take a tool; the flights home complete on the world,
// not inside the tool's own tween.
#pragma once

#include <functional>
#include <vector>

#include "MXScene/MXLayoutLogic.h"
#include "MXScene/MXMenu/MXMenuPeers.h"
#include "MXScene/MXPlay/MXGameItemMachine.h"
#include "MXScene/MXPlay/MXGameProgress.h"
#include "MXScene/MXPlay/MXGameToolBar.h"
#include "MXScene/MXPlay/MXPlayPeers.h"
#include "engine/base/Ref.h"

namespace engine {
class EventListenerTouchOneByOne;
}  // namespace engine

class BaseState;
class GameItemWidget;
class MXMenuFrame;
class MXGameContent;

class MXGameMenu : public MXLayoutLogic, public MXGameMenuApi, public MXGameMenuMonsterApi {
public:
    // Item machine states.
    enum ItemState : int {
        ITEM_STATE_CONTROL = 0,
        ITEM_STATE_OPERATION = 1,
        ITEM_STATE_TRIGGER = 2,
        ITEM_STATE_DRAG_TARGET = 3,
        ITEM_STATE_SPARE = 4,
    };
    // Game flow events.
    enum GameEvent : int { GAME_EVENT_REPLAY = 0, GAME_EVENT_NEXT = 1 };

    static constexpr int kSpaSteps = MXGameProgress::kSpaSteps;
    static constexpr int kMakeoverSteps = MXGameProgress::kMakeoverSteps;
    static constexpr float kPageWidth = MXGameProgress::kPageWidth;
    static constexpr float kDotGap = MXGameProgress::kDotGap;
    static constexpr float kDotRowCentre = MXGameProgress::kDotRowCentre;
    static constexpr int kSubMenuGap = MXGameToolBar::kSubMenuGap;
    static constexpr float kRoomEnterDelay = 1.2f;
    static constexpr float kFade = MXGameToolBar::kFade;

    explicit MXGameMenu(ELayoutId id);
    ~MXGameMenu() override;

    // ---- layout logic ------------------------------------------------------------------------
    void InitUI(engine::ui::Layout* panel) override;
    void OnDesignSizeChanged(const engine::Size& old_design) override;
    void Open() override;
    void Dispose() override;
    bool disposed() const { return disposed_; }

    // ---- the parts ---------------------------------------------------------------------------
    MXGameToolBar& tool_bar() { return tool_bar_; }
    MXGameProgress& progress() { return progress_; }
    MXGameItemMachine& machine() { return *machine_; }

    // ---- what the parts share ----------------------------------------------------------------
    GameItemWidget* current_item() const { return current_item_; }
    void set_current_item(GameItemWidget* item) { current_item_ = item; }
    int select_item() const { return select_item_; }
    void set_select_item(int type) { select_item_ = type; }
    int change_index() const { return change_index_; }
    void set_change_index(int index) { change_index_ = index; }
    int sub_item_index() const { return sub_item_index_; }
    void set_sub_item_index(int index) { sub_item_index_ = index; }
    int cur_progress_index() const { return progress_.cur_progress_index(); }

    // ---- the tools and panels ----------------------------------------------------------------
    // The tool of that type; null (asserted) outside 0-62.
    GameItemWidget* item(int type) const { return tool_bar_.item(type); }
    const std::vector<engine::RefPtr<GameItemWidget>>& items() const { return tool_bar_.items(); }
    engine::ui::Layout* root() const { return tool_bar_.root(); }
    engine::ui::Layout* item_menu() const { return tool_bar_.item_menu(); }
    engine::ui::Layout* menu_bg() const { return tool_bar_.menu_bg(); }
    engine::ui::Layout* spa_items() const { return tool_bar_.spa_items(); }
    engine::ui::Layout* makeover_items() const { return tool_bar_.makeover_items(); }
    engine::ui::Layout* dressup_items() const { return tool_bar_.dressup_items(); }
    engine::ui::Layout* dots_panel() const { return tool_bar_.dots_panel(); }
    engine::ui::Layout* sub_menu() const { return tool_bar_.sub_menu(); }
    engine::ui::ScrollView* sub_menu_list() const { return tool_bar_.sub_menu_list(); }
    engine::Armature* effect_armature() const { return tool_bar_.effect_armature(); }
    engine::Armature* effect_armature2() const { return tool_bar_.effect_armature2(); }
    bool shake_listening() const { return machine_ && machine_->shake_listening(); }

    // ---- visibility (MXGameToolBar) ----------------------------------------------------------
    void ShowItemMenu() { tool_bar_.ShowItemMenu(); }
    void HideItemMenu() { tool_bar_.HideItemMenu(); }
    void ShowSpaMakeoverMenuBg() { tool_bar_.ShowSpaMakeoverMenuBg(); }
    void HideSpaMakeoverMenuBg() { tool_bar_.HideSpaMakeoverMenuBg(); }
    void HideSpaItems() { tool_bar_.HideSpaItems(); }
    void HideMakeoverItems() { tool_bar_.HideMakeoverItems(); }
    void HideDressupItems() { tool_bar_.HideDressupItems(); }
    void ShowDots() { tool_bar_.ShowDots(); }
    void HideDots() { tool_bar_.HideDots(); }
    void HideMakeoverClearItem() { tool_bar_.HideMakeoverClearItem(); }
    void FadeInSpaMenu() { tool_bar_.FadeInSpaMenu(); }
    void FadeInMakeoverMenu() { tool_bar_.FadeInMakeoverMenu(); }
    void FadeInDressupMenu() { tool_bar_.FadeInDressupMenu(); }
    void FadeOutSpaMenu() { tool_bar_.FadeOutSpaMenu(); }
    void FadeOutMakeoverMenu() { tool_bar_.FadeOutMakeoverMenu(); }
    void FadeOutDressupMenu() { tool_bar_.FadeOutDressupMenu(); }
    void LockMenu() { tool_bar_.LockMenu(); }
    void UnlockMenu() { tool_bar_.UnlockMenu(); }

    // ---- kept for the interface ---------------------------------------------------------------
    // The menu's documented operations that nothing calls today; they stay so the set of
    // show/hide pairs is whole. (The empty machine callbacks, e.g. item_control_on_enter,
    // menu_item_use_complete, item_logic_take_in_platte, reward_event_next, are registered so
    // that every state and event of the two machines has its handler.)
    void ShowSpaItems() { tool_bar_.ShowSpaItems(); }
    void ShowMakeoverItems() { tool_bar_.ShowMakeoverItems(); }
    void ShowDressupItems() { tool_bar_.ShowDressupItems(); }

    // ---- sub-menu (MXGameToolBar) ------------------------------------------------------------
    void ShowItemSubMenu() { tool_bar_.ShowItemSubMenu(); }
    void HideItemSubMenu() override { tool_bar_.HideItemSubMenu(); }
    void ResetItemSubMenu() { tool_bar_.ResetItemSubMenu(); }
    void FadeInSubMenu() { tool_bar_.FadeInSubMenu(); }
    void FadeOutSubMenu() { tool_bar_.FadeOutSubMenu(); }
    bool IsSubMenuShown() const { return tool_bar_.IsSubMenuShown(); }
    void OnSelectItem(int type) { tool_bar_.OnSelectItem(type); }
    void RefreshSubMenu(const std::vector<int>& icons) { tool_bar_.RefreshSubMenu(icons); }
    engine::ui::Widget* GetCurSubItem(int index) const { return tool_bar_.GetCurSubItem(index); }
    void submenuItemTouchCallback(engine::Ref* cell, int type) { tool_bar_.submenuItemTouchCallback(cell, type); }
    void HandleUnlock_cost(int res_id) { tool_bar_.HandleUnlock_cost(res_id); }
    void HandleUnlockComplete() { tool_bar_.HandleUnlockComplete(); }

    // ---- resets (MXGameToolBar) --------------------------------------------------------------
    void GameReset() { tool_bar_.GameReset(); }
    void ResetSpaItems() { tool_bar_.ResetSpaItems(); }
    void ResetMakeoverItems() { tool_bar_.ResetMakeoverItems(); }
    void ResetDressupItems() { tool_bar_.ResetDressupItems(); }
    void RefreshDefaultItemChange() { tool_bar_.RefreshDefaultItemChange(); }
    void RefreshDefaultDress() { tool_bar_.RefreshDefaultDress(); }

    // ---- asked by monsters -------------------------------------------------------------------
    void ResetItemTrigger(int monster) override { tool_bar_.ResetItemTrigger(monster); }
    void RemoveItemTrigger(int monster) override { tool_bar_.RemoveItemTrigger(monster); }
    bool SetCurrentItemTarget(int monster) override;

    // ---- touch routing and the item machine (MXGameItemMachine) ------------------------------
    void layerTouchCallback(engine::Ref* sender, int type) { machine_->layerTouchCallback(sender, type); }
    void menuItemTouchCallback(engine::Ref* sender, int type) { machine_->menuItemTouchCallback(sender, type); }
    void ItemTouchEvent(engine::ui::Widget* widget, int type) { machine_->ItemTouchEvent(widget, type); }
    void DressupTouchEvent(engine::ui::Widget* widget, int type) { machine_->DressupTouchEvent(widget, type); }
    void regist_item_fsm() { machine_->regist_item_fsm(); }
    void item_touch_end_complete() { machine_->item_touch_end_complete(); }
    void item_used_get_star() { machine_->item_used_get_star(); }
    void item_click_direct_trigger_complete() { machine_->item_click_direct_trigger_complete(); }
    void ReleaseHand() { machine_->ReleaseHand(); }

    // ---- room progress (MXGameProgress) ------------------------------------------------------
    void ResetCurProgressIndex() { progress_.ResetCurProgressIndex(); }
    void CheckCurProgressIndex() { progress_.CheckCurProgressIndex(); }
    void StepCurProgressIndex() { progress_.StepCurProgressIndex(); }
    void StepBackCurProgressIndex() { progress_.StepBackCurProgressIndex(); }
    void CheckBackCurProgressIndex() { progress_.CheckBackCurProgressIndex(); }
    void ResetCurProgressForSpa() { progress_.ResetCurProgressForSpa(); }
    void HandleDoneMenuLogic() { progress_.HandleDoneMenuLogic(); }
    bool CheckItemLimit(int type) { return progress_.CheckItemLimit(type); }
    bool IsStepComplete() const { return progress_.IsStepComplete(); }
    void spaMenuActionLeft() { progress_.spaMenuActionLeft(); }
    void spaMenuActionRight() { progress_.spaMenuActionRight(); }
    void makeoverMenuActionLeft() { progress_.makeoverMenuActionLeft(); }
    void makeoverMenuActionRight() { progress_.makeoverMenuActionRight(); }
    void RefreshDots() { progress_.RefreshDots(); }
    void RefreshCurDots(bool back) { progress_.RefreshCurDots(back); }
    void SpaFlipOver(int page) { progress_.SpaFlipOver(page); }
    void MakeoverFlipOver(int page) { progress_.MakeoverFlipOver(page); }

    // ---- the game flow machine (MXGameMenu.cpp) ----------------------------------------------
    void regist_game_fsm();
    // Sends an event to the item machine (nothing without one).
    static void SendItemEvent(int event);
    static int ItemState();
    static int GameStateId();
    // Asks the game flow machine for a state on its next tick.
    static void GoGameState(int state);
    // The game flow's state (EGameFlowState): the room on screen.
    static int Room() { return GameStateId(); }
    // The menu frame (layout 11) and the play content (layout 6); null, asserted, when missing.
    static MXMenuFrame* Frame();
    static MXGameContent* Content();

    // Delayed calls that end when the menu is disposed.
    void Later(float delay, std::function<void()> call);

private:
    void game_reset_on_enter(BaseState*);
    void game_reset_on_exit(BaseState*);
    void menu_spa_on_enter(BaseState*);
    void menu_spa_on_exit(BaseState*);
    void menu_dressup_on_enter(BaseState*);
    void menu_dressup_on_exit(BaseState*);
    void menu_makeover_on_enter(BaseState*);
    void menu_makeover_on_exit(BaseState*);
    void reward_on_enter(BaseState*);
    void reward_on_exit(BaseState*);
    void reward_event_replay(int);
    void reward_event_next(int);
    void reward_event_replay_complete();
    void photograph_on_enter(BaseState*);
    void photograph_on_exit(BaseState*);

    int change_index_ = 0;
    int select_item_ = -1;
    GameItemWidget* current_item_ = nullptr;
    int sub_item_index_ = -1;
    MXGameToolBar tool_bar_{*this};
    MXGameProgress progress_{*this};
    engine::RefPtr<MXGameItemMachine> machine_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> panel_touch_listener_;
    bool disposed_ = false;
};

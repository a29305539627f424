// MXGameMenu (layout 7): the play screen's tool menu, the room progress and the play machines.
//
// It owns the 63 tools (GameItemWidget), shows the tool bar of the room on screen (spa and
// makeover: one page per step on a bar at the bottom; dress-up: a column on the left), the
// variant sub-menu of a tool with its coin locks, and lets the player buy a locked variant with
// coins (the price dialog, layout 13). It registers the callbacks of the game flow machine
// (six states: reset, spa, dress-up, makeover, reward, photograph) and of the item machine
// (control, operation, trigger, drag_target, spare), routes the tool touches into the item
// machine, and holds the room's step (the menu frame's Next / Done / Back).
//
// Files: MXGameMenu.cpp (building, visibility, sub-menu, coins, resets), MXGameMenuFlow.cpp
// (touch routing and both machines), MXGameMenuProgress.cpp (steps, hints, pages, Back).
//
// Robustness: every item-machine handler returns at once without a current tool; the current
// touch (select_item) is cleared by every game reset and room entry, so no touch sequence or
// world switch leaves the bar unable to take a tool; the flights home complete on the world,
// not inside the tool's own tween.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "MXScene/MXLayoutLogic.h"
#include "MXScene/MXMenu/MXMenuPeers.h"
#include "MXScene/MXPlay/MXPlayPeers.h"
#include "engine/base/Ref.h"

namespace engine {
class Armature;
class EventListenerAcceleration;
class EventListenerTouchOneByOne;
class Ref;
namespace ui {
class CheckBox;
class ImageView;
class Layout;
class ScrollView;
class Widget;
}  // namespace ui
}  // namespace engine

class BaseState;
class Fsm;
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

    static constexpr int kSpaSteps = 9;
    static constexpr int kMakeoverSteps = 8;
    // Pages of the bars lie kPageWidth apart in the layout file; on screens wider than 3:4 they
    // are spread to page_width() so only the current page is on screen (FitLayout).
    static constexpr float kPageWidth = 768;
    static constexpr float kPageMargin = 64;        // past a tool's half width at a page's edge
    static constexpr float kSubMenuEdgeShift = 40;  // the sub-menu's move right, up to a 3:4 screen
    static constexpr float kBarCap = 48;            // the bar picture's round edges (nine slices)
    static constexpr int kSpaPageActionTag = 1001010;
    static constexpr int kMakeoverPageActionTag = 10012345;
    static constexpr int kPickNodeTag = 100045;       // the flying copy of a picked cell
    static constexpr int kSubMenuGap = 25;
    static constexpr float kDotGap = 20;
    static constexpr float kDotRowCentre = 320;
    static constexpr float kRoomEnterDelay = 1.2f;
    static constexpr float kFade = 0.2f;
    static constexpr const char* kLockPicture = "libao/common_ui/suo_xx.png";

    explicit MXGameMenu(ELayoutId id);
    ~MXGameMenu() override;

    // ---- layout logic ------------------------------------------------------------------------
    void InitUI(engine::ui::Layout* panel) override;
    void Open() override;
    void Dispose() override;

    // ---- accessors ---------------------------------------------------------------------------
    GameItemWidget* current_item() const { return current_item_; }
    void set_current_item(GameItemWidget* item) { current_item_ = item; }
    // The tool of that type; null (asserted) outside 0-62.
    GameItemWidget* item(int type) const;
    int select_item() const { return select_item_; }
    void set_select_item(int type) { select_item_ = type; }
    int change_index() const { return change_index_; }
    void set_change_index(int index) { change_index_ = index; }
    int sub_item_index() const { return sub_item_index_; }
    int cur_progress_index() const { return cur_progress_index_; }
    engine::ui::Layout* root() const { return root_; }
    engine::ui::Layout* item_menu() const { return item_menu_; }
    engine::ui::Layout* menu_bg() const { return menu_bg_; }
    engine::ui::Layout* spa_items() const { return spa_items_; }
    engine::ui::Layout* makeover_items() const { return makeover_items_; }
    engine::ui::Layout* dressup_items() const { return dressup_items_; }
    engine::ui::Layout* dots_panel() const { return dots_panel_; }
    engine::ui::Layout* sub_menu() const { return sub_menu_; }
    engine::ui::ScrollView* sub_menu_list() const { return sub_menu_list_; }
    engine::Armature* effect_armature() const { return effect_armature_; }
    bool shake_listening() const { return shake_listener_ != nullptr; }

    // ---- visibility --------------------------------------------------------------------------
    void ShowItemMenu();
    void HideItemMenu();
    void ShowSpaMakeoverMenuBg();
    void HideSpaMakeoverMenuBg();
    void ShowSpaItems();
    void HideSpaItems();
    void ShowMakeoverItems();
    void HideMakeoverItems();
    void ShowDressupItems();
    void HideDressupItems();
    void ShowDots();
    void HideDots();
    void HideMakeoverClearItem();
    void FadeInSpaMenu();
    void FadeInMakeoverMenu();
    void FadeInDressupMenu();
    void FadeOutSpaMenu();
    void FadeOutMakeoverMenu();
    void FadeOutDressupMenu();
    void LockMenu();
    void UnlockMenu();

    // ---- sub-menu ----------------------------------------------------------------------------
    void ShowItemSubMenu();
    void HideItemSubMenu() override;
    void FadeInSubMenu();
    void FadeOutSubMenu();
    bool IsSubMenuShown() const;
    void OnSelectItem(int type);
    void RefreshSubMenu(const std::vector<int>& icons);
    engine::ui::Widget* GetCurSubItem(int index) const;
    void submenuItemTouchCallback(engine::Ref* cell, int type);
    void HandleUnlock_cost(int res_id);
    void HandleUnlockComplete();

    // ---- resets ------------------------------------------------------------------------------
    void GameReset();
    void ResetSpaItems();
    void ResetMakeoverItems();
    void ResetDressupItems();
    void RefreshDefaultItemChange();
    void RefreshDefaultDress();

    // ---- called by monsters ------------------------------------------------------------------
    void ResetItemTrigger(int monster) override;
    void RemoveItemTrigger(int monster) override;
    bool SetCurrentItemTarget(int monster) override;

    // ---- touch routing and the two machines (MXGameMenuFlow.cpp) ----------------------------
    void layerTouchCallback(engine::Ref* sender, int type);
    void menuItemTouchCallback(engine::Ref* sender, int type);
    void ItemTouchEvent(engine::ui::Widget* widget, int type);
    void DressupTouchEvent(engine::ui::Widget* widget, int type);
    void regist_game_fsm();
    void regist_item_fsm();
    void item_touch_end_complete();
    void item_used_get_star();
    void item_click_direct_trigger_complete();
    // Sends an event to the item machine (nothing without one).
    static void SendItemEvent(int event);
    static int ItemState();
    static int GameStateId();
    // Asks the game flow machine for a state on its next tick.
    static void GoGameState(int state);

    // ---- room progress (MXGameMenuProgress.cpp) ----------------------------------------------
    void ResetCurProgressIndex();
    void CheckCurProgressIndex();
    void StepCurProgressIndex();
    void StepBackCurProgressIndex();
    void CheckBackCurProgressIndex();
    void ResetCurProgressForSpa();
    void HandleDoneMenuLogic();
    bool CheckItemLimit(int type);
    // Whether the current step of the room on screen is complete.
    bool IsStepComplete() const;
    void spaMenuActionLeft();
    void spaMenuActionRight();
    void makeoverMenuActionLeft();
    void makeoverMenuActionRight();
    void RefreshDots();
    void RefreshCurDots(bool back);
    void SpaFlipOver(int page);
    void MakeoverFlipOver(int page);

private:
    // ---- machine callbacks -------------------------------------------------------------------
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
    void StopShakeListening();
    // The flight home that ends a turn.
    void FlyHomeThenComplete();
    // Lets go of the tool in the hand at once: home, no touch, the item machine in control.
    void ReleaseHand();

    // ---- helpers -----------------------------------------------------------------------------
    static MXMenuFrame* Frame();
    static MXGameContent* Content();
    // The game flow's state (EGameFlowState): the room on screen.
    static int Room();
    void BindTools();
    void FitLayout();
    // The bar's background drawn the screen's width and down to its bottom edge, never stretched.
    void FitBarBackground();
    // Spreads the pages of a bar page_width_ apart (from kPageWidth in the file).
    void SpreadPages(engine::ui::Layout* bar);
    // Delayed calls that end when the menu is disposed.
    void Later(float delay, std::function<void()> call);
    void ResetTools(int first, int last);
    void FadeInPanel(engine::Node* panel, std::function<void()> then);
    void FadeOutPanel(engine::Node* panel, std::function<void()> then);
    void ShowHint();
    // The jump of a tool the child should use (the blemish tools' targets blink first).
    void JumpTool(int type, float delay);
    void RefusedBlink(int type);
    void PageSetUp(int page);
    void ClearMonster(int monster);
    void SendMonsterEvent(int monster, int event);
    void ResetMonsterToReady(int monster);
    // Slides a bar to show `page` (0-based), replacing a slide under way.
    void MovePage(engine::Node* panel, int tag, int page);
    void PickEffect(engine::ui::Widget* cell, bool with_dress);

    int change_index_ = 0;
    int select_item_ = -1;
    engine::ui::Layout* root_ = nullptr;
    engine::ui::Layout* item_menu_ = nullptr;
    engine::ui::Layout* menu_bg_ = nullptr;
    engine::ui::ImageView* menu_bg_image_ = nullptr;
    engine::ui::Layout* spa_items_ = nullptr;
    engine::ui::Layout* makeover_items_ = nullptr;
    engine::ui::ImageView* dressup_bg_image_ = nullptr;
    engine::ui::Layout* dressup_items_ = nullptr;
    engine::ui::CheckBox* dot_template_ = nullptr;
    engine::ui::Layout* dots_panel_ = nullptr;
    engine::ui::Layout* sub_menu_ = nullptr;
    engine::ui::ScrollView* sub_menu_list_ = nullptr;
    engine::ui::ImageView* sub_item_template_ = nullptr;
    std::vector<engine::RefPtr<GameItemWidget>> items_;
    GameItemWidget* current_item_ = nullptr;
    int sub_item_index_ = -1;
    int cur_progress_index_ = 0;
    float page_width_ = kPageWidth;
    engine::Armature* effect_armature_ = nullptr;
    engine::Armature* effect_armature2_ = nullptr;
    // Held: the node each is registered on may take it along when it is cleaned up first.
    engine::RefPtr<engine::EventListenerAcceleration> shake_listener_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> panel_touch_listener_;
    // The sub-menu's scroll position while the price dialog shows.
    engine::Vec2 unlock_scroll_position_;
    // The icon the price dialog was opened for (the dialog is modal; the icon is taken then).
    int unlock_icon_ = -1;
    int unlock_cell_ = -1;
    // The finger that took the current tool is still down.
    bool finger_down_ = false;
    bool disposed_ = false;
};

// MXGameContent (layout 6, "ui/layout/game_content.json"): the play area — the princess in the
// spa, makeover and dress-up rooms and the 101 monsters on her.
//
// Three room panels ("Panel_spa", "Panel_make_over", "Panel_dress_up"), each with its role
// picture "Image_role" whose children are that room's monster pictures (spa 0-76, makeover
// 77-87, dress-up 88-100; names in kMonsterWidgetNames); the dress-up panel also has the
// role's shadow "Image_shadow". Which room shows is driven by the game flow machine: this
// screen registers enter and exit callbacks on its states 0-5 (regist_game_fsm) that reset the
// room's monsters, switch the background, fade the panel and slide the princess in and out.
//
// Other screens reach it by id: MenuPeer(MXGameContentApi, LAYOUT_GAME_CONTENT) for RoleIn /
// RoleOut / RefreshRole, or GetLayout(LAYOUT_GAME_CONTENT)->logic_cast<MXGameContent>() for the
// monsters (monster(type)).
#pragma once

#include <array>
#include <vector>

#include "MXData/MXDataEnums.h"
#include "MXScene/MXLayoutLogic.h"
#include "MXScene/MXLayoutManager.h"
#include "MXScene/MXMenu/MXMenuPeers.h"
#include "MXScene/MXPlay/GameMonsterWidget.h"

namespace engine {
class Event;
class Touch;
namespace ui {
class ImageView;
class Layout;
}  // namespace ui
}  // namespace engine

// The room a role slides into (RoleIn / RoleOut); the photograph room uses the dress-up role.
enum ERoleGameRoomType : int {
    ROLE_ROOM_SPA = 0,
    ROLE_ROOM_MAKEOVER = 1,
    ROLE_ROOM_DRESSUP = 2,
    ROLE_ROOM_PHOTOGRAPH = 3,
};

// States of the game flow machine (MXRuntimeInfo::game_fsm).
enum EGameFlowState : int {
    GAME_STATE_RESET = 0,
    GAME_STATE_SPA = 1,
    GAME_STATE_DRESSUP = 2,
    GAME_STATE_MAKEOVER = 3,
    GAME_STATE_REWARD = 4,
    GAME_STATE_PHOTOGRAPH = 5,
};

class MXGameContent : public MXLayoutLogic, public MXGameContentApi {
public:
    static constexpr float kRoleSlide = 770.0f;        // the role starts this far to the right
    static constexpr float kRoleMoveSeconds = 0.5f;
    static constexpr float kRoleInDelay = 0.5f;         // after a room's panel starts to fade in
    static constexpr float kPhotoRoleInDelay = 0.9f;
    static constexpr float kPanelFadeSeconds = 0.2f;
    static constexpr float kPanelOutDelay = 0.5f;       // after the role starts to slide out
    static constexpr float kShadowFadeSeconds = 0.2f;
    static constexpr float kVoiceDelay = 0.5f;
    static constexpr int kPhotoMusic = 8;
    // The layout picture of each monster, by EGameMonsterType.
    static const std::array<const char*, MONSTER_COUNT> kMonsterWidgetNames;
    // Room of a monster (EUIRoomModeType) and the first/last monster of a room.
    static int MonsterRoom(int type);
    static constexpr int kSpaFirst = 0, kSpaLast = 76, kMakeoverFirst = 77, kMakeoverLast = 87, kDressupFirst = 88,
                         kDressupLast = 100;

    explicit MXGameContent(ELayoutId id);
    ~MXGameContent() override;

    void InitUI(engine::ui::Layout* panel) override;
    void RefreshData() override {}
    float ActionInReturnDuration() override { return 0; }
    float ActionOutReturnDuration() override { return 0; }
    void Open() override {}
    // Both play machines back to their state 0.
    void Close() override;
    // The monsters' machines leave the scheduler.
    void Dispose() override;

    // The monster of `type`; null with an assertion line outside 0-100.
    GameMonsterWidget* monster(int type) const;
    const std::vector<engine::RefPtr<GameMonsterWidget>>& monsters() const { return monsters_; }

    // MXGameContentApi
    void RefreshRole() override;
    void RoleIn(int room) override;
    void RoleOut(int room) override;

    // Copies the finished make-up onto the dress-up role (monsters 88-100, row event 24).
    void refresh_res_makeover2dressup();
    // The enter callback of game state 0: every monster back to waiting, the panels hidden.
    void GameReset();
    void ShowSpa();
    void HideSpa();
    void ShowMakeover();
    void HideMakeover();
    void ShowDressup();
    void HideDressup();
    void ShowSpaRole();
    void HideSpaRole();
    void ShowMakeoverRole();
    void HideMakeoverRole();
    void ShowDressupRole();
    void HideDressupRole();
    void ShowRoleShadow();
    void HideRoleShadow();
    void FadeInRoleShadow();
    // Registers this screen's callbacks on the game flow machine.
    void regist_game_fsm();

    // Touches that reach the play area are claimed here (the menu above forwards its own).
    bool onTouchBeginListener(engine::Touch* touch, engine::Event* event);
    void onTouchMoveListener(engine::Touch* touch, engine::Event* event) {}
    void onTouchEndListener(engine::Touch* touch, engine::Event* event) {}
    void user_touch_begin(const engine::Vec2& position) {}
    void user_touch_move(const engine::Vec2& position) {}
    void user_touch_end(const engine::Vec2& position) {}

    engine::ui::Layout* spa_panel() const { return spa_panel_; }
    engine::ui::Layout* makeover_panel() const { return makeover_panel_; }
    engine::ui::Layout* dressup_panel() const { return dressup_panel_; }
    const MXWidget& spa_role() const { return spa_role_; }
    const MXWidget& makeover_role() const { return makeover_role_; }
    const MXWidget& dressup_role() const { return dressup_role_; }
    engine::ui::ImageView* role_shadow() const { return role_shadow_; }
    // A tool's tint picture on the spa's princess (GameToolTable's face_tint); null when the
    // layout lacks it (logged once a room entry, by ResetFaceTints).
    engine::ui::Widget* FaceTint(const char* name) const;
    // Every tint hidden and clear: what a spa entry starts from.
    void ResetFaceTints();
    // The role picture of a room (ERoleGameRoomType); null for any other value.
    engine::ui::ImageView* role_img(int room) const;
    // The panel of a room (ERoleGameRoomType); null for any other value.
    engine::ui::Layout* room_panel(int room) const;

private:
    void BuildRoom(engine::ui::Layout* root, const char* panel_name, engine::ui::Layout*& panel, MXWidget& role,
                   int first, int last);
    void ResetMonsters(int first, int last);
    void EnterRoom(int room, int background, bool reset, float role_delay);
    void ExitRoom(int room);
    const MXWidget* RoleOf(int room) const;

    // game flow callbacks
    void game_reset_on_enter(BaseState* state);
    void menu_spa_on_enter(BaseState* state);
    void menu_spa_on_exit(BaseState* state);
    void menu_dressup_on_enter(BaseState* state);
    void menu_dressup_on_exit(BaseState* state);
    void menu_makeover_on_enter(BaseState* state);
    void menu_makeover_on_exit(BaseState* state);
    void photograph_on_enter(BaseState* state);
    void photograph_on_exit(BaseState* state);
    void event_no_action(int event);

    engine::ui::Layout* spa_panel_ = nullptr;
    MXWidget spa_role_;
    engine::ui::Layout* makeover_panel_ = nullptr;
    MXWidget makeover_role_;
    engine::ui::Layout* dressup_panel_ = nullptr;
    MXWidget dressup_role_;
    engine::ui::ImageView* role_shadow_ = nullptr;
    std::vector<engine::RefPtr<GameMonsterWidget>> monsters_;
    std::array<engine::ui::Widget*, MONSTER_COUNT> monster_pictures_{};
    bool fsm_registered_ = false;
};

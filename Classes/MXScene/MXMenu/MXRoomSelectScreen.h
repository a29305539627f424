// MXRoomSelectScreen (layout 4): the screen of the room-select world.
//
// Two questions in turn on one screen: which room (spa, makeover, dress-up), then which
// princess. A pick squashes the picture, plays the selection sparkle over it and, half a second
// later, cross-fades to the next question; after the princess the play cover of the loading
// screen shows for its 5.3 s and the play world opens with the game flow in the room's menu
// state. The back step goes from the princess question to the room question, and from there to
// the home page. A rating panel (shown when the host asks for it) pays 30 coins when tapped and
// shows the reward pop-up 5 s later.
//
// Once a princess is chosen the screen is being left: the back step does nothing and touches
// stay off until the next entry, so a late tap or back key cannot start a second switch. The
// rating and its coins are stored together at once; only the pop-up waits, on the engine
// scheduler rather than the world, so leaving the world within the 5 s still shows it.
#pragma once

#include <array>

#include "MXData/MXDataEnums.h"
#include "MXScene/MXLayoutLogic.h"
#include "MXScene/MXLayoutManager.h"
#include "MXScene/MXScreenApi.h"

namespace engine {
class Armature;
class Ref;
namespace ui {
class ImageView;
class Layout;
class Widget;
}  // namespace ui
}  // namespace engine

class MXRoomSelectScreen : public MXLayoutLogic, public MXRoomSelectApi {
public:
    static constexpr int kSelectAni = 4;
    static constexpr int kRateCoins = 30;
    static constexpr float kTouchLock = 1.2f;
    static constexpr float kSparkleLead = 0.5f;  // from the sparkle to the next question
    static constexpr float kPanelFade = 0.2f;
    static constexpr float kRateReward = 5.0f;
    static constexpr float kCoverDelay = 0.5f;  // from the switch to the loading world to the cover
    static constexpr float kFlutterArea = 50;
    // The drift centres of the three pictures of each question (panel coordinates).
    static constexpr std::array<engine::Vec2, 3> kPlaces = {engine::Vec2(460, 750), engine::Vec2(180, 525),
                                                           engine::Vec2(460, 300)};
    // Scheduler key of a pending rating reward pop-up.
    static constexpr const char* kRateRewardKey = "MXRoomSelectScreen::rate_reward";

    explicit MXRoomSelectScreen(ELayoutId id);

    void InitUI(engine::ui::Layout* panel) override;
    void RefreshData() override;
    void Open() override;
    // Drops rating reward pop-ups still pending (the coins are paid already).
    void Dispose() override;

    void ShowRoomMode();
    void HideRoomMode();
    void ShowRoleMode();
    void HideRoleMode();
    void FadeInRooms();
    void FadeOutRooms();
    void FadeInRoles();
    void FadeOutRoles();
    void SetTouchOn();
    void SetTouchOff();

    // The back step (also the hardware back key).
    void HandleBack() override;
    // Effects between the questions: each starts its effect and says how long it lasts.
    float EffectRoom2Role(int mode);
    float EffectRole2Room();
    float EffectRole2Play(int role);
    void SelectRoom(int mode);
    void SelectRole(int role);

    // The game flow state each room starts in (spa 1, makeover 3, dress-up 2); -1 for no room.
    static int RoomMenuState(int mode);

    // Widgets, for the tests and the automation.
    engine::ui::Widget* home_btn() const { return home_btn_; }
    engine::ui::Layout* room_panel() const { return room_panel_; }
    engine::ui::Layout* role_panel() const { return role_panel_; }
    engine::ui::Widget* room(int mode) const { return rooms_[mode].widget(); }
    engine::ui::Widget* role(int role) const { return roles_[role].widget(); }
    engine::Armature* select_ani() const { return select_ani_; }
    engine::ui::Layout* rate_panel() const { return rate_panel_; }
    engine::ui::ImageView* rate_close() const { return rate_close_; }
    bool leaving() const { return leaving_; }
    // At the room question: its panel shown at full opacity (or missing).
    bool AtRoomQuestion() const;

private:
    void onHomePageBtnClick(engine::Ref* sender);
    void onRoomSelectBtnClick(engine::Ref* sender);
    void onRoleSelectBtnClick(engine::Ref* sender);
    void onRateTouch();
    void onRateCloseTouch();
    // Touch off, and on again kTouchLock later unless the screen is being left by then.
    void LockTouch();
    // After the effect's `effect` seconds the sparkle over `picture`, then `step` once the
    // effect and kSparkleLead have passed again.
    void SparkleThen(engine::ui::Widget* picture, float effect, Callback step);
    // The sparkle over a picture (at its anchor point, wherever the picture drifted).
    void PlaySelectSparkle(engine::ui::Widget* picture);
    // After the cover: the play world, started in the room's menu state.
    void EnterPlay();
    // The rating recorded and its coins paid, in one write; false (nothing recorded) without
    // the purse.
    bool PayRateReward();
    void ForEachTouchWidget(void (*fn)(engine::ui::Widget*)) const;

    engine::ui::Widget* home_btn_ = nullptr;
    engine::ui::Layout* room_panel_ = nullptr;
    std::array<MXWidget, 3> rooms_;
    engine::ui::Layout* role_panel_ = nullptr;
    std::array<MXWidget, 3> roles_;
    engine::Armature* select_ani_ = nullptr;
    engine::ui::Layout* rate_panel_ = nullptr;
    engine::ui::ImageView* rate_close_ = nullptr;
    bool leaving_ = false;
    int rate_rewards_ = 0;  // reward pop-ups scheduled so far: each gets its own key
};

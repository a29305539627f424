/*
 * Takes the player through a room pick and a princess pick, then hands both to the play world.
 * InitUI finds the widgets and wires their touches; a picture's tag becomes the argument of
 * SelectRoom or SelectRole, which store the choice in MXRuntimeInfo at once. What follows is a
 * chain of delayed callbacks (squash, sparkle, next step), each holding a RefPtr so that the
 * screen outlives its timers. EnterPlay, at the end of the princess chain, reads the room mode
 * back from MXRuntimeInfo. leaving_ ties the chains together: once SelectRole sets it, the back
 * step and the touch unlock do nothing until RefreshData clears it.
 */
#include "MXScene/MXMenu/MXRoomSelectScreen.h"

#include <string>

#include "MXScene/MXMenu/CoinPayment.h"
#include "MXAssert.h"
#include "MXData/MXDataLevel.h"
#include "MXData/MXRuntimeInfo.h"
#include "MXData/MXUserInfo.h"
#include "MXScene/MXLayoutLogicFactory.h"
#include "MXScene/MXLoading/MXLoadingScreen.h"
#include "MXScene/MXMenu/MXCoinReward.h"
#include "MXScene/MXMenu/MXMenuFrameScreen.h"
#include "MXScene/MXMenu/MXMenuPeers.h"
#include "MXScene/MXMenu/MXMenuSupport.h"
#include "MXScene/MXSceneManager.h"
#include "StateMachine/Fsm.h"
#include "engine/armature/Armature.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

using namespace engine;
using namespace menu_support;

MX_REGISTER_LAYOUT_LOGIC(LAYOUT_ROOM_SELECT, MXRoomSelectScreen)

namespace {
// The index becomes the widget's tag and then the room mode, so this order has to match the
// ROOM_MODE_ values.
constexpr std::array<const char*, 3> kRoomNames = {"Image_spa", "Image_makeover", "Image_dressup"};
// The index is cast to EGameRoleType in SelectRole, so the order matters here too.
constexpr std::array<const char*, 3> kRoleNames = {"Image_role_1", "Image_role_2", "Image_role_3"};
constexpr float kSquash = 0.6f;  // NodeCute's two steps

// The direct child `name` of `root` as a T; a missing one (or a missing root) is one assertion
// line naming the caller, so each widget the screen lacks is reported where it is looked up.
template <class T>
T* Child(Node* root, const char* name, const char* function, int line) {
    // A widget of another class ends up null just like an absent one. With a null root each child
    // looked up under it is reported as well.
    T* child = root ? dynamic_cast<T*>(root->getChildByName(name)) : nullptr;
    if (!child) {
        MX::LogAssert(__FILE__, function, line);
        Log::debug("MXRoomSelectScreen: no \"%s\" of the expected class", name);
    }
    return child;
}
// A macro, so that __func__ and __LINE__ are those of the lookup; written inside Child they would
// name Child itself.
#define ROOM_SELECT_CHILD(T, root, name) Child<T>(root, name, __func__, __LINE__)

// NodeCute, then `then`; without the widget `then` still runs when the squash would have ended.
void Squash(ui::Widget* widget, MXLayoutLogic::Callback then, bool stop_first, bool reset_scale) {
    if (widget)
        MXLayoutLogic::NodeCute(widget, std::move(then), stop_first, reset_scale);
    else
        MXLayoutLogic::DelayTimeFunc(kSquash, std::move(then));
}

// SetOn and SetOff are plain functions because ForEachTouchWidget takes a function pointer, and
// they accept null because it passes on widgets that were not found.
void SetOn(ui::Widget* widget) {
    if (widget) widget->setEnabled(true);
}
void SetOff(ui::Widget* widget) {
    if (widget) widget->setEnabled(false);
}
}  // namespace

MXRoomSelectScreen::MXRoomSelectScreen(ELayoutId id) : MXLayoutLogic(id) {}

void MXRoomSelectScreen::InitUI(ui::Layout* panel) {
    // The panels are looked up before their children, since room_panel_, role_panel_ and
    // rate_panel_ serve as roots for the later lookups.
    home_btn_ = ROOM_SELECT_CHILD(ui::Widget, panel, "Button_home");
    room_panel_ = ROOM_SELECT_CHILD(ui::Layout, panel, "Panel_room");
    role_panel_ = ROOM_SELECT_CHILD(ui::Layout, panel, "Panel_role");
    std::array<ui::Widget*, 3> rooms{}, roles{};
    for (int i = 0; i < 3; ++i) {
        rooms[i] = ROOM_SELECT_CHILD(ui::Widget, room_panel_, kRoomNames[i]);
        roles[i] = ROOM_SELECT_CHILD(ui::Widget, role_panel_, kRoleNames[i]);
    }
    rate_panel_ = ROOM_SELECT_CHILD(ui::Layout, panel, "Panel_wuxing");
    rate_close_ = ROOM_SELECT_CHILD(ui::ImageView, rate_panel_, "Img_close");

    for (int i = 0; i < 3; ++i) {
        // The handlers learn which picture was touched from this tag alone: the second room has
        // tag 1 and arrives as SelectRoom(1).
        if (rooms[i]) rooms[i]->setTag(i);
        if (roles[i]) roles[i]->setTag(i);
        OnTouch(rooms[i], true, [this](Ref* sender) { onRoomSelectBtnClick(sender); });
        OnTouch(roles[i], true, [this](Ref* sender) { onRoleSelectBtnClick(sender); });
    }
    OnTouch(home_btn_, true, [this](Ref* sender) { onHomePageBtnClick(sender); });
    OnTouch(rate_panel_, false, [this](Ref*) { onRateTouch(); });
    OnTouch(rate_close_, false, [this](Ref*) { onRateCloseTouch(); });

    select_ani_ = AddAnimation(kSelectAni, panel, Vec2());

    using F = FitResolution;
    Fit(home_btn_, F::FIT_LEFT, F::FIT_TOP);
    Fit(room_panel_, F::FIT_CENTER, F::FIT_CENTER);
    Fit(role_panel_, F::FIT_CENTER, F::FIT_CENTER);
    for (int i = 0; i < 3; ++i) {
        rooms_[i].set_widget(rooms[i], true);
        roles_[i].set_widget(roles[i], true);
    }

    if (rate_panel_) {
        rate_panel_->setBackGroundColorOpacity(255);
        rate_panel_->setVisible(MXDataLevel::getIsShowRate());
    }
    if (rate_close_) rate_close_->setTouchEnabled(true);
}

void MXRoomSelectScreen::RefreshData() {
    // Nothing else clears the flag. Left set from the last visit, it would keep the back step
    // ignored and stop LockTouch from turning touches on again.
    leaving_ = false;
    for (ui::Layout* p : {room_panel_, role_panel_}) {
        if (!p) continue;
        // A cross-fade cut short leaves a panel half transparent, and AtRoomQuestion wants exactly
        // 255. The actions stop first, or a running fade would overwrite the opacity set next.
        p->stopAllActions();
        p->setOpacity(255);
    }
    ShowRoomMode();
    HideRoleMode();
    SetTouchOn();
    // The sparkle of the last pick has ended; it waits hidden for the next one.
    if (select_ani_) {
        StopAnimation(select_ani_);
        select_ani_->setVisible(false);
    }
    Show(rate_panel_, MXDataLevel::getIsShowRate());
    if (MXMenuFrame* frame = MenuPeer(MXMenuFrame, LAYOUT_MENU_FRAME)) {
        frame->hide_coin_menu();
        frame->HideBtnsMenu();
    }
}

void MXRoomSelectScreen::Open() {
    MXSoundManage::sharedInstance().playMusic(AUDIO_MUSIC_HOME);
    const Size area(kFlutterArea, kFlutterArea);
    for (std::size_t i = 0; i < kPlaces.size(); ++i) {
        // Room i and princess i share kPlaces[i], as their panels take turns: index 1 puts both at
        // (180, 525).
        for (MXWidget* w : {&rooms_[i], &roles_[i]}) {
            ui::Widget* widget = w->widget();
            if (!widget) continue;
            widget->setPosition(kPlaces[i]);
            w->set_initial_pos(kPlaces[i]);
            // Position and scale are set anew before the drift starts, whatever the last visit's
            // drift and squash left behind.
            widget->setScale(1);
            NodeFlutter(widget, kPlaces[i], area, true);
        }
    }
}

void MXRoomSelectScreen::Dispose() {
    // Rating pop-ups are scheduled with this screen as their target, so one call drops them all,
    // whatever their numbered keys.
    if (Director* director = Director::peekInstance()) director->getScheduler().unscheduleAllForTarget(this);
}

// ---- the two questions ---------------------------------------------------------------------

void MXRoomSelectScreen::ShowRoomMode() { Show(room_panel_, true); }
void MXRoomSelectScreen::HideRoomMode() { Show(room_panel_, false); }
void MXRoomSelectScreen::ShowRoleMode() { Show(role_panel_, true); }
void MXRoomSelectScreen::HideRoleMode() { Show(role_panel_, false); }

void MXRoomSelectScreen::FadeInRooms() { FadeInNode(room_panel_, false, kPanelFade); }

void MXRoomSelectScreen::FadeOutRooms() {
    RefPtr<MXRoomSelectScreen> self(this);
    // The panel is hidden only when the fade has ended; until then it is still visible, and
    // AtRoomQuestion tells a fading panel from a shown one by its opacity.
    FadeOutNode(room_panel_, kPanelFade, [self] { self->HideRoomMode(); });
}

void MXRoomSelectScreen::FadeInRoles() { FadeInNode(role_panel_, false, kPanelFade); }

void MXRoomSelectScreen::FadeOutRoles() {
    RefPtr<MXRoomSelectScreen> self(this);
    FadeOutNode(role_panel_, kPanelFade, [self] { self->HideRoleMode(); });
}

// The rating panel and its close picture are not in the list, so turning touch off leaves them as
// they are. The callee must accept null.
void MXRoomSelectScreen::ForEachTouchWidget(void (*fn)(ui::Widget*)) const {
    fn(home_btn_);
    for (const MXWidget& w : roles_) fn(w.widget());
    for (const MXWidget& w : rooms_) fn(w.widget());
}

void MXRoomSelectScreen::SetTouchOn() { ForEachTouchWidget(SetOn); }
void MXRoomSelectScreen::SetTouchOff() { ForEachTouchWidget(SetOff); }

bool MXRoomSelectScreen::AtRoomQuestion() const {
    // Without the room panel there is no question to go back to: the step leads home.
    return !room_panel_ || (room_panel_->isVisible() && room_panel_->getOpacity() == 255);
}

// The three effects start nothing and last 0 s, so at present the waits built on them add no time:
// the sparkle follows the squash directly and the next step comes kSparkleLead later.
float MXRoomSelectScreen::EffectRoom2Role(int) { return 0; }
float MXRoomSelectScreen::EffectRole2Room() { return 0; }
float MXRoomSelectScreen::EffectRole2Play(int) { return 0; }

// The states do not follow the order of kRoomNames: makeover gives 3 and dress-up 2. EnterPlay
// takes a negative result as the sign not to switch worlds.
int MXRoomSelectScreen::RoomMenuState(int mode) {
    switch (mode) {
        case ROOM_MODE_SPA: return 1;
        case ROOM_MODE_MAKEOVER: return 3;
        case ROOM_MODE_DRESSUP: return 2;
        default: return -1;
    }
}

// ---- steps ---------------------------------------------------------------------------------

void MXRoomSelectScreen::HandleBack() {
    if (leaving_) {
        Log::debug("MXRoomSelectScreen: a princess is chosen; the back step is ignored");
        return;
    }
    Click();
    RefPtr<MXRoomSelectScreen> self(this);
    Squash(home_btn_,
           [self] {
               const float d = self->EffectRole2Room();
               DelayTimeFunc(d, Callback([self] {
                   // The question is read here, after the 0.6 s squash, and not at the tap: a 0.2
                   // s cross-fade that was running at the tap has ended by now.
                   if (self->AtRoomQuestion()) {
                       MXSceneManager::SharedSceneManager().GoToHomePageScreen();
                   } else {
                       self->FadeOutRoles();
                       self->FadeInRooms();
                   }
               }));
           },
           true, true);
    LockTouch();
}

void MXRoomSelectScreen::SelectRoom(int mode) {
    // The check comes before rooms_[mode] is indexed; a tag outside the range is logged and
    // dropped with nothing stored.
    if (!MX_ASSERT_LOG(mode >= 0 && mode < ROOM_MODE_COUNT)) return;
    // Stored at the pick, long before EnterPlay reads it. Going back and picking another room
    // simply overwrites it.
    MXRuntimeInfo::SharedRuntimeInfo().set_room_mode(mode);
    Play(AUDIO_SELECT);
    RefPtr<MXRoomSelectScreen> self(this);
    Squash(rooms_[mode].widget(),
           [self, mode] {
               self->SparkleThen(self->room(mode), self->EffectRoom2Role(mode), [self] {
                   self->FadeOutRooms();
                   self->FadeInRoles();
               });
           },
           false, false);
    // The cross-fade starts 0.6 + 0.5 = 1.1 s after the pick, inside the 1.2 s lock, so no second
    // picture can be tapped before the question starts to change.
    LockTouch();
}

void MXRoomSelectScreen::SelectRole(int role) {
    if (!MX_ASSERT_LOG(role >= 0 && role < ROLE_COUNT)) return;
    MXRuntimeInfo::SharedRuntimeInfo().set_current_role(static_cast<EGameRoleType>(role));
    Play(AUDIO_SELECT);
    // Touch stays off: the screen is being left.
    leaving_ = true;
    RefPtr<MXRoomSelectScreen> self(this);
    Squash(roles_[role].widget(),
           [self, role] {
               // Counted from the pick, the squash ends at 0.6 s, the loading world opens at 1.1 s
               // and the cover is asked for at 1.6 s; EnterPlay is handed to the cover as its
               // callback.
               self->SparkleThen(self->role(role), self->EffectRole2Play(role), [self, role] {
                   SetOff(self->role(role));
                   if (MXGameContentApi* content = MenuPeer(MXGameContentApi, LAYOUT_GAME_CONTENT))
                       content->RefreshRole();
                   MXSceneManager::SharedSceneManager().GoToLoadingScreen();
                   // On the loading world now: the cover, then play.
                   DelayTimeFunc(kCoverDelay, Callback([self] {
                       if (MXLoadingScreen* loading = MenuPeer(MXLoadingScreen, LAYOUT_LOADING))
                           loading->ShowNativeAdLoading([self] { self->EnterPlay(); });
                   }));
               });
           },
           false, false);
    // SetTouchOff and not LockTouch, so that no timer turns the pictures on again; the next
    // RefreshData does that.
    SetTouchOff();
}

void MXRoomSelectScreen::EnterPlay() {
    // The state is worked out before the switch, so a mode without one leaves the player where he
    // is instead of in a play world with no state to start in.
    const int state = RoomMenuState(MXRuntimeInfo::SharedRuntimeInfo().room_mode());
    if (state < 0) {
        Log::debug("MXRoomSelectScreen: room mode %d has no play state", MXRuntimeInfo::SharedRuntimeInfo().room_mode());
        return;
    }
    MXSceneManager::SharedSceneManager().GoToGameScreen();
    Fsm* game = MXRuntimeInfo::SharedRuntimeInfo().game_fsm();
    if (MX_ASSERT_LOG(game)) game->GoState(Fsm::kRootStateId, state);
}

void MXRoomSelectScreen::LockTouch() {
    SetTouchOff();
    RefPtr<MXRoomSelectScreen> self(this);
    DelayTimeFunc(kTouchLock, Callback([self] {
        // The flag is read when the timer fires, so a princess chosen during the lock still
        // counts.
        if (!self->leaving_) self->SetTouchOn();
    }));
}

// The effect's time is waited twice, before the sparkle and again before the step: an effect of 1
// s would give the sparkle at 1 s and the step at 2.5 s. A null picture only loses the sparkle;
// the step runs all the same.
void MXRoomSelectScreen::SparkleThen(ui::Widget* picture, float effect, Callback step) {
    RefPtr<MXRoomSelectScreen> self(this);
    RefPtr<ui::Widget> keep(picture);
    DelayTimeFunc(effect, Callback([self, keep, effect, step] {
        self->PlaySelectSparkle(keep.get());
        DelayTimeFunc(effect + kSparkleLead, step);
    }));
}

void MXRoomSelectScreen::PlaySelectSparkle(ui::Widget* picture) {
    if (!select_ani_ || !picture || !select_ani_->getParent()) return;
    // Picture and sparkle have different parents, so the point goes through world space. For a
    // picture of 200 by 100 anchored at its middle it starts as (100, 50) in the picture's own
    // space.
    const Vec2 world = picture->convertToWorldSpace(picture->getAnchorPointInPoints());
    select_ani_->setPosition(select_ani_->getParent()->convertToNodeSpace(world));
    PlayAnimation(select_ani_, kSelectAni);
}

// ---- handlers ------------------------------------------------------------------------------

void MXRoomSelectScreen::onHomePageBtnClick(Ref*) { HandleBack(); }

void MXRoomSelectScreen::onRoomSelectBtnClick(Ref* sender) {
    if (auto* widget = dynamic_cast<ui::Widget*>(sender)) SelectRoom(widget->getTag());
}

void MXRoomSelectScreen::onRoleSelectBtnClick(Ref* sender) {
    if (auto* widget = dynamic_cast<ui::Widget*>(sender)) SelectRole(widget->getTag());
}

void MXRoomSelectScreen::onRateTouch() {
    RefPtr<MXRoomSelectScreen> self(this);
    // The panel goes away whether or not the payment succeeds; only the pop-up depends on
    // PayRateReward.
    delayExecute(rate_panel_, kPanelFade, [self] {
        self->rate_panel_->stopAllActions();
        self->rate_panel_->setVisible(false);
        MXDataLevel::Comment();
        if (!self->PayRateReward()) return;
        // Only the pop-up waits; on the scheduler it outlives a world switch within the 5 s.
        const std::string key = std::string(kRateRewardKey) + std::to_string(++self->rate_rewards_);
        // The counter at the end of the key gives the first pop-up 1 and the second 2, so neither
        // takes the other's timer. The target is a plain pointer, the one Dispose unschedules by.
        Director::getInstance().getScheduler().scheduleOnce(
            [](float) { coin_reward::ShowCoinRewardPopup(kRateCoins); }, self.get(), kRateReward, key);
    });
}

void MXRoomSelectScreen::onRateCloseTouch() {
    RefPtr<MXRoomSelectScreen> self(this);
    // Closing only hides the panel: no rating is recorded and no coins are paid.
    delayExecute(rate_close_, kPanelFade, [self] {
        self->rate_close_->stopAllActions();
        Show(self->rate_panel_, false);
    });
}

// UserRate is handed to Pay as a callback; called ahead of it, the rating would be recorded even
// when Pay returns false.
bool MXRoomSelectScreen::PayRateReward() {
    // Without the purse nothing is recorded: the panel asks again next time, and pays then.
    return coin_payment::Pay(kRateCoins, [] { MXUserInfo::SharedUserInfo().UserRate(); });
}

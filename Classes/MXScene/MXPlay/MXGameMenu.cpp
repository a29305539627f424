/*
 * Builds the play screen's menu layer, wires up its touches, and registers the callbacks the game
 * flow machine runs as rooms are entered and left. InitUI must come first: it builds the bar and
 * only then attaches the handlers that work on it. A room entry resets the shared bar, sub-menu
 * and progress state at once, then leaves the fade-in and the step reset to a delayed call. Those
 * delayed calls go through Later, which drops them once Dispose has set disposed_. Replay leads
 * from the reward back to the room before it, so that room's entry callback runs again.
 */
#include "MXScene/MXPlay/MXGameMenu.h"

#include "MXData/MXFsmEventIds.h"
#include "MXData/MXRuntimeInfo.h"
#include "MXData/MXUserInfo.h"
#include "MXScene/MXLayoutLogicFactory.h"
#include "MXScene/MXLayoutManager.h"
#include "MXScene/MXMenu/MXMenuFrameScreen.h"
#include "MXScene/MXPlay/GameItemWidget.h"
#include "MXScene/MXPlay/MXGameContent.h"
#include "MXScene/MXSceneManager.h"
#include "MXSound/MXSoundManage.h"
#include "StateMachine/Fsm.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scheduler.h"
#include "engine/ui/Layout.h"

using namespace engine;

MX_REGISTER_LAYOUT_LOGIC(LAYOUT_GAME_MENU, MXGameMenu)

namespace {
Fsm* ItemFsm() { return MXRuntimeInfo::SharedRuntimeInfo().item_fsm(); }
Fsm* GameFsm() { return MXRuntimeInfo::SharedRuntimeInfo().game_fsm(); }
}  // namespace

MXGameMenu::MXGameMenu(ELayoutId id) : MXLayoutLogic(id), machine_(RefPtr<MXGameItemMachine>::adopt(new MXGameItemMachine(this))) {}

// The machine was given this menu's plain pointer and is reference counted, so another holder
// could keep it alive longer than the menu. Detaching it here comes before the members are
// destroyed.
MXGameMenu::~MXGameMenu() { machine_->Detach(); }

// ---- building ---------------------------------------------------------------------------------

void MXGameMenu::OnDesignSizeChanged(const Size& old_design) { tool_bar_.Refit(old_design); }

void MXGameMenu::InitUI(ui::Layout* panel) {
    if (!MX_ASSERT_LOG(panel)) return;
    // The whole screen is the menu layer: a touch anywhere closes an open sub-menu.
    panel->setContentSize(Director::getInstance().getWinSize());
    panel->setTouchEnabled(true);
    // The panel covers the whole window, so swallowing its touches would keep them from everything
    // beneath it.
    panel->setSwallowTouches(false);
    panel->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType type) {
        layerTouchCallback(sender, static_cast<int>(type));
    });
    tool_bar_.Build(panel);

    // The play content hears every touch of the play screen (it does nothing with them yet).
    if (Node* touch_panel = GetChild<ui::Layout>(panel, "Panel_touch")) {
        touch_panel->setContentSize(panel->getContentSize());
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(false);
        // Returning true claims the touch; without it the moved, ended and cancelled callbacks
        // would not come. Content() is looked up on each touch, so the listener holds no pointer
        // that could go stale when the layout changes.
        listener->onTouchBegan = [](Touch* touch, Event*) {
            if (MXGameContent* content = Content()) content->user_touch_begin(touch->getLocation());
            return true;
        };
        listener->onTouchMoved = [](Touch* touch, Event*) {
            if (MXGameContent* content = Content()) content->user_touch_move(touch->getLocation());
        };
        listener->onTouchEnded = [](Touch* touch, Event*) {
            if (MXGameContent* content = Content()) content->user_touch_end(touch->getLocation());
        };
        // A cancelled touch is reported as an end, so content that heard a touch begin is also
        // told it is over. This copies the function, so it has to follow the assignment of
        // onTouchEnded.
        listener->onTouchCancelled = listener->onTouchEnded;
        Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, touch_panel);
        panel_touch_listener_ = listener;
    }

    regist_game_fsm();
    regist_item_fsm();
}

void MXGameMenu::Open() { UnlockMenu(); }

void MXGameMenu::Dispose() {
    // Set before the parts are taken down, so that calls still waiting in Later find it and do
    // nothing to a cleared bar.
    disposed_ = true;
    machine_->StopShakeListening();
    if (panel_touch_listener_) {
        Director::getInstance().getEventDispatcher().removeEventListener(panel_touch_listener_.get());
        panel_touch_listener_ = nullptr;
    }
    // A plain pointer to a tool that the bar keeps by reference, so it is dropped before the bar
    // is cleared.
    current_item_ = nullptr;
    tool_bar_.Clear();
}

// Returns false with an empty hand, so the caller can tell that no tool took the target.
bool MXGameMenu::SetCurrentItemTarget(int monster) {
    if (!current_item_) return false;
    current_item_->set_target(monster);
    return true;
}

// Looked up on each call and never kept, since the layout can be missing; callers test the result
// for null.
MXMenuFrame* MXGameMenu::Frame() {
    MXLayout* layout = MXLayoutManager::SharedLayoutManager().GetLayout(LAYOUT_MENU_FRAME);
    MXMenuFrame* frame = layout ? layout->logic_cast<MXMenuFrame>() : nullptr;
    MX_ASSERT_LOG(frame);
    return frame;
}

MXGameContent* MXGameMenu::Content() {
    MXLayout* layout = MXLayoutManager::SharedLayoutManager().GetLayout(LAYOUT_GAME_CONTENT);
    MXGameContent* content = layout ? layout->logic_cast<MXGameContent>() : nullptr;
    MX_ASSERT_LOG(content);
    return content;
}

// Runs the call after the delay unless the menu has been disposed by then. The guard holds a
// reference to the menu until it has run, which is why callers here may capture a plain this.
void MXGameMenu::Later(float delay, std::function<void()> call) {
    RefPtr<MXGameMenu> self(this);
    Callback guarded = [self, call] {
        if (!self->disposed_) call();
    };
    // On the world, so it ends with it; without a world (never in the game) on the scheduler.
    if (MXSceneManager::SharedSceneManager().current_scene()) {
        DelayTimeFunc(delay, std::move(guarded));
        return;
    }
    // Each scheduled call gets its own key, MXGameMenu:1, then MXGameMenu:2, so several waiting
    // calls on this one target stay separate entries.
    static int next_key = 0;
    Director::getInstance().getScheduler().scheduleOnce([guarded](float) { guarded(); }, this, delay,
                                                        formatString("MXGameMenu:%d", ++next_key));
}

// ---- the game flow machine ----------------------------------------------------------------------

void MXGameMenu::SendItemEvent(int event) {
    if (Fsm* fsm = ItemFsm()) fsm->HandleEvent(event);
}

// Gives -1 without a machine, which matches none of the item states, as those are numbered from 0.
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

void MXGameMenu::regist_game_fsm() {
    Fsm* fsm = GameFsm();
    if (!MX_ASSERT_LOG(fsm)) return;
    // A state that is not found is asserted and skipped, so the remaining rooms still get their
    // callbacks.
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
        s->state_info().AddEventInfo(GAME_EVENT_REPLAY, this, &MXGameMenu::reward_event_replay);
        s->state_info().AddEventInfo(GAME_EVENT_NEXT, this, &MXGameMenu::reward_event_next);
    }
    if (NativeState* s = state(GAME_STATE_PHOTOGRAPH)) {
        s->state_info().AddOnEnterInfo(this, &MXGameMenu::photograph_on_enter);
        s->state_info().AddOnExitInfo(this, &MXGameMenu::photograph_on_exit);
    }
    // Activated last, so that the first state the machine enters already has its callbacks.
    fsm->set_active(true);
}

// ---- rooms ------------------------------------------------------------------------------------

void MXGameMenu::game_reset_on_enter(BaseState*) {
    // The hand is emptied before the reset works on the tools.
    ReleaseHand();
    progress_.ClearProgressIndex();
    GameReset();
}

void MXGameMenu::game_reset_on_exit(BaseState*) {}

// The bar is shown and reset at once, but fades in only after kRoomEnterDelay (1.2 s), together
// with the step's return to 0.
void MXGameMenu::menu_spa_on_enter(BaseState*) {
    ReleaseHand();
    if (MXMenuFrame* frame = Frame()) frame->ResetRoomButtons();
    MXSoundManage::sharedInstance().playMusic(AUDIO_MUSIC_PLAY);
    ShowItemMenu();
    ShowSpaMakeoverMenuBg();
    ResetItemSubMenu();
    ResetSpaItems();
    Later(kRoomEnterDelay, [this] {
        FadeInSpaMenu();
        // Chooses Next or Done by the room current when it runs, 1.2 s after entry.
        ResetCurProgressIndex();
    });
}

void MXGameMenu::menu_makeover_on_enter(BaseState*) {
    ReleaseHand();
    if (MXMenuFrame* frame = Frame()) frame->ResetRoomButtons();
    MXSoundManage::sharedInstance().playMusic(AUDIO_MUSIC_PLAY);
    ShowItemMenu();
    ShowSpaMakeoverMenuBg();
    ResetMakeoverItems();
    ResetItemSubMenu();
    // The one step the spa's entry has no match for; like the resets, it is done before the bar
    // fades in.
    RefreshDefaultDress();
    Later(kRoomEnterDelay, [this] {
        FadeInMakeoverMenu();
        ResetCurProgressIndex();
    });
}

void MXGameMenu::menu_dressup_on_enter(BaseState*) {
    ReleaseHand();
    if (MXMenuFrame* frame = Frame()) frame->ResetRoomButtons();
    MXSoundManage::sharedInstance().playMusic(AUDIO_MUSIC_PLAY);
    ShowItemMenu();
    // The background shared by spa and makeover is not shown here, so the exit has none to hide.
    ResetDressupItems();
    ResetItemSubMenu();
    Later(kRoomEnterDelay, [this] {
        if (MXMenuFrame* frame = Frame()) {
            frame->FadeInDoneBtn();
            // Done is visible but off until CheckCurProgressIndex finds the outfit complete.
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
    // The background waits for kFade so that it does not vanish from behind a bar that is still
    // fading.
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

void MXGameMenu::menu_dressup_on_exit(BaseState*) {
    ReleaseHand();
    FadeOutDressupMenu();
    // There is no Back to fade: the dress-up has no pages, and ResetCurProgressIndex hid the
    // button on entry.
    if (MXMenuFrame* frame = Frame()) frame->FadeOutDoneBtn();
}

void MXGameMenu::reward_on_enter(BaseState*) {
    if (MXGamePassApi* pass = MenuPeer(MXGamePassApi, LAYOUT_GAME_PASS)) pass->EnterGamePass();
    HideMakeoverClearItem();
    FadeOutSubMenu();
}

void MXGameMenu::reward_on_exit(BaseState*) {}
void MXGameMenu::reward_event_next(int) {}

void MXGameMenu::reward_event_replay(int) { reward_event_replay_complete(); }

void MXGameMenu::reward_event_replay_complete() {
    Fsm* fsm = GameFsm();
    if (!MX_ASSERT_LOG(fsm)) return;
    // The reward was entered from the room to replay. After a makeover, for example, its tools and
    // first colours are restored here, and then the machine is sent to GAME_STATE_MAKEOVER again.
    const int previous = fsm->previous_state_id();
    if (previous == GAME_STATE_DRESSUP) {
        if (MXGameContent* content = Content()) content->refresh_res_makeover2dressup();
    } else if (previous == GAME_STATE_MAKEOVER) {
        for (int type = ITEM_COMB; type <= ITEM_CLEAR_LIPS; ++type)
            if (GameItemWidget* tool = item(type)) tool->DressupDefault();
        // The pens and wands show, and paint, their first colour again (only makeover tools
        // change colour, so the whole bar can be refreshed).
        RefreshDefaultItemChange();
    }
    // Without a valid earlier room the machine stays in the reward and the music is left as it is.
    if (previous < GAME_STATE_RESET || previous > GAME_STATE_PHOTOGRAPH) return;
    fsm->GoState(Fsm::kRootStateId, previous);
    MXSoundManage::sharedInstance().playMusic(AUDIO_MUSIC_PLAY);
}

void MXGameMenu::photograph_on_enter(BaseState*) {
    ReleaseHand();
    RefPtr<MXGameMenu> self(this);
    // This callback does not pass through Later, so it holds its own reference to keep the menu
    // alive until the fade ends.
    if (item_menu()) FadeOutNode(item_menu(), kFade, [self] { self->HideItemMenu(); });
    if (MXMenuFrame* frame = Frame()) {
        frame->ShowBtnsMenu();
        // Every visit starts from the first scene.
        frame->SceneReset();
        // Has to follow SceneReset: the step forward then starts from the same place on each
        // visit.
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

void MXGameMenu::photograph_on_exit(BaseState*) {
    if (MXMenuFrame* frame = Frame()) {
        frame->FadeOutDoneBtn();
        frame->FadeOutMapBtn();
        frame->FadeOutTakeCameraBtn();
    }
    // The record is written before the room select refreshes, so that the refresh can already take
    // it into account.
    MXUserInfo::SharedUserInfo().UpdateLockRecord(LOCK_RECORD_PHOTOGRAPH_DONE);
    MXLayout* select = MXLayoutManager::SharedLayoutManager().GetLayout(LAYOUT_ROOM_SELECT);
    if (MX_ASSERT_LOG(select && select->logic())) select->logic()->RefreshData();
}

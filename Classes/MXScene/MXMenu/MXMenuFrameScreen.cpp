/*
 * Runs the frame of buttons around the play area: the folding menu, the arrows, Done, the camera,
 * the gift icon and the coin purse. InitUI() records each button's fitted position, and every
 * later fold, unfold or reset works from those positions. RefreshData() then Open() prepare a
 * world entry, leaving the room's progress buttons alone when returning from a mini game. Menu
 * taps go through onMenuBtnClick() to ActOnMenuTag() after the squash, while Next and Back run
 * callbacks handed in by the current room. Delayed menu steps compare `menu_epoch_` and give up
 * when a newer move or a refresh has replaced them.
 */
#include "MXScene/MXMenu/MXMenuFrameScreen.h"

#include "MXData/GameStringTbl.h"
#include "MXData/MXDataLevel.h"
#include "MXData/MXParticleTbl.h"
#include "MXData/MXRuntimeInfo.h"
#include "MXData/MXSaveManage.h"
#include "MXScene/FitResolution.h"
#include "MXScene/MXLayoutLogicFactory.h"
#include "MXScene/MXMenu/MXMenuPeers.h"
#include "MXScene/MXMenu/MXMenuSupport.h"
#include "MXScene/MXSceneManager.h"
#include "MXScene/MXScreenApi.h"
#include "MXSound/MXSoundManage.h"
#include "StateMachine/Fsm.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextAtlas.h"

using namespace engine;

MX_REGISTER_LAYOUT_LOGIC(LAYOUT_MENU_FRAME, MXMenuFrame)

using namespace menu_support;

namespace {
constexpr char kMenuPanel[] = "Panel_menu_btns";
constexpr float kMenuSettle = 0.5f;  // the menu's buttons take touches again this long after a move
constexpr float kFade = 0.2f;
constexpr float kArrowLock = 0.6f;  // an arrow takes touches again this long after a press

Fsm* GameFsm() { return MXRuntimeInfo::SharedRuntimeInfo().game_fsm(); }
}  // namespace

MXMenuFrame::MXMenuFrame(ELayoutId id) : MXLayoutLogic(id) {}

// Without a state machine the answer is false for every state, so the frame then behaves as
// outside the photo room and the dress-up.
bool MXMenuFrame::InGameState(int state) {
    Fsm* fsm = GameFsm();
    return fsm && fsm->current_state_id() == state;
}

void MXMenuFrame::SetWidgetEnabled(ui::Widget* widget, bool on) {
    if (widget) widget->setEnabled(on);
}

// ---- set-up -----------------------------------------------------------------------------------

void MXMenuFrame::InitUI(ui::Layout* panel) {
    root_ = panel;
    menu_panel_ = GetChild<ui::Layout>(panel, kMenuPanel);
    auto in_panel = [panel](const char* name) { return GetChild2<ui::Button>(panel, kMenuPanel, name); };
    ui::Button* menu = in_panel("Button_menu");
    ui::Button* close = in_panel("Button_close");
    ui::Button* map = in_panel("Button_map");
    ui::Button* sound_on = in_panel("Button_sound_on");
    ui::Button* sound_off = in_panel("Button_sound_off");
    ui::Button* camera = in_panel("Button_camera");
    ui::Button* more = in_panel("Button_more");
    ui::Button* scene = in_panel("Button_scene");
    ui::Button* take_camera = GetChild<ui::Button>(panel, "Button_camera");
    ui::Button* done = GetChild<ui::Button>(panel, "Button_done");
    ui::ImageView* back = GetChild<ui::ImageView>(panel, "Image_arrow_left");
    ui::ImageView* next = GetChild<ui::ImageView>(panel, "Image_arrow_right");
    ui::ImageView* gift = GetChild<ui::ImageView>(panel, "Image_gift");
    ui::Button* reset = GetChild<ui::Button>(panel, "Button_reset");
    coin_bg_ = GetChild<ui::ImageView>(panel, "Image_coin_bg");
    coin_text_ = GetChild<ui::TextAtlas>(coin_bg_, "Text_coin");
    // The frame goes on without what is missing; each gap is one line for this screen.
    for (Node* widget : std::initializer_list<Node*>{menu_panel_, menu, close, map, sound_on, sound_off, camera, more,
                                                     scene, take_camera, done, back, next, gift, reset, coin_bg_,
                                                     coin_text_})
        MX_ASSERT_LOG(widget);

    // The tag picks the action in ActOnMenuTag(). The two sound buttons share one tag because both
    // just flip the switch, and the menu's camera shares one with the big camera; TakePhoto()
    // tells those two apart by pointer.
    const std::pair<ui::Widget*, int> tags[] = {{menu, TAG_MENU},        {close, TAG_CLOSE},    {map, TAG_MAP},
                                                {sound_on, TAG_SOUND},   {sound_off, TAG_SOUND}, {camera, TAG_CAMERA},
                                                {more, TAG_MORE},        {scene, TAG_SCENE},    {take_camera, TAG_CAMERA}};
    for (const auto& [widget, tag] : tags) {
        if (!widget) continue;
        widget->setTag(tag);
        OnTouch(widget, false, [this](Ref* sender) { onMenuBtnClick(sender); });
    }
    OnTouch(gift, false, [this](Ref* sender) { onGiftBtnClick(sender); });
    OnTouch(next, true, [this](Ref* sender) { onNextBtnClick(sender); });
    OnTouch(back, true, [this](Ref* sender) { onBackBtnClick(sender); });

    // Bound here already because ShowSoundBtnByState() needs them; the loop after the fits binds
    // them again, once their positions are final.
    sound_on_btn_.set_widget(sound_on, false);
    sound_off_btn_.set_widget(sound_off, false);
    ShowSoundBtnByState();
    AddBtnEffect(scene);

    using F = FitResolution;
    Fit(menu_panel_, F::FIT_LEFT, F::FIT_TOP);
    // The arrows, Done and the big camera stand on the play area's floor, above the tool bar.
    Fit(back, F::FIT_LEFT, F::FIT_FLOOR);
    Fit(next, F::FIT_RIGHT, F::FIT_FLOOR);
    Fit(done, F::FIT_RIGHT, F::FIT_FLOOR);
    Fit(take_camera, F::FIT_CENTER, F::FIT_FLOOR);
    Fit(gift, F::FIT_RIGHT, F::FIT_TOP);
    Fit(coin_bg_, F::FIT_CENTER, F::FIT_TOP);

    // The positions the file gives (the open menu), once fitted, are the initial ones.
    const std::pair<MXWidget*, ui::Widget*> widgets[] = {
        {&menu_btn_, menu},   {&close_btn_, close},   {&map_btn_, map},     {&sound_on_btn_, sound_on},
        {&sound_off_btn_, sound_off}, {&camera_btn_, camera}, {&more_btn_, more}, {&scene_btn_, scene},
        {&take_camera_btn_, take_camera}, {&done_btn_, done}, {&back_btn_, back}, {&next_btn_, next},
        {&gift_btn_, gift}};
    for (const auto& [mx, widget] : widgets) mx->set_widget(widget, true);

    if (coin_bg_) {
        coin_bg_->setTouchEnabled(true);
        AddTouchListenerNormal(coin_bg_, [this](Ref*) { onCoinTouch(); }, true, AUDIO_CLICK, 0.5f);
    }
}

void MXMenuFrame::RefreshData() {
    // Makes any pending MenuOpen() or MenuClose() callback stale, so that it cannot change the
    // touches set up below.
    ++menu_epoch_;
    menu_open_ = false;
    const bool photo = InGameState(kPhotoState);
    Show(more_btn(), false);
    ShowSoundBtnByState();
    if (!photo) {
        Show(take_camera_btn(), false);
        Show(scene_btn(), false);
    }
    // Back from a mini game the room goes on where it was: its Done, Next and Back stay as the
    // room's progress left them (nothing else would show them again before the next tool).
    if (!returning()) ResetRoomButtons();
    ShowOpaque(menu_panel_);
    if (ui::Widget* menu = menu_btn()) {
        menu->setVisible(true);
        menu->setEnabled(true);
        menu->setScale(1);
    }
    Show(close_btn(), false);

    // Folded: everything under the menu button, out of sight and out of touch.
    const Vec2 fold = menu_btn() ? menu_btn()->getPosition() : Vec2();
    // The four folding buttons wait exactly under the menu button, transparent. Their actions are
    // stopped first, or a move still running would carry them away again.
    ForEachFolding([&fold](ui::Widget* w) {
        w->stopAllActions();
        w->setScale(1);
        w->setPosition(fold);
        w->setOpacity(0);
    });
    if (ui::Widget* more = more_btn()) {
        more->stopAllActions();
        // "More" and "scene" do not fold under the menu button: they rest at the open-menu places
        // of the sound and camera buttons, as in MenuClose().
        more->setPosition(sound_on_btn_.initial_pos());
        more->setOpacity(0);
    }
    if (ui::Widget* scene = scene_btn()) {
        scene->stopAllActions();
        scene->setScale(1);
        scene->setPosition(camera_btn_.initial_pos());
        // Unlike the folded buttons the scene button stays opaque, because the photo room offers
        // it while the menu is closed.
        scene->setOpacity(255);
    }
    SetFoldedTouch(false);
    // SetFoldedTouch() does not touch the scene button, so its state is set separately: on only in
    // the photo room.
    SetWidgetEnabled(scene_btn(), photo);

    set_game_coin();
    Show(coin_bg_, true);
}

// Brings Next, Back and Done to a hidden but whole state, so a later Show needs to change nothing
// but visibility. Done's touch is not restored here; DoneBtnOn() does that.
void MXMenuFrame::ResetRoomButtons() {
    Show(done_btn(), false);
    Show(next_btn(), false);
    Show(back_btn(), false);
    // Arrows left mid-nudge, or faded out when the last room ended, come back whole.
    for (MXWidget* arrow : {&back_btn_, &next_btn_}) {
        if (!arrow->widget()) continue;
        arrow->widget()->stopAllActions();
        arrow->GoInitialPos();
        arrow->widget()->setScale(1);
        arrow->widget()->setOpacity(255);
        arrow->widget()->setEnabled(true);
    }
    if (ui::Widget* done = done_btn()) {
        done->stopAllActions();
        done->setScale(1);
        done->setOpacity(255);
    }
    PlaceDoneBtn();
}

void MXMenuFrame::PlaceDoneBtn() {
    ui::Widget* done = done_btn();
    if (!done) return;
    // Lower in the dress-up, clear of its garment column; however the room was entered.
    Vec2 pos = done_btn_.initial_pos();
    // Taken from the initial position and not from the current one, so repeated calls do not add
    // up: entering the dress-up calls this from RefreshData() and again from Open(), and Done
    // still drops by kDressupDoneDrop once.
    if (InGameState(kDressupState)) pos.y -= kDressupDoneDrop;
    done->setPosition(pos);
}

void MXMenuFrame::Open() {
    if (MXDataLevel::HasIconAD()) {
        ShowGiftBtn();
        PulseNode(gift_btn(), 1.1f, 0.9f, 1.5f, true, true);
        SetBrightnessShader(gift_btn());
    } else {
        HideGiftBtn();
    }
    // The tags hold whether Next and Done are on, so after a mini game they must survive for
    // IsNextBtnOn() to answer as before.
    if (returning()) return;
    if (next_btn()) next_btn()->setTag(kBtnOff);
    if (done_btn()) done_btn()->setTag(kBtnOff);
    PlaceDoneBtn();
}

void MXMenuFrame::ShowSoundBtnByState() {
    const bool on = MXSoundManage::sharedInstance().isSoundOn();
    Show(sound_on_btn(), on);
    Show(sound_off_btn(), !on);
}

// The buttons that gather under the menu button. "More" and "scene" are left out since they have
// other resting places and touch rules; a missing button is skipped.
void MXMenuFrame::ForEachFolding(const std::function<void(ui::Widget*)>& fn) const {
    for (ui::Widget* w : {map_btn(), sound_on_btn(), sound_off_btn(), camera_btn()})
        if (w) fn(w);
}

// The menu and close buttons are opposites: just one of them takes touches. "More" stays off
// either way.
void MXMenuFrame::SetFoldedTouch(bool open) {
    SetWidgetEnabled(menu_btn(), !open);
    SetWidgetEnabled(more_btn(), false);
    SetWidgetEnabled(close_btn(), open);
    ForEachFolding([open](ui::Widget* w) { w->setEnabled(open); });
}

// ---- show / hide ------------------------------------------------------------------------------

void MXMenuFrame::ShowBg() { Show(root_, true); }
void MXMenuFrame::HideBg() { Show(root_, false); }
void MXMenuFrame::ShowBtnsMenu() { ShowOpaque(menu_panel_); }
void MXMenuFrame::HideBtnsMenu() { Show(menu_panel_, false); }

// Works on the scene button, not on map_btn(), which is one of the folding buttons and leaves the
// room. HideMapBtn() and the two map fades do the same.
void MXMenuFrame::ShowMapBtn() {
    ui::Widget* scene = scene_btn();
    if (!scene) return;
    scene->setVisible(true);
    // With the menu folded the scene button takes the camera's place; with the menu open it stays
    // where MenuOpen() sent it.
    if (!menu_open_) scene->setPosition(camera_btn_.initial_pos());
    HandleBtnEffect(scene);
}

void MXMenuFrame::HideMapBtn() { Show(scene_btn(), false); }
void MXMenuFrame::ShowBackBtn() { Show(back_btn(), true); }
void MXMenuFrame::HideBackBtn() { Show(back_btn(), false); }
void MXMenuFrame::ShowNextBtn() { ShowOpaque(next_btn()); }
void MXMenuFrame::HideNextBtn() { Show(next_btn(), false); }
void MXMenuFrame::ShowDoneBtn() { ShowOpaque(done_btn()); }
void MXMenuFrame::HideDoneBtn() { Show(done_btn(), false); }
void MXMenuFrame::ShowTakeCameraBtn() { Show(take_camera_btn(), true); }
void MXMenuFrame::HideTakeCameraBtn() { Show(take_camera_btn(), false); }
void MXMenuFrame::ShowGiftBtn() { Show(gift_btn(), true); }
void MXMenuFrame::HideGiftBtn() { Show(gift_btn(), false); }
void MXMenuFrame::hide_coin_menu() { Show(coin_bg_, false); }

// ---- fades ------------------------------------------------------------------------------------

namespace {
// Shown and faded in over 0.2 s, from transparent when `from_zero`; touch on.
void FadeInOn(ui::Widget* w, bool from_zero, MXLayoutLogic::Callback then = {}) {
    if (!w) return;
    MXLayoutLogic::FadeInNode(w, from_zero, kFade, std::move(then));
    // Touch comes on as the fade starts, not when it ends.
    w->setEnabled(true);
}

// Only a visible widget: touch off at once, faded out, then hidden.
void FadeOutOff(ui::Widget* w) {
    if (!w || !w->isVisible()) return;
    // Touch goes before the fade, so a button on its way out cannot be pressed. The visibility
    // check makes a repeated call on a hidden widget harmless.
    w->setEnabled(false);
    RefPtr<ui::Widget> keep(w);
    MXLayoutLogic::FadeOutNode(w, kFade, [keep] { keep->setVisible(false); });
}

// Only a hidden widget fades in; one left fully opaque starts from transparent.
void FadeInIfHidden(ui::Widget* w) {
    if (!w || w->isVisible()) return;
    // A widget hidden by FadeOutOff() has opacity 0 and simply fades up from there. One hidden by
    // Show() may still be at 255, where a fade to opaque would show nothing, so it is made
    // transparent first.
    FadeInOn(w, w->getOpacity() == 255);
}
}  // namespace

void MXMenuFrame::FadeInBg() {
    // A panel that is visible but only partly opaque does not count as shown: it fades in again
    // from transparent.
    if (!root_ || (root_->isVisible() && root_->getOpacity() == 255)) return;
    FadeInNode(root_, true, kFade);
}

void MXMenuFrame::FadeOutBg() {
    if (!root_ || !root_->isVisible()) return;
    // The callback holds the panel itself, so hiding it does not depend on the frame still being
    // alive.
    RefPtr<ui::Layout> keep(root_);
    FadeOutNode(root_, kFade, [keep] { keep->setVisible(false); });
}

void MXMenuFrame::FadeInBtnsMenu() { FadeInOn(menu_panel_, true); }
void MXMenuFrame::FadeOutBtnsMenu() { FadeOutOff(menu_panel_); }
void MXMenuFrame::FadeInNextBtn() { FadeInIfHidden(next_btn()); }
void MXMenuFrame::FadeOutNextBtn() { FadeOutOff(next_btn()); }
void MXMenuFrame::FadeInBackBtn() { FadeInIfHidden(back_btn()); }
void MXMenuFrame::FadeOutBackBtn() { FadeOutOff(back_btn()); }
void MXMenuFrame::FadeInDoneBtn() { FadeInIfHidden(done_btn()); }
void MXMenuFrame::FadeOutDoneBtn() { FadeOutOff(done_btn()); }

void MXMenuFrame::FadeInTakeCameraBtn() {
    // The snapshot screen gets its PrepareAhead() call as the camera starts to appear, ahead of
    // the first tap.
    if (MXSnapshotShowApi* snapshot = MenuPeer(MXSnapshotShowApi, LAYOUT_SNAPSHOT)) snapshot->PrepareAhead();
    RefPtr<MXMenuFrame> self(this);
    // The swing starts only after the fade, because EffectTakeCameraBtn() begins by stopping every
    // action on the button.
    FadeInOn(take_camera_btn(), true, [self] { self->EffectTakeCameraBtn(); });
}

void MXMenuFrame::FadeOutTakeCameraBtn() { FadeOutOff(take_camera_btn()); }

void MXMenuFrame::FadeInMapBtn() {
    ui::Widget* scene = scene_btn();
    if (!scene) return;
    // Has to come before the fade: it makes the button visible, and HandleBtnEffect() ignores a
    // hidden widget.
    ShowMapBtn();
    FadeInOn(scene, true);
}

void MXMenuFrame::FadeOutMapBtn() { FadeOutOff(scene_btn()); }

// ---- effects ----------------------------------------------------------------------------------

void MXMenuFrame::AddBtnEffect(ui::Widget* widget) {
    if (!MX_ASSERT_LOG(widget)) return;
    const Size& size = widget->getContentSize();
    // The holder is looked up by its tag, so a second call moves the existing one instead of
    // adding another.
    Node* holder = widget->getChildByTag(kEffectTag);
    if (!holder) {
        holder = Node::create();
        holder->setTag(kEffectTag);
        widget->addChild(holder);
    }
    holder->setPosition(size.width * 0.5f, size.height * 0.5f);
    if (!MX_ASSERT_LOG(MXParticleTbl::SharedParticalTbl().particle(PARTICLE_SCENE_BTN))) return;
    // The particle sits off the holder's centre so that turning the holder carries it round the
    // button. On a 100 x 100 button the holder is at (50, 50) and the particle 32 right and 32 up
    // from it, a circle of radius about 45.
    AddParticle(PARTICLE_SCENE_BTN, holder, Vec2(size.width * 0.32f, size.height * 0.32f), true);
}

void MXMenuFrame::HandleBtnEffect(ui::Widget* widget) {
    if (!widget || !widget->isVisible()) return;
    Node* holder = widget->getChildByTag(kEffectTag);
    if (!holder) return;
    auto spin = [](Node* node, float degrees) {
        // Stopped and set back to 0 first, so a repeated call restarts the turn instead of
        // stacking a second one that would double the speed.
        node->stopAllActions();
        node->setRotation(0);
        node->runAction(RepeatForever::create(RotateBy::create(2.5f, degrees)));
    };
    spin(holder, 360);
    // The particle turns back as fast as its holder turns forward, so it circles the button
    // without tilting: after a quarter turn the holder is at 90 degrees, the particle at -90,
    // together 0.
    if (!holder->getChildren().empty()) spin(holder->getChildren().front(), -360);
}

void MXMenuFrame::EffectTakeCameraBtn() {
    ui::Widget* camera = take_camera_btn();
    if (!camera) return;
    camera->stopAllActions();
    // The swing starts from rest at the initial place; starting from wherever the last one was
    // stopped would let the button drift or stay tilted.
    camera->setRotation(0);
    take_camera_btn_.GoInitialPos();
    JeteNode2Angle(camera, true, 1.2f, true);
}

// ---- progress buttons -------------------------------------------------------------------------

void MXMenuFrame::NextBtnOn() {
    ui::Widget* next = next_btn();
    if (!next) return;
    SetSpriteShader(next);
    // The tag is the state itself: IsNextBtnOn() reads nothing else, so look and tag must change
    // together.
    next->setTag(kBtnOn);
    ShowOpaque(next);
    PulseNode(next, 1.2f, 1.0f, 0.2f, false, true);
}

void MXMenuFrame::NextBtnOff() {
    ui::Widget* next = next_btn();
    if (!next) return;
    // Only the look, the tag and the pulse change. Touch stays on, so a tap on the grey arrow
    // still runs `next_callback_`, whereas DoneBtnOff() also disables its button.
    SetGreyShader(next);
    next->setTag(kBtnOff);
    next->stopAllActions();
    next->setScale(1);
}

void MXMenuFrame::DoneBtnOn() {
    ui::Widget* done = done_btn();
    if (!done) return;
    SetSpriteShader(done);
    done->setTag(kBtnOn);
    ShowOpaque(done);
    done->setEnabled(true);
    PulseNode(done, 1.2f, 1.0f, 0.2f, false, true);
}

void MXMenuFrame::DoneBtnOff() {
    ui::Widget* done = done_btn();
    if (!done) return;
    SetGreyShader(done);
    done->setTag(kBtnOff);
    // The pulse has to stop before the scale is reset, or its next frame would overwrite the 1.
    done->stopAllActions();
    done->setScale(1);
    done->setEnabled(false);
}

bool MXMenuFrame::IsNextBtnOn() const { return next_btn() && next_btn()->getTag() == kBtnOn; }

// Shows either Done or Next, never both. Done receives the callback as its click listener; Next
// keeps it in `next_callback_`, which PressArrow() runs after the nudge.
void MXMenuFrame::ActiveNextBtn(SenderCallback callback, bool done_mode) {
    if (done_mode) {
        ShowDoneBtn();
        HideNextBtn();
        // An empty callback leaves Done's present listener in place, while in Next mode an empty
        // one clears the stored callback.
        if (callback && done_btn()) done_btn()->addClickEventListener(std::move(callback));
        return;
    }
    ShowNextBtn();
    NextBtnOn();
    HideDoneBtn();
    next_callback_ = std::move(callback);
}

void MXMenuFrame::ActiveBackBtn(SenderCallback callback) {
    // Fades in only if Back is hidden, so a room may call this again just to replace the callback.
    FadeInBackBtn();
    back_callback_ = std::move(callback);
}

// Steps through 0 to kSceneCount - 1 and starts over: the last index goes to 0, and so does a
// negative one.
void MXMenuFrame::SceneNext() { scene_index_ = (scene_index_ < 0 || scene_index_ >= kSceneCount - 1) ? 0 : scene_index_ + 1; }

// ---- purse ------------------------------------------------------------------------------------

void MXMenuFrame::SetCoinText(int coins) {
    if (coin_text_) coin_text_->setString(formatString("%d", coins));
}

void MXMenuFrame::set_game_coin() {
    SetCoinText(MXSaveManage::sharedInstance().getIntSave(SAVE_ID_GAME_COINS, MXSaveDefault::GAME_COINS));
}

// Adds `delta` to the stored purse and returns whether it was taken. A refusal stores nothing:
// with 30 coins a delta of -50 gives -20, so the dialog opens and the 30 remain. A delta of -30
// gives 0 and is accepted.
bool MXMenuFrame::update_game_coin(int delta) {
    MXSaveManage& save = MXSaveManage::sharedInstance();
    // Summed in 64 bits, since two large ints could overflow before the cap is checked:
    // 2,000,000,000 + 500,000,000 does not fit in 32 bits.
    long long total = static_cast<long long>(delta) + save.getIntSave(SAVE_ID_GAME_COINS, MXSaveDefault::GAME_COINS);
    if (total < 0) {
        // The dialog's OK leads to the shop. Without a message box the payment is still refused,
        // only silently.
        if (MXMessageOkApi* box = MenuPeer(MXMessageOkApi, LAYOUT_MESSAGE_BOX)) {
            box->ShowMsgWithOk(GameStringTbl::SharedGameStringTbl().str(kNoCoinsString),
                               [] {
                                   if (MXShopApi* shop = MenuPeer(MXShopApi, LAYOUT_SHOP)) shop->EnterShop(true, 0);
                               },
                               false, false);
        }
        return false;
    }
    if (total > kCoinsMax) {
        total = kCoinsMax;
        SetCoinText(kCoinsMax);
    } else if (!save.getBoolForKey(MXSaveKey::INIT_TEXT, MXSaveDefault::INIT_TEXT)) {
        // The very first gain still shows 0: the counter counts up from there.
        SetCoinText(0);
        save.setBoolForKey(MXSaveKey::INIT_TEXT, true);
    } else {
        SetCoinText(static_cast<int>(total));
    }
    // The total is now between 0 and kCoinsMax, so the cast back to int loses nothing. The real
    // total is stored even when the counter was just set to 0.
    save.setIntSave(SAVE_ID_GAME_COINS, static_cast<int>(total));
    return true;
}

// ---- menu buttons -----------------------------------------------------------------------------

void MXMenuFrame::onMenuBtnClick(Ref* sender) {
    auto* button = static_cast<ui::Widget*>(sender);
    const int tag = button->getTag();
    clicked_tag_ = tag;
    Click();
    DisableFor(button, kNodeCuteSeconds);
    // Opening or closing moves the whole menu, so every button in it stops taking touches until
    // the new position has settled.
    if (tag == TAG_MENU || tag == TAG_CLOSE) {
        SetWidgetEnabled(menu_btn(), false);
        SetWidgetEnabled(close_btn(), false);
        ForEachFolding([](ui::Widget* w) { w->setEnabled(false); });
        SetWidgetEnabled(scene_btn(), false);
        SetWidgetEnabled(more_btn(), false);
    }
    RefPtr<MXMenuFrame> self(this);
    RefPtr<ui::Widget> keep(button);
    NodeCute(button, [self, keep, tag] {
        // Enabled before the action, not after it: NextPhotoScene() switches the scene button off
        // for its change, and a later EnableNow() would undo that.
        EnableNow(keep.get());
        self->ActOnMenuTag(tag, keep.get());
    }, true, true);
}

void MXMenuFrame::ActOnMenuTag(int tag, ui::Widget* button) {
    switch (tag) {
        case TAG_MENU: MenuOpen(); break;
        case TAG_CLOSE: MenuClose(); break;
        case TAG_MAP: ConfirmLeave(); break;
        case TAG_SOUND: {
            MXSoundManage& sound = MXSoundManage::sharedInstance();
            sound.setSoundOn(!sound.isSoundOn());
            ShowSoundBtnByState();
            // A second click after the flip, so that turning the sound on can be heard at once.
            Click();
            break;
        }
        case TAG_CAMERA: TakePhoto(button); break;
        case TAG_SCENE: NextPhotoScene(); break;
        default: break;  // the hidden "more" button has nothing to do
    }
}

void MXMenuFrame::ConfirmLeave() {
    if (MXMessageBoxApi* box = MenuPeer(MXMessageBoxApi, LAYOUT_MESSAGE_BOX)) {
        RefPtr<MXMenuFrame> self(this);
        // Only "yes" has an action: it leaves for the home page. The "no" callback is empty.
        box->ShowMsgWithYN(GameStringTbl::SharedGameStringTbl().str(kLeaveString),
                           [self] { self->LeavePlayForHomePage(); }, {});
    }
    MXRuntimeInfo::SharedRuntimeInfo().PlayRoleStartOver();
}

void MXMenuFrame::LeavePlayForHomePage() {
    // The frame is not rebuilt with the world, so buttons belonging to the room are hidden here by
    // hand.
    MXSceneManager::SharedSceneManager().GoToHomePageScreen();
    HideNextBtn();
    HideBackBtn();
    HideMapBtn();
    HideTakeCameraBtn();
}

void MXMenuFrame::TakePhoto(ui::Widget* button) {
    Play(AUDIO_CAMERA);
    if (MXSnapshotShowApi* snapshot = MenuPeer(MXSnapshotShowApi, LAYOUT_SNAPSHOT)) {
        RefPtr<MXMenuFrame> self(this);
        snapshot->ShowSnapshotWithAction([self] {
            // The snapshot closes at some later time; if the game has left the photo state by
            // then, Done must not appear in another room.
            if (!InGameState(kPhotoState)) return;
            // Needed before ActiveNextBtn(), which in Done mode only shows the button and sets its
            // listener; the colour, the tag, the touch and the pulse come from here.
            self->DoneBtnOn();
            self->ActiveNextBtn(
                [](Ref* sender) {
                    Click();
                    // One Done: a second tap would overwrite the room the pass screen returns to.
                    if (auto* done = dynamic_cast<ui::Widget*>(sender)) done->setEnabled(false);
                    if (Fsm* fsm = GameFsm(); MX_ASSERT_LOG(fsm)) fsm->GoState(Fsm::kRootStateId, kRewardState);
                },
                true);
        });
    }
    // The squash has disturbed the big camera's swing, so it is started again; the small camera in
    // the menu has none.
    if (button && button == take_camera_btn()) EffectTakeCameraBtn();
}

void MXMenuFrame::NextPhotoScene() {
    if (Fsm* fsm = GameFsm(); MX_ASSERT_LOG(fsm)) fsm->GoState(Fsm::kRootStateId, kPhotoState);
    // Advanced before the music and the background are chosen, so both use the same new index.
    SceneNext();
    // The scene index is added to the first id: going from scene 0 to 1 plays AUDIO_MUSIC_PHOTO_1
    // + 1 and shows UI_BG_PHOTO_1 + 1. The ids of the photo music and backgrounds must therefore
    // stay consecutive and in the same order.
    MXSoundManage::sharedInstance().playMusic(AUDIO_MUSIC_PHOTO_1 + scene_index_);
    if (MXGameBackgroundApi* bg = MenuPeer(MXGameBackgroundApi, LAYOUT_GAME_BACKGROUND))
        bg->RefreshScreenBg(UI_BG_PHOTO_1 + scene_index_, true);
    constexpr int kPhotoRoom = 3;
    if (MXGameContentApi* content = MenuPeer(MXGameContentApi, LAYOUT_GAME_CONTENT)) content->RoleOut(kPhotoRoom);
    // Camera and scene button go off while the role is away. The camera comes back with the role
    // after 1.5 s, the scene button another 1.5 s later, 3 s after the change began.
    FadeOutTakeCameraBtn();
    SetWidgetEnabled(scene_btn(), false);
    RefPtr<MXMenuFrame> self(this);
    DelayTimeFunc(1.5f, [self] {
        self->FadeInTakeCameraBtn();
        if (MXGameContentApi* content = MenuPeer(MXGameContentApi, LAYOUT_GAME_CONTENT)) content->RoleIn(kPhotoRoom);
        DelayTimeFunc(1.5f, [self] { SetWidgetEnabled(self->scene_btn(), true); });
    });
}

void MXMenuFrame::MenuOpen() {
    // Remembered by the delayed step below. If opening made the epoch 5 and RefreshData() makes it
    // 6 within the half second, the step sees 6 and leaves the touches alone.
    const int epoch = ++menu_epoch_;
    menu_open_ = true;
    Show(menu_btn(), false);
    Show(close_btn(), true);
    const std::pair<MXWidget*, float> moves[] = {{&map_btn_, 0.3f},    {&sound_on_btn_, 0.3f}, {&sound_off_btn_, 0.3f},
                                                 {&camera_btn_, 0.2f}, {&more_btn_, 0.1f},     {&scene_btn_, 0.1f}};
    // Each button returns to its initial position, the one InitUI() recorded from the open menu,
    // so this also undoes the resting places of "more" and "scene".
    for (const auto& [mx, delay] : moves) {
        ui::Widget* w = mx->widget();
        if (!w) continue;
        MoveTo3(w, mx->initial_pos(), delay, true);
        // Opacity only: the hidden "more" button stays hidden.
        w->runAction(FadeTo::create(0.6f, 255));
        PulseNode(w, 1.1f, 1.0f, 0.3f, false, false);
    }
    RefPtr<MXMenuFrame> self(this);
    DelayTimeFunc(kMenuSettle, [self, epoch] {
        if (self->menu_epoch_ != epoch) return;
        // Touch returns after 0.5 s, slightly before the 0.6 s fade has ended.
        self->SetFoldedTouch(true);
        SetWidgetEnabled(self->scene_btn(), true);
    });
}

void MXMenuFrame::MenuClose() {
    const int epoch = ++menu_epoch_;
    menu_open_ = false;
    Show(menu_btn(), true);
    Show(close_btn(), false);
    // The fold point is read from the menu button as it stands now, the same point RefreshData()
    // uses.
    const Vec2 fold = menu_btn() ? menu_btn()->getPosition() : Vec2();
    ForEachFolding([&fold](ui::Widget* w) {
        MoveTo(w, fold);
        FadeOutNode(w, 0.6f, {}, false);
    });
    // These two move without fading out: "more" is hidden anyway, and the scene button stays in
    // sight in the photo room.
    MoveTo(more_btn(), sound_on_btn_.initial_pos());
    MoveTo(scene_btn(), camera_btn_.initial_pos());
    RefPtr<MXMenuFrame> self(this);
    DelayTimeFunc(kMenuSettle, [self, epoch] {
        if (self->menu_epoch_ != epoch) return;
        self->SetFoldedTouch(false);
        // The state is asked when the menu has settled, not when closing began, because the room
        // may have changed in between.
        SetWidgetEnabled(self->scene_btn(), InGameState(kPhotoState));
    });
}

// ---- other controls ---------------------------------------------------------------------------

void MXMenuFrame::onGiftBtnClick(Ref* sender) {
    auto* gift = static_cast<ui::Widget*>(sender);
    Click();
    RefPtr<ui::Widget> keep(gift);
    NodeCute(gift, [keep] {
        // Asked again after the squash, since the host's advert may have gone since the icon was
        // shown.
        if (MXDataLevel::HasIconAD()) MXDataLevel::ClickIconAd();
        EnableNow(keep.get());
    }, false, true);
    DisableFor(gift, kNodeCuteSeconds);
}

// Shared by both arrows; the sign of `dx` gives the direction of the nudge, 10 for Next and -10
// for Back. The callback runs after 0.25 s, while the arrow is still locked until 0.6 s, so one
// press gives one step.
void MXMenuFrame::PressArrow(MXWidget& arrow, float dx, const SenderCallback& callback) {
    ui::Widget* w = arrow.widget();
    if (!w) return;
    NodeArrow(w, Vec2(dx, 0), 1.0f, 0.9f, false);
    DisableFor(w, kArrowLock);
    RefPtr<ui::Widget> keep(w);
    // The callback is captured by copy: if the room replaces `next_callback_` or `back_callback_`
    // before the delay ends, this press still runs the one it was made with.
    DelayTimeFunc(0.25f, [keep, callback] {
        if (callback) callback(keep.get());
    });
    const Vec2 home = arrow.initial_pos();
    DelayTimeFunc(kArrowLock, [keep, home] {
        EnableNow(keep.get());
        // Put back to the recorded place, so a nudge cut short cannot leave the arrow shifted for
        // the next press.
        keep->setPosition(home);
        keep->setScale(1);
    });
}

void MXMenuFrame::onNextBtnClick(Ref*) { PressArrow(next_btn_, 10, next_callback_); }
void MXMenuFrame::onBackBtnClick(Ref*) { PressArrow(back_btn_, -10, back_callback_); }

void MXMenuFrame::onCoinTouch() {
    // An open item sub-menu is closed before the shop comes up; in worlds without a game menu this
    // step is skipped.
    if (MXGameMenuApi* menu = MenuPeer(MXGameMenuApi, LAYOUT_GAME_MENU)) menu->HideItemSubMenu();
    if (MXShopApi* shop = MenuPeer(MXShopApi, LAYOUT_SHOP)) shop->EnterShop(true, 0);
}

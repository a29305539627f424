/*
 * Drives the title screen: InitUI() wires and fits the widgets once, while RefreshData() and
 * Open() put them back into their starting state on later visits. A button press plays its sound
 * and squashes the button, and the real work runs in the callback at the end of the squash.
 * Callbacks that run later hold the screen or the button through a RefPtr, since the world may
 * have changed by then. The gift picture is only measured, to tell the host where its icon advert
 * goes.
 */
#include "MXScene/MXMenu/MXHomePageScreen.h"

#include "MXData/MXDataLevel.h"
#include "MXScene/MXMenu/CoinPayment.h"
#include "MXScene/MXLayoutLogicFactory.h"
#include "MXScene/MXMenu/MXCoinReward.h"
#include "MXScene/MXMenu/MXMenuFrameScreen.h"
#include "MXScene/MXMenu/MXMenuPeers.h"
#include "MXScene/MXMenu/MXMenuSupport.h"
#include "MXScene/MXSceneManager.h"
#include "engine/armature/Armature.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

using namespace engine;
using namespace menu_support;

MX_REGISTER_LAYOUT_LOGIC(LAYOUT_HOME_PAGE, MXHomePageScreen)

namespace {
const Vec2 kTitlePos(320, 800);

// Squash, then the step; the button keeps its own scale.
void Squash(ui::Widget* button, MXLayoutLogic::Callback then) { MXLayoutLogic::NodeCute(button, std::move(then), true, false); }
}  // namespace

MXHomePageScreen::MXHomePageScreen(ELayoutId id) : MXLayoutLogic(id) {}

void MXHomePageScreen::InitUI(ui::Layout* panel) {
    share_btn_ = GetChild<ui::Button>(panel, "Button_share");
    music_on_btn_ = GetChild<ui::Button>(panel, "Button_music_on");
    music_off_btn_ = GetChild<ui::Button>(panel, "Button_music_off");
    rate_btn_ = GetChild<ui::Button>(panel, "Button_rate");
    start_btn_ = GetChild<ui::Button>(panel, "Button_start");
    parent_btn_ = GetChild<ui::Button>(panel, "Button_parent");
    minigame_btn_ = GetChild<ui::Button>(panel, "Button_minigame");
    auto* gift = GetChild<ui::ImageView>(panel, "Image_gift");
    auto* fg = fg_ = GetChild<ui::ImageView>(panel, "Image_fg");
    // The screen goes on without what is missing; each gap is one line for this screen.
    for (Node* widget : std::initializer_list<Node*>{share_btn_, music_on_btn_, music_off_btn_, rate_btn_, start_btn_,
                                                     parent_btn_, minigame_btn_, gift, fg})
        MX_ASSERT_LOG(widget);

    Show(parent_btn_, false);
    ShowMusicBtnByState();
    OnTouch(start_btn_, false, [this](Ref* sender) { onPlayBtnClick(sender); });
    OnTouch(music_on_btn_, false, [this](Ref* sender) { onMusicBtnClick(sender); });
    OnTouch(music_off_btn_, false, [this](Ref* sender) { onMusicBtnClick(sender); });
    OnTouch(minigame_btn_, true, [this](Ref* sender) { onMiniGameBtnClick(sender); });
    // Held through an MXWidget although it is never shown: GiftWorldRect() needs its place and
    // size, and Open() sets its scale.
    gift_.set_widget(gift, false);

    title_ = AddAnimationAndPlay(kTitleAni, panel, kTitlePos);
    if (start_btn_) AddAnimationAndPlay(kStartBtnAni, start_btn_, Vec2());

    using F = FitResolution;
    Fit(title_, F::FIT_CENTER, F::FIT_TOP);
    Fit(music_on_btn_, F::FIT_RIGHT, F::FIT_TOP);
    Fit(music_off_btn_, F::FIT_RIGHT, F::FIT_TOP);
    Fit(rate_btn_, F::FIT_LEFT, F::FIT_BOTTOM);
    Fit(share_btn_, F::FIT_LEFT, F::FIT_BOTTOM);
    Fit(start_btn_, F::FIT_CENTER, F::FIT_BOTTOM);
    Fit(gift, F::FIT_RIGHT, F::FIT_BOTTOM);
    Fit(minigame_btn_, F::FIT_LEFT, F::FIT_BOTTOM);
    Fit(fg, F::FIT_CENTER, F::FIT_BOTTOM);
    // The hedges run on in mirrored copies across a wide screen.
    if (fg) ui::Helper::extendMirroredX(fg, FitResolution::SharedFitResolution().design_size().width);
}

void MXHomePageScreen::OnDesignSizeChanged(const Size&) {
    // The hedges moved with their fit; their copies are laid again for the new width.
    if (!fg_) return;
    // The old copies go first; laying new ones over them would leave two sets, the first still
    // spaced for the old width.
    ui::Helper::dropMirrored(fg_);
    ui::Helper::extendMirroredX(fg_, FitResolution::SharedFitResolution().design_size().width);
}

void MXHomePageScreen::RefreshData() {
    Show(share_btn_, false);
    Show(rate_btn_, false);
    if (MXMenuFrame* frame = MenuPeer(MXMenuFrame, LAYOUT_MENU_FRAME)) {
        // The frame's own RefreshData() shows the purse and the menu panel, so these two calls
        // last only when they come after it.
        frame->hide_coin_menu();
        frame->HideBtnsMenu();
    }
    // The switch may have changed elsewhere (menu frame, mini games) since the last visit.
    ShowMusicBtnByState();
    // A squash cut short by leaving the world must not leave the mini-game button dead.
    if (minigame_btn_) {
        minigame_btn_->setScale(1);
        minigame_btn_->setEnabled(true);
    }
}

void MXHomePageScreen::Open() {
    MXSoundManage::sharedInstance().playMusic(AUDIO_MUSIC_HOME);
    Show(start_btn_, true);
    HideGiftBtn();
    if (MXDataLevel::HasIconAD()) {
        RefPtr<MXHomePageScreen> self(this);
        // The delayed call may come after the screen has been left, so it holds a reference of its
        // own instead of a bare `this`.
        DelayTimeFunc(kIconAdDelay, [self] {
            // Scaled before it is measured, because GiftWorldRect() multiplies by the scale: a 100
            // x 80 picture gives the host an 80 x 64 rectangle.
            if (ui::Widget* gift = self->gift()) gift->setScale(kGiftScale);
            Rect rect = self->GiftWorldRect();
            MXDataLevel::ShowIconAD(rect);
        });
    }
    // The start button takes no touch during the first half second after entry.
    DisableFor(start_btn_, kStartLock);
}

void MXHomePageScreen::HideGiftBtn() { Show(gift(), false); }

void MXHomePageScreen::ShowMusicBtnByState() {
    const bool on = MXSoundManage::sharedInstance().isSoundOn();
    Show(music_on_btn_, on);
    Show(music_off_btn_, !on);
}

// The corner is the widget's own origin turned into world space, and the size counts only the
// widget's own scale, not that of its parents. Without a gift picture the rectangle is empty, and
// callers still pass it on to the host.
Rect MXHomePageScreen::GiftWorldRect() const {
    ui::Widget* gift = gift_.widget();
    if (!gift) return Rect();
    const Vec2 origin = gift->convertToWorldSpace(Vec2());
    const Size& size = gift->getContentSize();
    return Rect(origin.x, origin.y, size.width * gift->getScaleX(), size.height * gift->getScaleY());
}

// ---- buttons ----------------------------------------------------------------------------------

void MXHomePageScreen::onPlayBtnClick(Ref* sender) {
    auto* button = static_cast<ui::Widget*>(sender);
    Play(AUDIO_START);
    // Off for the length of the squash, so that a second tap cannot ask for the room selection
    // twice.
    DisableFor(button, kNodeCuteSeconds);
    // The callback changes the world and then still touches the button, so the button has to
    // outlive the change.
    RefPtr<ui::Widget> keep(button);
    Squash(button, [keep] {
        MXSceneManager::SharedSceneManager().GoToLevelSelectScreen();
        EnableNow(keep.get());
        MXDataLevel::HideIconAD();
    });
}

void MXHomePageScreen::onMusicBtnClick(Ref* sender) {
    // There is a click on each side of the switch: when sound is being turned off this one is
    // heard, when it is being turned on the one after setSoundOn() is.
    Click();
    RefPtr<MXHomePageScreen> self(this);
    Squash(static_cast<ui::Widget*>(sender), [self] {
        MXSoundManage& sound = MXSoundManage::sharedInstance();
        sound.setSoundOn(!sound.isSoundOn());
        self->ShowMusicBtnByState();
        Click();
    });
}

void MXHomePageScreen::onMiniGameBtnClick(Ref* sender) {
    auto* button = static_cast<ui::Widget*>(sender);
    Click();
    DisableFor(button, kNodeCuteSeconds);
    RefPtr<MXHomePageScreen> self(this);
    RefPtr<ui::Widget> keep(button);
    Squash(button, [self, keep] {
        // The advert belongs to the host and not to this scene, so it is taken down before the
        // mini game covers the screen; BackFromMiniGame() puts it back.
        MXDataLevel::HideIconAD();
        // Both ways out lead to BackFromMiniGame() and differ only in whether the winnings are
        // collected. Each callback holds the screen for as long as the mini game keeps it.
        MXSceneManager::SharedSceneManager().EnterMiniGame([self] { self->BackFromMiniGame(true); },
                                                           [self] { self->BackFromMiniGame(false); });
        EnableNow(keep.get());
    });
}

void MXHomePageScreen::BackFromMiniGame(bool won) {
    // The winnings and the sound switch go to the store in one write, not three on this frame.
    UserDefault::Batch batch;
    Rect rect = GiftWorldRect();
    MXDataLevel::ShowIconAD(rect);
    // Pay() opens a batch of its own inside the one above. After a lost game the stored winnings
    // are left untouched.
    if (won) PayMiniGameCoins();
    MXSoundManage& sound = MXSoundManage::sharedInstance();
    if (sound.isSoundOn()) {
        // The mini games stopped the home music; it counts as playing until the switch flips.
        sound.setSoundOn(false);
        sound.setSoundOn(true);
        sound.playMusic(AUDIO_MUSIC_HOME);
    }
}

void MXHomePageScreen::PayMiniGameCoins() {
    const int coins = coin_payment::CollectMiniGameCoins();
    // A result of -1 means the purse took nothing, so no pop-up claims otherwise; a result of 0
    // still shows one.
    if (coins >= 0) coin_reward::ShowCoinRewardPopup(coins);
}

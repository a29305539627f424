/*
 * Runs the panel that closes a room: it bounces in, brings up its buttons a moment later and turns
 * the accepted press into a move of the game flow machine or a change of scene. InitUI finds and
 * places the widgets, then EnterGamePass and Reveal build each opening in two stages. A press
 * passes through Press and ExitGamePass, and the machine is touched only in the callback that
 * follows the closing. answered_ holds off further presses, and epoch_ tells a delayed reveal
 * whether its opening is still the current one.
 */
#include "MXScene/MXPlay/MXGamePass.h"

#include "MXData/GameStringTbl.h"
#include "MXData/MXDataLevel.h"
#include "MXData/MXRuntimeInfo.h"
#include "MXData/MXStaticUIBackgroundTbl.h"
#include "MXScene/FitResolution.h"
#include "MXScene/MXLayoutLogicFactory.h"
#include "MXScene/MXMenu/MXMenuFrameScreen.h"
#include "MXScene/MXMenu/MXMenuSupport.h"
#include "MXScene/MXPlay/MXGameContent.h"
#include "MXScene/MXSceneManager.h"
#include "MXScene/MXScreenApi.h"
#include "StateMachine/Fsm.h"
#include "engine/actions/Action.h"
#include "engine/actions/IntervalActions.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

using namespace engine;
using namespace menu_support;

MX_REGISTER_LAYOUT_LOGIC(LAYOUT_GAME_PASS, MXGamePass)

namespace {
// Indexed by NextTag, like kNextState below: InitUI stores the index as the button's tag and the
// press handler looks the state up by that tag, so both lists and the enum must keep one order.
constexpr const char* kNextNames[MXGamePass::kNextCount] = {"Button_spa", "Button_makeover", "Button_dressup",
                                                           "Button_photograph", "Button_select"};
// The game flow state each leading-on button goes to (the select button asks first).
constexpr int kNextState[MXGamePass::kNextCount] = {GAME_STATE_SPA, GAME_STATE_MAKEOVER, GAME_STATE_DRESSUP,
                                                    GAME_STATE_PHOTOGRAPH, -1};
constexpr int kReplayEvent = 0;

Fsm* GameFsm() { return MXRuntimeInfo::SharedRuntimeInfo().game_fsm(); }

MXMenuFrame* MenuFrame() {
    MXLayout* layout = MXLayoutManager::SharedLayoutManager().GetLayout(LAYOUT_MENU_FRAME);
    return layout ? layout->logic_cast<MXMenuFrame>() : nullptr;
}
}  // namespace

MXGamePass::MXGamePass(ELayoutId id) : MXLayoutLogic(id) {}

// ---- set-up -----------------------------------------------------------------------------------

void MXGamePass::InitUI(ui::Layout* panel) {
    root_ = panel;
    MX_ASSERT_LOG(root_);
    bg_ = GetChild<ui::ImageView>(panel, "ImageView_bg");
    title_ = GetChild<ui::ImageView>(bg_, "Image_title");
    words_ = GetChild<ui::ImageView>(title_, "Image_words");
    shadow_ = GetChild<ui::ImageView>(panel, "Image_shadow");
    reset_btn_ = GetChild<ui::Button>(bg_, "Button_reset");
    for (int tag = 0; tag < kNextCount; ++tag) next_btns_[tag] = GetChild<ui::Button>(bg_, kNextNames[tag]);
    ad_panel_ = GetChild<ui::Layout>(panel, "Panel_ad");
    // The screen goes on without what is missing; each gap is one line for this screen.
    for (Node* widget : std::initializer_list<Node*>{bg_, title_, words_, shadow_, reset_btn_, ad_panel_})
        MX_ASSERT_LOG(widget);
    for (ui::Button* button : next_btns_) MX_ASSERT_LOG(button);

    // The panel, its light and the advert's place are laid out as offsets from the centre.
    const Vec2 c = Centre();
    // The layout's own positions are read as offsets, so the centre is added to each just once; a
    // second run would push the widgets out again. c is taken before Fit, and the same value
    // serves the widgets placed after it.
    if (shadow_) shadow_->setPosition(c + shadow_->getPosition());
    Show(ad_panel_, false);
    Fit(root_, FitResolution::FIT_CENTER, FitResolution::FIT_CENTER);
    if (bg_) bg_->setPosition(c + bg_->getPosition());
    if (ad_panel_) ad_panel_->setPosition(c + ad_panel_->getPosition());

    OnTouch(reset_btn_, false, [this](Ref* sender) { onReplayBtnTouchCallback(sender); });
    for (int tag = 0; tag < kNextCount; ++tag) {
        if (!next_btns_[tag]) continue;
        next_btns_[tag]->setTag(tag);
        OnTouch(next_btns_[tag], false, [this](Ref* sender) { onNextBtnTouchCallback(sender); });
    }

    if (bg_) {
        const Size& size = bg_->getContentSize();
        if (ParticleSystem* confetti =
                AddParticle(PARTICLE_GAME_PASS, bg_, Vec2(size.width / 2, size.height - kConfettiDrop), true))
            confetti->setLocalZOrder(kConfettiZ);
    }
}

Vec2 MXGamePass::Centre() const {
    if (!root_) return Vec2();
    const Size& size = root_->getContentSize();
    return Vec2(size.width / 2, size.height / 2);
}

void MXGamePass::RefreshData() { HideGamePass(); }

// ---- opening and closing ----------------------------------------------------------------------

void MXGamePass::EnterGamePass() {
    // Each opening keeps its own copy of the number. If the panel is opened, closed and opened
    // again within 0.3 s, epoch_ goes from 1 to 3 while the first reveal still holds 1, so that
    // one does nothing.
    const int epoch = ++epoch_;
    answered_ = false;
    // The root is shown and its parts are hidden, so a repeated opening starts from the same bare
    // state. Nothing else in this class shows bg_, title_ or words_ again; their elastic tweens
    // must do it.
    ShowGamePass();
    HideImgBg();
    HideTitleImg();
    HideTitleWords();
    HideShadowBg();
    HideResetBtn();
    for (ui::Button* button : next_btns_) Show(button, false);

    NodeElasticAppear(bg_);
    NodeElasticAppear(title_, {}, kTitleDelay);
    NodeElasticAppear(words_, {}, kWordsDelay);
    RefPtr<MXGamePass> self(this);
    DelayTimeFunc(kRevealDelay, [self, epoch] {
        if (self->epoch_ == epoch) self->Reveal();
    });

    MXDataLevel::ShowPopADBegin(false);
    Play(AUDIO_LEVEL_PASS);
    MXRuntimeInfo::SharedRuntimeInfo().PlayRoleWellDone();
    // The photograph room, one way on, opens on its first scene's background (a large picture):
    // it goes up while the pass shows, and goes with the next world if the room is not taken.
    if (StaticUIBackground* photo = MXStaticUIBackgroundTbl::SharedStaticUIBackgroundTbl().static_ui_background(UI_BG_PHOTO_1))
        TextureCache::shared().uploadAhead(photo->background_file());
}

void MXGamePass::Reveal() {
    if (shadow_) {
        ShowShadowBg();
        FadeInNode(shadow_, true, kShadowFade);
        shadow_->runAction(RepeatForever::create(RotateBy::create(kShadowTurn, Vec3(0, 0, 360))));
    }
    ShowResetBtn();
    RotateScaleIn(reset_btn_);
    // The room just played is the machine's previous state, since the reward state is the current
    // one. Without a machine, or after a state with no button, the panel offers the replay alone.
    Fsm* fsm = GameFsm();
    if (ui::Button* next = fsm ? NextButtonAfter(fsm->previous_state_id()) : nullptr) {
        next->setVisible(true);
        RotateScaleIn(next);
    }
    RefPtr<MXGamePass> self(this);
    DelayTimeFunc(kAdEndDelay, [self] {
        self->HandleNativeAd();
        MXDataLevel::ShowPopADEnd(false);
    });
}

// Each room offers the next in the chain, and the button's tag leads on to a state: after the spa
// this returns the button tagged 1, and kNextState[1] is the makeover.
ui::Button* MXGamePass::NextButtonAfter(int previous_state) const {
    switch (previous_state) {
        case GAME_STATE_SPA: return next_btns_[TAG_MAKEOVER];
        case GAME_STATE_MAKEOVER: return next_btns_[TAG_DRESSUP];
        case GAME_STATE_DRESSUP: return next_btns_[TAG_PHOTOGRAPH];
        case GAME_STATE_PHOTOGRAPH: return next_btns_[TAG_SELECT];
        default: return nullptr;  // the spa button is never offered
    }
}

void MXGamePass::ExitGamePass(bool hide_ad, Callback then) {
    // Makes a reveal still waiting out its 0.3 s stale, so the light and the buttons cannot come
    // up on a closing panel.
    ++epoch_;
    RefPtr<MXGamePass> self(this);
    auto finish = [self, hide_ad, then = std::move(then)] {
        // `then` is only queued here; it runs 0.1 s later, with the panel already hidden by the
        // next line.
        if (then) DelayTimeFunc(kThenDelay, then);
        self->HideGamePass();
        if (hide_ad) MXDataLevel::HideNativeAd();
    };
    // Without the picture there is nothing to bounce, but the close must still happen, or `then`
    // would be lost and the game would never leave the panel.
    if (bg_)
        NodeElasticDisAppear(bg_, finish);
    else
        finish();
}

// ---- buttons ----------------------------------------------------------------------------------

void MXGamePass::Press(ui::Widget* button, Callback then) {
    // The flag goes up before the squash begins, so a second button tapped during the animation is
    // turned away. A null button leaves the flag as it was.
    if (answered_ || !button) return;
    answered_ = true;
    Click();
    NodeCute(button, std::move(then), true, true);
}

void MXGamePass::onReplayBtnTouchCallback(Ref* sender) {
    RefPtr<MXGamePass> self(this);
    Press(static_cast<ui::Widget*>(sender), [self] {
        self->ExitGamePass(true, [] {
            // The item menu answers it: back into the room just left, from its first step.
            if (Fsm* fsm = GameFsm(); MX_ASSERT_LOG(fsm)) fsm->HandleEvent(kReplayEvent);
        });
    });
}

void MXGamePass::onNextBtnTouchCallback(Ref* sender) {
    auto* button = static_cast<ui::Widget*>(sender);
    const int tag = button->getTag();
    if (tag < 0 || tag >= kNextCount) return;
    RefPtr<MXGamePass> self(this);
    Press(button, [self, tag] {
        // The select button leaves here, so the -1 in its place in kNextState never reaches
        // GoState. The panel stays open behind the question, since only a yes closes it.
        if (tag == TAG_SELECT) {
            self->AskLeave();
            return;
        }
        const int state = kNextState[tag];
        self->ExitGamePass(true, [state] {
            if (Fsm* fsm = GameFsm(); MX_ASSERT_LOG(fsm)) fsm->GoState(Fsm::kRootStateId, state);
        });
    });
}

void MXGamePass::AskLeave() {
    MXLayout* layout = MXLayoutManager::SharedLayoutManager().GetLayout(LAYOUT_MESSAGE_BOX);
    MXMessageBoxApi* box = layout ? layout->logic_cast<MXMessageBoxApi>() : nullptr;
    if (!MX_ASSERT_LOG(box)) {
        answered_ = false;  // without the question the panel must stay usable
        return;
    }
    RefPtr<MXGamePass> self(this);
    // Press has set answered_ by now. Yes leaves it set until the next opening; no clears it,
    // since the panel was never closed and its buttons have to work again.
    box->ShowMsgWithYN(GameStringTbl::SharedGameStringTbl().str(kLeaveString),
                       [self] { self->ExitGamePass(false, [self] { self->Leave(); }); },
                       [self] {
                           self->answered_ = false;
                           self->HandleNativeAd();
                       });
}

void MXGamePass::Leave() {
    if (MXMenuFrame* frame = MenuFrame(); MX_ASSERT_LOG(frame)) {
        frame->HideNextBtn();
        frame->HideDoneBtn();
        frame->HideBackBtn();
        frame->HideMapBtn();
        frame->HideTakeCameraBtn();
    }
    MXSceneManager::SharedSceneManager().GoToLevelSelectScreen();
    HandleNativeAd();
}

// ---- layout -----------------------------------------------------------------------------------

void MXGamePass::HandleNativeAd() { RefreshLayoutForNative(); }

void MXGamePass::RefreshLayoutForNative() {
    // Sets positions outright, so it can be called any number of times, unlike the offsets added
    // in InitUI, which it replaces. With the centre at (320, 480) the panel goes to (320, 530) and
    // the light to (320, 550).
    const Vec2 c = Centre();
    if (bg_) bg_->setPosition(Vec2(c.x, c.y + kBgRise));
    if (shadow_) shadow_->setPosition(Vec2(c.x, c.y + kShadowRise));
}

// ---- visibility -------------------------------------------------------------------------------

bool MXGamePass::IsShowGamePass() const { return root_ && root_->isVisible(); }
void MXGamePass::ShowGamePass() { Show(root_, true); }
void MXGamePass::HideGamePass() { Show(root_, false); }
void MXGamePass::HideImgBg() { Show(bg_, false); }
void MXGamePass::HideTitleImg() { Show(title_, false); }
void MXGamePass::HideTitleWords() { Show(words_, false); }
void MXGamePass::ShowShadowBg() { Show(shadow_, true); }
void MXGamePass::HideShadowBg() {
    if (!shadow_) return;
    // Reveal starts a new endless turn each time; without this stop, turns from earlier openings
    // would add up on the light.
    shadow_->stopAllActions();
    shadow_->setVisible(false);
}
void MXGamePass::ShowResetBtn() { Show(reset_btn_, true); }
void MXGamePass::HideResetBtn() { Show(reset_btn_, false); }
void MXGamePass::HideSpaBtn() { Show(next_btns_[TAG_SPA], false); }
void MXGamePass::ShowMakeoverBtn() { Show(next_btns_[TAG_MAKEOVER], true); }
void MXGamePass::HideMakeoverBtn() { Show(next_btns_[TAG_MAKEOVER], false); }
void MXGamePass::ShowDressupBtn() { Show(next_btns_[TAG_DRESSUP], true); }
void MXGamePass::HideDressupBtn() { Show(next_btns_[TAG_DRESSUP], false); }
void MXGamePass::ShowPhotographBtn() { Show(next_btns_[TAG_PHOTOGRAPH], true); }
void MXGamePass::HidePhotographBtn() { Show(next_btns_[TAG_PHOTOGRAPH], false); }
void MXGamePass::ShowSelectBtn() { Show(next_btns_[TAG_SELECT], true); }
void MXGamePass::HideSelectBtn() { Show(next_btns_[TAG_SELECT], false); }

/*
 * Shows a reward pop-up over the current screen: a dimmed overlay with a turning light, particle
 * bursts, the reward picture and an optional rising amount. createIcon stores the request through
 * init, and createUI builds the overlay from it and records it in shown_ with its close callback.
 * Pop-ups can stack. A touch on an overlay and CloseTopReward both end in CloseOverlay, which
 * removes that overlay, runs its callback and hides the panel once no overlay is left.
 */
#include "Implementary/Reward/BuySuccessForm.h"

#include "MXSound/MXSoundManage.h"
#include "MXScene/MXLayoutLogicFactory.h"
#include "MXScene/MXSceneManager.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

using namespace engine;

MX_REGISTER_LAYOUT_LOGIC(LAYOUT_BUY_SUCCESS, BuySuccessForm)

namespace {
const Color4B kAmountColour(255, 222, 40, 255);
const Color4B kAmountOutline(0, 0, 0, 255);
}  // namespace

void BuySuccessForm::PreloadPictures() {
    // The light (a large picture) goes up ahead and stays: the pop-up comes back after every
    // purchase and won mini game, the latter right after the mini games' sweep of textures.
    {
        // The inner braces end this scope right after the light is preloaded, so it does not cover
        // the particle pictures below.
        TextureCache::UploadAheadScope upload;
        SpriteFrameCache::shared().preloadPicture(kLightPicture);
    }
    TextureCache::shared().keep(kLightPicture);
    for (const char* file : {kUnlockParticle, kStarParticle}) ParticleSystem::preloadPicture(file);
}

void BuySuccessForm::InitView(Node* root) {
    // Any world can show it (coins from a mini game, a bought variant).
    MXSceneManager::SetPreloadAhead("reward_popup", SCREEN_NONE, &BuySuccessForm::PreloadPictures);
    root_panel_ = GetChild<ui::Layout>(root, "Panel_Game");
    MX_ASSERT_LOG(root_panel_);
    // The overlay takes every touch: the panel must cover the whole screen, whatever its shape.
    if (root_panel_) root_panel_->setContentSize(Director::getInstance().getWinSize());
}

// Resets the form without running any close callback: overlays dropped here count as discarded,
// not closed. Does nothing until InitView has found the panel.
void BuySuccessForm::RefreshData() {
    if (!root_panel_) return;
    // Walks a copy of the child list, because removing a child changes the list being read.
    for (Node* child : std::vector<Node*>(root_panel_->getChildren().begin(), root_panel_->getChildren().end()))
        if (child->getName() == kOverlayName || child->getName() == kAmountName) child->removeFromParentAndCleanup(true);
    root_panel_->setVisible(false);
    shown_.clear();
}

// Closes the newest overlay as a touch on it would, callback included. False means that nothing
// was showing.
bool BuySuccessForm::CloseTopReward() {
    if (shown_.empty()) return false;
    // Copies the entry, since CloseOverlay erases it from shown_ while the overlay and the
    // callback are still in use.
    auto [overlay, on_close] = shown_.back();
    CloseOverlay(overlay.get(), on_close);
    return true;
}

// Counts the panel's children by name, so amount texts still rising there are left out.
int BuySuccessForm::overlay_count() const {
    int n = 0;
    if (root_panel_)
        for (Node* child : root_panel_->getChildren())
            if (child->getName() == kOverlayName) ++n;
    return n;
}

// The panel is made visible first because RefreshData and the last close leave it hidden. The
// result is 0 in every case and says nothing about success.
int BuySuccessForm::createIcon(const std::string& picture, int kind, float scale, std::function<void()> on_close,
                               int number) {
    if (root_panel_) root_panel_->setVisible(true);
    init(picture, kind, scale, std::move(on_close), number);
    return 0;
}

void BuySuccessForm::init(const std::string& picture, int kind, float scale, std::function<void()> on_close,
                          int number) {
    // These fields hold just the latest request; the next call overwrites them, even while earlier
    // overlays still show.
    picture_ = picture;
    kind_ = kind;
    scale_ = scale;
    on_close_ = std::move(on_close);
    number_ = number;
    createUI();
}

void BuySuccessForm::createUI() {
    // Without a panel no overlay is made, so the stored callback is not run.
    if (!MX_ASSERT_LOG(root_panel_)) return;
    Director& director = Director::getInstance();
    const Size visible = director.getVisibleSize();
    const Size win = director.getWinSize();

    ui::Layout* overlay = ui::Layout::create();
    overlay->setName(kOverlayName);
    overlay->setContentSize(visible);
    // The visible origin is a screen point, so it is converted into the panel's space before it
    // can place a child there.
    overlay->setPosition(root_panel_->convertToNodeSpace(director.getVisibleOrigin()));
    overlay->setBackGroundColorType(ui::Layout::BackGroundColorType::SOLID);
    overlay->setBackGroundColor(Color3B(0, 0, 0));
    overlay->setBackGroundColorOpacity(kDimOpacity);
    overlay->setTouchEnabled(true);
    root_panel_->addChild(overlay);
    // Each overlay closes with the callback it was made with, whatever was shown after it.
    RefPtr<BuySuccessForm> self(this);
    // A local copy for the listener and shown_, as on_close_ changes with the next pop-up.
    std::function<void()> on_close = on_close_;
    shown_.emplace_back(overlay, on_close);
    overlay->addTouchEventListener([self, on_close](Ref* sender, ui::Widget::TouchEventType type) {
        if (type == ui::Widget::TouchEventType::ENDED) self->CloseOverlay(static_cast<ui::Layout*>(sender), on_close);
    });

    const Vec2 centre = overlay->convertToNodeSpace(Vec2(win.width / 2, win.height / 2));
    if (ui::ImageView* light = ui::ImageView::create(kLightPicture)) {
        light->setPosition(centre);
        overlay->addChild(light, 0);
        light->runAction(RepeatForever::create(RotateBy::create(kLightTurn, 360)));
    }
    const Vec2 burst(overlay->getContentSize().width / 2 * overlay->getScaleX(),
                     overlay->getContentSize().height / 2 * overlay->getScaleY());
    for (const char* file : {kUnlockParticle, kStarParticle}) {
        if (ParticleSystem* particles = ParticleSystem::create(file)) {
            particles->setAutoRemoveOnFinish(true);
            particles->setPosition(burst);
            overlay->addChild(particles, kParticleZ);
        }
    }
    // Stays 0 when there is no picture, which makes the amount start at the screen centre.
    float picture_height = 0;
    // An empty name or a failed load leaves reward null; the overlay still shows and can still be
    // closed.
    ui::ImageView* reward = picture_.empty() ? nullptr : ui::ImageView::create(picture_, static_cast<ui::Widget::TextureResType>(kind_));
    if (reward) {
        reward->setScale(scale_);
        reward->setPosition(centre);
        overlay->addChild(reward, 1);
        picture_height = reward->getContentSize().height * scale_;
    } else {
        Log::error("BuySuccessForm: no reward picture \"%s\"; the overlay shows without it", picture_.c_str());
    }

    // A number of 0 or less shows no amount.
    if (number_ > 0) {
        if (ui::Text* amount = ui::Text::create("+" + std::to_string(number_), kAmountFont, kAmountSize)) {
            amount->setName(kAmountName);
            amount->enableOutline(kAmountOutline, 1);
            amount->setTextColor(kAmountColour);
            // Starts at the lower edge of the scaled picture: 200 units high at scale 0.5 gives a
            // picture_height of 100, so the text begins 50 below the centre.
            amount->setPosition(root_panel_->convertToNodeSpace(Vec2(win.width / 2, win.height / 2 - picture_height / 2)));
            // Added to the panel, not the overlay, so closing the overlay does not remove it. It
            // removes itself after its rise, or RefreshData finds it by name.
            root_panel_->addChild(amount, kAmountZ);
            amount->runAction(Sequence::create(MoveBy::create(kAmountRiseTime, Vec2(0, kAmountRise)), RemoveSelf::create()));
        }
    }
    MXSoundManage::sharedInstance().playSound(AUDIO_REWARD, false);
}

void BuySuccessForm::CloseOverlay(ui::Layout* overlay, const std::function<void()>& on_close) {
    // Holds the overlay until the end of the function. When a touch closes it, on_close refers to
    // the copy inside the overlay's own listener, which must outlive the removal below.
    RefPtr<ui::Layout> keep(overlay);
    if (!overlay->getParent()) return;  // already closed (a second touch in the same frame)
    // The callback may show the next overlay: this one goes first, the panel stays if one shows.
    std::erase_if(shown_, [overlay](const auto& entry) { return entry.first.get() == overlay; });
    overlay->removeFromParentAndCleanup(true);
    if (on_close) on_close();
    // Counted after the callback: if that called createIcon, the count is at least 1 and the panel
    // stays visible for the new pop-up.
    if (root_panel_ && overlay_count() == 0) root_panel_->setVisible(false);
}

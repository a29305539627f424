/*
 * Runs the parts of a round that the mini games share: loading and releasing assets, the HUD,
 * pausing, the two panels, the countdown and the pieces that fly to a counter. A derived game
 * calls initGame and, once that succeeds, buildHud, then reports points through addCoin and ends
 * with showGameOverPanel. panel_state_ (0 playing, 1 paused, 2 over) decides what the back key
 * does and whether a pause may open. leaving_ is set once a restart or quit begins, so that later
 * presses do nothing. Whatever leaves the round gives back the volumes that pausing muted.
 */
#include "MiniGames/MiniBaseLayer.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>

#include "MXData/MXSaveManage.h"
#include "MiniGames/MiniGame.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scheduler.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TextAtlas.h"

using namespace engine;

namespace {
// Indexed by the speed in delayShowNode, which clamps to 0..2: a change in the number of entries
// needs the same change there.
constexpr float kStepSeconds[] = {0.05f, 0.1f, 0.15f};
// Counts among the children of the layer's parent, where panels are added, so a panel lies over
// the whole layer and not just over its pieces.
constexpr int kPanelZOrder = 100;
constexpr float kAdDelay = 0.5f;
constexpr const char* kCountdownPictures[] = {"Minigames/Common/countdown_03.png", "Minigames/Common/countdown_02.png",
                                              "Minigames/Common/countdown_01.png", "Minigames/Common/countdown_go.png"};
// Four steps of 0.6 s: runCountdown calls on_done 2.4 s after its start.
constexpr float kCountdownStep = 0.6f;
constexpr const char* kStarPicture = "Minigames/Common/ui_minigame_floor_stars.png";
constexpr const char* kTimeBadgePicture = "Minigames/Common/mini_ui_info_time.png";

// Cosmetic jitter only: the round's own stream stays untouched by how many stars fly.
int Jitter(int lo, int count) { return lo + Random::shared().next() % count; }

// A layout without the named label is left as it is.
void SetText(Node* root, const char* name, const std::string& text) {
    if (auto* label = MINI_FIND(ui::TextAtlas, root, name)) label->setString(text);
}
}  // namespace

bool MiniBaseLayer::init() {
    if (!Layer::init()) return false;
    return true;
}

MiniBaseLayer::~MiniBaseLayer() {
    // Left while paused some other way (the program ending): the salon must not stay silent.
    if (is_paused_) restoreVolumes();
    // An empty name means initGame never got as far as loading, so there is nothing to give back
    // and other sounds are left alone.
    if (frames_.empty()) return;
    MiniGTools& tools = MiniGTools::getInstance();
    tools.unloadFrames(frames_);
    if (!armature_.empty()) tools.unloadArmature(armature_);
    tools.scheduleTextureSweep("SCHEDULE_CLEAR");
    tools.stopAllSound();
}

void MiniBaseLayer::PreloadGame(const char* layout, const char* frames, const char* armature,
                                std::initializer_list<const char*> particles, std::initializer_list<const char*> pictures) {
    // Held until the function returns, so every request below falls under it. Moving it into a
    // narrower block would leave the later ones out.
    TextureCache::UploadAheadScope upload;
    ui::LayoutReader::preloadPictures(layout);
    SpriteFrameCache::shared().preloadSpriteFramesWithFile(frames);
    if (armature) ArmatureDataManager::getInstance().preloadArmatureFile(armature);
    for (const char* file : particles) ParticleSystem::preloadPicture(file);
    for (const char* file : pictures) SpriteFrameCache::shared().preloadPicture(file);
}

// Returns false when the layout cannot be loaded; `armature` may be null for a game that has none.
bool MiniBaseLayer::initGame(int game_index, const char* name, const char* layout, const char* frames,
                             const char* armature) {
    game_index_ = game_index;
    setName(name);
    MiniGTools& tools = MiniGTools::getInstance();
    // Noted before the loading, so that the destructor unloads the frames even when the layout
    // then fails.
    frames_ = frames;
    {
        TextureCache::KeepScope keep;  // the game's atlases serve the next round too
        tools.loadFrames(frames_);
        if (armature) {
            armature_ = armature;
            tools.loadArmature(armature_);
        }
    }
    ui_ = MiniGTools::loadLayout(layout);
    return ui_ != nullptr;
}

// Needs a successful initGame: ui_ is added without a check, and target() looks up game_index_.
// `on_touch` must not be empty, as the listener calls it unchecked.
void MiniBaseLayer::buildHud(std::function<void(const Vec2&)> on_touch) {
    const Size win = Director::getInstance().getWinSize();
    addChild(ui_.get(), 0);
    // Placed from the real window height: in a window 960 high, a panel 100 high gets y = 860.
    if (auto* top = MINI_FIND(ui::Widget, ui_.get(), "Panel_Top")) top->setPositionY(win.height - top->getContentSize().height);
    // Stretches the width only: a bar 640 wide in a window 960 wide is scaled by 1.5, its height
    // unchanged.
    if (auto* bar = MINI_FIND(ui::Widget, ui_.get(), "Img_Bar_Bg")) bar->setScaleX(win.width / bar->getContentSize().width);
    if (auto* pause = MINI_FIND(ui::Widget, ui_.get(), "Button_Pause")) {
        pause->setPositionX(win.width - pause->getContentSize().width * 0.5f);
        pause->addTouchEventListener([this](Ref*, ui::Widget::TouchEventType type) {
            if (type != ui::Widget::TouchEventType::ENDED) return;
            MiniGTools::getInstance().playEffect(EFFECT_BUTTON, false);
            showPausePanel();
        });
        // Taken after the button has moved to the right edge. showPausePanel puts its close button
        // on this point, so pausing and resuming are pressed at the same spot.
        close_position_ = MiniGTools::toWorldPoint(pause);
    }
    SetText(ui_.get(), "Label_Target", MiniGTools::intToText(target()));
    label_coin_ = MINI_FIND(ui::TextAtlas, ui_.get(), "Label_Coin");
    auto* touch = EventListenerTouchOneByOne::create();
    // Only the start of a touch counts, and its position is handed over in world coordinates; the
    // game converts it to its own space if it needs to.
    touch->onTouchBegan = [on_touch = std::move(on_touch)](Touch* t, Event*) {
        on_touch(t->getLocation());
        return true;
    };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(touch, this);
}

void MiniBaseLayer::addCoin() {
    // The result is settled once showGameOverPanel sets state 6. quitGame compares the score
    // again, so with a target of 20 a late point on a shown loss of 19 would be paid out as a win.
    if (game_state_ == 6) return;
    ++score_;
    refresh();
    MiniGTools::getInstance().playEffect(EFFECT_COIN1, false);
}

void MiniBaseLayer::onEnter() {
    Layer::onEnter();
    back_key_.enable([this] { onKeyReleased(); });
    NotificationCenter::shared().addObserver(this, kAppEnterBackgroundNotification, [this](Ref*) {
        // Only a running round opens the panel: one already paused or over keeps the panel it has.
        if (panel_state_ == 0 && !leaving_) showPausePanel();
    });
}

void MiniBaseLayer::onExit() {
    back_key_.disable();
    NotificationCenter::shared().removeObserver(this, kAppEnterBackgroundNotification);
    Layer::onExit();
}

void MiniBaseLayer::cleanup() {
    // pauseMiniGame puts the layer itself into held_, a reference from the layer to itself. If a
    // paused round is left without emptying the list, the layer would never be destroyed and its
    // assets never unloaded.
    held_.clear();
    Layer::cleanup();
}

int MiniBaseLayer::target() const { return miniGameInfo(game_index_).target; }

// ---- pause and resume ----------------------------------------------------------------------

void MiniBaseLayer::pauseMiniGame() {
    AudioEngine& audio = AudioEngine::shared();
    // A second pause must not save the muted volumes over the real ones.
    if (!is_paused_) {
        bg_volume_ = audio.getBackgroundMusicVolume();
        effect_volume_ = audio.getEffectsVolume();
        audio.setBackgroundMusicVolume(0);
        audio.setEffectsVolume(0);
    }
    is_paused_ = true;
    // Everything on the layer holds still (flying stars and the countdown too), not only the
    // layer and the game's pieces; what was already held by the game itself stays the game's.
    Scheduler& scheduler = Director::getInstance().getScheduler();
    // Walks the whole tree under the layer and under each extra node with an explicit stack.
    // Panels hang on the layer's parent, outside this walk, so their own actions keep running
    // during a pause.
    std::vector<Node*> todo = {this};
    for (const RefPtr<Node>& node : pause_nodes_) todo.push_back(node.get());
    while (!todo.empty()) {
        Node* node = todo.back();
        todo.pop_back();
        // Children are queued before the check below, so that a node already paused does not hide
        // running children from the walk.
        for (Node* child : node->getChildren()) todo.push_back(child);
        // A node skipped here is not entered in held_, so resumeMiniGame does not wake it.
        if (scheduler.isTargetPaused(node)) continue;
        node->pause();
        held_.emplace_back(node);
    }
    panel_state_ = 1;
}

void MiniBaseLayer::resumeMiniGame() {
    if (is_paused_) restoreVolumes();
    is_paused_ = false;
    // Moved to a local list first, so held_ is already empty while nodes wake up. The references
    // keep alive any node that was removed from the layer during the pause.
    std::vector<RefPtr<Node>> held = std::move(held_);
    held_.clear();
    for (const RefPtr<Node>& node : held) node->resume();
    panel_state_ = 0;
    MiniGTools::getInstance().hideNativeAd();
}

// Only meaningful while is_paused_ is set, which every caller checks: before the first pause
// nothing has been saved, and later the saved values may be out of date.
void MiniBaseLayer::restoreVolumes() {
    AudioEngine& audio = AudioEngine::shared();
    audio.setBackgroundMusicVolume(bg_volume_);
    audio.setEffectsVolume(effect_volume_);
}

void MiniBaseLayer::resumeGame() {
    if (leaving_) return;
    resumeMiniGame();
    if (pause_panel_) pause_panel_->removeFromParent();
    pause_panel_.reset();
}

void MiniBaseLayer::restartGame() {
    if (leaving_) return;
    // Done before the next round is built: if it started muted, its first pause would save 0 as
    // the real volume.
    if (is_paused_) restoreVolumes();
    // Cleared so that the destructor, which may run when the next round is already playing, does
    // not set the volumes a second time.
    is_paused_ = false;
    MiniGTools& tools = MiniGTools::getInstance();
    tools.hideNativeAd();
    // Built before leaving_ is set and the back key is disabled. If it fails, this round stays on
    // show and its panel still answers.
    MiniBaseLayer* fresh = createFresh();
    if (!fresh) {
        Log::error("MiniBaseLayer: game %d could not be set up again", game_index_);
        return;
    }
    leaving_ = true;
    back_key_.disable();
    Scene* scene = Scene::create();
    scene->addChild(fresh);
    // Without a scene change this layer stays, and with leaving_ still set its restart, quit and
    // resume buttons would all return at once.
    if (!tools.replaceScene(scene)) leaving_ = false;
}

void MiniBaseLayer::quitGame() {
    if (leaving_) return;
    // Set before anything is stored, so a second press during the scene change cannot pay the win
    // twice.
    leaving_ = true;
    if (is_paused_) restoreVolumes();
    is_paused_ = false;
    MiniGTools& tools = MiniGTools::getInstance();
    tools.hideNativeAd();
    back_key_.disable();
    // Only the score decides, not the panel the press came from: quitting from the pause panel
    // with the target reached is paid as a win. Below the target nothing is stored.
    if (score_ < target()) {
        tools.replaceScene(MiniGame::loadMiniGame(false));
        return;
    }
    // Added to what the salon has not paid yet, so an unpaid win is never written over.
    MXSaveManage& save = MXSaveManage::sharedInstance();
    // In 64 bits and clamped, as the purse does: a full jar stays full rather than wrapping.
    const int64_t unpaid = std::max(0, save.getIntForKey(MXSaveKey::MINI_GAME_COIN, MXSaveDefault::MINI_GAME_COIN));
    // Pays the target, not the score: 25 points against a target of 20 still add 20. A negative
    // saved value counts as 0.
    const int64_t sum = unpaid + std::max(0, target());
    // With 2147483640 unpaid and 20 won the sum is 2147483660, so 2147483647 is stored and the
    // line below logs the difference.
    const int stored = static_cast<int>(std::min<int64_t>(sum, INT_MAX));
    if (stored != sum)
        Log::error("MiniBaseLayer: %lld unpaid coins and %d won pass %d; %d stored", static_cast<long long>(unpaid),
                   target(), INT_MAX, stored);
    save.setIntForKey(MXSaveKey::MINI_GAME_COIN, stored);
    Log::debug("MiniBaseLayer: game %d won with %d, %d coins stored (%d unpaid in all)", game_index_, score_,
               target(), stored);
    // Sent after the save, so what runs on result 1 already finds the coins there.
    tools.returnGameMainScene(1);
}

// Goes by panel_state_ and not by the panel pointers, so the key still resumes or quits when a
// panel's layout failed to load.
void MiniBaseLayer::onKeyReleased() {
    switch (panel_state_) {
        case 0: showPausePanel(); break;
        case 1: resumeGame(); break;
        case 2: quitGame(); break;
        default: break;
    }
}

// ---- panels --------------------------------------------------------------------------------

Node* MiniBaseLayer::panelParent() { return getParent() ? getParent() : this; }

// Returns null only when the layout fails. A layout without Panel_Board still comes back, with
// `*board` null, so callers must allow for both.
ui::Widget* MiniBaseLayer::loadPanel(const char* path, bool open, Node** board) {
    *board = nullptr;
    ui::Widget* panel = MiniGTools::loadLayout(path);
    if (!panel) return nullptr;
    const Size win = Director::getInstance().getWinSize();
    if (auto* center = MINI_FIND(ui::Widget, panel, "Img_Center")) center->setPosition(win.width * 0.5f, win.height * 0.5f);
    Node* found = MINI_FIND(ui::Widget, panel, "Panel_Board");
    *board = found;
    if (!found) return panel;
    found->setCascadeOpacityEnabled(false);
    if (!open) return panel;
    // The board's middle opens for the host's native advert.
    if (auto* top = MINI_FIND(ui::Widget, found, "Panel_Board_Top")) top->setPositionY(found->getContentSize().height);
    // With a board 300 high and a bottom part 150 high, the top part goes to y = 300 and the
    // bottom part to y = -150, which moves them apart by the board's height.
    if (auto* bottom = MINI_FIND(ui::Widget, found, "Panel_Board_Bottom"))
        bottom->setPositionY(-bottom->getContentSize().height);
    return panel;
}

// Acts on release only, so a press that is cancelled does nothing. The listener keeps a plain
// `this`: the button must not outlive the layer in use.
void MiniBaseLayer::onButton(ui::Widget* button, void (MiniBaseLayer::*action)()) {
    if (!button) return;
    button->addTouchEventListener([this, action](Ref*, ui::Widget::TouchEventType type) {
        if (type != ui::Widget::TouchEventType::ENDED) return;
        MiniGTools::getInstance().playEffect(EFFECT_BUTTON, false);
        (this->*action)();
    });
}

void MiniBaseLayer::showPausePanel() {
    // Nothing to pause once the game is over or being left.
    if (leaving_ || panel_state_ == 2) return;
    MiniGTools& tools = MiniGTools::getInstance();
    // Comes before the panel is loaded, so the round is held even if there is no panel to show.
    pauseMiniGame();
    pause_panel_shown_ = true;
    panel_state_ = 1;
    if (pause_panel_) pause_panel_->removeFromParent();
    pause_panel_.reset();

    bool show_pop = false, show_native = false;
    // With a pop advert on offer, the native one joins it only if the two are not rejected
    // together. Without a pop advert that question does not arise, and a loaded native advert is
    // enough.
    if (tools.isShowRandomPopAvailable()) {
        show_pop = true;
        show_native = !tools.isRejectPopAndNative() && tools.isNativeAdLoaded();
    } else {
        show_native = tools.isNativeAdLoaded();
    }
    Log::debug("===========   bIsShowNative=%d ,  bIsShowNative=%d   ,  ==================", show_pop, show_native);

    Node* board = nullptr;
    ui::Widget* panel = loadPanel("Minigames/Mini_Game_Pause.json", show_native, &board);
    if (!panel) return;  // still paused: the back key resumes
    pause_panel_ = panel;
    auto* restart = MINI_FIND(ui::Widget, board, "Button_Restart");
    auto* quit = MINI_FIND(ui::Widget, board, "Button_Quit");
    auto* close = MINI_FIND(ui::Widget, board, "Button_Close");
    onButton(restart, &MiniBaseLayer::restartGame);
    onButton(quit, &MiniBaseLayer::quitGame);
    onButton(close, &MiniBaseLayer::resumeGame);
    // The panel has no parent yet, so the conversion sees only positions inside the panel; it has
    // to follow loadPanel, which moves them.
    if (close && close->getParent()) close->setPosition(close->getParent()->convertToNodeSpace(close_position_));
    if (show_pop) tools.showPop1();

    delayShowNode(MINI_FIND(ui::Widget, panel, "Img_Title"), 0.2f, MINI_FORM_SHOW_SPEED_NORMAL);
    delayShowNode(restart, 0.6f, MINI_FORM_SHOW_SPEED_NORMAL);
    delayShowNode(quit, 0.6f, MINI_FORM_SHOW_SPEED_NORMAL);
    delayShowNode(close, 0.8f, MINI_FORM_SHOW_SPEED_NORMAL);

    presentPanel(panel, board, show_native, [show_pop] {
        if (show_pop) MiniGTools::getInstance().showPop2AndConfirm();
    });
}

void MiniBaseLayer::showGameOverPanel() {
    if (leaving_) return;
    MiniGTools& tools = MiniGTools::getInstance();
    if (game_over_panel_) game_over_panel_->removeFromParent();
    game_over_panel_.reset();
    // Set before refresh(), so the game redraws with the round already marked as over.
    game_state_ = 6;
    panel_state_ = 2;
    refresh();

    // A pop advert is always requested here, unlike on the pause panel, so the rejection is always
    // asked about.
    const bool show_native = !tools.isRejectPopAndNative() && tools.isNativeAdLoaded();
    Log::debug("===========   bIsShowPop=%d ,  bIsShowNative=%d   ,  ==================", 1, show_native);

    // Reaching the target exactly wins, matching the test in quitGame; the two must agree, or the
    // title shown and the payment would differ.
    const bool won = score_ >= target();
    // The game's tune gives way to the jingle.
    tools.stopBgMusic(false);
    tools.playEffect(won ? MUSIC_GAME_WIN : MUSIC_GAME_OVER, false);
    Log::debug("MiniBaseLayer: game %d over, score %d of %d (%s)", game_index_, score_, target(), won ? "won" : "lost");

    Node* board = nullptr;
    ui::Widget* panel = loadPanel("Minigames/Mini_Game_GameOver.json", show_native, &board);
    if (!panel) return;  // the back key still quits
    game_over_panel_ = panel;

    auto* success = MINI_FIND(ui::Widget, panel, "Img_Success_Title");
    auto* fail = MINI_FIND(ui::Widget, panel, "Img_Fail_Title");
    if (success) success->setVisible(won);
    if (fail) fail->setVisible(!won);
    // Labels 1 and 2 both carry the score, but only one is seen: 1 after a win, 2 after a loss.
    // Label 3 is the target.
    SetText(panel, "Label_Ticket_1", MiniGTools::intToText(score_));
    SetText(panel, "Label_Ticket_2", MiniGTools::intToText(score_));
    SetText(panel, "Label_Ticket_3", MiniGTools::intToText(target()));
    auto* ticket1 = MINI_FIND(ui::Widget, panel, "Label_Ticket_1");
    auto* ticket2 = MINI_FIND(ui::Widget, panel, "Label_Ticket_2");
    auto* ticket3 = MINI_FIND(ui::Widget, panel, "Label_Ticket_3");
    if (ticket1) ticket1->setVisible(won);
    if (ticket2) ticket2->setVisible(!won);

    auto* retry = MINI_FIND(ui::Widget, board, "Button_Retry");
    auto* quit = MINI_FIND(ui::Widget, board, "Button_Quit");
    onButton(retry, &MiniBaseLayer::restartGame);
    onButton(quit, &MiniBaseLayer::quitGame);
    if (won) {
        // Coins are stored by quitGame alone, so a retry after a win would throw the win away.
        // Quit takes the middle of the board instead.
        if (retry) retry->setVisible(false);
        if (quit && board) quit->setPositionX(board->getContentSize().width * 0.5f);
    }
    tools.showPop1();

    delayShowNode(won ? success : fail, 0.2f, MINI_FORM_SHOW_SPEED_NORMAL);
    delayShowNode(MINI_FIND(ui::Widget, panel, "Img_Board_Bg"), 0.2f, MINI_FORM_SHOW_SPEED_NORMAL);
    delayShowNode(MINI_FIND(ui::Widget, panel, "Img_Bonus"), 0.6f, MINI_FORM_SHOW_SPEED_NORMAL);
    delayShowNode(won ? ticket1 : ticket2, 0.7f, MINI_FORM_SHOW_SPEED_NORMAL);
    delayShowNode(MINI_FIND(ui::Widget, panel, "Img_Target"), 0.8f, MINI_FORM_SHOW_SPEED_NORMAL);
    delayShowNode(ticket3, 0.9f, MINI_FORM_SHOW_SPEED_NORMAL);
    // After a win this changes only the scale of the retry button, which stays invisible.
    delayShowNode(retry, 1.0f, MINI_FORM_SHOW_SPEED_NORMAL);
    delayShowNode(quit, 1.0f, MINI_FORM_SHOW_SPEED_NORMAL);

    presentPanel(panel, board, show_native, [] { MiniGTools::getInstance().showPop2(); });
}

void MiniBaseLayer::presentPanel(ui::Widget* panel, Node* board, bool native, std::function<void()> then) {
    panelParent()->addChild(panel, kPanelZOrder);
    RefPtr<Node> ad_area(board);
    // Runs on the panel and not on the layer, whose actions stand still during a pause: there the
    // delay would not pass until the game resumed.
    panel->runAction(Sequence::create(DelayTime::create(kAdDelay), CallFunc::create([ad_area, native, then] {
        if (native) MiniGTools::getInstance().showNativeAd(ad_area.get());
        if (then) then();
    })));
}

void MiniBaseLayer::delayShowNode(Node* node, float delay, MINI_FORM_SHOW_SPEED speed) {
    if (!node) return;
    const float step = kStepSeconds[std::clamp(static_cast<int>(speed), 0, 2)];
    // An earlier pop-in still running would fight this one over the scale.
    node->stopAllActions();
    // Scale 0 hides the node during the delay without touching its visible flag, which callers use
    // for their own choices.
    node->setScale(0);
    // With a delay of 0.6 s and a step of 0.1 s the node settles at 0.9 s. It ends at scale 1,
    // whatever scale the layout gave it.
    node->runAction(Sequence::create(DelayTime::create(delay), ScaleTo::create(step, 1.3f), ScaleTo::create(step, 0.9f),
                                     ScaleTo::create(step, 1.0f)));
}

// ---- shared pieces of play -----------------------------------------------------------------

void MiniBaseLayer::runCountdown(std::function<void(int)> on_step, std::function<void()> on_done) {
    // One sequence on the layer drives all four steps, so a pause holds the countdown and a resume
    // continues it from the same point.
    std::vector<FiniteTimeAction*> steps;
    for (int step = 0; step < 4; ++step) {
        steps.push_back(CallFunc::create([this, step, on_step] {
            const Size win = Director::getInstance().getWinSize();
            MiniGTools::getInstance().playEffect(step < 3 ? EFFECT_321 : EFFECT_GO, false);
            if (Sprite* picture = Sprite::create(kCountdownPictures[step])) {
                picture->setPosition(win.width * 0.5f, win.height * 0.5f);
                picture->setScale(4.0f);
                addChild(picture, 10);
                // A picture lives 1.5 s while steps are 0.6 s apart, so each begins while the one
                // before is still fading, and each has to remove itself.
                picture->runAction(Sequence::create(ScaleTo::create(0.5f, 1.0f), FadeOut::create(0.5f),
                                                    DelayTime::create(0.5f), RemoveSelf::create()));
            }
            // Outside the picture's block, so the game gets steps 0 to 3 even if a picture is
            // missing.
            if (on_step) on_step(step);
        }));
        steps.push_back(DelayTime::create(kCountdownStep));
    }
    steps.push_back(CallFunc::create([on_done] {
        if (on_done) on_done();
    }));
    runAction(Sequence::create(steps));
}

void MiniBaseLayer::flyToCounter(Node* piece, const Vec2& to, float delay, bool sideways, bool sound_on_show,
                                 std::function<void()> arrive) {
    std::vector<FiniteTimeAction*> steps;
    if (delay > 0) {
        // Hidden until Show runs, or the piece would stand at its start during the wait. The sound
        // step is queued after Show, so it is heard as the piece appears.
        piece->setVisible(false);
        steps.push_back(DelayTime::create(delay));
        steps.push_back(Show::create());
    }
    if (sound_on_show)
        steps.push_back(CallFunc::create([] { MiniGTools::getInstance().playEffect(EFFECT_COIN2, false); }));
    // For a non-negative draw, Jitter(-130, 60) gives -130 to -71, so the hop always lands lower
    // than it began; sideways it drifts by -50 to 49.
    const Vec2 jump(sideways ? static_cast<float>(Jitter(-50, 100)) : 0.0f, static_cast<float>(Jitter(-130, 60)));
    // `to` is a world point and MoveTo works in the parent's space, so `piece` must be a direct
    // child of this layer. The move is absolute, so the random hop does not shift where it lands.
    const Vec2 target = convertToNodeSpace(to);
    steps.push_back(JumpBy::create(0.3f, jump, static_cast<float>(Jitter(70, 60)), 1));
    steps.push_back(DelayTime::create(0.3f));
    steps.push_back(Spawn::create(MoveTo::create(0.5f, target), ScaleTo::create(0.5f, 0.2f)));
    // Comes 1.1 s after the delay (0.3 hop, 0.3 rest, 0.5 flight), and before the piece is
    // removed.
    steps.push_back(CallFunc::create([arrive] {
        if (arrive) arrive();
    }));
    steps.push_back(RemoveSelf::create());
    piece->runAction(Sequence::create(steps));
}

void MiniBaseLayer::flyStar(const Vec2& from, const Vec2& to, float delay, bool sound_on_show, std::function<void()> arrive) {
    Sprite* star = Sprite::create(kStarPicture);
    if (!star) {
        if (arrive) arrive();  // the point still counts without its picture
        return;
    }
    star->setPosition(convertToNodeSpace(from));
    addChild(star, 10);
    flyToCounter(star, to, delay, true, sound_on_show, std::move(arrive));
}

void MiniBaseLayer::flyTimeBadge(const Vec2& from, const Vec2& to, const std::string& text_frame, float delay,
                                 const Vec2& anchor, std::function<void()> arrive) {
    Sprite* badge = Sprite::create(kTimeBadgePicture);
    if (!badge) {
        // Without the picture the callback runs at once, skipping delay and flight, so the game
        // still gets what the badge stood for.
        if (arrive) arrive();
        return;
    }
    badge->setAnchorPoint(anchor);
    badge->setPosition(convertToNodeSpace(from));
    const Size size = badge->getContentSize();
    if (Sprite* text = Sprite::createWithSpriteFrameName(text_frame)) {
        text->setAnchorPoint(Vec2(0, 0.5f));
        // A tenth of the badge's width beyond its right edge: x = 55 for a badge 50 wide. As a
        // child, the text moves, shrinks and disappears with the badge.
        text->setPosition(size.width * 1.1f, size.height * 0.5f);
        text->setScale(0.6f);
        badge->addChild(text);
    } else {
        Log::error("MiniBaseLayer: no frame \"%s\" for the time badge", text_frame.c_str());
    }
    addChild(badge, 10);
    flyToCounter(badge, to, delay, false, false, std::move(arrive));
}

void MiniBaseLayer::removeFromPauseNodes(Node* node) {
    // Only later pauses are affected: a node already in held_ is still resumed with the rest.
    std::erase_if(pause_nodes_, [node](const RefPtr<Node>& n) { return n.get() == node; });
}

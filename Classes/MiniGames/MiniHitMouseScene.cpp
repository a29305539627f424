/*
 * Runs the round in which mice climb four columns and a tap brings the hammer down on one of them.
 * Entering the scene builds the board once and starts a countdown, after which one timer counts
 * the seconds and another sends waves. Each mouse carries its whole path as one action sequence,
 * and either a strike cuts it short and pays stars, or its last step reports an escape that costs
 * time. pause_nodes_ links the two sides: waves add mice to it, strikes search it and removal
 * takes them out. The round ends on the clock tick that finds no time left.
 */
#include "MiniGames/MiniHitMouseScene.h"

#include <algorithm>
#include <cstdio>

#include "MiniGames/MiniGame.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextAtlas.h"

using namespace engine;

namespace {
constexpr const char* kFrames = "Minigames/HitMouse/hitmouse.plist";
constexpr const char* kArmatureFile = "Minigames/HitMouse/HitMouseAni.json";
constexpr const char* kArmature = "HitMouseAni";
constexpr const char* kLayout = "Minigames/Mini_Game_HitMouse.json";
constexpr const char* kBurst = "Minigames/HitMouse/effect_dalaoshu_bao_add.plist";
constexpr const char* kStarBurst = "Minigames/HitMouse/effect_dalaoshu_star.plist";
// Shorter than the slowest climb of 6 s, so mice of one wave can still be on the board when the
// next sets out.
constexpr float kWaveSeconds = 4.0f;
constexpr int kMouseZ = 3;
// The sky behind the house where the meadow ends (the house's own sky colour, drawn light).
const engine::Color4B kSkyColour(0xE4, 0xF2, 0xFF, 0xFF);
constexpr EFFECT_MUSIC kColumnSounds[4] = {EFFECT_HIT1, EFFECT_HIT2, EFFECT_HIT3, EFFECT_HIT4};

}  // namespace

// Uses the same constants as init(), so what is asked for ahead is what the round then loads. The
// start screen calls it before any layer exists.
void MiniHitMouseScene::PreloadAhead() { PreloadGame(kLayout, kFrames, kArmatureFile, {kBurst, kStarBurst}); }

const std::array<MouseKindData, 3>& mouseKindDatas() {
    // Indexed by the mouse's kind. The quicker the climb, the more a mouse pays and costs: the 6 s
    // row gives 1 star or takes 2 s, the 1.5 s row gives 3 stars or takes 10 s. The badge picture
    // shows the same seconds as the penalty, so the two must change together.
    static const std::array<MouseKindData, 3> datas = {{
        {6, 7, 6.0f, 1, 2, "ani_suzi_2s.png"},
        {2, 3, 3.0f, 2, 5, "ani_suzi_5s.png"},
        {4, 5, 1.5f, 3, 10, "ani_suzi_10s.png"},
    }};
    return datas;
}

// ---- Mouse ---------------------------------------------------------------------------------

Mouse* Mouse::create(const std::string& name, MOUSE kind) {
    Mouse* mouse = new Mouse();
    // Until autorelease() below nobody else owns the object, so a failed init has to delete it
    // here. After that the caller must add the mouse to a parent to keep it.
    if (!mouse->Armature::init(name)) {
        delete mouse;
        return nullptr;
    }
    mouse->autorelease();
    mouse->setMouse(kind);
    mouse->setState(MOUSE_RUNNING);
    return mouse;
}

void Mouse::setState(MOUSESTATE state) {
    state_ = state;
    // Scripts find the mice still running by name.
    setName(state == MOUSE_RUNNING ? "Mouse" : "Mouse_hit");
}

void Mouse::playIndex(int index) {
    getAnimation()->stop();
    getAnimation()->playWithIndex(index);
    // Clears the handler of the previous movement. A caller that wants to hear the end of this one
    // must therefore set its handler after playIndex, as hitCheck does.
    getAnimation()->setMovementEventCallFunc(nullptr);
    // The pose (and the kind's pictures) at once, so no frame shows the rest pose.
    getAnimation()->applyPose();
}

void Mouse::playRunAnimation() { playIndex(mouseKindDatas()[kind_].run_animation); }

void Mouse::playDieAnimation() { playIndex(mouseKindDatas()[kind_].die_animation); }

// A smaller box than the picture: half the width, centred, and from 0.3 of the height below the
// position to 0.2 above it. A mouse of 100 by 200 at (300, 400) covers x 275 to 325 and y 340 to
// 440. The box is in the parent's coordinates.
Rect Mouse::collisionRect() const {
    const Size size = getContentSize();
    return Rect(getPositionX() - size.width * 0.25f, getPositionY() - size.height * 0.3f, size.width * 0.5f,
                size.height * 0.5f);
}

// ---- set-up --------------------------------------------------------------------------------

bool MiniHitMouseScene::init() {
    // The base layer is set up first. If either step fails, no layer is created and the start
    // screen logs that instead of changing scene.
    return MiniBaseLayer::init() && initGame(MINI_GAME_HIT_MOUSE, "MINI_HITMOUSE", kLayout, kFrames, kArmatureFile);
}

MiniBaseLayer* MiniHitMouseScene::createFresh() const { return createAutoreleased<MiniHitMouseScene>(); }

void MiniHitMouseScene::onEnter() {
    MiniBaseLayer::onEnter();
    // onEnter can run more than once for one layer; the flag keeps a later entry from building a
    // second board or restarting the round.
    if (built_) return;
    built_ = true;
    createUI();
    startGame();
}

void MiniHitMouseScene::createUI() {
    const Size win = Director::getInstance().getWinSize();
    buildHud([this](const Vec2& at) { onTouchBegan(at); });
    game_panel_ = MINI_FIND(ui::Layout, ui_.get(), "Panel_Game");
    // The meadow, the paths and the house keep their drawn proportions on every screen: the
    // house (four doors over the four paths) hangs from the top at its own size, the meadow runs
    // on sideways in mirrored copies, the paths run on up to the house, and the sky shows beside it.
    float house_height = 0;
    if (auto* house = MINI_FIND(ui::ImageView, ui_.get(), "Image_House")) {
        house->setPosition(win.width * 0.5f, win.height);
        house_height = house->getContentSize().height;
    }
    if (game_panel_) {
        auto* sky = LayerColor::create(kSkyColour, win.width, win.height);
        sky->setName("Sky");
        game_panel_->addChild(sky, -1);
    }
    // bg_height_ also sets how far the mice climb. With a field 500 high and a house of 200, a
    // window of 640 keeps 500, while one of 1136 stretches the field to 936.
    if (auto* field = MINI_FIND(ui::ImageView, ui_.get(), "Image_Bg")) {
        // The climb ends at the house's doors.
        bg_height_ = std::max(field->getContentSize().height, win.height - house_height);
        ui::Helper::extendMirroredX(field, win.width);
        ui::Helper::extendMirroredY(field, bg_height_);
    }
    if (auto* line = MINI_FIND(ui::ImageView, ui_.get(), "Image_Line")) {
        line->setPositionX(win.width * 0.5f);
        ui::Helper::extendMirroredX(line, win.width);
    }
    // These defaults give four usable columns even when the board picture is missing.
    float board_x = win.width * 0.5f, board_width = 640;
    if (auto* board = MINI_FIND(ui::ImageView, ui_.get(), "Image_Board")) {
        board->setPositionX(board_x);
        board_width = board->getContentSize().width;
        ui::Helper::extendMirroredY(board, bg_height_);
    }

    hammer_ = Armature::create(kArmature);
    if (hammer_ && hammer_->getAnimation()->getMovementCount() > Mouse::kHammerRest) {
        hammer_->setName("Hammer");
        hammer_->setPosition(win.width * 0.5f, bg_height_ + 10);
        addChild(hammer_.get(), 8);
        hammer_->getAnimation()->playWithIndex(Mouse::kHammerRest);
        hammer_->getAnimation()->applyPose();
    } else {
        // The round goes on without a hammer: hammer_ stays null, the later uses test for that,
        // and taps still hit mice.
        Log::error("MiniHitMouseScene: no hammer in \"%s\"", kArmatureFile);
        hammer_.reset();
    }

    // A board 640 wide centred at 480 gives columns of 160 with edges at 160, 320, 480, 640 and
    // 800 and centres at 240, 400, 560 and 720. The four hit rectangles differ only in x; a mouse
    // can be struck only while its box touches this band.
    column_width_ = board_width * 0.25f;
    const float left = board_x - 2 * column_width_;
    for (int k = 0; k <= 4; ++k) column_edges_[k] = left + k * column_width_;
    for (int k = 0; k < 4; ++k) {
        column_centres_[k] = column_edges_[k] + column_width_ * 0.5f;
        hit_rects_[k] = Rect(column_edges_[k], kBandBottom, column_width_, kBandHeight);
    }

    label_time_ = MINI_FIND(ui::TextAtlas, ui_.get(), "Label_Time");

    burst_batch_ = ParticleBatchNode::createForParticleFile(kBurst, 500);
    star_batch_ = ParticleBatchNode::createForParticleFile(kStarBurst, 500);
    for (ParticleBatchNode* batch : {burst_batch_.get(), star_batch_.get()})
        if (batch) addChild(batch, 9);
}

// ---- play ----------------------------------------------------------------------------------

void MiniHitMouseScene::startGame() {
    // Must come before the first wave, since the waves draw from the stream that this call seeds.
    MiniGTools::getInstance().beginRound(game_index_);
    // No column chosen yet; hitCheck stops at a negative value before using it as an index.
    column_ = -1;
    wave_ = 0;
    time_left_ = kTimeLimit;
    score_ = 0;
    countdown_step_ = 0;
    refresh();
    game_state_ = 0;
    runCountdown(
        [this](int step) {
            countdown_step_ = step;
            if (step == 0) MiniGTools::getInstance().playBgMusic(MUSIC_MOUSE_BG, true);
            if (step == 3) game_state_ = 2;
        },
        [this] {
            countdown_step_ = 4;
            // Old timers under these keys go first, so a round never runs with two clocks. The
            // direct call at the end sends the first wave without waiting four seconds.
            unschedule("hitmouse_clock");
            unschedule("hitmouse_wave");
            schedule([this](float) { tick(); }, 1.0f, "hitmouse_clock");
            schedule([this](float) { createMouseWave(); }, kWaveSeconds, "hitmouse_wave");
            createMouseWave();
        });
}

void MiniHitMouseScene::createMouseWave() {
    if (!game_panel_) return;
    MiniGTools& tools = MiniGTools::getInstance();
    // Two mice are possible only on waves 4, 8, 12 and so on, counted from 0, and then on an even
    // chance. The && also decides whether a number is drawn at all; adding, dropping or reordering
    // draws in this method changes the rest of a replayed round.
    const int count = (wave_ > 0 && wave_ % 4 == 0 && tools.random() % 2 == 1) ? 2 : 1;
    used_columns_.clear();
    // From the start at -100 to 50 above the field's top: a bg_height_ of 850 makes a climb of
    // 1000.
    const float climb = bg_height_ + 150;
    for (int i = 0; i < count; ++i) {
        MOUSE kind = MOUSE_SLOW;
        // Waves 0 to 3 bring slow mice only. Later the split is 50, 30 and 20 in a hundred: 49 is
        // slow, 50 and 79 zigzag, 80 fast.
        if (wave_ > 3) {
            const int r = tools.random() % 100;
            kind = r < 50 ? MOUSE_SLOW : (r < 80 ? MOUSE_ZIGZAG : MOUSE_FAST);
        }
        Mouse* mouse = Mouse::create(kArmature, kind);
        if (!mouse) continue;
        mouse->playRunAnimation();
        // Redrawn until the column is free in this wave. That ends because a wave has at most two
        // mice for four columns; mice of earlier waves are not considered.
        int column = tools.random() % 4;
        while (std::find(used_columns_.begin(), used_columns_.end(), column) != used_columns_.end()) column = tools.random() % 4;
        used_columns_.push_back(column);
        mouse->setPosition(column_centres_[column], -100);
        // The second mouse follows 0.2 to 1.19 s after the first.
        const float delay = i == 0 ? 0.0f : static_cast<float>(tools.random() % 100) / 100.0f + 0.2f;
        game_panel_->addChild(mouse, kMouseZ);

        std::vector<FiniteTimeAction*> steps = {DelayTime::create(delay)};
        const MouseKindData& data = mouseKindDatas()[kind];
        if (kind == MOUSE_ZIGZAG) {
            // The turn comes between a half and three quarters of the field's height. max() keeps
            // the divisor of % at 1 or more.
            const float first = bg_height_ * 0.5f + static_cast<float>(tools.random() % std::max(1, static_cast<int>(bg_height_ * 0.25f)));
            // The outer columns turn inwards so the mouse stays on the board; only the two middle
            // ones draw a side.
            const float side = column == 0 ? 1.0f : (column == 3 ? -1.0f : (tools.random() % 2 ? 1.0f : -1.0f));
            // Each leg lasts in proportion to its length, so the speed is constant. With a climb
            // of 1000, columns of 160 and 3 s, the two upward legs share 3 s and the sideways one
            // adds 0.48 s.
            steps.push_back(MoveBy::create(first / climb * data.climb_seconds, Vec2(0, first)));
            steps.push_back(MoveBy::create(column_width_ / climb * data.climb_seconds, Vec2(column_width_ * side, 0)));
            steps.push_back(MoveBy::create((climb - first) / climb * data.climb_seconds, Vec2(0, climb - first)));
        } else {
            steps.push_back(MoveBy::create(data.climb_seconds, Vec2(0, climb)));
        }
        Mouse* self = mouse;
        steps.push_back(CallFunc::create([this, self] { onMouseFinishAction(self); }));
        mouse->runAction(Sequence::create(steps));
        // The list holds its own reference, so a mouse stays alive until removeFromPauseNodes
        // drops it as well.
        pause_nodes_.emplace_back(mouse);
        Log::debug("MiniHitMouseScene: wave %d mouse %d kind %d in column %d after %.2f s", wave_, i, kind, column, delay);
    }
    ++wave_;
}

bool MiniHitMouseScene::onTouchBegan(const Vec2& world) {
    const float x = world.x;
    // A tap beside the board does nothing. On an inner edge the right-hand column wins: with edges
    // at 160, 320 and so on, x = 320 is column 1. The outermost right edge still counts as column
    // 3.
    if (x < column_edges_[0] || x > column_edges_[4]) return true;
    column_ = x < column_edges_[1] ? 0 : (x < column_edges_[2] ? 1 : (x < column_edges_[3] ? 2 : 3));
    if (hammer_) hammer_->setPositionX(column_centres_[column_]);
    hitCheck();
    return true;
}

void MiniHitMouseScene::hitCheck() {
    if (hammer_) {
        hammer_->getAnimation()->stop();
        hammer_->getAnimation()->playWithIndex(Mouse::kHammerStrike);
        // Back to rest once the strike is over.
        hammer_->getAnimation()->setMovementEventCallFunc([](Armature* hammer, MovementEventType type, const std::string&) {
            if (type == MovementEventType::COMPLETE) hammer->getAnimation()->playWithIndex(Mouse::kHammerRest);
        });
    }
    if (column_ < 0) return;
    MiniGTools& tools = MiniGTools::getInstance();
    const Vec2 coin_label = MiniGTools::toWorldPoint(label_coin_);
    bool missed = false;
    // From the last added: a strike may catch several mice.
    const std::vector<RefPtr<Node>> mice = pause_nodes_;
    // The walk goes over a copy with its own references, so a change to pause_nodes_ cannot upset
    // the iteration.
    for (auto it = mice.rbegin(); it != mice.rend(); ++it) {
        auto* mouse = static_cast<Mouse*>(it->get());
        // A struck mouse stays in the list until its die animation ends; this test keeps a second
        // strike from paying for it again.
        if (mouse->getState() != MOUSE_RUNNING) continue;
        if (!mouse->collisionRect().intersectsRect(hit_rects_[column_])) {
            missed = true;
            continue;
        }
        // Also discards the closing step of the climb, so a struck mouse can no longer escape and
        // cost time.
        mouse->stopAllActions();
        mouse->setState(MOUSE_HIT);
        mouse->playDieAnimation();
        // Set after playDieAnimation(), which clears the handler. The mouse is removed when the
        // movement completes.
        mouse->getAnimation()->setMovementEventCallFunc(
            [this](Armature* armature, MovementEventType type, const std::string& name) { movementCallback(armature, type, name); });
        tools.playEffect(EFFECT_HIT_MOUSE, false);
        const Vec2 at = mouse->getParent()->convertToWorldSpace(mouse->getPosition());
        burst(at);
        tools.playEffect(EFFECT_COIN2, false);
        // The score is not touched here: each star carries its own addCoin() callback, so a mouse
        // worth 3 pays in three calls.
        for (int i = 0; i < mouseKindDatas()[mouse->getMouse()].stars; ++i) flyStar(at, coin_label, 0, false, [this] { addCoin(); });
        Log::debug("MiniHitMouseScene: a mouse of kind %d hit in column %d", mouse->getMouse(), column_);
    }
    // One knock on the empty column, however many mice it missed.
    if (missed) tools.playEffect(kColumnSounds[column_], false);
}

void MiniHitMouseScene::burst(const Vec2& at) {
    // Each effect goes to the batch made from its own particle file, because a batch draws with a
    // single texture. A batch that could not be created just leaves its part of the burst out.
    for (auto [batch, file] : {std::pair{burst_batch_.get(), kBurst}, std::pair{star_batch_.get(), kStarBurst}}) {
        if (!batch) continue;
        if (ParticleSystem* effect = ParticleSystem::create(file)) {
            // Finished effects leave the batch by themselves; otherwise they would pile up there
            // with every hit.
            effect->setAutoRemoveOnFinish(true);
            effect->setPosition(batch->convertToNodeSpace(at));
            batch->addChild(effect, 0);
        }
    }
}

void MiniHitMouseScene::movementCallback(Armature* armature, MovementEventType type, const std::string&) {
    if (type == MovementEventType::COMPLETE) removeMouse(static_cast<Mouse*>(armature));
}

void MiniHitMouseScene::removeMouse(Mouse* mouse) {
    // Removed from inside its own action or animation callback: it lives to the end of the frame.
    mouse->retain();
    mouse->autorelease();
    mouse->removeFromParent();
    removeFromPauseNodes(mouse);
}

void MiniHitMouseScene::onMouseFinishAction(Mouse* mouse) {
    MiniGTools::getInstance().playEffect(EFFECT_ESCAPE, false);
    const MouseKindData& data = mouseKindDatas()[mouse->getMouse()];
    // Taken before removeMouse(), which detaches the mouse from the parent needed for the
    // conversion.
    const Vec2 at = mouse->getParent()->convertToWorldSpace(mouse->getPosition());
    const int penalty = data.penalty;
    // The time is taken off by the badge's callback, not here. The penalty is captured by value,
    // so the callback does not depend on the mouse.
    flyTimeBadge(at, MiniGTools::toWorldPoint(label_time_), data.penalty_frame, 0, Vec2(1.0f, 0.5f),
                 [this, penalty] { subTime(penalty); });
    Log::debug("MiniHitMouseScene: a mouse of kind %d got home", mouse->getMouse());
    removeMouse(mouse);
}

// ---- counters ------------------------------------------------------------------------------

void MiniHitMouseScene::subTime(int seconds) {
    // Stops at 0 and leaves ending the round to tick(): with 4 s left a penalty of 10 shows zero,
    // and the next tick closes the round.
    time_left_ = std::max(time_left_ - seconds, 0);
    refresh();
    MiniGTools::getInstance().playEffect(EFFECT_DECREASE_TIME, false);
}

void MiniHitMouseScene::tick() {
    time_left_ = std::max(time_left_ - 1, 0);
    refresh();
    if (time_left_ > 0) return;
    // Both timers stop before the panel appears, so no further tick can open it again and no new
    // wave sets out.
    unschedule("hitmouse_clock");
    unschedule("hitmouse_wave");
    showGameOverPanel();
}

void MiniHitMouseScene::refresh() {
    // A label that was not found is skipped, and the counters keep working without it.
    if (label_time_) label_time_->setString(MiniGTools::intToTime(time_left_));
    if (label_coin_) label_coin_->setString(MiniGTools::intToText(score_));
}

/*
 * Swings a rope from a boat, shoots its hook on a touch and reels in the fish it meets, against a
 * clock. The hook's x inside the rope is the one measure of length: actions move the hook, and
 * tick stretches the rope to it each frame, then tests the edges and the fish. game_state_ goes
 * from 0 (countdown) to 1 (swinging), to 2 (hook out) and back to 1, with 6 for a finished game. A
 * swimming fish is in pause_nodes_; a caught one is a child of the hook until landCatch pays it
 * out.
 */
#include "MiniGames/MiniFishingScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "MiniGames/MiniGame.h"
#include "engine/actions/Animate.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/particles/ParticleBatchNode.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextAtlas.h"

using namespace engine;

namespace {
constexpr const char* kFrames = "Minigames/Fishing/Fishing.plist";
constexpr const char* kLayout = "Minigames/Mini_Game_Fishing.json";
constexpr const char* kBubbles = "Minigames/Fishing/effect_diaoyu_paopao.plist";
constexpr const char* kRopePicture = "Minigames/Fishing/fishrope.png";
constexpr const char* kBonusAnimation = "ANI_ZENGYI";
constexpr const char* kPenaltyAnimation = "ANI_JIANYI";
constexpr float kBoatY = 670;
constexpr float kRopeMaxLength = 800;
// Pulling in 350 units beyond the shortest length takes 350 ÷ 700 × 5 = 2.5 s; the weight of a
// caught fish multiplies that.
constexpr float kPullSpeed = 700;  // the pull-back takes (length − 100) ÷ 700 × 5 s
constexpr float kSeaTop = 680;     // fish swim below it
constexpr float kRopeHeight = 6;
// The line is drawn in the art's outline colour rather than black, from a picture 6 units high
// whose soft top and bottom rows keep it smooth at any angle (a 2-unit line breaks into dots).
const Color3B kRopeColor(0x5B, 0x2A, 0x4E);

Rect SquareAround(const Vec2& centre, float side) { return Rect(centre.x - side * 0.5f, centre.y - side * 0.5f, side, side); }
}  // namespace

void MiniFishingScene::PreloadAhead() { PreloadGame(kLayout, kFrames, nullptr, {kBubbles}, {kRopePicture}); }

const std::array<_FishData, FISH_ID_COUNT>& fishLevelDatas() {
    // Rows are looked up by fish id, so their order must match the ids. Time fish carry 5 or 10 as
    // their value, the two amounts landCatch has badge pictures for.
    static const std::array<_FishData, FISH_ID_COUNT> datas = {{
        {0, "fishing_ani_fiah_01.png", 12.0f, FISH_KIND_COINS, 2, 0.1f, 0.3f, 90, 1.0f},
        {1, "fishing_ani_fiah_02.png", 15.0f, FISH_KIND_COINS, 1, 0.1f, 0.3f, 90, 1.0f},
        {2, "fishing_ani_fiah_03.png", 9.0f, FISH_KIND_COINS, 2, 0.4f, 0.9f, 0, 1.0f},
        {3, "fishing_ani_fiah_04.png", 12.0f, FISH_KIND_PENALTY, 5, 0.1f, 0.2f, 90, 1.0f},
        {4, "fishing_ani_fiah_05.png", 7.5f, FISH_KIND_PENALTY, 10, 0.1f, 0.2f, 90, 1.0f},
        {5, "fishing_ani_fiah_06.png", 10.5f, FISH_KIND_BONUS, 5, 0.1f, 0.2f, 90, 1.0f},
        {6, "fishing_ani_fiah_07.png", 7.5f, FISH_KIND_BONUS, 10, 0.1f, 0.2f, 90, 1.0f},
        {7, "fishing_ani_fiah_08.png", 6.0f, FISH_KIND_COINS, 3, 0.4f, 0.9f, 0, 1.0f},
        {8, "fishing_ani_fiah_09.png", 4.5f, FISH_KIND_COINS, 7, 0.1f, 0.4f, 90, 2.0f},
    }};
    return datas;
}

// The table holds running totals, so a fish's chance is the gap to the entry before it: 52 is not
// below 50 but is below 55, giving id 4 with a chance of 5 in 100. Together coins come up 60 times
// in 100, bonuses 25 and penalties 15. A draw of 100 or more gives the last fish.
FISH_ID fishForDraw(int r) {
    static constexpr int kBelow[FISH_ID_COUNT] = {10, 30, 40, 50, 55, 70, 80, 95, 100};
    for (int id = 0; id < FISH_ID_COUNT; ++id)
        if (r < kBelow[id]) return static_cast<FISH_ID>(id);
    return FISH_ID_8;
}

// Returns null when the picture is missing or can't be used; createWaveFish then leaves that fish
// out and carries on with the wave.
Fish* Fish::create(const std::string& frame, FISH_ID id) {
    SpriteFrame* picture = SpriteFrameCache::shared().getSpriteFrameByName(frame);
    if (!picture) {
        Log::error("Fish: no frame \"%s\"", frame.c_str());
        return nullptr;
    }
    Fish* fish = new Fish();
    if (!fish->initWithSpriteFrame(picture)) {
        delete fish;
        return nullptr;
    }
    fish->autorelease();
    fish->fish_id = id;
    fish->setName("Fish");
    return fish;
}

// ---- set-up --------------------------------------------------------------------------------

bool MiniFishingScene::init() {
    if (!MiniBaseLayer::init()) return false;
    // The answer is kept rather than returned at once, so both sparkle animations are registered
    // whether or not the layout was found. createWaveFish looks them up by these names and leaves
    // out the glow when one is absent.
    const bool ready = initGame(MINI_GAME_FISHING, "MINI_FISHING", kLayout, kFrames, nullptr);
    MiniGTools& tools = MiniGTools::getInstance();
    tools.addAnimation("fish_ani_zengyi_", kBonusAnimation, 99);
    tools.addAnimation("fish_ani_jianyi_", kPenaltyAnimation, 99);
    return ready;
}

MiniBaseLayer* MiniFishingScene::createFresh() const { return createAutoreleased<MiniFishingScene>(); }

void MiniFishingScene::onEnter() {
    MiniBaseLayer::onEnter();
    if (built_) return;
    built_ = true;
    createUI();
    startGame();
}

void MiniFishingScene::createUI() {
    const Size win = Director::getInstance().getWinSize();
    buildHud([this](const Vec2&) { onTouchBegan(); });
    float sea_height = 0;
    if (auto* sea = MINI_FIND(ui::ImageView, ui_.get(), "Image_Sea")) {
        sea->setScaleX(win.width / sea->getContentSize().width);
        sea_height = sea->getContentSize().height;
    }
    if (auto* sky = MINI_FIND(ui::ImageView, ui_.get(), "Image_Sky")) {
        const Size size = sky->getContentSize();
        // Sized to the height left above the sea plus 40 units of overlap: in a window 960 high
        // with a sea of 700, the sky is 300 high.
        sky->setScale(win.width / size.width, (win.height - sea_height + 40) / size.height);
        sky->setPositionY(win.height);
    }

    boat_ = Sprite::createWithSpriteFrameName("fishing_ani_chuang.png");
    if (!boat_) {
        Log::error("MiniFishingScene: no boat picture");
        // An empty sprite takes the boat's place because the rope's origin and the drop point are
        // both worked out from its position.
        boat_ = Sprite::create();
    }
    boat_->setName("Boat");
    boat_->setAnchorPoint(Vec2(0, 0));
    boat_->setPosition(win.width * 0.5f, kBoatY);
    ui_->addChild(boat_, 2);

    label_time_ = MINI_FIND(ui::TextAtlas, ui_.get(), "Label_Time");

    if (ParticleBatchNode* batch = ParticleBatchNode::createForParticleFile(kBubbles, 500)) {
        if (ParticleSystem* bubbles = ParticleSystem::create(kBubbles)) {
            bubbles->setPosition(win.width * 0.5f, 0);
            batch->addChild(bubbles, 0);
        }
        ui_->addChild(batch, 10);
    }

    // Both offsets count from the boat's lower left corner, its anchor. With the boat at y 670 the
    // rope hangs from y 835 and a landed fish drops to y 758.
    rope_origin_ = boat_->getPosition() + Vec2(5, 165);
    drop_point_ = boat_->getPosition() + Vec2(188, 88);
    rope_ = Scale9Sprite::create(kRopePicture, Rect(1, 0, 6, kRopeHeight));
    if (!rope_) rope_ = Scale9Sprite::create();
    rope_->setName("Rope");
    rope_->setContentSize(Size(rope_min_length_, kRopeHeight));
    // Anchored at its left end, the rope turns about the boat and grows away from it as its width
    // changes.
    rope_->setAnchorPoint(Vec2(0, 0.5f));
    rope_->setColor(kRopeColor);
    rope_->setPosition(rope_origin_);
    rope_->setRotation(90);
    // 90 points straight down and the swing reaches 45 degrees to either side. The first leg
    // covers only 45 degrees in its 2.5 s, so it moves at half the speed of the later ones.
    rope_->runAction(RepeatForever::create(Sequence::create(RotateTo::create(2.5f, 135), RotateTo::create(2.5f, 45))));
    ui_->addChild(rope_.get(), 10);

    hook_ = Sprite::createWithSpriteFrameName("fishing_ani_hook.png");
    if (!hook_) hook_ = Sprite::create();
    hook_->setName("Hook");
    hook_->setAnchorPoint(Vec2(0.5f, 1.0f));
    // Cancels the rope's resting 90 degrees, so the hook is upright when the rope hangs straight
    // down.
    hook_->setRotation(-90);
    hook_->setPosition(rope_->getContentSize().width, rope_->getContentSize().height * 0.5f);
    rope_->addChild(hook_.get());

    // Asked for last, when the rope and the hook that tick works on have been made.
    scheduleUpdate();
}

void MiniFishingScene::update(float dt) { tick(dt); }

// ---- play ----------------------------------------------------------------------------------

void MiniFishingScene::startGame() {
    MiniGTools::getInstance().beginRound(game_index_);
    time_left_ = kTimeLimit;
    score_ = 0;
    game_state_ = 0;
    countdown_step_ = 0;
    wave_ = 0;
    refresh();
    runCountdown(
        [this](int step) {
            countdown_step_ = step;
            if (step == 0) MiniGTools::getInstance().playBgMusic(MUSIC_FISH_BG, true);
        },
        [this] {
            countdown_step_ = 4;
            // Touches start to count here. The check keeps a state set in the meantime from being
            // overwritten.
            if (game_state_ == 0) game_state_ = 1;
        });
    // Both timers start along with the countdown instead of waiting for its end, so a fish may
    // already be swimming when the first touch counts.
    schedule([this](float) { createWaveFish(); }, 2.0f, "fishing_wave");
    schedule([this](float) { cunDownTick(); }, 1.0f, "fishing_clock");
}

void MiniFishingScene::createWaveFish() {
    MiniGTools& tools = MiniGTools::getInstance();
    const Size win = Director::getInstance().getWinSize();
    int count = 1;
    // Waves count from 0, and one fish is the rule. Waves 3, 6, 9 and so on bring two or three
    // with equal chances.
    if (wave_ > 0 && wave_ % 3 == 0) count = (tools.random() % 2) ? 3 : 2;
    for (int i = 0; i < count; ++i) {
        const FISH_ID id = fishForDraw(tools.random() % 100);
        const _FishData& data = fishLevelDatas()[id];
        Fish* fish = Fish::create(data.frame, id);
        if (!fish) continue;
        addChild(fish, 5);
        const Size size = fish->getContentSize();
        const char* sparkle = data.kind == FISH_KIND_PENALTY ? kPenaltyAnimation
                              : data.kind == FISH_KIND_BONUS ? kBonusAnimation
                                                             : nullptr;
        if (Animation* animation = sparkle ? AnimationCache::shared().getAnimation(sparkle) : nullptr) {
            Sprite* glow = Sprite::create();
            glow->setPosition(data.kind == FISH_KIND_PENALTY ? Vec2(size.width * 0.7f, size.height * 0.44f)
                                                             : Vec2(size.width * 0.5f, size.height * 0.5f));
            glow->runAction(RepeatForever::create(Animate::create(animation)));
            fish->addChild(glow);
        }

        // Leaves every fish between y 100 and just under y 630, whatever its height. At 130 high
        // the range is 400, so the centre falls between 165 and 564. The lower limit of 1 avoids a
        // remainder by zero for a very tall picture.
        const int range = std::max(1, static_cast<int>(kSeaTop - size.height - 150));
        float y = 0;
        // Looks for a height clear of the previous fish, also when that one came in an earlier
        // wave: two fish 130 high need centres 130 apart. The tries are bounded, and if none fits
        // the last height drawn is used.
        for (int attempt = 0; attempt < 50; ++attempt) {
            y = static_cast<float>(tools.random() % range) + size.height * 0.5f + 100;
            if (std::fabs(y - last_fish_y_) >= last_fish_half_height_ + size.height * 0.5f) break;
        }
        last_fish_y_ = y;
        last_fish_half_height_ = size.height * 0.5f;

        Vec2 start, move;
        // The start and the distance put the fish just outside one side of the window and take it
        // just outside the other. The pictures face left, so a fish swimming right is mirrored.
        if (tools.random() % 10 < 5) {
            fish->direction = FISH_DIRECTION_LEFT;
            start = Vec2(win.width + size.width * 0.5f, y);
            move = Vec2(-(win.width + size.width), 0);
        } else {
            fish->direction = FISH_DIRECTION_RIGHT;
            fish->setScaleX(-1);
            start = Vec2(-size.width * 0.5f, y);
            move = Vec2(win.width + size.width, 0);
        }
        // The first fish sets off at once; the others of the wave follow 0.10 to 0.39 s after the
        // wave begins.
        const float delay = i == 0 ? 0.0f : static_cast<float>(tools.random() % 30) / 100.0f + 0.1f;
        fish->setPosition(start);
        Fish* self = fish;
        fish->runAction(Sequence::create(DelayTime::create(delay), MoveBy::create(data.swim_time, move),
                                         CallFunc::create([self] {
                                             self->is_finish_move = true;
                                             self->setVisible(false);
                                         })));
        pause_nodes_.emplace_back(fish);
        Log::debug("MiniFishingScene: wave %d fish %d kind %d at y %.0f swimming %s after %.2f s", wave_, i, id, y,
                   fish->direction == FISH_DIRECTION_LEFT ? "left" : "right", delay);
    }
    ++wave_;
}

bool MiniFishingScene::onTouchBegan() {
    if (game_state_ == 1) shoot();
    return true;
}

void MiniFishingScene::shoot() {
    if (!rope_ || !hook_) return;
    rope_->pause();  // the swing waits where it stopped
    game_state_ = 2;
    const float y = rope_->getContentSize().height * 0.5f;
    // The shot runs on the hook, since the rope's own actions are paused. It takes 3 s out and 3 s
    // back, and this ending is reached only if neither a fish nor a window edge cuts it short.
    Action* shot = Sequence::create(MoveTo::create(3.0f, Vec2(kRopeMaxLength, y)), MoveTo::create(3.0f, Vec2(rope_min_length_, y)),
                                    CallFunc::create([this] {
                                        rope_->resume();
                                        if (game_state_ != 6) game_state_ = 1;
                                    }));
    shot->setTag(kShotTag);
    hook_->runAction(shot);
}

Node* MiniFishingScene::rope() const { return rope_.get(); }

// Being a child of the hook is the only record of a catch, so tick and landCatch both ask here.
Fish* MiniFishingScene::hookedFish() const {
    if (!hook_) return nullptr;
    for (Node* child : hook_->getChildren())
        if (auto* fish = dynamic_cast<Fish*>(child)) return fish;
    return nullptr;
}

// The point lies half a hook beyond the rope's end. With a rope of 300, a hook 40 high and a
// rotation of 90, the length is 320, the cosine is 0 and the sine 1, so the tip is 320 straight
// below the origin.
Vec2 MiniFishingScene::hookTip() const {
    if (!rope_ || !hook_) return rope_origin_;
    const float theta = rope_->getRotation() * static_cast<float>(M_PI) / 180.0f;
    const float length = rope_->getContentSize().width + hook_->getContentSize().height * 0.5f;
    // Rotation turns clockwise, and y grows upwards.
    return rope_origin_ + Vec2(std::cos(theta) * length, -std::sin(theta) * length);
}

void MiniFishingScene::tick(float) {
    if (!rope_ || !hook_) return;
    // Comes first so that the tip, the edge test and the pull-back times below all use this
    // frame's length.
    rope_->setContentSize(Size(hook_->getPositionX(), rope_->getContentSize().height));
    if (game_state_ == 2) {
        const float width = Director::getInstance().getWinSize().width;
        const Vec2 tip = hookTip();
        // The shot's tag is gone once a pull-back starts, so a tip still outside the window on the
        // next frames doesn't start the pull again.
        if (hook_->getActionByTag(kShotTag) && (tip.x <= 0 || tip.x >= width)) {
            hook_->stopActionByTag(kShotTag);
            pullBack((rope_->getContentSize().width - rope_min_length_) / kPullSpeed * 5.0f);
        }
        // One fish at a time. The test runs on the way back as well, so a hook returning empty can
        // still catch something.
        if (!hookedFish()) {
            const Rect hook_box = SquareAround(tip, hook_->getContentSize().height);
            // Goes from the newest fish to the oldest. With a hook 60 high and a fish 100 high,
            // the squares meet when the centres are within 80 units on both axes. catchFish takes
            // the fish out of this list, which spoils the iterator, so the loop must end right
            // after it.
            for (auto it = pause_nodes_.rbegin(); it != pause_nodes_.rend(); ++it) {
                auto* fish = static_cast<Fish*>(it->get());
                if (fish->is_finish_move) continue;
                if (!hook_box.intersectsRect(SquareAround(fish->getPosition(), fish->getContentSize().height))) continue;
                catchFish(fish);
                break;
            }
        }
    }
    for (auto it = pause_nodes_.begin(); it != pause_nodes_.end();) {
        auto* fish = static_cast<Fish*>(it->get());
        if (fish->is_finish_move) {
            fish->removeFromParent();
            it = pause_nodes_.erase(it);
        } else {
            ++it;
        }
    }
}

void MiniFishingScene::catchFish(Fish* fish) {
    // The layer and pause_nodes_ both give up their references below; this one keeps the fish
    // alive until it hangs on the hook.
    RefPtr<Fish> keep(fish);
    const _FishData& data = fishLevelDatas()[fish->fish_id];
    fish->removeFromParent();
    removeFromPauseNodes(fish);
    // Removes the glow. The mirroring of a fish that swam right is undone below too, so that one
    // anchor and rotation per kind suit both directions.
    fish->removeAllChildren();
    fish->setAnchorPoint(Vec2(data.hook_anchor_x, data.hook_anchor_y));
    fish->setPosition(0, hook_->getContentSize().height * 0.5f);
    fish->setScaleX(1);
    fish->setRotation(data.hook_rotation);
    hook_->addChild(fish);
    // Ends the shot, or the pull begun at a window edge, so that only the pull timed for this fish
    // moves the hook.
    hook_->stopAllActions();
    Log::debug("MiniFishingScene: fish kind %d caught", fish->fish_id);
    // A fish of weight 2 caught 350 units out takes 2 × 5 × 350 ÷ 700 = 5 s, twice the time of one
    // with weight 1.
    pullBack(data.weight * 5.0f * (rope_->getContentSize().width - rope_min_length_) / kPullSpeed);
}

void MiniFishingScene::pullBack(float seconds) {
    const float y = rope_->getContentSize().height * 0.5f;
    Action* pull = Sequence::create(MoveTo::create(std::max(0.0f, seconds), Vec2(rope_min_length_, y)),
                                    CallFunc::create([this] { landCatch(); }));
    pull->setTag(kPullTag);
    hook_->runAction(pull);
    restartRopeSound();
}

void MiniFishingScene::landCatch() {
    // Also reached with an empty hook after a pull from the window's edge; then just the swing,
    // the state and the sound are put back.
    if (Fish* fish = hookedFish()) {
        RefPtr<Fish> keep(fish);
        // The fish moves from the hook to the layer, so its place is carried over through world
        // space; otherwise it would jump on the screen.
        const Vec2 world = hook_->convertToWorldSpace(fish->getPosition());
        fish->removeFromParent();
        fish->setPosition(convertToNodeSpace(world));
        addChild(fish, 5);
        const _FishData& data = fishLevelDatas()[fish->fish_id];
        const Vec2 coin_label = MiniGTools::toWorldPoint(label_coin_);
        const Vec2 time_label = MiniGTools::toWorldPoint(label_time_);
        MiniGTools& tools = MiniGTools::getInstance();
        const int value = data.value;
        if (data.kind == FISH_KIND_COINS) {
            tools.playEffect(EFFECT_COIN2, false);
            // The coin sound is played once above, so the stars fly silently. Each adds its point
            // on arrival.
            for (int i = 0; i < value; ++i) flyStar(world, coin_label, 0.2f, false, [this] { addCoin(); });
        } else if (data.kind == FISH_KIND_PENALTY) {
            if (Sprite* flash = Sprite::createWithSpriteFrameName("fish_attack_effect.png")) {
                MiniGTools::coverWindow(flash);
                addChild(flash, 20);
                // Three rounds of 0.1 s out and 0.1 s in make a flash of 0.6 s, after which the
                // picture removes itself.
                flash->runAction(Sequence::create(
                    Repeat::create(Sequence::create(FadeOut::create(0.1f), FadeIn::create(0.1f)), 3), RemoveSelf::create()));
            }
            tools.playEffect(EFFECT_DAMAGE, false);
            // The clock changes when the badge reaches it, not when the fish lands, so the time
            // may have moved on or the game ended by then.
            flyTimeBadge(world, time_label, value == 5 ? "fish_sub_5s.png" : "fish_sub_10s.png", 0.2f, Vec2(0.5f, 0.5f),
                         [this, value] { subTime(value); });
        } else {
            flyTimeBadge(world, time_label, value == 5 ? "fish_add_5s.png" : "fish_add_10s.png", 0.2f, Vec2(0.5f, 0.5f),
                         [this, value] { addTime(value); });
        }
        fish->runAction(Sequence::create(
            Spawn::create(JumpTo::create(1.0f, drop_point_, 200, 1), ScaleTo::create(1.0f, 0), RotateBy::create(1.0f, 360)),
            RemoveSelf::create()));
    }
    rope_->resume();
    // A game that ended while the hook was out stays over.
    if (game_state_ != 6) game_state_ = 1;
    stopRopeSound();
}

void MiniFishingScene::restartRopeSound() {
    // A fish caught during a pull from the edge starts a second pull. Stopping the first loop
    // before its id is replaced keeps it from playing on with nothing to stop it.
    stopRopeSound();
    rope_sound_ = MiniGTools::getInstance().playEffect(EFFECT_ROPE, true);
}

void MiniFishingScene::stopRopeSound() {
    if (rope_sound_ > 0) MiniGTools::getInstance().stopEffect(rope_sound_);
    rope_sound_ = -1;
}

// ---- counters ------------------------------------------------------------------------------

void MiniFishingScene::addTime(int value) {
    if (game_state_ == 6) return;
    // Time can't go above the starting limit: a bonus of 5 arriving 2 s below it adds only 2.
    time_left_ = std::min(time_left_ + value, kTimeLimit);
    refresh();
    MiniGTools::getInstance().playEffect(EFFECT_INCREASE_TIME, false);
}

void MiniFishingScene::subTime(int value) {
    if (game_state_ == 6) return;
    // Reaching 0 here doesn't end the game; the next clock tick does. A bonus that lands before
    // that tick still saves the round.
    time_left_ = std::max(time_left_ - value, 0);
    refresh();
    MiniGTools::getInstance().playEffect(EFFECT_DECREASE_TIME, false);
}

void MiniFishingScene::cunDownTick() {
    if (game_state_ == 6) return;
    time_left_ = std::max(time_left_ - 1, 0);
    refresh();
    // The label has just been set to the final time, so it reads zero under the panel. Both timers
    // are then dropped, which ends the waves and keeps the panel from being asked for again.
    if (time_left_ > 0) return;
    unschedule("fishing_wave");
    unschedule("fishing_clock");
    showGameOverPanel();
}

void MiniFishingScene::refresh() {
    if (label_time_) label_time_->setString(MiniGTools::intToTime(time_left_));
    if (label_coin_) label_coin_->setString(MiniGTools::intToText(score_));
}

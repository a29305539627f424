/*
 * Runs a shell game level by level through delayed actions on the layer. onEnter builds the screen
 * once and starts the countdown, after which createBoxWave lays out the boxes of a level.
 * randomSwapeBox then calls itself until the level's swaps are done and opens the choice, and pick
 * leads, after a pause, to the next wave or to the game-over panel. game_state_ gates the touches:
 * a tap counts only at 2. Boxes are looked up by the slot stored in them, since pause_nodes_ keeps
 * the order of creation however they move.
 */
#include "MiniGames/MiniFindCatScene.h"

#include <algorithm>
#include <cstdio>

#include "MiniGames/MiniGame.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextAtlas.h"

using namespace engine;

namespace {
constexpr const char* kFrames = "Minigames/FindCat/FindCatAni.plist";
constexpr const char* kArmatureFile = "Minigames/FindCat/FindCatAni.json";
constexpr const char* kArmature = "FindCatAni";
constexpr const char* kLayout = "Minigames/Mini_Game_FindCat.json";
constexpr int kZOrders[4] = {2, 2, 1, 1};  // the lower slots in front
constexpr int kCheckSeq[4] = {0, 1, 2, 3};
constexpr float kFirstSwapDelay = 2.0f;
constexpr float kResultPause = 2.0f;
constexpr float kStarDelay = 0.5f;
constexpr float kRevealDelay = 0.5f;
constexpr int kOpenActionTag = 77;

struct SlotTable {
    Vec2 slots[4];  // fractions of the window
    float scale;
};
// Indexed by box count minus 2, so three boxes use kSlots[1]. The empty entries become (0, 0) and
// belong to slots that no box of that level stands on.
constexpr SlotTable kSlots[3] = {
    {{{0.25f, 0.4f}, {0.75f, 0.4f}, {}, {}}, 1.0f},
    {{{0.25f, 0.2f}, {0.75f, 0.2f}, {0.5f, 0.6f}, {}}, 0.9f},
    {{{0.2f, 0.2f}, {0.8f, 0.2f}, {0.2f, 0.6f}, {0.8f, 0.6f}}, 0.8f},
};

}  // namespace

void MiniFindCatScene::PreloadAhead() { PreloadGame(kLayout, kFrames, kArmatureFile); }

const std::array<CatLevelData, _levelDataCounts>& catLevelDatas() {
    // Filled by the lambda on the first call and kept for the rest of the run, so the returned
    // references stay valid.
    static const std::array<CatLevelData, _levelDataCounts> datas = [] {
        std::array<CatLevelData, _levelDataCounts> d{};
        for (int level = 1; level <= _levelDataCounts; ++level) {
            CatLevelData& r = d[level - 1];
            r.level = level;
            // Shuffles grow mostly by count and pace: level 5 makes 4 swaps of 0.75 s (3 s in
            // all), level 14 makes 6 of 0.5 s (3 s) and level 30 makes 8 of 0.3 s (2.4 s) among
            // four boxes.
            if (level <= 5) {
                r.box_count = 2;
                r.swap_count = level <= 3 ? level : (level == 4 ? 3 : 4);
                r.swap_duration = 0.75f;
                r.stars = level <= 3 ? 1 : 2;
            } else if (level <= 15) {
                r.box_count = 3;
                r.swap_count = level <= 7 ? 4 : (level <= 13 ? 5 : 6);
                r.swap_duration = 0.5f;
                r.stars = level == 6 ? 2 : 3;
            } else {
                r.box_count = 4;
                r.swap_count = level <= 18 ? 6 : (level <= 25 ? 7 : 8);
                r.swap_duration = 0.3f;
                r.stars = level == 30 ? 5 : 4;
            }
        }
        return d;
    }();
    return datas;
}

// The clamp covers both ends: 0 gives the record of level 1, and 31 gives index 29, the record of
// level 30.
const CatLevelData& catLevelData(int level) { return catLevelDatas()[std::clamp(level, 1, _levelDataCounts) - 1]; }

// ---- Box -----------------------------------------------------------------------------------

Box* Box::create(const std::string& name, BOXSTATE state) {
    Box* box = new Box();
    if (!box->Armature::init(name)) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    box->setState(state);
    return box;
}

void Box::setState(BOXSTATE state) {
    state_ = state;
    // The name is what a watching player knows: scripts tap "Box_cat".
    setName(state == BOX_HAS_CAT ? "Box_cat" : "Box_empty");
}

void Box::playInitAnimation() {
    getAnimation()->stop();
    getAnimation()->playWithIndex(state_ != BOX_HAS_CAT ? kStartEmpty : kStartWithCat);
}

// With a delay, the start is put in a tagged action that calls back with delay 0. A newer request
// drops the pending one by that tag, so two openings never compete, while the box's other actions
// run on.
void Box::playAfter(float delay, int index) {
    stopActionByTag(kOpenActionTag);
    if (delay <= 0) {
        getAnimation()->stop();
        getAnimation()->playWithIndex(index);
        return;
    }
    Action* open = Sequence::create(DelayTime::create(delay), CallFunc::create([this, index] { playAfter(0, index); }));
    open->setTag(kOpenActionTag);
    runAction(open);
}

void Box::playOpenAnimation(float delay) { playAfter(delay, state_ != BOX_HAS_CAT ? kOpenEmpty : kOpenWithCat); }

void Box::playOpenWrongAnimation(float delay) { playAfter(delay, kOpenWrong); }

// Built from the unscaled content size, so the 1.1 pulse before the choice doesn't widen the
// target. A 200 by 100 box at (300, 400) covers x 200 to 400 and y 350 to 450.
Rect Box::collisionRect() const {
    const Size size = getContentSize();
    return Rect(getPositionX() - size.width * 0.5f, getPositionY() - size.height * 0.5f, size.width, size.height);
}

// ---- set-up --------------------------------------------------------------------------------

bool MiniFindCatScene::init() {
    return MiniBaseLayer::init() && initGame(MINI_GAME_FIND_CAT, "MINI_FINDCAT", kLayout, kFrames, kArmatureFile);
}

MiniBaseLayer* MiniFindCatScene::createFresh() const { return createAutoreleased<MiniFindCatScene>(); }

void MiniFindCatScene::onEnter() {
    MiniBaseLayer::onEnter();
    // A layer can enter the stage more than once; without this flag a second entry would add
    // another HUD and restart the round.
    if (built_) return;
    built_ = true;
    createUI();
    startGame();
}

void MiniFindCatScene::createUI() {
    buildHud([this](const Vec2& at) { onTouchBegan(at); });
    game_panel_ = MINI_FIND(ui::Layout, ui_.get(), "Panel_Game");
    MINI_FIND(ui::Widget, game_panel_, "Img_Bar_Mask");
    MiniGTools::coverWindow(MINI_FIND(ui::ImageView, ui_.get(), "Image_Bg"));
    label_round_ = MINI_FIND(ui::TextAtlas, ui_.get(), "Label_Round");

    box_layer_ = LayerColor::create(Color4B(0, 0, 0, 0));
    box_layer_->setName("Box_Layer");
    addChild(box_layer_.get(), 10);
}

// ---- play ----------------------------------------------------------------------------------

void MiniFindCatScene::startGame() {
    MiniGTools::getInstance().beginRound(game_index_);
    const Size win = Director::getInstance().getWinSize();
    countdown_step_ = 0;
    level_ = 1;
    score_ = 0;
    game_state_ = 1;
    refresh();
    Layer* preview = Layer::create();
    // Two empty boxes stand in during the countdown. They aren't put in pause_nodes_, so refresh
    // still takes the round as not yet built and shows level 1.
    for (float x : {0.25f, 0.75f}) {
        if (Box* box = Box::create(kArmature, BOX_EMPTY)) {
            box->setPosition(win.width * x, win.height * 0.4f);
            preview->addChild(box);
        }
    }
    addChild(preview, 9, kPreviewTag);
    runCountdown(
        [this](int step) {
            countdown_step_ = step;
            if (step == 0) MiniGTools::getInstance().playBgMusic(MUSIC_CAT_BG, true);
        },
        [this] {
            countdown_step_ = 4;
            removeChildByTag(kPreviewTag);
            createBoxWave();
        });
}

void MiniFindCatScene::setSlotsFor(int box_count) {
    const Size win = Director::getInstance().getWinSize();
    // Clamping before the subtraction keeps the index within 0 to 2 for whatever count is passed.
    const SlotTable& table = kSlots[std::clamp(box_count, 2, 4) - 2];
    for (int i = 0; i < 4; ++i) points_[i] = Vec2(table.slots[i].x * win.width, table.slots[i].y * win.height);
    if (box_layer_) box_layer_->runAction(ScaleTo::create(0.2f, table.scale));
}

void MiniFindCatScene::createBoxWave() {
    // The list holds a reference to each box, so a box outlives its removal from the layer until
    // the clear below.
    for (const RefPtr<Node>& node : pause_nodes_)
        if (node->getParent()) node->removeFromParent();
    pause_nodes_.clear();

    const CatLevelData& data = catLevelData(level_);
    box_count_ = data.box_count;
    swap_count_ = data.swap_count;
    swap_duration_ = data.swap_duration;
    setSlotsFor(box_count_);

    cat_index_ = MiniGTools::getInstance().random() % box_count_;
    for (int i = 0; i < box_count_; ++i) {
        Box* box = Box::create(kArmature, i == cat_index_ ? BOX_HAS_CAT : BOX_EMPTY);
        if (!box) continue;
        box->setPosition(points_[i]);
        box->setTarget(i);
        box_layer_->addChild(box, 10);
        // Replaces the order given on adding: boxes in slots 0 and 1 are drawn over those in slots
        // 2 and 3, which stand higher on the screen.
        box->setLocalZOrder(kZOrders[i]);
        pause_nodes_.emplace_back(box);
    }
    game_state_ = 1;
    level_won_ = false;
    swaps_done_ = 0;
    for (const RefPtr<Node>& node : pause_nodes_) static_cast<Box*>(node.get())->playInitAnimation();
    Log::debug("MiniFindCatScene: level %d, %d boxes, the cat in slot %d, %d swaps of %.2f s", level_, box_count_,
               cat_index_, swap_count_, swap_duration_);
    runAction(Sequence::create(DelayTime::create(kFirstSwapDelay), CallFunc::create([this] { randomSwapeBox(); })));
    // Raised only after the data, the boxes and the log have used it, and before refresh. From
    // here on the level in play is level_ - 1, which pick relies on for its stars.
    ++level_;
    refresh();
}

Box* MiniFindCatScene::getBoxByIndex(int slot) const {
    for (const RefPtr<Node>& node : pause_nodes_) {
        auto* box = static_cast<Box*>(node.get());
        if (box->getTarget() == slot) return box;
    }
    return nullptr;
}

void MiniFindCatScene::randomSwapeBox() {
    // With fewer than two boxes the search below for a second, different slot would never end.
    if (game_state_ == 6 || box_count_ < 2) return;
    MiniGTools& tools = MiniGTools::getInstance();
    // The first swap of a level moves the cat's box; later ones take a random pair, which may
    // leave the cat where it is. cat_index_ keeps the slot it started in and isn't updated by the
    // swaps.
    const int a = swaps_done_ == 0 ? cat_index_ : tools.random() % box_count_;
    int b = tools.random() % box_count_;
    while (b == a) b = tools.random() % box_count_;
    Box* box_a = getBoxByIndex(a);
    Box* box_b = getBoxByIndex(b);
    // The next swap may be due before a box's last move has quite finished. Its target is already
    // the slot it was heading for, so snapping it there completes that move and the new one starts
    // from the exact slot.
    for (Box* box : {box_a, box_b}) {
        if (!box || box->getNumberOfRunningActions() == 0) continue;
        box->stopAllActions();
        box->setPosition(points_[box->getTarget()]);
        box->setLocalZOrder(kZOrders[box->getTarget()]);
    }
    if (!box_a || !box_b) return;
    ++swaps_done_;
    // The slots are exchanged before the moves start, so getBoxByIndex answers with the box on its
    // way to a slot as well as one standing there.
    box_a->setTarget(b);
    box_b->setTarget(a);
    box_a->runAction(MoveTo::create(swap_duration_, points_[b]));
    box_b->runAction(MoveTo::create(swap_duration_, points_[a]));
    box_a->setLocalZOrder(kZOrders[b]);
    box_b->setLocalZOrder(kZOrders[a]);
    // The timer runs on the layer and lasts as long as the move, chaining one swap to the next.
    // After the last one the choice opens at once, while the boxes are still pulsing for 0.4 s.
    runAction(Sequence::create(DelayTime::create(swap_duration_), CallFunc::create([this] {
        if (swaps_done_ < swap_count_) {
            randomSwapeBox();
            return;
        }
        if (game_state_ == 6) return;
        game_state_ = 2;
        for (const RefPtr<Node>& node : pause_nodes_)
            node->runAction(Sequence::create(ScaleTo::create(0.2f, 1.1f), ScaleTo::create(0.2f, 1.0f)));
    })));
}

bool MiniFindCatScene::onTouchBegan(const Vec2& world) {
    if (game_state_ != 2 || !box_layer_) return true;
    // The box layer is scaled down to 0.9 or 0.8 for more boxes. Converting the touch into its
    // space undoes that, so it can be compared with the unscaled rectangles.
    const Vec2 point = box_layer_->convertToNodeSpace(world);
    for (int slot : kCheckSeq) {
        Box* box = getBoxByIndex(slot);
        if (box && box->collisionRect().containsPoint(point)) {
            pick(box);
            break;
        }
    }
    return true;
}

void MiniFindCatScene::pick(Box* box) {
    // Leaving state 2 before anything else makes a second tap during the result do nothing.
    game_state_ = 1;
    box->setSelected(true);
    MiniGTools& tools = MiniGTools::getInstance();
    if (box->getState() == BOX_HAS_CAT) {
        box->playOpenAnimation(0);
        level_won_ = true;
        tools.playEffect(EFFECT_CAT_MIAO, false);
        // Each star adds its point when it reaches the counter, not here. On level 30 that is five
        // separate addCoin calls.
        const int stars = catLevelData(level_ - 1).stars;
        const Vec2 from = box->getParent()->convertToWorldSpace(box->getPosition());
        const Vec2 to = MiniGTools::toWorldPoint(label_coin_);
        for (int i = 0; i < stars; ++i) flyStar(from, to, kStarDelay, true, [this] { addCoin(); });
    } else {
        box->playOpenWrongAnimation(0);
        tools.playEffect(EFFECT_JUNK, false);
        // The box tapped already plays its wrong-pick animation, so it is left out. The rest open
        // half a second later, each by its own state, which shows where the cat was.
        for (const RefPtr<Node>& node : pause_nodes_) {
            auto* other = static_cast<Box*>(node.get());
            if (!other->getSelected()) other->playOpenAnimation(kRevealDelay);
        }
    }
    Log::debug("MiniFindCatScene: level %d picked %s", level_ - 1, level_won_ ? "the cat" : "an empty box");
    runAction(Sequence::create(DelayTime::create(kResultPause), CallFunc::create([this] {
        if (level_won_)
            createBoxWave();
        else
            showGameOverPanel();
    })));
}

// Before the first wave level_ is 1 and the list is empty, so 1 is shown; once that wave is built
// level_ is 2 and the label still reads 1.
void MiniFindCatScene::refresh() {
    // The level on the board: `level_` already names the next one once a level is built.
    if (label_round_) label_round_->setString(MiniGTools::intToText(std::max(1, pause_nodes_.empty() ? level_ : level_ - 1)));
    if (label_coin_) label_coin_->setString(MiniGTools::intToText(score_));
}

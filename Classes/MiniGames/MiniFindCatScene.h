// Find the cat (mini game 1, target 20): the kitten hides in one of two to four boxes, the boxes
// swap places two at a time, faster level by level, and the child taps the box the kitten is in.
// A right pick pays stars and starts the next level; a wrong one opens every box and ends the
// game. There is no clock, and reaching the target does not end it.
//
// game_state_: 0 before the start, 1 watching (countdown, shuffle, result), 2 choosing, 6 over.
// The base's pause_nodes_ holds the current level's boxes.
#pragma once

#include <array>

#include "MiniGames/MiniBaseLayer.h"
#include "engine/armature/Armature.h"
#include "engine/scene/Scene.h"

namespace engine::ui {
class TextAtlas;
}

enum BOXSTATE : int { BOX_HAS_CAT = 0, BOX_EMPTY = 1 };

struct CatLevelData {
    int level;
    int box_count;
    int swap_count;
    float swap_duration;  // seconds per swap
    int stars;            // paid for a right pick
};

constexpr int _levelDataCounts = 30;
const std::array<CatLevelData, _levelDataCounts>& catLevelDatas();
// The record a level uses: levels past 30 repeat the last.
const CatLevelData& catLevelData(int level);

class Box : public engine::Armature {
public:
    // Armature animations by index.
    static constexpr int kStartWithCat = 0, kStartEmpty = 1, kOpenWithCat = 4, kOpenEmpty = 5, kOpenWrong = 6;

    // Null when the armature cannot be built.
    static Box* create(const std::string& name, BOXSTATE state);
    const char* typeName() const override { return "Box"; }

    virtual BOXSTATE getState() const { return state_; }
    virtual void setState(BOXSTATE state);
    virtual int getTarget() const { return target_; }
    virtual void setTarget(int slot) { target_ = slot; }
    virtual bool getSelected() const { return selected_; }
    virtual void setSelected(bool selected) { selected_ = selected; }

    void playInitAnimation();
    void playOpenAnimation(float delay);
    void playOpenWrongAnimation(float delay);
    // The content size centred on the position (in the parent's space).
    engine::Rect collisionRect() const;

private:
    void playAfter(float delay, int index);

    BOXSTATE state_ = BOX_EMPTY;
    int target_ = 0;
    bool selected_ = false;
};

class MiniFindCatScene : public MiniBaseLayer {
public:
    // What a round shows, asked ahead (MiniBaseLayer::PreloadGame).
    static void PreloadAhead();
    static constexpr int kPreviewTag = 1000;

    bool init() override;
    void onEnter() override;
    void refresh() override;

    void startGame();
    void createBoxWave();
    void randomSwapeBox();
    // The box standing on (or moving to) `slot`, null when none.
    Box* getBoxByIndex(int slot) const;
    // A touch at a world point: picks the box there while choosing.
    bool onTouchBegan(const engine::Vec2& world);

    int level() const { return level_; }
    int catIndex() const { return cat_index_; }
    int swapsDone() const { return swaps_done_; }
    engine::Node* boxLayer() const { return box_layer_.get(); }
    // Where slot i stands (box layer space) for the level being played.
    engine::Vec2 slotPosition(int slot) const { return points_[slot]; }

protected:
    MiniBaseLayer* createFresh() const override;

private:
    void createUI();
    void setSlotsFor(int box_count);
    void pick(Box* box);

    engine::ui::TextAtlas* label_round_ = nullptr;
    int countdown_step_ = 0;
    int level_ = 1;
    int box_count_ = 2;
    float swap_duration_ = 1.0f;
    int swap_count_ = 1;
    int swaps_done_ = 0;
    bool level_won_ = false;
    int cat_index_ = 0;
    engine::RefPtr<engine::LayerColor> box_layer_;
    std::array<engine::Vec2, 4> points_{};
    bool built_ = false;
};

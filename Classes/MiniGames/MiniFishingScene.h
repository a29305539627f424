// Fishing (mini game 2, target 35): a kitten's boat on the sea, a line swinging like a pendulum,
// a tap shoots the hook along it; fish cross the sea in waves and a hooked fish pays coins or
// changes the 120-second clock.
//
// game_state_: 0 countdown, 1 aiming (the line swings), 2 hook out or coming back, 6 over.
// The base's pause_nodes_ is the pool of swimming fish.
#pragma once

#include <array>
#include <string>

#include "MiniGames/MiniBaseLayer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

namespace engine::ui {
class TextAtlas;
}

enum FISH_ID : int {
    FISH_ID_0 = 0,
    FISH_ID_1,
    FISH_ID_2,
    FISH_ID_3,
    FISH_ID_4,
    FISH_ID_5,
    FISH_ID_6,
    FISH_ID_7,
    FISH_ID_8,
    FISH_ID_COUNT,
};

enum FISH_DIRECTION : int {
    FISH_DIRECTION_LEFT = 0,   // swims right to left (as drawn)
    FISH_DIRECTION_RIGHT = 1,  // swims left to right (mirrored)
};

enum FISH_KIND : int { FISH_KIND_COINS = 0, FISH_KIND_PENALTY = 1, FISH_KIND_BONUS = 2 };

struct _FishData {
    int id;
    const char* frame;
    float swim_time;  // seconds to cross the screen
    int kind;         // FISH_KIND
    int value;        // coins, or seconds
    float hook_anchor_x, hook_anchor_y;
    float hook_rotation;
    float weight;  // slows the pull-up
};

const std::array<_FishData, FISH_ID_COUNT>& fishLevelDatas();
// The kind of fish a draw r (0-99) brings.
FISH_ID fishForDraw(int r);

class Fish : public engine::Sprite {
public:
    static Fish* create(const std::string& frame, FISH_ID id);
    const char* typeName() const override { return "Fish"; }

    FISH_ID fish_id = FISH_ID_0;
    FISH_DIRECTION direction = FISH_DIRECTION_LEFT;
    bool is_finish_move = false;
};

class MiniFishingScene : public MiniBaseLayer {
public:
    // What a round shows, asked ahead (MiniBaseLayer::PreloadGame).
    static void PreloadAhead();
    static constexpr int kTimeLimit = 120;
    static constexpr int kShotTag = 1000;
    static constexpr int kPullTag = 1001;

    bool init() override;
    void onEnter() override;
    void update(float dt) override;
    void refresh() override;

    void startGame();
    void createWaveFish();
    void cunDownTick();
    // One frame of the line and the hook.
    void tick(float dt);

    void addTime(int value);
    void subTime(int value);

    int timeLeft() const { return time_left_; }
    int wave() const { return wave_; }
    engine::Node* rope() const;
    engine::Node* hook() const { return hook_.get(); }
    // The fish on the hook, null when none.
    Fish* hookedFish() const;
    // The tip of the hook in world space, and the square the catch is judged by.
    engine::Vec2 hookTip() const;

protected:
    MiniBaseLayer* createFresh() const override;

private:
    bool onTouchBegan();
    void createUI();
    void shoot();
    void pullBack(float seconds);
    void landCatch();
    void catchFish(Fish* fish);
    void restartRopeSound();
    void stopRopeSound();

    engine::ui::TextAtlas* label_time_ = nullptr;
    int time_left_ = kTimeLimit;
    int countdown_step_ = 0;
    engine::Sprite* boat_ = nullptr;
    engine::RefPtr<engine::Scale9Sprite> rope_;
    engine::RefPtr<engine::Sprite> hook_;
    engine::Vec2 rope_origin_;
    engine::Vec2 drop_point_;
    float rope_min_length_ = 100;
    int wave_ = 0;
    int rope_sound_ = -1;
    float last_fish_y_ = -1000;
    float last_fish_half_height_ = 0;
    bool built_ = false;
};

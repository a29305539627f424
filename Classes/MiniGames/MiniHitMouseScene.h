// Hit the mouse (mini game 0, target 40): mice climb four columns of a meadow towards their
// cheese house; a tap on a column brings the toy hammer down on that column's strike band
// (y 540 to 640), and every mouse caught in it pays stars. A mouse that gets home costs seconds of
// the 120-second clock. Mice and hammer are built from the one armature "HitMouseAni".
//
// game_state_: 0 before "go", 2 playing, 6 over. The base's game_panel_ ("Panel_Game") holds the
// mice, and its pause_nodes_ the mice still on the field.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "MiniGames/MiniBaseLayer.h"
#include "engine/armature/Armature.h"
#include "engine/particles/ParticleBatchNode.h"

namespace engine::ui {
class TextAtlas;
}

enum MOUSE : int { MOUSE_SLOW = 0, MOUSE_ZIGZAG = 1, MOUSE_FAST = 2 };
enum MOUSESTATE : int { MOUSE_RUNNING = 0, MOUSE_HIT = 1 };

struct MouseKindData {
    int run_animation;
    int die_animation;
    float climb_seconds;  // 3.0 for the zig-zag is its climbing alone
    int stars;
    int penalty;  // seconds an escape costs
    const char* penalty_frame;
};
const std::array<MouseKindData, 3>& mouseKindDatas();

class Mouse : public engine::Armature {
public:
    static constexpr int kHammerStrike = 0, kHammerRest = 1;

    // Null when the armature cannot be built.
    static Mouse* create(const std::string& name, MOUSE kind);
    const char* typeName() const override { return "Mouse"; }

    virtual MOUSE getMouse() const { return kind_; }
    virtual void setMouse(MOUSE kind) { kind_ = kind; }
    virtual MOUSESTATE getState() const { return state_; }
    virtual void setState(MOUSESTATE state);

    void playRunAnimation();
    void playDieAnimation();
    // The body a hammer can catch: the middle half of the content, a little low.
    engine::Rect collisionRect() const;

private:
    void playIndex(int index);

    MOUSE kind_ = MOUSE_SLOW;
    MOUSESTATE state_ = MOUSE_RUNNING;
};

class MiniHitMouseScene : public MiniBaseLayer {
public:
    // What a round shows, asked ahead (MiniBaseLayer::PreloadGame).
    static void PreloadAhead();
    static constexpr int kTimeLimit = 120;
    static constexpr float kBandBottom = 540, kBandHeight = 100;

    bool init() override;
    void onEnter() override;
    void refresh() override;

    void startGame();
    void createMouseWave();
    // A touch at a world point: the hammer strikes the column under it.
    bool onTouchBegan(const engine::Vec2& world);
    void hitCheck();
    void onMouseFinishAction(Mouse* mouse);
    void removeMouse(Mouse* mouse);
    void movementCallback(engine::Armature* armature, engine::MovementEventType type, const std::string& name);
    void tick();
    void subTime(int seconds);

    int timeLeft() const { return time_left_; }
    int wave() const { return wave_; }
    int column() const { return column_; }
    float columnEdge(int k) const { return column_edges_[k]; }
    float columnCentre(int k) const { return column_centres_[k]; }
    const engine::Rect& hitRect(int k) const { return hit_rects_[k]; }
    float fieldHeight() const { return bg_height_; }
    engine::Armature* hammer() const { return hammer_.get(); }

protected:
    MiniBaseLayer* createFresh() const override;

private:
    void createUI();
    void burst(const engine::Vec2& at);

    engine::ui::TextAtlas* label_time_ = nullptr;
    float bg_height_ = 720;
    float column_width_ = 160;
    std::array<float, 5> column_edges_{};
    std::array<float, 4> column_centres_{};
    std::array<engine::Rect, 4> hit_rects_{};
    int wave_ = 0;
    int countdown_step_ = 0;
    int column_ = -1;
    int time_left_ = kTimeLimit;
    std::vector<int> used_columns_;
    engine::RefPtr<engine::Armature> hammer_;
    engine::RefPtr<engine::ParticleBatchNode> burst_batch_, star_batch_;
    bool built_ = false;
};

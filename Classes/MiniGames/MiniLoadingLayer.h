// MiniLoadingLayer: the hub's short loading screen (three dots counting for 3 s), then the list.
#pragma once

#include <vector>

#include "MiniGames/MiniGTools.h"
#include "engine/scene/Scene.h"

namespace engine::ui {
class Widget;
}

class MiniLoadingLayer : public engine::Layer {
public:
    static constexpr float kDotStep = 0.2f;
    // At 0.2 s a step this leaves room for about 15 dot steps, not quite four rounds of four.
    static constexpr float kDuration = 3.0f;

    static engine::Scene* createScene();

    bool init() override;
    void onEnter() override;
    void onExit() override;

    int getGameIndex() const { return game_index_; }
    void setGameIndex(int index) { game_index_ = index; }

private:
    void build();
    void tickDots();
    void finish();

    int game_index_ = 0;
    int tick_count_ = 0;
    // Holds a reference to each dot found in the layout, in number order; onExit() gives them up.
    std::vector<engine::RefPtr<engine::ui::Widget>> dots_;
    MiniBackKey back_key_;
    // Set by the first onEnter(), which is what limits build() to one run.
    bool built_ = false;
};

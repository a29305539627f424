// MiniGamePreview: a game's start screen (its picture and name, the start button).
#pragma once

#include "MiniGames/MiniGTools.h"
#include "engine/scene/Scene.h"

namespace engine::ui {
class Widget;
}

class MiniBaseLayer;

class MiniGamePreview : public engine::Layer {
public:
    static engine::Scene* createScene(int game_index);
    // A fresh, initialised game layer for the index; null for another index or a failed set-up.
    static MiniBaseLayer* createGameLayer(int game_index);
    // Asks ahead for what the game's round shows (its PreloadAhead); nothing for another index.
    static void preloadGame(int game_index);

    bool init() override;
    void onEnter() override;
    void onExit() override;

    int getGameIndex() const { return game_index_; }
    void setGameIndex(int index) { game_index_ = index; }

private:
    void build();
    void start(engine::ui::Widget* button);
    void backToList();

    int game_index_ = 0;
    MiniBackKey back_key_;
    bool built_ = false;
    bool leaving_ = false;
};

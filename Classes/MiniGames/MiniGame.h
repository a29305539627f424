// The mini-game hub: the table of the three games and the game list (MiniGame).
//
// The hub is a run of scenes pushed over the salon's world: the loading screen
// (MiniLoadingLayer), the list (MiniGame), a game's start screen (MiniGamePreview), the game
// itself (MiniBaseLayer and its three games); each replaces the one before, and the list's close
// (or a won game) pops back to the salon. Entry: MiniGame::loadMiniGame.
#pragma once

#include <array>
#include <string>

#include "MiniGames/MiniGTools.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

struct MiniGameInfo {
    std::string name;
    std::string icon;
    std::string text;
    std::string title_image;
    std::string preview_image;
    int target;  // the score that wins, and the coins a win pays
};

enum MINI_GAME_INDEX : int {
    MINI_GAME_HIT_MOUSE = 0,
    MINI_GAME_FIND_CAT = 1,
    MINI_GAME_FISHING = 2,
    MINI_GAME_COUNT = 3,
};

const std::array<MiniGameInfo, MINI_GAME_COUNT>& miniGameInfos();
// The record of a game index; the first one (with an assertion line) for an index out of range.
const MiniGameInfo& miniGameInfo(int game_index);

class MiniGame : public engine::Layer {
public:
    // The hub's way in: `entering` from the salon records that no game has been started yet.
    static engine::Scene* loadMiniGame(bool entering);
    static engine::Scene* createScene();
    // Makes the salon's mini-game button launch the hub (done at start-up; tests call it again
    // after replacing the launcher).
    static void installLauncher();
    // Asks the picture decoder for the list's pictures and the start screens' (and, `upload`,
    // the list's to go up ahead as well: TextureCache::uploadAhead).
    static void preloadList(bool upload);

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // 0 when a game was started since the salon launched the hub, else 2.
    static int leaveCode();

private:
    void onItemTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void close(engine::ui::Widget* button);

    MiniBackKey back_key_;
    float card_scale_ = 1.0f;  // the cards' drawn scale at rest (under 1 on narrow screens)
    bool leaving_ = false;
};

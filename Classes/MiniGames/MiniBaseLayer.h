// MiniBaseLayer: the base of the three game layers.
//
// It pauses and resumes a game (sound muted, every moving piece of the layer held), shows the
// pause panel and the game-over panel (score against the game's target), and quits: a win
// stores the target's coins under "mini_game_coin" and returns to the salon with code 1, a loss
// goes back to the list through the loading screen. The back key follows the panel shown
// (playing: pause; paused: resume; game over: quit), and going to the background pauses a game
// being played. Each game sets `game_index_`, builds itself and calls the panels when it needs
// them; `replaceWithFresh` is its restart.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "MiniGames/MiniGTools.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/Widget.h"

class MiniBaseLayer : public engine::Layer {
public:
    bool init() override;
    ~MiniBaseLayer() override;
    void onEnter() override;
    void onExit() override;
    // Lets go of what a pause held (the layer itself among it), so a game left paused is freed.
    void cleanup() override;

    virtual void showPausePanel();
    virtual void showGameOverPanel();
    virtual void resumeGame();
    virtual void restartGame();
    virtual void quitGame();
    virtual void refresh() {}
    virtual void pauseMiniGame();
    virtual void resumeMiniGame();
    virtual void onKeyReleased();

    // One more star reached the counter (ignored once the game is over).
    void addCoin();

    // Scale 0, then after `delay` a pop to 1.3, 0.9 and 1.0 at the speed's pace.
    void delayShowNode(engine::Node* node, float delay, MINI_FORM_SHOW_SPEED speed);

    int getScore() const { return score_; }
    int getPanelState() const { return panel_state_; }
    int getGameState() const { return game_state_; }
    int getGameIndex() const { return game_index_; }
    bool isPaused() const { return is_paused_; }
    int target() const;
    engine::ui::Widget* pausePanel() const { return pause_panel_.get(); }
    engine::ui::Widget* gameOverPanel() const { return game_over_panel_.get(); }
    const std::vector<engine::RefPtr<engine::Node>>& pauseNodes() const { return pause_nodes_; }

    // Asks ahead for what a game's round shows (its layout, atlas, armature, particle pictures and
    // loose pictures): decoded on the decoder thread and sent to the GPU on frames with room, one
    // large picture a frame, while the start screen comes, so that the round's first frame
    // builds the game without uploading it all at once.
    static void PreloadGame(const char* layout, const char* frames, const char* armature,
                            std::initializer_list<const char*> particles = {},
                            std::initializer_list<const char*> pictures = {});

protected:
    // A fresh layer of the same game in a new scene (the restart).
    virtual MiniBaseLayer* createFresh() const = 0;
    // The game's set-up: its art (counted, and dropped again with the layer) and its layout, which
    // must be there for the game to be played (false otherwise: the start screen stays).
    bool initGame(int game_index, const char* name, const char* layout, const char* frames, const char* armature);
    // What every game's screen shares: the layout on the layer, "Panel_Top" at the window's top,
    // the bar ("Img_Bar_Bg") across it, the pause button at its right edge (and where the pause
    // panel's close goes), "Label_Target" filled and "Label_Coin" found; `on_touch` hears the
    // world point of every touch that begins on the layer.
    void buildHud(std::function<void(const engine::Vec2&)> on_touch);
    // The countdown every game starts with: 3, 2, 1, "go" 0.6 s apart, each picture popping in
    // at the window centre; `on_step(step)` runs as each shows (0 … 3), `on_done` after the last.
    void runCountdown(std::function<void(int)> on_step, std::function<void()> on_done);
    // A star that jumps off `from` (world), flies to `to` (world) and then runs `arrive`.
    // Hidden for `delay` s (shown at once when 0, with the coin sound when `sound_on_show`).
    void flyStar(const engine::Vec2& from, const engine::Vec2& to, float delay, bool sound_on_show,
                 std::function<void()> arrive);
    // A time badge ("mini_ui_info_time.png" with the text frame `text_frame` beside it) that
    // jumps straight up off `from`, then flies to `to` and runs `arrive`.
    void flyTimeBadge(const engine::Vec2& from, const engine::Vec2& to, const std::string& text_frame, float delay,
                      const engine::Vec2& anchor, std::function<void()> arrive);
    void removeFromPauseNodes(engine::Node* node);

    float bg_volume_ = 1.0f;
    float effect_volume_ = 1.0f;
    int score_ = 0;
    int panel_state_ = 0;
    bool is_paused_ = false;
    int game_index_ = 0;
    bool pause_panel_shown_ = false;
    engine::ui::Widget* game_panel_ = nullptr;
    engine::RefPtr<engine::ui::Widget> pause_panel_;
    engine::RefPtr<engine::ui::Widget> game_over_panel_;
    std::vector<engine::RefPtr<engine::Node>> pause_nodes_;
    engine::Vec2 close_position_;
    int game_state_ = 0;
    engine::RefPtr<engine::ui::Widget> ui_;         // the game's layout
    engine::ui::TextAtlas* label_coin_ = nullptr;  // "Label_Coin"

private:
    void restoreVolumes();
    void flyToCounter(engine::Node* piece, const engine::Vec2& to, float delay, bool sideways, bool sound_on_show,
                      std::function<void()> arrive);
    // The panel file at the window's centre, its "Panel_Board" split for a native advert when
    // `open`; null (logged) when the file is missing.
    engine::ui::Widget* loadPanel(const char* path, bool open, engine::Node** board);
    // On the scene over the game; half a second later the native advert over the board (when
    // `native`) and `then`.
    void presentPanel(engine::ui::Widget* panel, engine::Node* board, bool native, std::function<void()> then);
    void onButton(engine::ui::Widget* button, void (MiniBaseLayer::*action)());
    engine::Node* panelParent();

    MiniBackKey back_key_;
    std::vector<engine::RefPtr<engine::Node>> held_;  // what pauseMiniGame paused
    std::string frames_, armature_;                   // the art initGame loaded
    bool leaving_ = false;
};

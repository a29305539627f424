// MXHomePageScreen (layout 3): the title screen of the home world.
//
// The title animation over the castle, the start button (with its own glow) that leads to room
// selection, the music switch, the mini-game button, and the hidden gift picture that only marks
// where the host may show its icon advert. Share, rate and parent buttons of the file stay
// hidden. After a mini game the coins it stored are paid into the menu frame's purse and shown
// in the reward pop-up. The back key belongs to the world (the exit dialog).
//
// The music buttons follow the sound switch on every entry, not only when the screen is built:
// the switch also changes in the menu frame and in the mini games.
#pragma once

#include "MXScene/MXLayoutLogic.h"
#include "MXScene/MXLayoutManager.h"

namespace engine {
class Armature;
class Ref;
namespace ui {
class Button;
class ImageView;
class Layout;
}  // namespace ui
}  // namespace engine

class MXHomePageScreen : public MXLayoutLogic {
public:
    static constexpr int kTitleAni = 2;
    static constexpr int kStartBtnAni = 1;
    static constexpr float kGiftScale = 0.8f;
    static constexpr float kIconAdDelay = 0.5f;
    static constexpr float kStartLock = 0.5f;

    explicit MXHomePageScreen(ELayoutId id);

    void InitUI(engine::ui::Layout* panel) override;
    void OnDesignSizeChanged(const engine::Size& old_design) override;
    void RefreshData() override;
    void Open() override;

    // The gift picture only gives the host the place of its icon advert: it is never shown.
    void HideGiftBtn();
    // The coins under "mini_game_coin" into the purse, and the reward pop-up showing them.
    void PayMiniGameCoins();

    engine::ui::Button* start_btn() const { return start_btn_; }
    engine::ui::Button* music_on_btn() const { return music_on_btn_; }
    engine::ui::Button* music_off_btn() const { return music_off_btn_; }
    engine::ui::Button* minigame_btn() const { return minigame_btn_; }
    engine::ui::Button* share_btn() const { return share_btn_; }
    engine::ui::Button* rate_btn() const { return rate_btn_; }
    engine::ui::Button* parent_btn() const { return parent_btn_; }
    engine::ui::ImageView* gift() const { return gift_.img_widget(); }
    engine::Armature* title() const { return title_; }

private:
    void onPlayBtnClick(engine::Ref* sender);
    void onMusicBtnClick(engine::Ref* sender);
    void onMiniGameBtnClick(engine::Ref* sender);
    void ShowMusicBtnByState();
    // After a mini game: the icon advert back over the gift, coins when it was won, the home
    // music from the start.
    void BackFromMiniGame(bool won);
    // The gift picture's rectangle in world space (its size times its scale).
    engine::Rect GiftWorldRect() const;

    engine::ui::ImageView* fg_ = nullptr;  // the hedges, run on in mirrored copies
    engine::ui::Button* share_btn_ = nullptr;
    engine::ui::Button* music_on_btn_ = nullptr;
    engine::ui::Button* music_off_btn_ = nullptr;
    engine::ui::Button* rate_btn_ = nullptr;
    engine::ui::Button* start_btn_ = nullptr;
    engine::ui::Button* parent_btn_ = nullptr;
    MXWidget gift_;
    engine::ui::Button* minigame_btn_ = nullptr;
    engine::Armature* title_ = nullptr;
};

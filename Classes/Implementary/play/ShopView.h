// ShopView (layout 12): where coins are earned without playing the salon. One row offers the
// online reward through a rewarded video (at most 10 a day, refilled by the daily stamp the
// sign-in keeps), with the countdown to the next one; the other row leads to the mini games and
// collects what was won there. The menu frame's purse opens it (and so does the "not enough
// coins" dialog).
//
// The board pops in and out with the panel and the rows locked, so nothing is tapped halfway.
// Without an advert ready the video row stays grey, says that no video is available and pays
// nothing. Winnings are paid into the purse and the stored winnings emptied in one store write.
#pragma once

#include "MXScene/GameObject.h"
#include "MXScene/MXLayoutLogic.h"
#include "MXScene/MXMenu/MXMenuPeers.h"

namespace engine {
namespace ui {
class ImageView;
class Layout;
class Text;
class Widget;
}  // namespace ui
}  // namespace engine

class ShopView : public MXLayoutLogic, public MXShopApi {
public:
    static constexpr int kVideoRowTag = 4;
    static constexpr int kMiniGameRowTag = 5;
    static constexpr int kDailyVideos = 10;
    static constexpr int kShopTitleRes = 10000;
    static constexpr int kTokenTitleRes = 10001;
    static constexpr float kTokenTitleTextScale = 1.2f;
    static constexpr uint8_t kNoAdvertGrey = 127;
    static constexpr float kBackFromMiniGame = 0.1f;
    static constexpr float kRowReenable = 0.5f;
    static constexpr const char* kNoAdvertText = "No video right now";
    static constexpr const char* kNoVideosLeftText = "No more videos today";

    static constexpr const char* kCountdownKey = "ShopView::countdown";

    explicit ShopView(ELayoutId id) : MXLayoutLogic(id) {}
    ~ShopView() override;

    void InitView(engine::Node* root) override;
    void RefreshData() override;

    // Opens on the coin page (`menu` 0, the only page; `flag` is not used).
    void EnterShop(bool flag, int menu) override;
    void ExitShop();
    void RefreshShop(int menu);
    // The countdown to the next online reward, redrawn every frame until it is there.
    void InitOnlineReward();
    void RefreshOnlineReward();
    // The videos left today: refilled to 10 once a day, then shown.
    void Initcount();
    // One video fewer today (after a paid video); never below 0.
    void Refreshcount();
    void LockShopBoard();
    void UnlockShopBoard();
    void LockPurchaseBtn();
    void UnlockPurchaseBtn();

    bool is_open() const;
    int videos_left() const;
    engine::ui::Layout* shop_panel() const { return shop_panel_; }
    engine::ui::Widget* video_row() const { return video_row_.widget_node(); }
    engine::ui::Widget* mini_game_row() const { return game_row_.widget_node(); }

private:
    void onVideoRowTouch();
    void onMiniGameRowTouch();
    void BackFromMiniGame(bool won);
    static void RestartHomeMusic();
    // Whether the video row can be tapped now: listed, an advert ready, videos left today.
    bool VideoRowLive() const;
    void ShowCount(int count);
    // The video row's colour, its word on why it is grey, and whether it takes taps.
    void RefreshVideoRow();
    // One step of the countdown; false once the reward is there.
    bool TickCountdown();

    engine::ui::Layout* shop_panel_ = nullptr;
    GameObject board_;
    engine::ui::ImageView* token_title_ = nullptr;
    engine::ui::ImageView* shop_title_ = nullptr;
    engine::Node* coin_node_ = nullptr;
    GameObject video_row_;
    GameObject game_row_;
    engine::Node* pos1_ = nullptr;
    engine::Node* pos2_ = nullptr;
    engine::ui::Text* tip_ = nullptr;
    engine::ui::Widget* ad_image_ = nullptr;
    engine::ui::Layout* get_panel_ = nullptr;
    engine::Node* star_node_ = nullptr;
    engine::ui::Text* num_text_ = nullptr;
    engine::Node* particle_new_ = nullptr;
    engine::ui::Widget* time_image_ = nullptr;
    engine::ui::Text* time_text_ = nullptr;
    engine::ui::Text* pay_text_ = nullptr;
    engine::ui::Text* no_video_text_ = nullptr;
    engine::ui::Text* video_coins_text_ = nullptr;
    // The board is popping in or out.
    bool animating_ = false;
};

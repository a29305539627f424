// MXMenuFrame (layout 11): the heads-up frame of the home, room-select and play worlds.
//
// It owns the purse (the coin counter and update_game_coin, through which every coin gain or
// cost passes), the pop-out menu at the top left (home, sound, camera, photo scene), the big
// camera and the scene button of the photo mode, the progress arrows and the done button the
// item menu drives, and the gift icon of the host's icon advert. The home page and room select
// hide its menus on entry; only the counter and the gift icon can show there.
//
// Each menu button acts on its own tag when its squash ends, so a second button tapped meanwhile
// cannot make the first one act as the second. Every entry folds the menu with the folded
// buttons disabled, as closing it does, so nothing invisible lies live over the menu button.
#pragma once

#include <functional>

#include "MXScene/MXLayoutLogic.h"
#include "MXScene/MXLayoutManager.h"
#include "MXScene/MXScreenApi.h"

namespace engine {
class Ref;
namespace ui {
class Button;
class ImageView;
class Layout;
class TextAtlas;
class Widget;
}  // namespace ui
}  // namespace engine

class MXMenuFrame : public MXLayoutLogic, public MXMenuFrameApi {
public:
    using SenderCallback = std::function<void(engine::Ref* sender)>;

    // Tags of the menu buttons; the arrows and the done button carry an on/off mark instead.
    enum MenuTag : int {
        TAG_MENU = 0,
        TAG_CLOSE = 1,
        TAG_MAP = 2,
        TAG_SOUND = 3,
        TAG_CAMERA = 4,
        TAG_MORE = 5,
        TAG_SCENE = 8,
    };
    static constexpr int kBtnOn = 20102;
    static constexpr int kBtnOff = 50303;
    static constexpr int kEffectTag = 102984;  // the child of scene_btn that carries its sparkle
    static constexpr int kPhotoState = 5;      // game flow states (photograph, reward, dress-up)
    static constexpr int kRewardState = 4;
    static constexpr int kDressupState = 2;
    static constexpr int kSceneCount = 6;
    static constexpr int kCoinsMax = 999999;
    static constexpr int kLeaveString = 30002;
    static constexpr int kNoCoinsString = 30009;
    static constexpr float kDressupDoneDrop = 50;

    explicit MXMenuFrame(ELayoutId id);

    void InitUI(engine::ui::Layout* panel) override;
    void RefreshData() override;
    // Done, Next and Back hidden as a first entry finds them (opaque, at home, unscaled): every
    // world entry and every room entry starts from here.
    void ResetRoomButtons();
    // Done where the room in play has it (lower in the dress-up).
    void PlaceDoneBtn();
    void Open() override;
    // To the home page with Next, Back, the map button and the big camera hidden (the home
    // button's "yes" and the back key's "yes" in the play world).
    void LeavePlayForHomePage() override;

    // ---- show / hide (showing next / done / the menu also makes them opaque) ----------------
    void ShowBg();
    void HideBg();
    void ShowBtnsMenu();
    void HideBtnsMenu();
    // The photo scene button; shown while the menu is folded it sits where the camera is.
    void ShowMapBtn();
    void HideMapBtn();
    void ShowBackBtn();
    void HideBackBtn();
    void ShowNextBtn();
    void HideNextBtn();
    void ShowDoneBtn();
    void HideDoneBtn();
    void ShowTakeCameraBtn();
    void HideTakeCameraBtn();
    void ShowGiftBtn();
    void HideGiftBtn();
    void hide_coin_menu();

    // ---- fades (0.2 s) -----------------------------------------------------------------------
    void FadeInBg();
    void FadeOutBg();
    void FadeInBtnsMenu();
    void FadeOutBtnsMenu();
    void FadeInNextBtn();
    void FadeOutNextBtn();
    void FadeInBackBtn();
    void FadeOutBackBtn();
    void FadeInDoneBtn();
    void FadeOutDoneBtn();
    void FadeInTakeCameraBtn();
    void FadeOutTakeCameraBtn();
    void FadeInMapBtn();
    void FadeOutMapBtn();

    // ---- effects -----------------------------------------------------------------------------
    // The sparkle circling a button: an empty child (kEffectTag) at its centre holding the
    // particle effect; HandleBtnEffect spins both so the sparkle circles upright.
    void AddBtnEffect(engine::ui::Widget* widget);
    void HandleBtnEffect(engine::ui::Widget* widget);
    // The big camera hops and wobbles every 1.2 s.
    void EffectTakeCameraBtn();

    // ---- progress buttons (driven by the item menu) -------------------------------------------
    void NextBtnOn();
    void NextBtnOff();
    void DoneBtnOn();
    void DoneBtnOff();
    bool IsNextBtnOn() const;
    // done_mode: the done button (with `callback` as its click handler when given); otherwise
    // the next arrow, lit, with `callback` run by it.
    void ActiveNextBtn(SenderCallback callback, bool done_mode);
    void ActiveBackBtn(SenderCallback callback);

    // ---- photo scenes ------------------------------------------------------------------------
    void SceneNext();
    void SceneReset() { scene_index_ = -1; }
    int scene_index() const { return scene_index_; }

    // ---- purse -------------------------------------------------------------------------------
    // Adds `delta` to the saved coins. Below zero: the "not enough coins" dialog (its OK opens
    // the shop), nothing changes, false. Above kCoinsMax the purse stops at kCoinsMax.
    bool update_game_coin(int delta);
    // The counter shows the saved coins.
    void set_game_coin();

    // ---- menu --------------------------------------------------------------------------------
    void MenuOpen();
    void MenuClose();
    bool menu_open() const { return menu_open_; }
    int clicked_tag() const { return clicked_tag_; }

    // Widgets, for the screens and the automation.
    engine::ui::Layout* root() const { return root_; }
    engine::ui::Layout* menu_panel() const { return menu_panel_; }
    engine::ui::Widget* menu_btn() const { return menu_btn_.widget(); }
    engine::ui::Widget* close_btn() const { return close_btn_.widget(); }
    engine::ui::Widget* map_btn() const { return map_btn_.widget(); }
    engine::ui::Widget* sound_on_btn() const { return sound_on_btn_.widget(); }
    engine::ui::Widget* sound_off_btn() const { return sound_off_btn_.widget(); }
    engine::ui::Widget* camera_btn() const { return camera_btn_.widget(); }
    engine::ui::Widget* more_btn() const { return more_btn_.widget(); }
    engine::ui::Widget* scene_btn() const { return scene_btn_.widget(); }
    engine::ui::Widget* take_camera_btn() const { return take_camera_btn_.widget(); }
    engine::ui::Widget* done_btn() const { return done_btn_.widget(); }
    engine::ui::Widget* back_btn() const { return back_btn_.widget(); }
    engine::ui::Widget* next_btn() const { return next_btn_.widget(); }
    engine::ui::Widget* gift_btn() const { return gift_btn_.widget(); }
    engine::ui::ImageView* coin_bg() const { return coin_bg_; }
    engine::ui::TextAtlas* coin_text() const { return coin_text_; }

private:
    // Menu buttons and the gift act on release, the arrows on press.
    void onMenuBtnClick(engine::Ref* sender);
    void onGiftBtnClick(engine::Ref* sender);
    void onNextBtnClick(engine::Ref* sender);
    void onBackBtnClick(engine::Ref* sender);
    void onCoinTouch();
    // What a menu button does once its squash has ended.
    void ActOnMenuTag(int tag, engine::ui::Widget* button);
    void ConfirmLeave();
    void TakePhoto(engine::ui::Widget* button);
    void NextPhotoScene();
    // Both arrows: a nudge, the callback 0.25 s later, back in place after 0.6 s.
    void PressArrow(MXWidget& arrow, float dx, const SenderCallback& callback);
    void ShowSoundBtnByState();
    // The buttons that fold onto the menu button (map, both sound buttons, camera).
    void ForEachFolding(const std::function<void(engine::ui::Widget*)>& fn) const;
    // Touch of every menu button but menu and scene (folded: off; open: on).
    void SetFoldedTouch(bool on);
    void SetCoinText(int coins);
    static bool InGameState(int state);
    static void SetWidgetEnabled(engine::ui::Widget* widget, bool on);

    engine::ui::Layout* root_ = nullptr;
    engine::ui::Layout* menu_panel_ = nullptr;
    MXWidget menu_btn_;
    MXWidget close_btn_;
    MXWidget map_btn_;
    MXWidget sound_on_btn_;
    MXWidget sound_off_btn_;
    MXWidget camera_btn_;
    MXWidget more_btn_;
    MXWidget scene_btn_;
    MXWidget take_camera_btn_;
    MXWidget done_btn_;
    MXWidget back_btn_;
    MXWidget next_btn_;
    MXWidget gift_btn_;
    int clicked_tag_ = -1;
    int scene_index_ = -1;
    SenderCallback next_callback_;
    SenderCallback back_callback_;
    engine::ui::ImageView* coin_bg_ = nullptr;
    engine::ui::TextAtlas* coin_text_ = nullptr;
    bool menu_open_ = false;
    // Bumped by every fold, open and entry: a delayed menu step of an older one does nothing.
    int menu_epoch_ = 0;
};

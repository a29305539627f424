// What the home page and the menu frame ask of screens built elsewhere, as small interfaces
// those screens implement beside MXLayoutLogic (as MXScreenApi.h does for the world scenes):
//
//     class ShopView : public MXLayoutLogic, public MXShopApi { ... };
//
// The menus reach them by id with MenuPeer(Api, id): the layout's logic through a checked
// downcast, or null with one assertion line (the step that needed it is skipped) while that
// screen is missing or of another class.
#pragma once

#include <functional>
#include <string>

#include "MXAssert.h"
#include "MXData/MXDataEnums.h"
#include "MXScene/MXLayoutManager.h"

// Layout 10, the OK form of the dialog (the yes/no form is MXMessageBoxApi).
class MXMessageOkApi {
public:
    virtual void ShowMsgWithOk(const std::string& text, std::function<void()> on_ok, bool with_native_ad,
                               bool with_pop_ad) = 0;

protected:
    ~MXMessageOkApi() = default;
};

// Layout 12: the shop (`menu` is an EShopMenuType; 0 the coin page).
class MXShopApi {
public:
    virtual void EnterShop(bool flag, int menu) = 0;

protected:
    ~MXShopApi() = default;
};

// Layout 7: the item menu of the play world.
class MXGameMenuApi {
public:
    virtual void HideItemSubMenu() = 0;

protected:
    ~MXGameMenuApi() = default;
};

// Layout 8: the photo screen; `then` runs when it closes.
class MXSnapshotShowApi {
public:
    virtual void ShowSnapshotWithAction(std::function<void()> then) = 0;
    // Makes the photo's picture and draws the room into it once, while the camera button
    // comes: the camera's frame then only draws the photo (no picture made, nothing the GL
    // driver builds for its first drawing into it).
    virtual void PrepareAhead() = 0;

protected:
    ~MXSnapshotShowApi() = default;
};

// Layout 6: the play content (`room` is an ERoleGameRoomType; 3 the photograph room).
class MXGameContentApi {
public:
    virtual void RoleIn(int room) = 0;
    virtual void RoleOut(int room) = 0;
    // Dresses the play princess as the one chosen on the room-select screen.
    virtual void RefreshRole() = 0;

protected:
    ~MXGameContentApi() = default;
};

// Layout 5: the world's background picture (`id` an EUIBackgroundId, cross-faded when `fade`).
class MXGameBackgroundApi {
public:
    virtual void RefreshScreenBg(int id, bool fade) = 0;

protected:
    ~MXGameBackgroundApi() = default;
};

// Layout 18: the reward pop-up (`kind` 0 a picture file, 1 an atlas frame; `number` 0 shows none).
class MXRewardPopupApi {
public:
    virtual int createIcon(const std::string& picture, int kind, float scale, std::function<void()> on_close,
                           int number) = 0;
    // Closes the overlay on top as a touch on it would (its callback runs); false when none shows.
    virtual bool CloseTopReward() = 0;

protected:
    ~MXRewardPopupApi() = default;
};

// Layout 13: the coin price dialog for a coin-locked icon; `on_paid` runs only once the purse
// has paid the icon's price (the two flags are kept for callers and ignored).
class MXMessageBuyApi {
public:
    virtual void ShowMsgWithOk(int icon_id, std::function<void()> on_paid, bool flag1, bool flag2) = 0;

protected:
    ~MXMessageBuyApi() = default;
};

// Layout 9: the level pass panel shown when a room is finished.
class MXGamePassApi {
public:
    virtual void EnterGamePass() = 0;

protected:
    ~MXGamePassApi() = default;
};

// The logic of layout `id` as an Api; null, with the caller's assertion line, when there is none.
#define MenuPeer(Api, id) (::MX::MenuPeerOf<Api>(id, __FILE__, __func__, __LINE__))

namespace MX {
template <class Api>
Api* MenuPeerOf(ELayoutId id, const char* file, const char* function, int line) {
    MXLayout* layout = MXLayoutManager::SharedLayoutManager().GetLayout(id);
    Api* api = layout ? layout->logic_cast<Api>() : nullptr;
    if (!api) LogAssert(file, function, line);
    return api;
}
}  // namespace MX

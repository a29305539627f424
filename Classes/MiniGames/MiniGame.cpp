/*
 * Draws the list of mini games and ties the hub to the salon's scene manager. A launcher
 * registered during static initialisation stores the salon's hooks, clears the "game started" flag
 * and returns the loading scene. The list itself clones one row model from the layout file, fills
 * each slot from the game table and tags it with the game's index, which a tap passes to that
 * game's start screen. Closing hands the salon a code read from the saved flag. A card tap and a
 * close share the leaving_ latch, so once one has taken effect the other does nothing.
 */
#include "MiniGames/MiniGame.h"

#include <algorithm>
#include <optional>

#include <cstdio>

#include "MXData/MXSaveManage.h"
#include "MXScene/MXSceneManager.h"
#include "MiniGames/MiniLoadingLayer.h"
#include "MiniGames/MiniGamePreview.h"
#include "engine/core/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"

using namespace engine;

namespace {
constexpr int kRows = 3;
constexpr int kItemsPerRow = 3;
// The cards of a row stand centred, kCardGapMin to kCardGapMax apart and at least kCardMargin
// from the screen's edges; a screen too narrow for three whole cards draws them a little smaller.
constexpr float kCardMargin = 32;
constexpr float kCardGapMin = 24;
constexpr float kCardGapMax = 96;

// The comma expression runs installLauncher() for its effect while this file's statics are
// initialised; the constant itself only gives that call a place to happen.
const bool kLauncherInstalled = (MiniGame::installLauncher(), true);
}  // namespace

const std::array<MiniGameInfo, MINI_GAME_COUNT>& miniGameInfos() {
    // The rows stand in MINI_GAME_INDEX order, because cards, start screens and miniGameInfo() all
    // look them up by that number. Being a function-local static, the table is built on first use
    // and references into it stay valid afterwards.
    static const std::array<MiniGameInfo, MINI_GAME_COUNT> infos = {{
        {"HitMouse", "Minigames/HitMouse/mini_game_hitmouse.png", "", "Minigames/HitMouse/ui_name_hitmouse.png",
         "Minigames/HitMouse/mini_preview_hitmouse.png", 40},
        {"FindCat", "Minigames/FindCat/mini_game_findcat.png", "", "Minigames/FindCat/ui_name_findcat.png",
         "Minigames/FindCat/mini_preview_findcat.png", 20},
        {"Fishing", "Minigames/Fishing/mini_game_fishingt.png", "", "Minigames/Fishing/ui_name_fishing.png",
         "Minigames/Fishing/mini_preview_fishing.png", 35},
    }};
    return infos;
}

const MiniGameInfo& miniGameInfo(int game_index) {
    if (game_index < 0 || game_index >= MINI_GAME_COUNT) {
        MXLogAssert();
        return miniGameInfos()[0];
    }
    return miniGameInfos()[game_index];
}

// ---- the way in and out --------------------------------------------------------------------

void MiniGame::installLauncher() {
    MXSceneManager::SetMiniGameLauncher([](const MXMiniGameHooks& hooks) -> Scene* {
        MiniGTools& tools = MiniGTools::getInstance();
        // SetHooks leaves the result callback alone, so it takes the second call. Both come before
        // the scene is built, so anything run while building it already sees this launch's hooks,
        // and a module that was left earlier is open again.
        tools.SetHooks(hooks);
        tools.SetResultCallback(hooks.result);
        return MiniGame::loadMiniGame(true);
    });
    // From the home page the hub's loading screen goes up ahead (it is built on the frame the
    // button is pressed) and the list and the start screens decode ahead.
    MXSceneManager::SetPreloadAhead("minigame_hub", SCREEN_HOME_PAGE, [] {
        {
            // The inner block ends the upload scope before preloadList(false), so only the loading
            // screen's pictures go up ahead and the list's are merely decoded.
            TextureCache::UploadAheadScope upload;
            ui::LayoutReader::preloadPictures("Minigames/Mini_UI_Loading.json");
        }
        preloadList(false);
    });
}

void MiniGame::preloadList(bool upload) {
    // The optional makes the scope conditional: it is opened only for `upload`, and the reset()
    // further down closes it before the title pictures are requested.
    std::optional<TextureCache::UploadAheadScope> uploading;
    if (upload) uploading.emplace();
    ui::LayoutReader::preloadPictures("Minigames/Mini_UI_List.json");
    // The cards and the start screens' previews (large), which the hub's code names and the
    // next visit shows again; the start screens' titles only decode ahead.
    for (const MiniGameInfo& info : miniGameInfos())
        for (const std::string* picture : {&info.icon, &info.preview_image})
            if (!picture->empty()) {
                SpriteFrameCache::shared().preloadPicture(*picture);
                if (upload) TextureCache::shared().keep(*picture);
            }
    uploading.reset();
    for (const MiniGameInfo& info : miniGameInfos())
        if (!info.title_image.empty()) SpriteFrameCache::shared().preloadPicture(info.title_image);
}

Scene* MiniGame::loadMiniGame(bool entering) {
    // Start of the bookkeeping behind leaveCode(): entering clears the flag and
    // MiniGamePreview::start sets it. A call with `entering` false must leave it alone, or a game
    // already played would be reported as closed at once.
    if (entering) MXSaveManage::sharedInstance().setBoolForKey(MXSaveKey::HAS_RUN_MINIGAME, false);
    return MiniLoadingLayer::createScene();
}

int MiniGame::leaveCode() {
    return MXSaveManage::sharedInstance().getBoolForKey(MXSaveKey::HAS_RUN_MINIGAME, MXSaveDefault::HAS_RUN_MINIGAME) ? 0 : 2;
}

Scene* MiniGame::createScene() {
    Scene* scene = Scene::create();
    // A layer that fails to initialise is left out, and the caller still gets a scene to run.
    if (MiniGame* layer = createAutoreleased<MiniGame>()) scene->addChild(layer);
    return scene;
}

// ---- the list ------------------------------------------------------------------------------

bool MiniGame::init() {
    if (!Layer::init()) return false;
    setName("MINI_GAME_LIST");
    const Size win = Director::getInstance().getWinSize();
    ui::Widget* root = MiniGTools::loadLayout("Minigames/Mini_UI_List.json");
    if (!root) return true;  // the close key still leads back
    addChild(root);
    MiniGTools::coverWindow(MINI_FIND(ui::ImageView, root, "Image_Bg"));
    if (ui::Widget* coin_bg = MINI_FIND(ui::ImageView, root, "Image_CoinBg")) coin_bg->setVisible(false);
    // The result is dropped on purpose to the extent that only the lookup matters here: a layout
    // without this widget leaves an assertion line in the log.
    MINI_FIND(ui::Widget, root, "Atlas_Coin");

    const float top_height = MiniGTools::placeHubTop(root);
    if (ui::Widget* close = MINI_FIND(ui::Widget, root, "Button_Close")) {
        close->setPositionX(win.width - close->getContentSize().width * 0.5f - 10);
        close->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType type) {
            if (type == ui::Widget::TouchEventType::ENDED) this->close(static_cast<ui::Widget*>(sender));
        });
    }

    ui::ListView* list = MINI_FIND(ui::ListView, root, "ListView_Items");
    if (!list) return true;
    // The list takes the height left under the hub's top, so the two do not overlap.
    list->setContentSize(Size(win.width, win.height - top_height));
    // The RefPtr keeps the model alive after removeItem() takes it out of the list; the clones
    // below are made from it. The index is tested before the cast because a negative one would
    // become a huge size_t.
    RefPtr<ui::Widget> row_model(MINI_FIND(ui::Widget, list, "Panel_Row"));
    if (!row_model) return true;
    const long model_index = list->getIndex(row_model.get());
    if (model_index >= 0) list->removeItem(static_cast<size_t>(model_index));
    for (int row = 0; row < kRows; ++row) {
        ui::Widget* line = row_model->clone();
        // The row spans the list, so its cards are laid out against the screen, not the file.
        line->setContentSize(Size(win.width, line->getContentSize().height));
        for (int item = 1; item <= kItemsPerRow; ++item) {
            char name[16];
            std::snprintf(name, sizeof name, "Item_%d", item);
            ui::Widget* slot = MINI_FIND(ui::Widget, line, name);
            if (!slot) continue;
            const int n = kItemsPerRow * row + (item - 1);
            // With three games, row 0 takes indexes 0 to 2. Rows 1 and 2 start at 3, so their
            // slots are removed and the rows go into the list without cards.
            if (n >= MINI_GAME_COUNT) {
                line->removeChild(slot);
                continue;
            }
            if (auto* picture = dynamic_cast<ui::ImageView*>(slot)) picture->loadTexture(miniGameInfo(n).icon);
            // The tag is how onItemTouch learns which game was tapped, so it has to remain the
            // game's index.
            slot->setTag(n);
            slot->setName(miniGameInfo(n).name);
            slot->setTouchEnabled(true);
            const float card = slot->getContentSize().width;
            // For cards 320 wide in a window of 960, the scale is (960 - 64 - 48) / 960 = 0.883,
            // so a card is drawn about 282.7 wide. The inner max() keeps a zero width from
            // dividing by zero. The value is kept in card_scale_ because the touch handler must
            // return to it, not to 1.
            card_scale_ = std::min(1.0f, (win.width - 2 * kCardMargin - (kItemsPerRow - 1) * kCardGapMin) /
                                             (kItemsPerRow * std::max(1.0f, card)));
            const float drawn = card * card_scale_;
            // The first term limits the gap to kCardGapMax, the second keeps the margins. In the
            // 960 example the second wins with 306.7, which leaves gaps of 24 and an outer edge at
            // 32; in a window of 1400 the cards stay at 320 and the first wins with 416.
            const float step = std::min(drawn + kCardGapMax, (win.width - 2 * kCardMargin - drawn) / (kItemsPerRow - 1));
            slot->setScale(card_scale_);
            slot->setPositionX(win.width * 0.5f + (item - 1 - (kItemsPerRow - 1) * 0.5f) * step);
            slot->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType type) { onItemTouch(sender, type); });
        }
        list->pushBackCustomItem(line);
    }

    // Reached only when the root, the list and its row model were all found; the early returns
    // above skip the adverts.
    MiniGTools& tools = MiniGTools::getInstance();
    tools.showNormalPopAd();
    tools.showBannerAd();
    return true;
}

void MiniGame::onEnter() {
    Layer::onEnter();
    // The listener is not bound to the scene graph, so it must be paired by hand with disable() in
    // onExit; otherwise a screen that has gone would still answer the key.
    back_key_.enable([this] { close(nullptr); });
}

void MiniGame::onExit() {
    back_key_.disable();
    Layer::onExit();
}

void MiniGame::onItemTouch(Ref* sender, ui::Widget::TouchEventType type) {
    auto* item = static_cast<ui::Widget*>(sender);
    switch (type) {
        case ui::Widget::TouchEventType::BEGAN: item->setScale(1.1f * card_scale_); break;
        case ui::Widget::TouchEventType::MOVED:
        case ui::Widget::TouchEventType::CANCELED: item->setScale(card_scale_); break;
        case ui::Widget::TouchEventType::ENDED:
            MiniGTools::getInstance().playEffect(EFFECT_BUTTON, false);
            item->setScale(card_scale_);
            if (leaving_) return;
            // The start screen is built before replaceScene decides. If the change is refused,
            // leaving_ stays false and the list remains usable.
            leaving_ = MiniGTools::getInstance().replaceScene(MiniGamePreview::createScene(item->getTag()));
            break;
    }
}

void MiniGame::close(ui::Widget* button) {
    if (leaving_) return;
    leaving_ = true;
    MiniGTools& tools = MiniGTools::getInstance();
    tools.playEffect(EFFECT_BUTTON, false);
    back_key_.disable();
    // Null when the close came from the back key, which has no button to hold off.
    if (button) tools.delayEnableWidget(button);
    tools.returnGameMainScene(leaveCode());
}

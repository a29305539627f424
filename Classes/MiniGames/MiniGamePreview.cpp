#include "MiniGames/MiniGamePreview.h"

#include "MXData/MXSaveManage.h"
#include "MiniGames/MiniBaseLayer.h"
#include "MiniGames/MiniFindCatScene.h"
#include "MiniGames/MiniFishingScene.h"
#include "MiniGames/MiniGame.h"
#include "MiniGames/MiniHitMouseScene.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

using namespace engine;

namespace {
// The start button's gentle pulse, as a scale.
constexpr float kStartPulse = 1.08f;

// Each game's layer and what its round shows, by MINI_GAME_INDEX.
struct GameEntry {
    MiniBaseLayer* (*create)();
    void (*preload)();
};
template <class Game>
constexpr GameEntry entryOf() {
    return {[]() -> MiniBaseLayer* { return createAutoreleased<Game>(); }, &Game::PreloadAhead};
}
constexpr GameEntry kGames[MINI_GAME_COUNT] = {
    entryOf<MiniHitMouseScene>(),  // MINI_GAME_HIT_MOUSE
    entryOf<MiniFindCatScene>(),   // MINI_GAME_FIND_CAT
    entryOf<MiniFishingScene>(),   // MINI_GAME_FISHING
};
const GameEntry* gameEntry(int game_index) {
    return game_index >= 0 && game_index < MINI_GAME_COUNT ? &kGames[game_index] : nullptr;
}
}  // namespace

Scene* MiniGamePreview::createScene(int game_index) {
    // From the card's tap: the round's pictures go up while the start screen comes and shows.
    preloadGame(game_index);
    Scene* scene = Scene::create();
    if (MiniGamePreview* layer = createAutoreleased<MiniGamePreview>()) {
        layer->setGameIndex(game_index);
        scene->addChild(layer);
    }
    return scene;
}

MiniBaseLayer* MiniGamePreview::createGameLayer(int game_index) {
    const GameEntry* game = gameEntry(game_index);
    return game ? game->create() : nullptr;
}

void MiniGamePreview::preloadGame(int game_index) {
    if (const GameEntry* game = gameEntry(game_index)) game->preload();
}

bool MiniGamePreview::init() {
    if (!Layer::init()) return false;
    setName("MINI_GAME_PREVIEW");
    return true;
}

void MiniGamePreview::onEnter() {
    Layer::onEnter();
    // init runs before setGameIndex and would see index 0 for every game. The flag keeps a second
    // onEnter from adding the widgets again.
    if (!built_) build();
    back_key_.enable([this] { backToList(); });
}

void MiniGamePreview::onExit() {
    back_key_.disable();
    Layer::onExit();
}

void MiniGamePreview::build() {
    built_ = true;
    const Size win = Director::getInstance().getWinSize();
    ui::Widget* root = MiniGTools::loadLayout("Minigames/Mini_UI_Select.json");
    if (!root) return;
    addChild(root);
    MiniGTools::coverWindow(MINI_FIND(ui::ImageView, root, "Image_Bg"));
    const float top_height = MiniGTools::placeHubTop(root);
    if (ui::Layout* top = MINI_FIND(ui::Layout, root, "Panel_Top")) {
        if (ui::Widget* start = MINI_FIND(ui::Widget, top, "Button_Start")) {
            start->setPositionX(win.width - start->getContentSize().width * 0.5f - 10);
            // Taller than the top panel it hangs from: even at the top of its pulse it stays
            // wholly on the screen.
            start->setPositionY(top->getContentSize().height - start->getContentSize().height * kStartPulse * 0.5f - 6);
            start->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType type) {
                if (type == ui::Widget::TouchEventType::ENDED) this->start(static_cast<ui::Widget*>(sender));
            });
            // A gentle pulse says where to tap.
            start->runAction(RepeatForever::create(
                Sequence::create(ScaleTo::create(0.5f, kStartPulse), ScaleTo::create(0.5f, 1.0f))));
        }
        // The screen's own way back for fingers (the back key does the same).
        if (ui::Widget* back = ui::Helper::seekWidgetByName(top, "Button_Back")) {
            back->addTouchEventListener([this](Ref*, ui::Widget::TouchEventType type) {
                if (type != ui::Widget::TouchEventType::ENDED) return;
                MiniGTools::getInstance().playEffect(EFFECT_BUTTON, false);
                backToList();
            });
        }
    }
    if (ui::Widget* preview = MINI_FIND(ui::ImageView, root, "Image_Preview"))
        preview->setPosition(win.width * 0.5f, win.height * 0.5f - top_height * 0.5f);
    const MiniGameInfo& info = miniGameInfo(game_index_);
    if (auto* game = MINI_FIND(ui::ImageView, root, "Image_Game")) game->loadTexture(info.preview_image);
    if (auto* title = MINI_FIND(ui::ImageView, root, "Image_Name_Title")) title->loadTexture(info.title_image);
}

void MiniGamePreview::backToList() {
    if (leaving_) return;
    back_key_.disable();
    leaving_ = MiniGTools::getInstance().replaceScene(MiniGame::createScene());
}

void MiniGamePreview::start(ui::Widget*) {
    if (leaving_) return;
    MiniGTools& tools = MiniGTools::getInstance();
    tools.playEffect(EFFECT_BUTTON, false);
    // Created before anything is saved, so a failed set-up leaves the flag untouched and this
    // screen in use.
    MiniBaseLayer* game = createGameLayer(game_index_);
    if (!game) {
        engine::Log::error("MiniGamePreview: game %d could not be set up", game_index_);
        return;
    }
    tools.preloadAllEffect();
    // Flushed at once, so a process killed in the game still closes the list with code 0.
    MXSaveManage::sharedInstance().setBoolForKey(MXSaveKey::HAS_RUN_MINIGAME, true);
    Scene* scene = Scene::create();
    scene->addChild(game);
    leaving_ = tools.replaceScene(scene);
}

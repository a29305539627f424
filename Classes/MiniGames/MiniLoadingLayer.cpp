/*
 * Shows a timed loading card between a scene change and the mini game list. The first entry builds
 * the layout and starts two timers: a repeating one animates the dots, a single one swaps in the
 * list scene. The back key offers a way out while the layer is on stage.
 */
#include "MiniGames/MiniLoadingLayer.h"

#include <cstdio>

#include "MiniGames/MiniGame.h"
#include "engine/core/Director.h"
#include "engine/ui/ImageView.h"

using namespace engine;

Scene* MiniLoadingLayer::createScene() {
    Scene* scene = Scene::create();
    if (MiniLoadingLayer* layer = createAutoreleased<MiniLoadingLayer>()) scene->addChild(layer);
    return scene;
}

bool MiniLoadingLayer::init() {
    if (!Layer::init()) return false;
    setName("MINI_LOADING");
    return true;
}

void MiniLoadingLayer::onEnter() {
    Layer::onEnter();
    // onEnter can run again for the same layer; the flag stops a second layout and second timers.
    if (!built_) build();
    // Leaving early goes where the list's close would.
    back_key_.enable([] { MiniGTools::getInstance().returnGameMainScene(MiniGame::leaveCode()); });
}

void MiniLoadingLayer::onExit() {
    back_key_.disable();
    dots_.clear();
    Layer::onExit();
}

void MiniLoadingLayer::build() {
    built_ = true;
    MiniGTools& tools = MiniGTools::getInstance();
    const Size win = Director::getInstance().getWinSize();
    if (ui::Widget* root = MiniGTools::loadLayout("Minigames/Mini_UI_Loading.json")) {
        addChild(root);
        MiniGTools::coverWindow(MINI_FIND(ui::ImageView, root, "Image_Bg"));
        if (ui::Widget* card = MINI_FIND(ui::ImageView, root, "Image_Loading")) {
            // The card gives way to a loaded ad: in a window 720 high it sits at y 180 instead of
            // 360.
            if (tools.isNativeAdLoaded()) {
                card->setPosition(win.width * 0.5f, win.height * 0.25f);
                tools.showLoadingNativeAd();
            } else {
                card->setPosition(win.width * 0.5f, win.height * 0.5f);
            }
        }
        for (int i = 1; i <= 3; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "Image_Loading_Dot%d", i);
            // A dot the layout lacks is skipped, so later ones move up in dots_.
            if (ui::Widget* dot = MINI_FIND(ui::Widget, root, name)) {
                dot->setVisible(false);
                dots_.emplace_back(dot);
            }
        }
    }
    // The list comes after this card: its pictures go up meanwhile, on frames that have room.
    MiniGame::preloadList(true);
    schedule([this](float) { tickDots(); }, kDotStep, "mini_loading_dots");
    // Set outside the layout check, so the list still follows when the layout fails to load.
    scheduleOnce([this](float) { finish(); }, kDuration, "mini_loading_done");
}

void MiniLoadingLayer::tickDots() {
    // Cycles through 0, 1, 2, 3 dots: at count 6, 6 % 4 = 2 shows the first two.
    const int shown = tick_count_ % 4;
    for (size_t i = 0; i < dots_.size(); ++i) dots_[i]->setVisible(static_cast<int>(i) < shown);
    ++tick_count_;
}

void MiniLoadingLayer::finish() {
    unschedule("mini_loading_dots");
    MiniGTools& tools = MiniGTools::getInstance();
    tools.hideNativeAd();
    tools.replaceScene(MiniGame::createScene());
}

// The content gallery: the pieces that set the art direction, drawn by the engine from the
// built assets (splash picture, button set, panel frame, coin, princess portrait), so a
// headless screenshot shows what the content pipeline produced as the game will show it.
#include "TestApplication.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {

void place(Node* parent, Node* node, Vec2 at, float scale = 1) {
    if (!node) return;  // a missing picture was logged by its loader; the gallery shows the rest
    node->setPosition(at);
    node->setScale(scale);
    parent->addChild(node);
}

Node* caption(const std::string& text, float size) {
    std::string font = FileUtils::shared().fullPathForFilename("fonts/handsean.TTF");
    if (font.empty()) return nullptr;
    Label* label = Label::createWithTTF(text, font, size);
    if (label) label->setColor(Color3B(92, 42, 82));
    return label;
}

}  // namespace

Scene* createContentGallery() {
    Scene* scene = Scene::create();
    Size win = Director::getInstance().getWinSize();
    scene->addChild(LayerColor::create(Color4B(255, 246, 240, 255), win.width, win.height));
    SpriteFrameCache::shared().addSpriteFramesWithFile("ui/ui_part_0.plist");

    float top = win.height;
    place(scene, caption("Velmora content gallery", 40), Vec2(win.width / 2, top - 50));
    place(scene, Sprite::create("ui/libao/ShapImage.png"), Vec2(win.width / 2, top - 260), 0.9f);

    float row = top - 500;
    place(scene, Sprite::createWithSpriteFrameName("btn_round_normal.png"), Vec2(win.width * 0.14f, row), 0.8f);
    place(scene, Sprite::createWithSpriteFrameName("btn_round_pressed.png"), Vec2(win.width * 0.32f, row), 0.8f);
    place(scene, Sprite::createWithSpriteFrameName("btn_pill_normal.png"), Vec2(win.width * 0.58f, row + 40), 0.7f);
    place(scene, Sprite::createWithSpriteFrameName("btn_pill_pressed.png"), Vec2(win.width * 0.58f, row - 50), 0.7f);
    place(scene, Sprite::createWithSpriteFrameName("icon_coin.png"), Vec2(win.width * 0.88f, row));

    if (SpriteFrame* frame = SpriteFrameCache::shared().getSpriteFrameByName("panel_frame.png")) {
        Scale9Sprite* panel = Scale9Sprite::createWithSpriteFrame(frame, Rect(64, 64, frame->getOriginalSize().width - 128,
                                                                              frame->getOriginalSize().height - 128));
        if (panel) {
            panel->setContentSize(Size(280, 330));
            place(scene, panel, Vec2(win.width * 0.27f, row - 330));
        }
    }
    place(scene, Sprite::create("ui/role/portrait_princess_rose.png"), Vec2(win.width * 0.72f, row - 300), 0.75f);
    return scene;
}

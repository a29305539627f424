// The gallery scene: one corner per drawing feature, and input made visible (a touch paints on
// the board and moves the marker, the back key and a shake show in the status line).
#include <algorithm>
#include <cmath>

#include "TestApplication.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {

constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::string fontFile() {
    // The game's font once the content build ships one; the system's DejaVu until then.
    for (const char* f : {"fonts/Velmora.ttf", "fonts/font.ttf"})
        if (FileUtils::shared().isFileExist(f)) return FileUtils::shared().fullPathForFilename(f);
    return kFallbackFont;
}

// A white disc with a soft edge.
Texture2D* discTexture(int size) {
    // Filled by hand below, four bytes to a pixel: red, green, blue, alpha.
    Image img;
    img.initWithRawData(nullptr, size, size);
    float r = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measured from the pixel's centre, hence the half, so that the disc is symmetrical.
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            // Alpha falls from full to nothing over the outermost 1.5 pixels. With size 64 the
            // radius is 32, and a pixel at distance 31.25 gets 0.75 / 1.5, half opaque.
            float a = std::clamp(r - d, 0.0f, 1.5f) / 1.5f;
            uint8_t* p = img.data() + (y * size + x) * 4;
            // White even where transparent, so filtering brings no dark rim and setColor() can
            // tint the disc to any colour.
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(a * 255);
        }
    return TextureCache::shared().addImage(img, "test:disc");
}

// A rounded panel picture for the nine-slice frame: white border, translucent inside.
Texture2D* panelTexture() {
    const int n = 24;
    Image img;
    img.initWithRawData(nullptr, n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // How far the pixel lies outside the inner square from 6 to 17: x = 2 gives 4, x = 20
            // gives 3, and anything inside gives 0. This yields corners with a radius of 6.
            float dx = std::max(0.0f, std::max(6.0f - x, x - (n - 7.0f))), dy = std::max(0.0f, std::max(6.0f - y, y - (n - 7.0f)));
            float d = std::hypot(dx, dy);
            uint8_t* p = img.data() + (y * n + x) * 4;
            // Along a straight side the border is four pixels wide, x = 0 to 3 on the left.
            bool border = d > 2.5f || x < 3 || y < 3 || x >= n - 3 || y >= n - 3;
            p[0] = border ? 255 : 250;
            p[1] = border ? 255 : 210;
            p[2] = border ? 255 : 225;
            // Only corners exceed 6: pixel (0, 0) is at about 8.5 and vanishes, while (0, 12) is
            // at exactly 6 and stays.
            p[3] = d > 6 ? 0 : border ? 255 : 200;
        }
    return TextureCache::shared().addImage(img, "test:panel");
}

// Wraps round after five colours; `i` must not be negative.
Color3B hue(int i) {
    static const Color3B colours[] = {{255, 99, 146}, {255, 170, 60}, {120, 200, 90}, {80, 170, 255}, {170, 110, 255}};
    return colours[i % 5];
}

class TestScene : public Scene {
public:
    bool init() override {
        Scene::init();
        Size s = Director::getInstance().getWinSize();
        addChild(LayerColor::create(Color4B(255, 238, 244, 255)));
        Texture2D* disc = discTexture(64);

        Label* title = Label::createWithTTF("Velmora", fontFile(), 72);
        title->setTextColor(Color4B(255, 99, 146, 255));
        title->enableOutline(Color4B::WHITE, 4);
        title->setPosition(s.width / 2, s.height - 70);
        addChild(title);

        // Sprites: a bouncing row and a card turning about y.
        for (int i = 0; i < 5; ++i) {
            Sprite* ball = Sprite::createWithTexture(disc);
            ball->setColor(hue(i));
            // Sixths of the width put the five balls at 1/6 to 5/6, with equal gaps and margins.
            ball->setPosition(s.width * (i + 1) / 6, s.height - 170);
            // A jump with no displacement lands where it began, so the balls never wander. Their
            // periods run from 1.2 to 1.8 seconds, which lets them drift out of step.
            ball->runAction(RepeatForever::create(JumpBy::create(1.2f + 0.15f * i, Vec2(), 30, 1)));
            addChild(ball, i % 2 ? 2 : 1);
        }
        Sprite* card = Sprite::createWithTexture(disc);
        card->setScale(1.6f);
        card->setColor(Color3B(255, 200, 80));
        card->setPosition(s.width * 0.78f, s.height * 0.52f);
        card->runAction(RepeatForever::create(RotateBy::create(2.0f, Vec3(0, 360, 0))));
        addChild(card);

        // A clipped node: stripes sliding behind a round window.
        DrawNode* window = DrawNode::create();
        window->drawDot(Vec2(), 90, Color4F(1, 1, 1, 1));
        // The dot serves as the stencil and is not added as a child: it decides where the stripes
        // show.
        ClippingNode* clip = ClippingNode::create(window);
        clip->setPosition(s.width * 0.3f, s.height * 0.52f);
        Node* stripes = Node::create();
        // The bars cover x from -250 to 290, and from -100 to 440 when moved fully right, so the
        // window's -90 to 90 is filled throughout. A smaller count or a longer move could open a
        // gap.
        for (int i = 0; i < 18; ++i) {
            LayerColor* bar = LayerColor::create(Color4B(hue(i), 255), 30, 200);
            bar->setPosition(-250 + i * 30.0f, -100);
            stripes->addChild(bar);
        }
        // The two moves cancel out, so the loop starts each time from the same place.
        stripes->runAction(RepeatForever::create(Sequence::create(MoveBy::create(2, Vec2(150, 0)), MoveBy::create(2, Vec2(-150, 0)))));
        clip->addChild(stripes);
        addChild(clip);

        // A render texture in a nine-slice frame: the board a touch paints on.
        Size board(s.width * 0.8f, s.height * 0.26f);
        // The middle 8 pixels of 24 stretch and the outer 8 keep their size, which holds the
        // rounded corners of radius 6 intact.
        Scale9Sprite* frame = Scale9Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(panelTexture(), Rect(0, 0, 24, 24)),
                                                                  Rect(8, 8, 8, 8));
        // 24 units larger than the board, leaving a rim of 12 on each side.
        frame->setContentSize(Size(board.width + 24, board.height + 24));
        frame->setPosition(s.width / 2, s.height * 0.22f);
        addChild(frame);
        board_ = RenderTexture::create(static_cast<int>(board.width), static_cast<int>(board.height));
        // When no render texture can be made, the board and brush stay null and paint() does
        // nothing; the rest of the scene still works.
        if (board_) {
            board_->setPosition(s.width / 2, s.height * 0.22f);
            addChild(board_.get());
            // The board's lower-left corner in the scene, which paint() subtracts to get from a
            // touch to a place on the board.
            boardOrigin_ = Vec2(s.width / 2 - board.width / 2, s.height * 0.22f - board.height / 2);
            // Never added to the scene: it is drawn only into the board, through stamp().
            brush_ = Sprite::createWithTexture(disc);
            brush_->setScale(0.35f);
            board_->beginWithClear(1, 1, 1, 0.6f);
            for (int i = 0; i <= 40; ++i) {
                float t = i / 40.0f;
                // One sine wave across the board in 41 stamps. At i = 10, t is 0.25 and the stamp
                // sits 0.3 of the height above the middle. The colour changes every 8 stamps, and
                // the last one, hue(5), is back at the first.
                stamp(Vec2(t * board.width, board.height / 2 + std::sin(t * 6.28f) * board.height * 0.3f), hue(i / 8));
            }
            board_->end();
        }

        status_ = Label::createWithTTF("tap or drag, Esc = back, S = shake, F12 = screenshot", fontFile(), 20,
                                       Size(s.width - 40, 60), TextHAlignment::CENTER, TextVAlignment::CENTER);
        status_->setTextColor(Color4B(110, 60, 90, 255));
        status_->setPosition(s.width / 2, 40);
        addChild(status_);

        marker_ = Sprite::createWithTexture(disc);
        marker_->setScale(0.4f);
        marker_->setColor(Color3B(60, 60, 60));
        marker_->setOpacity(160);
        marker_->setVisible(false);
        addChild(marker_, 10);
        // Comes last because the callbacks use the marker, the status line and the board.
        listen();
        return true;
    }

private:
    // Call it only between the board's begin and end, as init() and paint() do.
    void stamp(Vec2 local, Color3B colour) {
        brush_->setColor(colour);
        brush_->setPosition(local);
        board_->visitNode(brush_.get());
    }

    void paint(Vec2 world) {
        if (!board_) return;
        // Begins without clearing, unlike init(), so earlier strokes remain.
        board_->begin();
        stamp(world - boardOrigin_, hue(strokes_));
        board_->end();
    }

    void say(const std::string& text) {
        status_->setString(text);
        Log::debug("TestScene: %s", text.c_str());
    }

    void listen() {
        auto& ed = Director::getInstance().getEventDispatcher();
        auto* touch = EventListenerTouchOneByOne::create();
        // Returning true claims the touch; otherwise its moves and its end would not be delivered
        // here.
        touch->onTouchBegan = [this](Touch* t, Event*) {
            Vec2 p = t->getLocation();
            marker_->setVisible(true);
            marker_->setPosition(p);
            paint(p);
            say(formatString("touch began %.0f, %.0f", p.x, p.y));
            return true;
        };
        touch->onTouchMoved = [this](Touch* t, Event*) {
            marker_->setPosition(t->getLocation());
            paint(t->getLocation());
        };
        touch->onTouchEnded = [this](Touch* t, Event*) {
            // The next stroke gets the next colour. A cancelled touch does not count, so the
            // stroke after it keeps the same one.
            ++strokes_;
            marker_->setVisible(false);
            say(formatString("touch ended %.0f, %.0f", t->getLocation().x, t->getLocation().y));
        };
        touch->onTouchCancelled = [this](Touch*, Event*) {
            marker_->setVisible(false);
            say("touch cancelled");
        };
        // The callbacks hold a bare `this`, so the listeners must not outlive the scene; all three
        // are registered on the scene itself.
        ed.addEventListenerWithSceneGraphPriority(touch, this);
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [this](KeyCode k, Event*) {
            if (k == KeyCode::Back) say(formatString("back key (%d)", ++backs_));
        };
        ed.addEventListenerWithSceneGraphPriority(keys, this);
        auto* acc = EventListenerAcceleration::create([this](Acceleration* a, Event*) {
            // Sideways acceleration counts in either direction. The flag ignores further readings
            // while the wobble runs, as overlapping wobbles would pile up.
            if (std::fabs(a->x) > 2 && !shaking_) {
                shaking_ = true;
                say("shake!");
                // The offsets 12, -24 and 12 add up to zero, so the scene ends where it was after
                // 0.2 seconds. The flag is cleared as the last step.
                runAction(Sequence::create(MoveBy::create(0.05f, Vec2(12, 0)), MoveBy::create(0.1f, Vec2(-24, 0)),
                                           MoveBy::create(0.05f, Vec2(12, 0)), CallFunc::create([this] { shaking_ = false; })));
            }
        });
        ed.addEventListenerWithSceneGraphPriority(acc, this);
    }

    RefPtr<RenderTexture> board_;
    // Needs an owning pointer since no parent holds it, whereas the label and the marker below are
    // children of the scene.
    RefPtr<Sprite> brush_;
    Vec2 boardOrigin_;
    Label* status_ = nullptr;
    Sprite* marker_ = nullptr;
    int strokes_ = 0, backs_ = 0;
    bool shaking_ = false;
};

}  // namespace

Scene* createTestScene() { return createAutoreleased<TestScene>(); }

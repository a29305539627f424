// The widget gallery. Widgets (names in quotes) and what they store:
//   "LAYOUT_WIDGET_GALLERY"        the root panel of the screen
//   "Button_count"                 "gallery_taps" (int), shown in "Text_count"
//   "Button_disabled"              disabled; "Button_hidden" invisible; "Text_plain" not touchable
//   "Panel_left/Button_ok"         "gallery_last_ok" = "left" ("Panel_right/Button_ok": "right")
//   "Button_open"                  opens "LAYOUT_MESSAGE_BOX" (its "Button_ok" closes it and sets
//                                  "gallery_message_closed" = true)
//   "Image_star" (draggable)       "gallery_star_in_basket": whether it was dropped on "Image_basket"
//   "Button_day"                   "gallery_day" = days since the epoch on the wall clock
//   "Button_item"                  moves the item machine to its next state
//   "Text_hello"                   shown 1 s after the start, hidden again at 3 s
// The back key counts in "gallery_backs", shakes in "gallery_shakes"; "gallery_roll" is a draw
// of the shared random engine at the start.
#include "WidgetGallery.h"

#include <cmath>

#include "MXData/MXRuntimeInfo.h"
#include "StateMachine/Fsm.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;

namespace {

// The key under which makeDisc stores its picture and by which the star loads it, in place of a
// file name.
constexpr const char* kDiscKey = "gallery:disc";

// Pictures drawn here, so the gallery needs nothing from the content build but a font.
// Coloured in the picture itself: a tinted widget would tint its title too.
std::string roundedPicture(Color3B colour) {
    // The colour is the whole key, so buttons of one colour share a picture, and a message box
    // opened again finds its button's picture already made.
    std::string key = formatString("gallery:rounded:%02x%02x%02x", colour.r, colour.g, colour.b);
    if (TextureCache::shared().getTextureForKey(key)) return key;
    const int n = 32;
    Image img;
    img.initWithRawData(nullptr, n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // How far the pixel lies outside an inner square that reaches 8 from the centre (16 -
            // 8). Beside a straight side one of the two is 0, so only the corners curve. Pixel (0,
            // 0) gets 15.5 - 8 = 7.5 for both.
            float cx = std::max(0.0f, std::fabs(x + 0.5f - n / 2.0f) - (n / 2.0f - 8));
            float cy = std::max(0.0f, std::fabs(y + 0.5f - n / 2.0f) - (n / 2.0f - 8));
            uint8_t* p = img.data() + (y * n + x) * 4;
            p[0] = colour.r;
            p[1] = colour.g;
            p[2] = colour.b;
            // Alpha fades over the last pixel of a radius of 8. Pixel (0, 0) is hypot(7.5, 7.5) =
            // 10.6 away and gets 0; pixel (2, 2) is 7.78 away and gets 0.22 * 255 = 56; the inner
            // square is clamped to 255.
            p[3] = static_cast<uint8_t>(std::clamp(8 - std::hypot(cx, cy), 0.0f, 1.0f) * 255);
        }
    TextureCache::shared().addImage(img, key);
    return key;
}

// White, so that the tint set on the star gives the colour by itself. Has to run before an
// ImageView is created from kDiscKey, as the picture exists only in the texture cache.
void makeDisc() {
    const int n = 32;
    Image img;
    img.initWithRawData(nullptr, n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            uint8_t* p = img.data() + (y * n + x) * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::clamp(n / 2.0f - std::hypot(x + 0.5f - n / 2.0f, y + 0.5f - n / 2.0f), 0.0f, 1.0f) * 255);
        }
    TextureCache::shared().addImage(img, kDiscKey);
}

// Sets the default font name that text() reads at each call, so it has to run before the first
// label is made. An empty path means the font was not found, and a system font takes its place.
void useFont() {
    std::string font = FileUtils::shared().fullPathForFilename("fonts/handsean.TTF");
    Text::setDefaultFontName(font.empty() ? "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" : font);
}

// Calls `write` once and before returning, which lets a caller raise a counter inside it and log
// the new value on the next line. The flush follows each mark, so none waits for a later save.
void store(const std::function<void(UserDefault&)>& write) {
    write(UserDefault::shared());
    UserDefault::shared().flush();
}

Text* text(Node* parent, const std::string& name, const std::string& s, Vec2 at, float size = 30) {
    Text* t = Text::create(s, Text::getDefaultFontName(), size);
    t->setName(name);
    t->setTextColor(Color4B(110, 50, 90, 255));
    t->setPosition(at);
    parent->addChild(t);
    return t;
}

Button* button(Node* parent, const std::string& name, const std::string& title, Vec2 at, Color3B colour,
               std::function<void()> onClick) {
    Button* b = Button::create(roundedPicture(colour));
    b->setName(name);
    b->setScale9Enabled(true);
    // In the 32 pixel picture this leaves a border of 10 on each side (10 + 12 + 10), wider than
    // the corner radius of 8, so stretching to 200 by 70 does not distort the corners.
    b->setCapInsets(Rect(10, 10, 12, 12));
    b->setContentSize(Size(200, 70));
    b->setTitleText(title);
    b->setTitleFontSize(26);
    b->setTitleColor(Color3B(255, 255, 255));
    b->setPosition(at);
    b->setTouchEnabled(true);
    b->addClickEventListener([onClick = std::move(onClick)](Ref*) { onClick(); });
    parent->addChild(b);
    return b;
}

Layout* panel(Node* parent, const std::string& name, Rect r, Color3B colour, uint8_t opacity = 255) {
    Layout* p = Layout::create();
    p->setName(name);
    p->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    p->setBackGroundColor(colour);
    p->setBackGroundColorOpacity(opacity);
    p->setContentSize(r.size);
    p->setPosition(r.origin);
    parent->addChild(p);
    return p;
}

class WidgetGallery : public Scene {
public:
    bool init() override {
        Scene::init();
        makeDisc();
        useFont();
        // The play machines exist as they would after the loading screen, for expect-state.
        MXRuntimeInfo::SharedRuntimeInfo().Initialize();
        // y grows upwards: the rows are measured down from `top`, the star, the basket and the
        // hello label up from 0.
        Size s = Director::getInstance().getWinSize();
        root_ = panel(this, "LAYOUT_WIDGET_GALLERY", Rect(0, 0, s.width, s.height), Color3B(255, 240, 246));
        float cx = s.width / 2, top = s.height;

        text(root_, "Text_title", "Widget gallery", Vec2(cx, top - 60), 44);
        count_ = text(root_, "Text_count", "taps: 0", Vec2(cx, top - 130));
        button(root_, "Button_count", "Tap me", Vec2(cx, top - 210), Color3B(255, 99, 146), [this] {
            // Raised first, so that the label, the store and the log all show the same number.
            ++taps_;
            count_->setString("taps: " + std::to_string(taps_));
            store([this](UserDefault& u) { u.setIntegerForKey("gallery_taps", taps_); });
            Log::debug("WidgetGallery: taps %d", taps_);
        });
        // Stays visible, so a script can aim at it. A tap that reaches the handler means the
        // disabled state was ignored, hence the error in the log.
        button(root_, "Button_disabled", "Disabled", Vec2(cx - 230, top - 300), Color3B(170, 170, 170), [] {
            Log::error("WidgetGallery: a disabled button took a tap");
        })->setEnabled(false);
        button(root_, "Button_hidden", "Hidden", Vec2(cx + 230, top - 300), Color3B(80, 170, 255), [] {
            Log::error("WidgetGallery: a hidden button took a tap");
        })->setVisible(false);
        text(root_, "Text_plain", "plain text", Vec2(cx, top - 300), 24);

        // Two buttons of one name: a path says which.
        for (const char* side : {"left", "right"}) {
            bool left = side[0] == 'l';
            // Each panel is 320 wide; they start at cx - 330 and cx + 10, which leaves a gap of 20
            // around the middle. The button's (160, 60) is in panel coordinates, half of 320 by
            // 120.
            Layout* p = panel(root_, left ? "Panel_left" : "Panel_right", Rect(left ? cx - 330 : cx + 10, top - 470, 320, 120),
                              left ? Color3B(255, 214, 150) : Color3B(190, 230, 170));
            button(p, "Button_ok", left ? "OK left" : "OK right", Vec2(160, 60), Color3B(120, 200, 90), [side] {
                // `side` points to a string literal, so the copied pointer stays valid after the
                // loop has ended.
                store([side](UserDefault& u) { u.setStringForKey("gallery_last_ok", side); });
            });
        }
        button(root_, "Button_open", "Message", Vec2(cx - 230, top - 560), Color3B(170, 110, 255), [this] { openMessageBox(); });
        button(root_, "Button_day", "Day", Vec2(cx, top - 560), Color3B(255, 170, 60), [] {
            // The cast drops the part of a day: 176400 s / 86400 = 2.04 is stored as 2. The time
            // comes from Clock, so a jump of that clock shows in the mark.
            store([](UserDefault& u) { u.setIntegerForKey("gallery_day", static_cast<int>(Clock::nowSeconds() / 86400)); });
        });
        button(root_, "Button_item", "Item", Vec2(cx + 230, top - 560), Color3B(80, 170, 255), [] {
            // Without an item machine the tap does nothing. The remainder wraps the last state,
            // kItemStateCount - 1, back to 0, so tapping goes round without end.
            if (Fsm* item = MXRuntimeInfo::SharedRuntimeInfo().item_fsm())
                item->GoState(Fsm::kRootStateId, (item->current_state_id() + 1) % MXRuntimeInfo::kItemStateCount);
        });

        basket_ = ImageView::create(roundedPicture(Color3B(150, 110, 80)));
        basket_->setName("Image_basket");
        basket_->setScale9Enabled(true);
        basket_->setContentSize(Size(180, 140));
        basket_->setPosition(Vec2(cx + 200, 200));
        root_->addChild(basket_);
        star_ = ImageView::create(kDiscKey);
        star_->setName("Image_star");
        // Makes the 32 pixel disc 80 units wide.
        star_->setScale(2.5f);
        star_->setColor(Color3B(255, 200, 40));
        star_->setPosition(Vec2(cx - 200, 200));
        star_->setTouchEnabled(true);
        star_->addTouchEventListener([this](Ref*, Widget::TouchEventType t) { dragStar(t); });
        root_->addChild(star_);

        Text* hello = text(root_, "Text_hello", "hello!", Vec2(cx, 330), 36);
        hello->setVisible(false);
        // Both timers start now and hang on the label they change. Their keys differ so that the
        // second does not take the place of the first; the label is visible for 2 s in between.
        hello->scheduleOnce([hello](float) { hello->setVisible(true); }, 1.0f, "show");
        hello->scheduleOnce([hello](float) { hello->setVisible(false); }, 3.0f, "hide");

        // Takes one number from the shared engine, so another draw placed before it would change
        // this mark for a given seed. The remainder keeps it below 1000.
        store([](UserDefault& u) { u.setIntegerForKey("gallery_roll", Random::shared().next() % 1000); });
        listen();
        return true;
    }

private:
    void openMessageBox() {
        // One box at a time: a second request while it is open is dropped. Closing removes the
        // child, so the name is free for the next opening.
        if (root_->getChildByName("LAYOUT_MESSAGE_BOX")) return;
        Size s = root_->getContentSize();
        // A full-screen panel that takes every touch, so nothing behind the box can be tapped.
        Layout* box = panel(root_, "LAYOUT_MESSAGE_BOX", Rect(0, 0, s.width, s.height), Color3B(0, 0, 0), 120);
        box->setTouchEnabled(true);
        // Above the gallery's other widgets, which keep their default order.
        box->setLocalZOrder(100);
        Layout* frame = panel(box, "Panel_box", Rect(s.width / 2 - 220, s.height / 2 - 140, 440, 280), Color3B(255, 255, 255));
        text(frame, "Text_message", "Close me?", Vec2(220, 200));
        button(frame, "Button_ok", "OK", Vec2(220, 80), Color3B(255, 99, 146), [box] {
            // The removal may free the panel together with this button, so the lines after it use
            // neither `box` nor another capture. Keep it that way when adding to them.
            box->removeFromParent();
            store([](UserDefault& u) { u.setBoolForKey("gallery_message_closed", true); });
            Log::debug("WidgetGallery: message box closed");
        });
    }

    // Handles the whole drag: each move repositions the star, and the end stores the result. A
    // cancelled touch counts as a drop too, so every drag that ends leaves a mark; the begin of a
    // touch needs no action.
    void dragStar(Widget::TouchEventType t) {
        if (t == Widget::TouchEventType::MOVED) {
            // A position is relative to the parent, so the touch point is converted to the space
            // of root_, the star's parent.
            star_->setPosition(root_->convertToNodeSpace(star_->getTouchMovePosition()));
        } else if (t == Widget::TouchEventType::ENDED || t == Widget::TouchEventType::CANCELED) {
            // Both boxes are taken in world space so that they compare. The star's centre decides,
            // not an overlap: being 80 wide, it can reach nearly 40 into the basket and still
            // count as outside.
            Rect r = star_->getWorldBoundingBox();
            bool in = basket_->getWorldBoundingBox().containsPoint(Vec2(r.midX(), r.midY()));
            store([in](UserDefault& u) { u.setBoolForKey("gallery_star_in_basket", in); });
            Log::debug("WidgetGallery: the star dropped %s the basket", in ? "in" : "outside");
        }
    }

    void listen() {
        auto& ed = Director::getInstance().getEventDispatcher();
        auto* keys = EventListenerKeyboard::create();
        // Counts on release, so a key held down counts once.
        keys->onKeyReleased = [this](KeyCode k, Event*) {
            if (k != KeyCode::Back) return;
            store([this](UserDefault& u) { u.setIntegerForKey("gallery_backs", ++backs_); });
            Log::debug("WidgetGallery: back key %d", backs_);
        };
        ed.addEventListenerWithSceneGraphPriority(keys, this);
        // One shake is a run of strong samples; a new one starts after a quiet half second.
        ed.addEventListenerWithSceneGraphPriority(EventListenerAcceleration::create([this](Acceleration* a, Event*) {
                                                      // Looks at the x axis alone, in both directions. A
                                                      // weak sample leaves at once and does not prolong
                                                      // the running shake.
                                                      if (std::fabs(a->x) < 2) return;
                                                      // The pending timer is the flag for a shake in
                                                      // progress. Strong samples at 0, 0.3, 0.7 and 1.4 s
                                                      // count two shakes: each of the first three comes
                                                      // within 0.5 s of the one before, the last does not.
                                                      if (!isScheduled("shake-quiet")) {
                                                          store([this](UserDefault& u) { u.setIntegerForKey("gallery_shakes", ++shakes_); });
                                                          Log::debug("WidgetGallery: shake %d", shakes_);
                                                      }
                                                      unschedule("shake-quiet");
                                                      // Scheduled anew at each strong sample, so the half
                                                      // second runs from the latest one. The callback is
                                                      // empty because only the timer's presence matters.
                                                      scheduleOnce([](float) {}, 0.5f, "shake-quiet");
                                                  }),
                                                  this);
    }

    // These four are null until init() has built the widgets, and the handlers use them unchecked,
    // so the widgets have to stay in the tree while the gallery runs.
    Layout* root_ = nullptr;
    Text* count_ = nullptr;
    ImageView* star_ = nullptr;
    ImageView* basket_ = nullptr;
    // Start at 0 with each gallery and are not read back from the store, so the first tap of a new
    // one writes 1 over an older count.
    int taps_ = 0, backs_ = 0, shakes_ = 0;
};

}  // namespace

// The scene comes back autoreleased, so the caller has to hand it to an owner if it is to last.
Scene* createWidgetGallery() { return createAutoreleased<WidgetGallery>(); }

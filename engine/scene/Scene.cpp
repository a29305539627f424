/*
 * Sets up full-window container nodes whose position places their origin, and draws a plain
 * coloured rectangle for the layer that has a colour. That layer stores its fill as the ordinary
 * node colour and opacity, so the cascading and fading that work on other nodes work on it too.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

Scene* Scene::create() { return createAutoreleased<Scene>(); }

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Read once, at init; nothing here follows a later change of the window size.
    setContentSize(Director::getInstance().getWinSize());
    return true;
}

Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance().getWinSize());
    return true;
}

LayerColor* LayerColor::create(const Color4B& color) {
    Size s = Director::getInstance().getWinSize();
    return create(color, s.width, s.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* l = new LayerColor();
    if (l->initWithColor(color, width, height)) {
        l->autorelease();
        return l;
    }
    delete l;
    return nullptr;
}

bool LayerColor::init() {
    Size s = Director::getInstance().getWinSize();
    return initWithColor(Color4B::TRANSPARENT, s.width, s.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    Layer::init();
    // Has to follow Layer::init, which sets the window's size.
    setContentSize(Size(width, height));
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const Mat4& transform, uint32_t) {
    // Tests the displayed opacity, so a layer faded out through its parent is skipped too.
    if (displayedOpacity_ == 0) return;
    renderer.drawSolidRect(transform, Rect(0, 0, contentSize_.width, contentSize_.height),
                           Color4F(displayedColor_, displayedOpacity_ / 255.0f));
}

}  // namespace engine

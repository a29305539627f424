/*
 * Shows a picture up to a percentage of its width, by one of two routes. LoadingBar holds the
 * percentage and direction and hands them to its BarRenderer child through refreshBar. Without
 * slices the fill is only stored, and the quad is cut on each visit; with slices the nine-slice
 * sprite is resized straight away. PictureRenderer's own fitting restores the slices to full
 * width, so the fill has to be applied again after a change of size, flip, picture or slicing.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/PictureRenderer.h"

namespace engine::ui {

// Draws the shown part of the bar. Without slices it cuts the full-size picture's quad at the
// fill edge (so atlas frames, turned or trimmed, cut right); with slices it sizes a nine-slice
// picture to the shown width.
class BarRenderer : public PictureRenderer {
public:
    static BarRenderer* create() { return createAutoreleased<BarRenderer>(); }
    void setFill(float fraction, bool fromRight) {
        fraction_ = std::clamp(fraction, 0.0f, 1.0f);
        fromRight_ = fromRight;
        fitSlices();
    }
    // The base call stretches the slices over the whole bar and centres them, so the partial width
    // must be set again after it.
    void setContentSize(const Size& size) override {
        PictureRenderer::setContentSize(size);
        fitSlices();
    }
    void visit(Renderer& renderer, const Mat4& parentTransform, uint32_t flags) override {
        // Slices already have the shown width, so the ordinary visit draws them. The plain path
        // below draws the cut quad itself and does not call the base visit.
        if (isScale9Enabled()) {
            PictureRenderer::visit(renderer, parentTransform, flags);
            return;
        }
        if (!visible_) return;
        renderer.noteNodeVisited();
        updateModelView(parentTransform);
        Sprite* s = getSprite();
        Texture2D* tex = s->getTexture();
        if (!tex || fraction_ <= 0) return;
        // The sprite's quad in the sprite's space, mapped into the bar (stretch and flip).
        Mat4 toBar = modelView_ * s->getNodeToParentTransform();
        Quad q = s->getQuad();
        float W = s->getContentSize().width;
        // The cut is measured on the sprite's full content width, while x0 and x1 below are the
        // edges of the quad, which may be narrower for a trimmed frame.
        float cut0 = fromRight_ ? W * (1 - fraction_) : 0, cut1 = fromRight_ ? W : W * fraction_;
        float x0 = q.bl.x, x1 = q.br.x;
        // Also keeps the divisions below from dividing by zero.
        if (x1 <= x0) return;
        // Turns the cuts into fractions of the quad. With W = 100, a quad from 10 to 90 and half
        // filled from the left, t0 clamps to 0 and t1 = (50 - 10) / 80 = 0.5. At a fill of 0.05
        // the cut lies at 5, before the quad starts, so both are 0 and nothing is drawn.
        float t0 = std::clamp((cut0 - x0) / (x1 - x0), 0.0f, 1.0f), t1 = std::clamp((cut1 - x0) / (x1 - x0), 0.0f, 1.0f);
        if (t1 <= t0) return;
        // Blends u and v alike, because in a turned atlas frame moving along x on screen can move
        // along v in the texture.
        auto mix = [](const V3F_C4B_T2F& a, const V3F_C4B_T2F& b, float t) {
            V3F_C4B_T2F v = a;
            v.x = a.x + (b.x - a.x) * t;
            v.y = a.y + (b.y - a.y) * t;
            v.u = a.u + (b.u - a.u) * t;
            v.v = a.v + (b.v - a.v) * t;
            return v;
        };
        Quad c;
        c.bl = mix(q.bl, q.br, t0);
        c.br = mix(q.bl, q.br, t1);
        c.tl = mix(q.tl, q.tr, t0);
        c.tr = mix(q.tl, q.tr, t1);
        uint8_t a = s->getDisplayedOpacity();
        Color3B col = s->getDisplayedColor();
        // A premultiplied texture needs its tint scaled by opacity too: a channel of 200 at
        // opacity 128 becomes 200 * 128 / 255 = 100. The product is computed as int, so it does
        // not overflow the byte.
        if (tex->hasPremultipliedAlpha()) {
            col.r = static_cast<uint8_t>(col.r * a / 255);
            col.g = static_cast<uint8_t>(col.g * a / 255);
            col.b = static_cast<uint8_t>(col.b * a / 255);
        }
        for (V3F_C4B_T2F* v : {&c.bl, &c.br, &c.tl, &c.tr}) {
            v->r = col.r; v->g = col.g; v->b = col.b; v->a = a;
        }
        // Uses the sprite's own program state and blend function, so effects set through
        // getSprite() also apply to the cut quad.
        renderer.drawQuad(Renderer::State{tex, s->getGLProgramState(), s->getBlendFunc()}, toBar, c);
    }
    float fraction() const { return fraction_; }

private:
    // Does nothing while slicing is off, as getScale9Sprite is then null. For a bar 200 wide at
    // 0.25 the slices are 50 wide, centred at x = 25 when filling from the left and at 175 from
    // the right. At zero width they are hidden.
    void fitSlices() {
        if (Scale9Sprite* slices = getScale9Sprite()) {
            Size full = getContentSize();
            float w = full.width * fraction_;
            slices->setContentSize(Size(w, full.height));
            slices->setVisible(w > 0);
            // The shown part hugs the filling edge (a mirrored picture covers the same rectangle).
            slices->setPositionX(fromRight_ ? full.width - w / 2 : w / 2);
        }
    }
    float fraction_ = 1;
    bool fromRight_ = false;
};

LoadingBar* LoadingBar::create() { return createAutoreleased<LoadingBar>(); }

LoadingBar* LoadingBar::create(const std::string& name, TextureResType type, float percent) {
    LoadingBar* b = create();
    b->loadTexture(name, type);
    // This overload sets its own percentage, 0 by default, whereas a bar from the plain create()
    // starts at 100.
    b->setPercent(percent);
    return b;
}

LoadingBar::LoadingBar() = default;
LoadingBar::~LoadingBar() = default;

bool LoadingBar::init() {
    if (!Widget::init()) return false;
    // Lets the bar take its size from the picture until slicing is turned on.
    ignoreSize_ = true;
    bar_ = BarRenderer::create();
    addProtectedChild(bar_, -1);
    return true;
}

void LoadingBar::loadTexture(const std::string& name, TextureResType type) {
    // An empty name keeps the current picture. A name that cannot be found does not:
    // PictureRenderer::load clears the old one first.
    if (name.empty()) return;
    bar_->load(name, type);
    refreshContentSize();
}

const std::string& LoadingBar::getTextureFile() const { return bar_->getPictureName(); }
LoadingBar::TextureResType LoadingBar::getTextureType() const { return bar_->getPictureType(); }

void LoadingBar::setPercent(float percent) {
    percent_ = std::clamp(percent, 0.0f, 100.0f);
    refreshBar();
}

void LoadingBar::setDirection(Direction d) {
    direction_ = d;
    refreshBar();
}

void LoadingBar::setScale9Enabled(bool enabled) {
    bar_->setScale9Enabled(enabled);
    // A sliced bar is meant to be stretched, so it stops following the picture's size.
    if (enabled) ignoreSize_ = false;
    refreshContentSize();
}

bool LoadingBar::isScale9Enabled() const { return bar_->isScale9Enabled(); }
void LoadingBar::setCapInsets(const Rect& insets) { bar_->setCapInsets(insets); }
const Rect& LoadingBar::getCapInsets() const { return bar_->getCapInsets(); }

// bar_ is null until init has created it, so a size request before then gets zero.
Size LoadingBar::getVirtualRendererSize() const { return bar_ ? bar_->getOriginalSize() : Size(); }
Node* LoadingBar::getVirtualRenderer() { return bar_; }

// Maps 0-100 to the renderer's 0-1, so 25 becomes 0.25.
void LoadingBar::refreshBar() { bar_->setFill(percent_ / 100.0f, direction_ == Direction::RIGHT); }

void LoadingBar::onSizeChanged() {
    // The renderer is anchored at its middle, so giving it the bar's size and centre makes it
    // cover the bar exactly. refreshBar follows because the refit resets the slices.
    bar_->setPreferredSize(contentSize_);
    bar_->setPosition(Vec2(contentSize_.width / 2, contentSize_.height / 2));
    refreshBar();
    Widget::onSizeChanged();
}

void LoadingBar::onFlipChanged() {
    bar_->setFlippedX(flippedX_);
    bar_->setFlippedY(flippedY_);
    // Each flip setter refits the picture, which puts the slices back to full width; this restores
    // the fill.
    refreshBar();
}

Widget* LoadingBar::createCloneInstance() const { return LoadingBar::create(); }

void LoadingBar::copySpecialProperties(const Widget* model) {
    auto* m = dynamic_cast<const LoadingBar*>(model);
    if (!m) return;
    bar_->setCapInsets(m->getCapInsets());
    bar_->setScale9Enabled(m->isScale9Enabled());
    // Skipped when the model shows no picture, which avoids a lookup and log line for a name that
    // is empty or failed before.
    if (m->bar_->hasPicture()) bar_->load(m->getTextureFile(), m->getTextureType());
    percent_ = m->percent_;
    direction_ = m->direction_;
    // Comes last, since both loading and switching slices refit the picture to the full size.
    refreshBar();
}

}  // namespace engine::ui

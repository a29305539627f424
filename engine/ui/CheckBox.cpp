/*
 * Stacks three box pictures under two cross pictures and chooses among them by visibility. Press
 * state arrives through the three state hooks, which pass it to showLook, and showLook combines it
 * with selected_ and with which pictures are loaded. A release toggles selected_, redraws and then
 * tells the listener, while setSelected stops after the redraw. The pictures are made in init(),
 * which must come before loading or selecting.
 */
#include "engine/ui/CheckBox.h"

#include "engine/ui/PictureRenderer.h"

namespace engine::ui {

CheckBox* CheckBox::create() { return createAutoreleased<CheckBox>(); }

// Only the box and the cross are loaded. The three empty names are skipped, so the pressed and
// disabled looks fall back to these two.
CheckBox* CheckBox::create(const std::string& backGround, const std::string& cross, TextureResType type) {
    CheckBox* c = create();
    c->loadTextures(backGround, "", cross, "", "", type);
    return c;
}

CheckBox::CheckBox() = default;
CheckBox::~CheckBox() = default;

bool CheckBox::init() {
    if (!Widget::init()) return false;
    ignoreSize_ = true;
    box_ = PictureRenderer::create();
    boxPressed_ = PictureRenderer::create();
    boxDisabled_ = PictureRenderer::create();
    cross_ = PictureRenderer::create();
    crossDisabled_ = PictureRenderer::create();
    addProtectedChild(box_, -2);
    addProtectedChild(boxPressed_, -2);
    addProtectedChild(boxDisabled_, -2);
    // The crosses lie one level above the boxes, so a cross is drawn over whichever box is
    // visible.
    addProtectedChild(cross_, -1);
    addProtectedChild(crossDisabled_, -1);
    setTouchEnabled(true);
    refreshVisualState();
    return true;
}

// Gives the five pictures a fixed order for the loops and for cloning, which pairs the same index
// in both objects. The index must be 0 to 4; it is not checked.
PictureRenderer* CheckBox::all(int i) const {
    PictureRenderer* r[5] = {box_, boxPressed_, cross_, boxDisabled_, crossDisabled_};
    return r[i];
}

void CheckBox::loadInto(PictureRenderer* r, const std::string& name, TextureResType type) {
    if (name.empty()) return;
    r->load(name, type);
    refreshContentSize();
    // The look depends on which pictures are loaded, so a newly loaded one may have to replace its
    // fallback.
    refreshVisualState();
}

void CheckBox::loadTextures(const std::string& backGround, const std::string& backGroundSelected, const std::string& cross,
                            const std::string& backGroundDisabled, const std::string& crossDisabled, TextureResType type) {
    loadInto(box_, backGround, type);
    loadInto(boxPressed_, backGroundSelected, type);
    loadInto(cross_, cross, type);
    loadInto(boxDisabled_, backGroundDisabled, type);
    loadInto(crossDisabled_, crossDisabled, type);
}

void CheckBox::loadTextureBackGround(const std::string& n, TextureResType t) { loadInto(box_, n, t); }
void CheckBox::loadTextureBackGroundSelected(const std::string& n, TextureResType t) { loadInto(boxPressed_, n, t); }
void CheckBox::loadTextureFrontCross(const std::string& n, TextureResType t) { loadInto(cross_, n, t); }
void CheckBox::loadTextureBackGroundDisabled(const std::string& n, TextureResType t) { loadInto(boxDisabled_, n, t); }
void CheckBox::loadTextureFrontCrossDisabled(const std::string& n, TextureResType t) { loadInto(crossDisabled_, n, t); }

void CheckBox::setSelected(bool selected) {
    selected_ = selected;
    refreshVisualState();
}

// The base class handles the release first, so code it runs still sees the old selection.
void CheckBox::releaseUpEvent() {
    Widget::releaseUpEvent();
    selected_ = !selected_;
    refreshVisualState();
    // Calls a copy, so the listener can replace itself through addEventListener without destroying
    // the function that is running.
    if (auto cb = checkCallback_) cb(this, selected_ ? EventType::SELECTED : EventType::UNSELECTED);
}

Node* CheckBox::getVirtualRenderer() { return box_; }

Size CheckBox::getVirtualRendererSize() const { return box_ ? box_->getOriginalSize() : Size(); }

// The plain box gives way only to a loaded picture for the current state. Pressed without a
// pressed picture, for example, keeps box_ visible and boxPressed_ hidden. A cross needs
// selected_, and the disabled cross replaces the plain one only when disabled and loaded.
void CheckBox::showLook(bool pressed, bool disabled) {
    box_->setVisible(!(pressed && boxPressed_->hasPicture()) && !(disabled && boxDisabled_->hasPicture()));
    boxPressed_->setVisible(pressed && !disabled && boxPressed_->hasPicture());
    boxDisabled_->setVisible(disabled && boxDisabled_->hasPicture());
    bool crossOff = disabled && crossDisabled_->hasPicture();
    cross_->setVisible(selected_ && !crossOff);
    crossDisabled_->setVisible(selected_ && crossOff);
}

void CheckBox::onPressStateChangedToNormal() { showLook(false, false); }
void CheckBox::onPressStateChangedToPressed() { showLook(true, false); }
void CheckBox::onPressStateChangedToDisabled() { showLook(false, true); }

void CheckBox::onSizeChanged() {
    Vec2 centre(contentSize_.width / 2, contentSize_.height / 2);
    for (int i = 0; i < 5; ++i) {
        // While adapting, each loaded picture keeps its own size; otherwise all are given the
        // check box's size.
        all(i)->setPreferredSize(ignoreSize_ && all(i)->hasPicture() ? all(i)->getOriginalSize() : contentSize_);
        all(i)->setPosition(centre);
    }
    Widget::onSizeChanged();
}

void CheckBox::onFlipChanged() {
    for (int i = 0; i < 5; ++i) {
        all(i)->setFlippedX(flippedX_);
        all(i)->setFlippedY(flippedY_);
    }
}

Widget* CheckBox::createCloneInstance() const { return CheckBox::create(); }

void CheckBox::copySpecialProperties(const Widget* model) {
    auto* m = dynamic_cast<const CheckBox*>(model);
    if (!m) return;
    // Pictures the model lacks are skipped, so the clone uses the same fallbacks.
    for (int i = 0; i < 5; ++i)
        if (m->all(i)->hasPicture()) all(i)->load(m->all(i)->getPictureName(), m->all(i)->getPictureType());
    selected_ = m->selected_;
}

}  // namespace engine::ui

#include "engine/ui/Helper.h"

#include "engine/ui/Widget.h"

namespace engine::ui {

void Helper::doLayout(Node* root) {
    if (!root) return;
    root->sortAllChildren();
    // A copy: resolving a child may not change the list, but a size callback might.
    std::vector<Node*> kids = root->getChildren();
    for (Node* c : kids) {
        if (auto* w = dynamic_cast<Widget*>(c))
            w->updateSizeAndPosition(root->getContentSize());  // recurses through onSizeChanged
        else
            doLayout(c);
    }
}

Widget* Helper::seekWidgetByName(Node* root, const std::string& name) { return Widget::seekWidgetByName(root, name); }
Widget* Helper::seekWidgetByTag(Node* root, int tag) { return Widget::seekWidgetByTag(root, tag); }

int Helper::extendMirroredX(Widget* picture, float width) {
    Node* parent = picture ? picture->getParent() : nullptr;
    const float w = picture ? picture->getContentSize().width * picture->getScaleX() : 0;
    if (!parent || w <= 0) return 0;
    const float left = picture->getPositionX() - picture->getAnchorPoint().x * w;
    int added = 0;
    for (int side : {-1, 1}) {
        for (int k = 1; left + side * k * w < width && left + side * k * w + w > 0; ++k) {
            Widget* copy = picture->clone();
            copy->setName(picture->getName() + "_more");
            copy->setFlippedX(picture->isFlippedX() != (k % 2 == 1));
            copy->setPositionX(picture->getPositionX() + side * k * w);
            parent->addChild(copy, picture->getLocalZOrder());
            ++added;
        }
    }
    return added;
}

int Helper::extendMirroredY(Widget* picture, float height) {
    Node* parent = picture ? picture->getParent() : nullptr;
    const float h = picture ? picture->getContentSize().height * picture->getScaleY() : 0;
    if (!parent || h <= 0) return 0;
    const float bottom = picture->getPositionY() - picture->getAnchorPoint().y * h;
    int added = 0;
    for (int k = 1; bottom + k * h < height; ++k) {
        Widget* copy = picture->clone();
        copy->setName(picture->getName() + "_more");
        copy->setFlippedY(picture->isFlippedY() != (k % 2 == 1));
        copy->setPositionY(picture->getPositionY() + k * h);
        parent->addChild(copy, picture->getLocalZOrder());
        ++added;
    }
    return added;
}

}  // namespace engine::ui

/*
 * Works on node trees from outside: starts the layout pass, searches by name or tag, and repeats a
 * picture as mirrored clones. The clones are tied to their picture only by name and parent, which
 * is how dropMirrored() finds them again.
 */
#include "engine/ui/Helper.h"

#include <span>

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

namespace {

// Mirrored clones of `picture` along one axis (0: x, both sides of it; 1: y, above it) until
// its parent's range [from, end) is covered.
int extendMirrored(Widget* picture, int axis, float from, float end) {
    Node* parent = picture ? picture->getParent() : nullptr;
    if (!parent) return 0;
    const float length = axis == 0 ? picture->getContentSize().width * picture->getScaleX()
                                   : picture->getContentSize().height * picture->getScaleY();
    // With no length the loop below would never move on and could run forever.
    if (length <= 0) return 0;
    const float at = axis == 0 ? picture->getPositionX() : picture->getPositionY();
    const float start = at - (axis == 0 ? picture->getAnchorPoint().x : picture->getAnchorPoint().y) * length;
    int added = 0;
    const int sides[] = {1, -1};
    for (int side : std::span<const int>(sides, axis == 0 ? 2 : 1)) {
        // Stops on each side at the first copy lying wholly outside the range. A picture at 0 to
        // 100 with range [-150, 250) gets two copies to the right and two to the left.
        for (int k = 1; start + side * k * length < end && start + side * k * length + length > from; ++k) {
            Widget* copy = picture->clone();
            copy->setName(picture->getName() + "_more");
            // Odd copies are flipped relative to the picture and even ones match it, so touching
            // edges are always the same edge of the art.
            const bool odd = k % 2 == 1;
            if (axis == 0) {
                copy->setFlippedX(picture->isFlippedX() != odd);
                copy->setPositionX(at + side * k * length);
            } else {
                copy->setFlippedY(picture->isFlippedY() != odd);
                copy->setPositionY(at + side * k * length);
            }
            parent->addChild(copy, picture->getLocalZOrder());
            ++added;
        }
    }
    return added;
}

}  // namespace

// Copies from an earlier call are not looked for, so call dropMirrored() before extending again.
int Helper::extendMirroredX(Widget* picture, float width, float from) {
    return extendMirrored(picture, 0, from, from + width);
}

int Helper::extendMirroredY(Widget* picture, float height) { return extendMirrored(picture, 1, 0, height); }

// Matches siblings by name alone: renaming the picture after extending it leaves its old copies
// behind.
int Helper::dropMirrored(Widget* picture) {
    Node* parent = picture ? picture->getParent() : nullptr;
    if (!parent) return 0;
    const std::string name = picture->getName() + "_more";
    std::vector<Node*> copies;
    for (Node* child : parent->getChildren())
        if (child != picture && child->getName() == name) copies.push_back(child);
    // Done after the search, as removing a child changes the list being walked.
    for (Node* copy : copies) copy->removeFromParentAndCleanup(true);
    return static_cast<int>(copies.size());
}

}  // namespace engine::ui

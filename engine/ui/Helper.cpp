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

}  // namespace engine::ui

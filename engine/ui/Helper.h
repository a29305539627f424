// Helpers over whole widget trees.
#pragma once

#include <string>

namespace engine {
class Node;
}

namespace engine::ui {

class Widget;

struct Helper {
    // The layout pass over `root`'s descendants: every widget with a percent size or position
    // is resolved against its parent's content size, top down. Plain nodes on the way are
    // passed through (their widget children resolve against the plain node's size). `root`
    // itself keeps its size: give it the size to resolve against first.
    static void doLayout(Node* root);
    // `root` itself or the first widget with that name, depth-first in child order.
    static Widget* seekWidgetByName(Node* root, const std::string& name);
    static Widget* seekWidgetByTag(Node* root, int tag);
    // Runs a picture on beyond its own edges without stretching it: mirrored clones (named
    // "<name>_more", same z-order, under the same parent) side by side until the parent's x
    // range [from, from + width) is covered, or stacked up until the parent's y `height` is
    // reached. Mirroring makes every seam continue the art. Returns the clones added.
    static int extendMirroredX(Widget* picture, float width, float from = 0);
    static int extendMirroredY(Widget* picture, float height);
    // Removes the clones extendMirroredX/Y added beside `picture` (to extend it again for another
    // width). Returns how many went.
    static int dropMirrored(Widget* picture);
};

}  // namespace engine::ui

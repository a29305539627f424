// Finding nodes for scripts, and describing them.
//
// A path is a name or `/`-separated names. Each segment is looked up depth-first in child
// order among the descendants of the previous match (the first segment among the root's), so
// `LAYOUT_MESSAGE_BOX/Button_ok` is the first `Button_ok` inside the first `LAYOUT_MESSAGE_BOX`.
// There is no backtracking: a later segment missing under the first match is a miss, even when
// another node of the earlier name would have had it. Widgets' inner renderers are not
// children, so they are never matched.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

namespace automation {

struct PathMatch {
    engine::Node* node = nullptr;
    // On a miss, the segment not found and the path up to it ("" when the first one is missing).
    std::string missing, foundPrefix;
};

PathMatch findPath(engine::Node* root, std::string_view path);

// Visible itself and in every ancestor (opacity does not count).
bool isShown(const engine::Node* node);
// "" when a tap can reach the node: shown, and for a ui widget touch-enabled and enabled in
// the tree; otherwise why not ("hidden", "not touch-enabled", "disabled").
std::string whyNotTouchable(const engine::Node* node);
// The centre of the node's content rectangle in world (design) coordinates.
engine::Vec2 worldCentre(const engine::Node* node);

// The string a text node shows (ui Text, TextAtlas, TextBMFont, BMFontLabel; Label, LabelAtlas);
// null for any other node.
const std::string* textOf(const engine::Node* node);

// The subtree as JSON: name, type, visible, opacity, the string of a text node ("text"),
// position, world rectangle [x, y, w, h], children; numbers with at most two decimals. Given the
// view's frame (pixels), the root also says it ("frame": [w, h]), so a check can tell whether the
// screens are fitted to the frame's shape.
std::string dumpTree(const engine::Node* root, const engine::Size* frame = nullptr);

// The first way the subtree at PATH differs from the one at PATH in `recorded` (a whole
// dumpTree text, found the same way), as "A/B/#2: opacity 0, recorded 255"; "" when they are the
// same node for node (every field dumpTree writes). Unnamed nodes are named by their place
// among their parent's children ("#2"). A path missing in either one is a difference too.
std::string compareTree(engine::Node* root, const std::string& recorded, std::string_view path);

// What a miss or a state looks like in a message: "missing (no \"X\" under \"A/B\")", "hidden",
// "visible".
std::string describe(const PathMatch& match);

}  // namespace automation

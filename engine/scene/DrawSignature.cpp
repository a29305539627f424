/*
 * Folds a subtree into a running hash in draw order, while quads and bounds gather beside it
 * without entering the hash. Node addresses are hashed, so values compare only within one run.
 */
#include "engine/scene/DrawSignature.h"

#include "engine/scene/Node.h"

namespace engine {

void DrawSignature::addBytes(const void* data, size_t size) {
    const auto* b = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) {
        hash_ ^= b[i];
        hash_ *= 1099511628211ull;
    }
}

void DrawSignature::addDrawn(int quads, const Rect& worldRect) {
    quads_ += quads;
    if (quads > 0) addExtent(worldRect);
}

void DrawSignature::addExtent(const Rect& worldRect) {
    // The first rectangle replaces the default one, which would otherwise stretch the union.
    bounds_ = hasBounds_ ? bounds_.unionWith(worldRect) : worldRect;
    hasBounds_ = true;
}

void DrawSignature::signSelf(DrawSignature& sig, const Node* node, const Mat4& world) {
    sig.add(static_cast<const void*>(node));
    sig.add(world);
    uint8_t look[4] = {node->getDisplayedOpacity(), node->getDisplayedColor().r, node->getDisplayedColor().g,
                       node->getDisplayedColor().b};
    sig.addBytes(look, sizeof look);
    const Size& s = node->getContentSize();
    if (s.width > 0 && s.height > 0) sig.addExtent(transformRect(Rect(0, 0, s.width, s.height), world));
    node->addDrawSignature(sig, world);
}

void DrawSignature::signSubtree(DrawSignature& sig, Node* node, const Mat4& parentWorld) {
    // A hidden node adds nothing, not even the end marker.
    if (!node || !node->isVisible()) return;
    Mat4 world = parentWorld * node->getNodeToParentTransform();
    // The split below stops at the first child with order 0 or more, so it needs sorted children:
    // orders -1, 0, 2 sign as -1, the node, 0, 2.
    node->sortAllChildren();
    const auto& kids = node->getChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) signSubtree(sig, kids[i], world);
    signSelf(sig, node, world);
    for (; i < kids.size(); ++i) signSubtree(sig, kids[i], world);
    // The end of a node's children: moving a child out of one node into the next changes it.
    sig.add(uint64_t{0x5eed});
}

}  // namespace engine

/*
 * Keeps a stencil node beside the ordinary child list and forwards the life-cycle calls to it,
 * because Node's own walks cover only children_. On entering, the children go before the stencil;
 * on leaving, the stencil goes first. A visit follows a fixed order: the mask begins, the stencil
 * is visited, the clipped content begins, the children and the node itself are drawn, and clipping
 * ends.
 */
#include "engine/scene/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace engine {

ClippingNode* ClippingNode::create() { return createAutoreleased<ClippingNode>(); }

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* c = new ClippingNode();
    if (c->init(stencil)) {
        c->autorelease();
        return c;
    }
    delete c;
    return nullptr;
}

bool ClippingNode::init() { return init(nullptr); }

bool ClippingNode::init(Node* stencil) {
    Node::init();
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil_.get() == stencil) return;
    // The old stencil has to leave while stencil_ still holds it, since the assignment below may
    // drop its last reference.
    if (stencil_ && running_) {
        stencil_->onExitTransitionDidStart();
        stencil_->onExit();
    }
    stencil_ = stencil;
    if (stencil_ && running_) {
        stencil_->onEnter();
        stencil_->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) stencil_->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (stencil_) stencil_->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    if (stencil_) stencil_->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (stencil_) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencil_) stencil_->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(Renderer& renderer, const Mat4& parentTransform, uint32_t flags) {
    if (!visible_) return;
    // Nothing to clip to: an inverted clip shows everything, a plain one nothing.
    if (!stencil_ || !stencil_->isVisible()) {
        if (inverted_) Node::visit(renderer, parentTransform, flags);
        return;
    }
    renderer.noteNodeVisited();
    updateModelView(parentTransform);
    renderer.beginClippingMask(inverted_, alphaThreshold_);
    // setStencil sets no parent on the stencil, so unless it has one of its own, its
    // updateModelView compares this matrix by value, not by stamp.
    stencil_->visit(renderer, modelView_, flags);
    renderer.beginClippedContent();
    sortAllChildren();
    size_t i = 0;
    for (; i < children_.size() && children_[i]->getLocalZOrder() < 0; ++i) children_[i]->visit(renderer, modelView_, flags);
    draw(renderer, modelView_, flags);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, modelView_, flags);
    renderer.endClipping();
}

}  // namespace engine

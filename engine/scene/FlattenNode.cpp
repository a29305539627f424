#include "engine/scene/FlattenNode.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/DrawSignature.h"
#include "engine/scene/RenderTexture.h"

namespace engine {

namespace {
// Cached pictures grow in steps, so a part a few pixels larger next time keeps its texture.
constexpr int kTextureStep = 64;
// A part wider or taller than this many pixels is cut to the viewport.
constexpr float kMaxPixels = 2048;

int roundUp(int v) { return (v + kTextureStep - 1) / kTextureStep * kTextureStep; }
}  // namespace

FlattenNode* FlattenNode::create() { return createAutoreleased<FlattenNode>(); }

FlattenNode* FlattenNode::wrap(Node* node) {
    if (!node || !node->parent_) {
        Log::error("FlattenNode: %s; nothing flattened", node ? "the node has no parent" : "no node");
        return nullptr;
    }
    Node* parent = node->parent_;
    auto it = std::find(parent->children_.begin(), parent->children_.end(), node);
    if (it == parent->children_.end()) return nullptr;
    FlattenNode* group = create();
    group->setContentSize(parent->getContentSize());
    // The group takes the node's place and order; the node's reference moves with it.
    group->retain();
    *it = group;
    group->parent_ = parent;
    group->localZOrder_ = node->localZOrder_;
    group->orderOfArrival_ = node->orderOfArrival_;
    group->children_.push_back(node);
    node->parent_ = group;
    node->localZOrder_ = 0;
    // Opacity and colour reach the node as they did.
    group->setCascadeOpacityEnabled(true);
    group->setCascadeColorEnabled(true);
    group->updateDisplayedOpacity(parent->cascadeOpacity_ ? parent->displayedOpacity_ : 255);
    group->updateDisplayedColor(parent->cascadeColor_ ? parent->displayedColor_ : Color3B::WHITE);
    if (parent->running_) {
        group->running_ = true;
        group->resume();
    }
    return group;
}

void FlattenNode::onExit() {
    Node::onExit();
    releasePictures();
}

void FlattenNode::setCachingEnabled(bool on) {
    enabled_ = on;
    if (!on) releasePictures();
}

void FlattenNode::releasePictures() {
    for (Part& p : parts_) p = Part{};
    anchor_ = nullptr;
    layers_.clear();
    previous_.clear();
}

void FlattenNode::logOnce(const char* what) {
    if (logged_) return;
    logged_ = true;
    Log::error("FlattenNode \"%s\": %s", name_.c_str(), what);
}

FlattenNode::PixelGrid FlattenNode::pixelGrid() const {
    PixelGrid g;
    Director* d = &Director::getInstance();
    Size design = d->getWinSize();
    g.viewport = Rect(0, 0, design.width, design.height);
    g.scaleX = g.scaleY = 1;
    if (GLView* view = d->getOpenGLView()) {
        // As the renderer places the screen: the viewport at the frame's zoom, in whole pixels.
        float z = view->getFrameZoomFactor() > 0 ? view->getFrameZoomFactor() : 1;
        Rect r = view->getViewPortRect();
        g.originX = static_cast<float>(static_cast<int>(r.origin.x * z));
        g.originY = static_cast<float>(static_cast<int>(r.origin.y * z));
        if (design.width > 0 && design.height > 0) {
            g.scaleX = static_cast<float>(static_cast<int>(r.size.width * z + 0.5f)) / design.width;
            g.scaleY = static_cast<float>(static_cast<int>(r.size.height * z + 0.5f)) / design.height;
        }
    }
    return g;
}

void FlattenNode::collectLayers() {
    previous_.swap(layers_);
    layers_.clear();
    // One picture with its pieces (the usual case): the layers are signed in its space, so the
    // whole moving (sliding in, out) leaves them as they are and the cache moves with it.
    Node* only = nullptr;
    int shown = 0;
    for (Node* c : children_)
        if (c->visible_) {
            only = c;
            ++shown;
        }
    anchor_ = shown == 1 && only->hasPlainVisit() ? only : nullptr;
    if (anchor_) anchor_->updateModelView(modelView_);
    auto add = [this](Node* owner, Node* node, bool self) {
        if (!self && !node->isVisible()) return;
        Layer l;
        l.owner = owner;
        l.node = node;
        l.self = self;
        DrawSignature sig;
        const Mat4 identity;
        if (self) DrawSignature::signSelf(sig, node, anchor_ ? identity : node->modelView_);
        else DrawSignature::signSubtree(sig, node, anchor_ ? identity : owner->modelView_);
        l.sig = sig.value();
        l.quads = sig.quads();
        l.bounds = anchor_ ? transformRect(sig.bounds(), anchor_->modelView_) : sig.bounds();
        l.hasBounds = sig.hasBounds();
        l.unbounded = sig.unbounded();
        l.uncacheable = sig.uncacheable();
        // The same layer last frame: first where it was, else anywhere (a layer came or went).
        size_t at = layers_.size();
        const Layer* before = nullptr;
        if (at < previous_.size() && previous_[at].node == node && previous_[at].self == self) before = &previous_[at];
        for (size_t i = 0; !before && i < previous_.size(); ++i)
            if (previous_[i].node == node && previous_[i].self == self) before = &previous_[i];
        bool changed = !before || before->sig != l.sig;
        l.undeclared = before && before->undeclared;
        l.streak = changed ? (before ? before->streak : 0) + 1 : 0;
        l.quiet = changed ? 0 : before->quiet + 1;
        bool wasHot = before && before->hot;
        l.hot = l.uncacheable || l.undeclared || l.streak >= kHotAfter || (wasHot && l.quiet < kCoolFrames);
        layers_.push_back(l);
    };
    for (Node* c : children_) {
        if (!c->visible_) continue;
        c->updateModelView(modelView_);
        if (!c->hasPlainVisit()) {
            add(this, c, false);
            continue;
        }
        c->sortAllChildren();
        size_t i = 0;
        for (; i < c->children_.size() && c->children_[i]->localZOrder_ < 0; ++i) add(c, c->children_[i], false);
        add(c, c, true);
        for (; i < c->children_.size(); ++i) add(c, c->children_[i], false);
    }
}

void FlattenNode::drawLayer(Renderer& renderer, const Layer& l, const Mat4* shift, uint32_t flags) {
    if (l.self) {
        renderer.noteNodeVisited();
        l.node->draw(renderer, shift ? *shift * l.node->modelView_ : l.node->modelView_, flags);
    } else if (shift) {
        Mat4 parent = *shift * l.owner->modelView_;
        l.node->visit(renderer, parent, flags);
    } else {
        l.node->visit(renderer, l.owner->modelView_, flags);
    }
}

void FlattenNode::visit(Renderer& renderer, const Mat4& parentTransform, uint32_t flags) {
    if (!visible_) return;
    // Pictures of the scene (render targets) and drawing outside a frame see the live nodes.
    if (!enabled_ || failed_ || !renderer.isInFrame() || renderer.renderTargetDepth() > 0) {
        report_ = FrameReport{};
        report_.allLive = true;
        Node::visit(renderer, parentTransform, flags);
        return;
    }
    renderer.noteNodeVisited();
    updateModelView(parentTransform);
    sortAllChildren();
    if (parent_ && parent_->contentSize_ != contentSize_) setContentSize(parent_->contentSize_);
    collectLayers();
    report_ = FrameReport{};
    report_.layers = static_cast<int>(layers_.size());
    size_t n = layers_.size(), lo = n, hi = n;
    for (size_t i = 0; i < n; ++i)
        if (layers_[i].hot) {
            if (lo == n) lo = i;
            hi = i + 1;
        }
    if (lo == n) hi = n;
    PixelGrid grid = pixelGrid();
    drawPart(renderer, parts_[0], 0, lo, grid, flags);
    if (lo < hi) {
        report_.liveFirst = static_cast<int>(lo);
        report_.liveLast = static_cast<int>(hi) - 1;
    }
    for (size_t i = lo; i < hi; ++i) drawLayer(renderer, layers_[i], nullptr, flags);
    drawPart(renderer, parts_[1], hi, n, grid, flags);
    lastPlace_ = anchor_ ? anchor_->modelView_ : modelView_;
}

void FlattenNode::drawPart(Renderer& renderer, Part& part, size_t first, size_t end, const PixelGrid& grid,
                           uint32_t flags) {
    if (first >= end) {
        part = Part{};
        return;
    }
    Rect bounds;
    bool any = false;
    for (size_t i = first; i < end; ++i) {
        const Layer& l = layers_[i];
        if (l.unbounded) {
            bounds = grid.viewport;
            any = true;
            break;
        }
        if (!l.hasBounds) continue;
        bounds = any ? bounds.unionWith(l.bounds) : l.bounds;
        any = true;
    }
    if (!any) return;  // nothing of these layers draws
    if (bounds.size.width <= 0 || bounds.size.height <= 0) {
        logOnce("the layers' bounds have no size; drawn live");
        for (size_t i = first; i < end; ++i) drawLayer(renderer, layers_[i], nullptr, flags);
        return;
    }
    if (!bounds.intersectsRect(grid.viewport)) return;  // off the screen: nothing shows
    const Mat4& place = anchor_ ? anchor_->modelView_ : modelView_;
    DrawSignature key;
    key.addBytes(&grid, sizeof grid);
    key.add(uint64_t{anchor_ != nullptr});
    for (size_t i = first; i < end; ++i) {
        key.add(static_cast<const void*>(layers_[i].node));
        key.add(uint64_t{layers_[i].self});
        key.add(layers_[i].sig);
    }
    // The same picture elsewhere: shown moved while the group moves; once it stands still it is
    // drawn again where it stands, on whole pixels.
    bool same = part.valid && part.key == key.value();
    bool moved = same && !(place == part.drawnAt);
    bool moving = moved && !(place == lastPlace_) && !part.clipped;
    if (!same || (moved && !moving)) {
        part.valid = false;
        // Whole screen pixels covering the layers; a picture too large is cut to the viewport.
        Rect cover = bounds;
        auto pixels = [&grid](const Rect& r, float& x0, float& y0, float& x1, float& y1) {
            x0 = std::floor(grid.originX + r.minX() * grid.scaleX);
            x1 = std::ceil(grid.originX + r.maxX() * grid.scaleX);
            y0 = std::floor(grid.originY + r.minY() * grid.scaleY);
            y1 = std::ceil(grid.originY + r.maxY() * grid.scaleY);
        };
        float px0, py0, px1, py1;
        pixels(cover, px0, py0, px1, py1);
        bool clipped = px1 - px0 > kMaxPixels || py1 - py0 > kMaxPixels;
        if (clipped) {
            cover = bounds.intersection(grid.viewport);
            pixels(cover, px0, py0, px1, py1);
        }
        int pw = static_cast<int>(px1 - px0), ph = static_cast<int>(py1 - py0);
        if (pw < 1 || ph < 1) return;
        Rect rect((px0 - grid.originX) / grid.scaleX, (py0 - grid.originY) / grid.scaleY, pw / grid.scaleX,
                  ph / grid.scaleY);
        if (!redraw(renderer, part, first, end, rect, pw, ph, flags)) {
            for (size_t i = first; i < end; ++i) drawLayer(renderer, layers_[i], nullptr, flags);
            return;
        }
        part.valid = true;
        part.key = key.value();
        part.rect = rect;
        part.pixelsWide = pw;
        part.pixelsHigh = ph;
        part.clipped = clipped;
        part.drawnAt = place;
        moving = false;
        ++report_.partsRedrawn;
    }
    int pw = part.pixelsWide, ph = part.pixelsHigh;
    const Rect& rect = part.rect;
    Texture2D* tex = part.texture->getTexture();
    float u = static_cast<float>(pw) / static_cast<float>(tex->getPixelsWide());
    float v = static_cast<float>(ph) / static_cast<float>(tex->getPixelsHigh());
    Quad q;
    V3F_C4B_T2F* corners[4] = {&q.bl, &q.br, &q.tl, &q.tr};
    for (V3F_C4B_T2F* c : corners) {
        c->z = 0;
        c->r = c->g = c->b = c->a = 255;
    }
    q.bl.x = q.tl.x = rect.minX();
    q.br.x = q.tr.x = rect.maxX();
    q.bl.y = q.br.y = rect.minY();
    q.tl.y = q.tr.y = rect.maxY();
    // Render targets keep their rows bottom-up: v = 0 is the picture's bottom.
    q.bl.u = q.tl.u = 0;
    q.br.u = q.tr.u = u;
    q.bl.v = q.br.v = 0;
    q.tl.v = q.tr.v = v;
    if (moving) {
        ++report_.partsMoved;
        renderer.drawQuad(Renderer::State{tex, nullptr, BlendFunc::ALPHA_PREMULTIPLIED}, place * part.drawnAt.inverse(), q);
    } else {
        renderer.drawQuad(Renderer::State{tex, nullptr, BlendFunc::ALPHA_PREMULTIPLIED}, q);
    }
    ++report_.cachedPartsShown;
}

bool FlattenNode::redraw(Renderer& renderer, Part& part, size_t first, size_t end, const Rect& rect, int pw, int ph,
                         uint32_t flags) {
    RenderTexture* rt = part.texture.get();
    if (!rt || rt->getPixelsWide() < pw || rt->getPixelsHigh() < ph) {
        part.texture.reset();
        rt = RenderTexture::create(roundUp(pw), roundUp(ph));
        if (!rt) {
            logOnce("no render texture for the cached picture; drawn live from now on");
            failed_ = true;
            return false;
        }
        part.texture = rt;
    }
    float sx = static_cast<float>(pw) / rect.size.width, sy = static_cast<float>(ph) / rect.size.height;
    rt->setDrawingSize(Size(rt->getPixelsWide() / sx, rt->getPixelsHigh() / sy));
    rt->beginWithClear(0, 0, 0, 0);
    Mat4 shift = Mat4::translation(-rect.minX(), -rect.minY());
    FrameStats& stats = renderer.currentFrameStats();
    for (size_t i = first; i < end; ++i) {
        Layer& l = layers_[i];
        int before = stats.quads + stats.triangles;
        drawLayer(renderer, l, &shift, flags);
        // A node type that draws without declaring it: its layer cannot be told apart from
        // frame to frame, so it is drawn live from the next frame on.
        if (stats.quads + stats.triangles - before != l.quads && !l.undeclared) {
            l.undeclared = true;
            logOnce("a layer draws more than its nodes declare; that layer is drawn live");
        }
    }
    rt->end();
    return true;
}

}  // namespace engine

#include "engine/scene/FlattenNode.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/GLView.h"
#include "engine/render/GLHeaders.h"
#include "engine/render/GLSupport.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/DrawSignature.h"
#include "engine/scene/RenderTexture.h"

namespace engine {

namespace {
// The shared texture's sides are multiples of this.
constexpr int kTextureStep = 64;
// A layer wider or taller than this many pixels is drawn live; the shared texture is at most
// this large a side; regions lie this many pixels apart (a picture shown moved samples its edge).
constexpr int kMaxPixels = 2048;
constexpr int kMaxAtlasSide = 4096;
constexpr int kGap = 2;
// Pictures of layers not shown now that are kept.
constexpr size_t kDormantLayers = 64;

int roundUp(int v) { return (v + kTextureStep - 1) / kTextureStep * kTextureStep; }

// The shared texture's largest side: kMaxAtlasSide, or less where the GPU takes less.
int maxAtlas() {
    static const int side = [] {
        GLint most = 0;
        if (glContextReady()) glGetIntegerv(GL_MAX_TEXTURE_SIZE, &most);
        return most > 0 ? std::min(kMaxAtlasSide, static_cast<int>(most) / kTextureStep * kTextureStep) : kMaxAtlasSide;
    }();
    return side;
}

// A quad over `r` showing texture coordinates `uv` (u, v from the bottom left, as render
// targets keep their rows bottom-up), every corner of one colour.
Quad rectQuad(const Rect& r, const Rect& uv, uint8_t grey, uint8_t alpha) {
    Quad q;
    for (V3F_C4B_T2F* c : {&q.bl, &q.br, &q.tl, &q.tr}) {
        c->z = 0;
        c->r = c->g = c->b = grey;
        c->a = alpha;
    }
    q.bl.x = q.tl.x = r.minX();
    q.br.x = q.tr.x = r.maxX();
    q.bl.y = q.br.y = r.minY();
    q.tl.y = q.tr.y = r.maxY();
    q.bl.u = q.tl.u = uv.minX();
    q.br.u = q.tr.u = uv.maxX();
    q.bl.v = q.br.v = uv.minY();
    q.tl.v = q.tr.v = uv.maxY();
    return q;
}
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
    atlas_.reset();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    grid_ = PixelGrid{};
    anchor_ = nullptr;
    layers_.clear();
    previous_.clear();
    dormant_.clear();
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
    std::vector<bool> matched(previous_.size(), false);
    auto add = [this, &matched](Node* owner, Node* node, bool self) {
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
        l.opaqueOpacity = node->getDisplayedOpacity();
        // The same layer last frame: first where it was, else anywhere (a layer came or went),
        // else among those hidden a while (their pictures are kept).
        size_t at = layers_.size();
        const Layer* before = nullptr;
        if (at < previous_.size() && previous_[at].node == node && previous_[at].self == self) before = &previous_[at];
        for (size_t i = 0; !before && i < previous_.size(); ++i)
            if (previous_[i].node == node && previous_[i].self == self) before = &previous_[i];
        Layer woken;
        for (size_t i = 0; !before && i < dormant_.size(); ++i)
            if (dormant_[i].node == node && dormant_[i].self == self) {
                woken = dormant_[i];
                dormant_.erase(dormant_.begin() + static_cast<long>(i));
                before = &woken;
            }
        if (before && before != &woken) matched[static_cast<size_t>(before - previous_.data())] = true;
        bool changed = !before || before->sig != l.sig;
        if (before) {
            l.cached = before->cached;
            l.key = before->key;
            l.rect = before->rect;
            l.rx = before->rx;
            l.ry = before->ry;
            l.rw = before->rw;
            l.rh = before->rh;
            l.drawnAt = before->drawnAt;
        }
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
    // Layers that went (hidden, removed) keep their regions for a while: shown again unchanged,
    // they need no drawing. Another node made where a gone one was shows the kept picture only
    // when its signature (what it draws) is the same, so what shows is right either way.
    for (size_t i = 0; i < previous_.size(); ++i)
        if (!matched[i] && previous_[i].rw > 0) dormant_.push_back(previous_[i]);
    if (dormant_.size() > kDormantLayers)
        dormant_.erase(dormant_.begin(), dormant_.begin() + static_cast<long>(dormant_.size() - kDormantLayers));
}

namespace {
// The group taken as wholly opaque while it lives: a fade of the whole group (its own opacity,
// or a panel's above it) is left out of the layers' signatures and cached pictures, which are
// then shown at the group's opacity. Does nothing for a group shown opaque.
class OpaqueWhile {
public:
    explicit OpaqueWhile(Node& group, uint8_t& real, uint8_t shown, uint8_t parentShown)
        : group_(group), real_(real), saved_(real), parentShown_(parentShown), active_(shown != 255) {
        if (!active_) return;
        real_ = 255;
        group_.updateDisplayedOpacity(255);
    }
    ~OpaqueWhile() {
        if (!active_) return;
        real_ = saved_;
        group_.updateDisplayedOpacity(parentShown_);
    }
    OpaqueWhile(const OpaqueWhile&) = delete;
    OpaqueWhile& operator=(const OpaqueWhile&) = delete;

private:
    Node& group_;
    uint8_t& real_;
    uint8_t saved_, parentShown_;
    bool active_;
};
}  // namespace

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
    // Everything hidden (the princess between rooms): nothing to draw, the pictures kept.
    if (std::none_of(children_.begin(), children_.end(), [](const Node* c) { return c->isVisible(); })) {
        report_ = FrameReport{};
        return;
    }
    const uint8_t parentShown = parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255;
    shownOpacity_ = displayedOpacity_;
    std::optional<OpaqueWhile> opaque(std::in_place, *this, realOpacity_, displayedOpacity_, parentShown);
    collectLayers();
    report_ = FrameReport{};
    report_.layers = static_cast<int>(layers_.size());
    PixelGrid grid = pixelGrid();
    if (std::memcmp(&grid, &grid_, sizeof grid) != 0) {
        // Another fit or frame size: every picture is drawn again at the new pixels.
        grid_ = grid;
        for (Layer& l : layers_) l.cached = false;
    }
    const Mat4& place = anchor_ ? anchor_->modelView_ : modelView_;
    const bool stillNow = place == lastPlace_;

    // What each layer shows this frame.
    std::vector<Show> show(layers_.size(), Show::Nothing);
    int settled = 0;
    std::vector<size_t> redraw;
    for (size_t i = 0; i < layers_.size(); ++i) {
        Layer& l = layers_[i];
        // Declared to send nothing: drawn live, which costs nothing unless it does send something.
        if (l.quads == 0 || l.undeclared || l.unbounded) {
            show[i] = Show::Live;
            continue;
        }
        // Off the screen (its quads are where it says): nothing of it shows.
        if (!l.bounds.intersectsRect(grid.viewport)) continue;
        if (l.hot) {
            show[i] = Show::Live;
            continue;
        }
        Rect units;
        int pw = 0, ph = 0;
        if (l.bounds.size.width <= 0 || l.bounds.size.height <= 0) {
            logOnce("a layer's bounds have no size; it is drawn live");
            show[i] = Show::Live;
            continue;
        }
        if (!pixelRect(l.bounds, grid, units, pw, ph)) {
            show[i] = Show::Live;
            continue;
        }
        DrawSignature key;
        key.add(l.sig);
        key.add(uint64_t{anchor_ != nullptr});
        if (l.cached && l.key == key.value()) {
            // The same picture elsewhere: shown moved while the group moves, drawn again on whole
            // pixels once it stands still, a few layers a frame (a frame drawing them all again
            // would cost a draw call a layer at once).
            if (place == l.drawnAt) show[i] = Show::Cached;
            else if (stillNow && settled < kSettlePerFrame) {
                show[i] = Show::Redraw;
                ++settled;
            } else {
                show[i] = Show::Moved;
            }
        } else {
            show[i] = Show::Redraw;
        }
        if (show[i] == Show::Redraw) {
            l.key = key.value();
            l.rect = units;
            redraw.push_back(i);
            l.drawnAt = place;
        }
    }
    if (!redraw.empty()) {
        std::vector<Rect> oldRegions;
        for (size_t i : redraw) {
            const Layer& l = layers_[i];
            oldRegions.push_back(l.rw > 0 ? Rect(static_cast<float>(l.rx), static_cast<float>(l.ry), static_cast<float>(l.rw),
                                                 static_cast<float>(l.rh))
                                          : Rect());
        }
        // A new shared texture starts transparent: nothing of it needs clearing.
        bool fresh = !placeRegions(redraw, show);
        if (failed_) {
            opaque.reset();
            Node::visit(renderer, parentTransform, flags);
            report_.allLive = true;
            return;
        }
        if (fresh) oldRegions.clear();
        if (!redraw.empty()) this->redraw(renderer, redraw, oldRegions, flags);
    }
    // What is drawn live from here on shows the group's fade.
    opaque.reset();
    for (size_t i = 0; i < layers_.size(); ++i) {
        switch (show[i]) {
            case Show::Nothing: break;
            case Show::Live: {
                const FrameStats& stats = renderer.currentFrameStats();
                int before = stats.quads + stats.triangles;
                drawLayer(renderer, layers_[i], nullptr, flags);
                if (stats.quads + stats.triangles == before) break;
                if (report_.liveFirst < 0) report_.liveFirst = static_cast<int>(i);
                report_.liveLast = static_cast<int>(i);
                break;
            }
            case Show::Cached:
            case Show::Redraw: showCached(renderer, layers_[i], false); break;
            case Show::Moved: showCached(renderer, layers_[i], true); break;
        }
    }
    lastPlace_ = place;
}

bool FlattenNode::pixelRect(const Rect& r, const PixelGrid& grid, Rect& units, int& pw, int& ph) const {
    float x0 = std::floor(grid.originX + r.minX() * grid.scaleX), x1 = std::ceil(grid.originX + r.maxX() * grid.scaleX);
    float y0 = std::floor(grid.originY + r.minY() * grid.scaleY), y1 = std::ceil(grid.originY + r.maxY() * grid.scaleY);
    pw = static_cast<int>(x1 - x0);
    ph = static_cast<int>(y1 - y0);
    if (pw < 1 || ph < 1 || pw > std::min(kMaxPixels, maxAtlas()) || ph > std::min(kMaxPixels, maxAtlas())) return false;
    units = Rect((x0 - grid.originX) / grid.scaleX, (y0 - grid.originY) / grid.scaleY, pw / grid.scaleX, ph / grid.scaleY);
    return true;
}

bool FlattenNode::allocate(int w, int h, int& x, int& y) {
    if (!atlas_) return false;
    const int width = atlas_->getPixelsWide(), height = atlas_->getPixelsHigh();
    if (shelfX_ + w > width) {
        shelfY_ += shelfHeight_ + kGap;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (w > width || shelfY_ + h > height) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kGap;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

bool FlattenNode::grow(int wide) {
    RenderTexture* old = atlas_.get();
    const int most = maxAtlas();
    if (!old || wide > most || old->getPixelsHigh() >= most) return false;
    const int w = std::max(old->getPixelsWide(), roundUp(wide)), h = std::min(old->getPixelsHigh() * 2, most);
    RefPtr<RenderTexture> bigger = RenderTexture::create(w, h, RenderTexture::PixelFormat::RGBA8888, false);
    if (!bigger) return false;
    ++report_.texturesMade;
    const float sx = grid_.scaleX, sy = grid_.scaleY;
    bigger->setDrawingSize(Size(w / sx, h / sy));
    bigger->begin();
    Quad q = rectQuad(Rect(0, 0, old->getPixelsWide() / sx, old->getPixelsHigh() / sy), Rect(0, 0, 1, 1), 255, 255);
    Renderer::current().drawQuad(Renderer::State{old->getTexture(), nullptr, BlendFunc::DISABLE}, q);
    bigger->end();
    atlas_ = bigger;
    return true;
}

bool FlattenNode::placeRegions(std::vector<size_t>& redraw, std::vector<Show>& show) {
    auto sizeOf = [this](const Layer& l, int& w, int& h) {
        w = static_cast<int>(std::lround(l.rect.size.width * grid_.scaleX));
        h = static_cast<int>(std::lround(l.rect.size.height * grid_.scaleY));
    };
    // A layer keeps its region when its picture still fits.
    bool fits = atlas_ != nullptr;
    for (size_t i : redraw) {
        Layer& l = layers_[i];
        int w, h;
        sizeOf(l, w, h);
        if (l.rw > 0 && w <= l.rw && h <= l.rh) continue;
        int x, y;
        // Full: a taller texture with the old one copied in (one draw call) keeps every region.
        if (fits && !allocate(w, h, x, y)) fits = grow(w) && allocate(w, h, x, y);
        if (fits) {
            l.rx = x;
            l.ry = y;
            l.rw = w;
            l.rh = h;
        } else {
            fits = false;
        }
    }
    if (fits) return true;
    // Full (or none yet): a new texture for every layer that shows a cached picture, all drawn.
    int area = 0, widest = 0;
    for (size_t i = 0; i < layers_.size(); ++i) {
        if (show[i] == Show::Moved || show[i] == Show::Cached) {
            show[i] = Show::Redraw;
            layers_[i].drawnAt = anchor_ ? anchor_->modelView_ : modelView_;
            DrawSignature key;
            key.add(layers_[i].sig);
            key.add(uint64_t{anchor_ != nullptr});
            layers_[i].key = key.value();
            Rect units;
            int pw, ph;
            pixelRect(layers_[i].bounds, grid_, units, pw, ph);
            layers_[i].rect = units;
            redraw.push_back(i);
        }
    }
    std::sort(redraw.begin(), redraw.end());
    // The other pictures (layers drawn live or off the screen now, those hidden) lose their
    // regions with the old texture.
    dormant_.clear();
    for (size_t i = 0; i < layers_.size(); ++i)
        if (show[i] != Show::Redraw) {
            layers_[i].cached = false;
            layers_[i].rw = 0;
        }
    for (size_t i : redraw) {
        int w, h;
        sizeOf(layers_[i], w, h);
        area += (w + kGap) * (h + kGap);
        widest = std::max(widest, w);
    }
    // Room for what the layers drawing nothing yet take (a garment's zone, where the garment
    // will show) and half as much again, so that picking garments does not fill it at once.
    for (size_t i = 0; i < layers_.size(); ++i) {
        const Layer& l = layers_[i];
        if (show[i] == Show::Redraw || !l.hasBounds) continue;
        Rect units;
        int pw, ph;
        if (pixelRect(l.bounds, grid_, units, pw, ph)) area += (pw + kGap) * (ph + kGap);
    }
    int side = roundUp(std::max(widest, static_cast<int>(std::ceil(std::sqrt(area * 1.5)))));
    const int most = maxAtlas();
    int width = std::min(side, most), height = width;
    atlas_.reset();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        RenderTexture* rt = RenderTexture::create(width, height, RenderTexture::PixelFormat::RGBA8888, false);
        if (!rt) {
            logOnce("no render texture for the cached pictures; drawn live from now on");
            failed_ = true;
            for (Layer& l : layers_) l.cached = false;
            return false;
        }
        atlas_ = rt;
        ++report_.texturesMade;
        shelfX_ = shelfY_ = shelfHeight_ = 0;
        bool all = true;
        for (size_t i : redraw) layers_[i].rw = 0;
        for (size_t i : redraw) {
            Layer& l = layers_[i];
            int w, h, x, y;
            sizeOf(l, w, h);
            if (!allocate(w, h, x, y)) {
                all = false;
                break;
            }
            l.rx = x;
            l.ry = y;
            l.rw = w;
            l.rh = h;
        }
        if (all) return false;
        if (height >= most) break;
        height = std::min(height * 2, most);
    }
    // What does not fit even so is drawn live.
    for (size_t i : redraw) {
        Layer& l = layers_[i];
        if (l.rw == 0) {
            l.rw = 0;
            l.cached = false;
            show[i] = Show::Live;
        }
    }
    redraw.erase(std::remove_if(redraw.begin(), redraw.end(), [&show](size_t i) { return show[i] != Show::Redraw; }),
                 redraw.end());
    return false;
}

void FlattenNode::redraw(Renderer& renderer, const std::vector<size_t>& which, const std::vector<Rect>& oldRegions,
                         uint32_t flags) {
    RenderTexture* rt = atlas_.get();
    const float sx = grid_.scaleX, sy = grid_.scaleY;
    rt->setDrawingSize(Size(rt->getPixelsWide() / sx, rt->getPixelsHigh() / sy));
    rt->begin();
    // A region drawn again is cleared first (all in one call: nothing else writes between).
    for (size_t k = 0; k < oldRegions.size(); ++k) {
        const Layer& l = layers_[which[k]];
        for (const Rect& r : {oldRegions[k], Rect(static_cast<float>(l.rx), static_cast<float>(l.ry), static_cast<float>(l.rw),
                                                   static_cast<float>(l.rh))}) {
            if (r.size.width <= 0) continue;
            // The white texture's middle times a transparent colour: zeros, written as they are.
            Quad q = rectQuad(Rect(r.minX() / sx, r.minY() / sy, r.size.width / sx, r.size.height / sy),
                              Rect(0.5f, 0.5f, 0, 0), 0, 0);
            renderer.drawQuad(Renderer::State{nullptr, nullptr, BlendFunc::DISABLE}, q);
        }
    }
    FrameStats& stats = renderer.currentFrameStats();
    for (size_t i : which) {
        Layer& l = layers_[i];
        // The layer's screen rectangle onto its region.
        Mat4 shift = Mat4::translation(l.rx / sx - l.rect.minX(), l.ry / sy - l.rect.minY());
        int before = stats.quads + stats.triangles;
        drawLayer(renderer, l, &shift, flags);
        // A node type that draws without declaring it: its layer cannot be told apart from
        // frame to frame, so it is drawn live from the next frame on.
        if (stats.quads + stats.triangles - before != l.quads && !l.undeclared) {
            l.undeclared = true;
            logOnce("a layer draws more than its nodes declare; that layer is drawn live");
        }
        l.cached = true;
        ++report_.partsRedrawn;
    }
    rt->end();
}

void FlattenNode::showCached(Renderer& renderer, const Layer& l, bool moved) {
    Texture2D* tex = atlas_->getTexture();
    const float w = static_cast<float>(tex->getPixelsWide()), h = static_cast<float>(tex->getPixelsHigh());
    int pw = static_cast<int>(std::lround(l.rect.size.width * grid_.scaleX));
    int ph = static_cast<int>(std::lround(l.rect.size.height * grid_.scaleY));
    // The group's fade as far as it reaches this layer (not at all past a node that does not
    // pass opacity on); premultiplied, it scales every channel.
    const int now = l.node->getDisplayedOpacity();
    const uint8_t fade = shownOpacity_ == 255 || l.opaqueOpacity == 0 || now >= l.opaqueOpacity
                             ? 255
                             : static_cast<uint8_t>(now * 255 / l.opaqueOpacity);
    Quad q = rectQuad(l.rect, Rect(l.rx / w, l.ry / h, pw / w, ph / h), fade, fade);
    Renderer::State state{tex, nullptr, BlendFunc::ALPHA_PREMULTIPLIED};
    if (moved) {
        const Mat4& place = anchor_ ? anchor_->modelView_ : modelView_;
        renderer.drawQuad(state, place * l.drawnAt.inverse(), q);
        ++report_.partsMoved;
    } else {
        renderer.drawQuad(state, q);
    }
    ++report_.cachedPartsShown;
}

}  // namespace engine

// FlattenNode: draws its subtree from cached pictures of its layers, all regions of one render
// texture, so that they go out in one draw call instead of a draw call a texture.
//
// The layers are each child's own picture and each of its children (one level down, so a
// picture with its pieces on it, the princess with her make-up and garments, splits into them;
// a child whose visit is not plain, a clipping panel, is one layer). Every frame the node takes
// each layer's DrawSignature (world transforms, visibility, opacity and colour, textures and
// their revisions, program states and theirs); nothing is instrumented in the setters.
//
//  - Nothing changed: every layer's cached picture, one draw call.
//  - A layer changed (a garment picked): that layer alone is drawn again into its region (its
//    own draw calls, into the texture, after one call clearing the regions drawn again).
//  - A layer that changes on consecutive frames (a board being painted, an animated bone, a
//    fade) is "hot": it is drawn live between the cached pictures below it and those above it:
//    three draw calls for one hot layer. Still for kCoolFrames frames, it is drawn into its
//    region again. A layer that declares no quads is drawn live too (it sends nothing).
//  - A layer wholly off the screen is not drawn.
//
// With one child (a picture with its pieces) the layers are signed in that child's space: when
// the whole moves, the cached pictures are shown moved with it, and drawn again on whole pixels
// once it stands still, kSettlePerFrame layers a frame. Another fit or frame size draws every
// picture again. A fade of the whole group (its own opacity, or a panel's above it) is left out
// of the signatures and pictures: each picture is shown at the fade that reaches its layer, which
// is what live drawing shows, and nothing is drawn again for it.
//
// The pictures are at the screen's pixels for each layer's bounds, placed on whole pixels,
// drawn into transparent with the layer's own premultiplied blending, and shown with
// premultiplied "over": what shows is the live drawing's picture (at most 1/255 apart, the
// rounding of the picture). The shared texture (no depth or stencil) is sized for the layers
// and the empty zones pieces will show in; when full it grows taller (the old pixels copied, one
// draw call) up to 4096 pixels, less where the GPU's textures are smaller; past that every
// picture is placed and drawn again, and what does not fit is drawn
// live. A layer with another blend function, one larger than 2048 pixels, or one whose node type
// does not declare what it draws is drawn live. Inside another render target (a photo of the
// scene), outside a frame, or when no texture can be made (logged once), everything is drawn
// live. The nodes stay in the tree as they are: touches, hit tests and actions do not see the
// cache.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {

class RenderTexture;

class FlattenNode : public Node {
public:
    // Frames in a row a layer must change before it is drawn live; frames it must stay still
    // before it goes back into the cache.
    static constexpr int kHotAfter = 2;
    static constexpr int kCoolFrames = 30;
    // Layers drawn again on whole pixels a frame once the moved group stands still.
    static constexpr int kSettlePerFrame = 4;

    static FlattenNode* create();
    // A new group in `node`'s place (the same parent, z-order and place among its siblings,
    // the parent's size) holding `node`; null (logged) when the node has no parent. The node
    // moves without leaving the running scene: its actions, listeners and state go on.
    static FlattenNode* wrap(Node* node);
    const char* typeName() const override { return "FlattenNode"; }

    void visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void onExit() override;

    // Off: the subtree is drawn live, as by a plain node (and the pictures are let go).
    void setCachingEnabled(bool on);
    bool isCachingEnabled() const { return enabled_; }

    // What the last visit did.
    struct FrameReport {
        int layers = 0;
        int liveFirst = -1, liveLast = -1;  // the layers drawn live (-1: none)
        int partsRedrawn = 0;               // layers drawn again into their cached pictures
        int cachedPartsShown = 0;           // layers shown from their cached pictures
        int partsMoved = 0;                 // of those, shown moved with the group
        int texturesMade = 0;               // shared textures made (the first, grown, repacked)
        bool allLive = false;               // drawn as a plain node
    };
    const FrameReport& lastFrame() const { return report_; }

private:
    struct Layer {
        Node* owner = nullptr;  // whose model-view the layer is drawn from
        Node* node = nullptr;
        bool self = false;      // only the node's own draw(), not its children
        uint64_t sig = 0;
        int quads = 0;
        Rect bounds;            // world, design units
        bool hasBounds = false, unbounded = false, uncacheable = false;
        bool undeclared = false;  // drew more quads than its nodes declare (sticky)
        int streak = 0;           // consecutive frames it changed
        int quiet = 0;            // frames since it last changed
        bool hot = false;
        uint8_t opaqueOpacity = 255;  // the node's opacity with the group taken as opaque
        // Its cached picture: a region of the shared texture.
        bool cached = false;
        uint64_t key = 0;         // the signature and pixel grid it was drawn with
        Rect rect;                // where it shows (design units, on whole pixels), drawn at drawnAt
        int rx = 0, ry = 0, rw = 0, rh = 0;  // its region's pixels (rw 0: none)
        Mat4 drawnAt;             // the anchor's model-view when it was drawn
    };
    // How design units lie on the screen's pixels.
    struct PixelGrid {
        float originX = 0, originY = 0;  // the viewport's corner in pixels
        float scaleX = 1, scaleY = 1;     // pixels a design unit
        Rect viewport;                    // in design units
    };
    enum class Show { Nothing, Live, Cached, Moved, Redraw };

    void collectLayers();
    void drawLayer(Renderer& renderer, const Layer& layer, const Mat4* shift, uint32_t flags);
    // Whole screen pixels covering `r` (false: too large for a picture).
    bool pixelRect(const Rect& r, const PixelGrid& grid, Rect& units, int& pw, int& ph) const;
    // Regions for the layers to draw; false when the shared texture cannot hold them all.
    bool placeRegions(std::vector<size_t>& redraw, std::vector<Show>& show);
    bool allocate(int w, int h, int& x, int& y);
    // A texture twice as tall (and at least `wide` pixels wide) holding the old one's pixels
    // where they were (false: no room).
    bool grow(int wide);
    void redraw(Renderer& renderer, const std::vector<size_t>& which, const std::vector<Rect>& oldRegions, uint32_t flags);
    void showCached(Renderer& renderer, const Layer& layer, bool moved);
    void releasePictures();
    PixelGrid pixelGrid() const;
    void logOnce(const char* what);

    std::vector<Layer> layers_;
    std::vector<Layer> previous_;
    std::vector<Layer> dormant_;   // layers not shown now, with their pictures' regions
    RefPtr<RenderTexture> atlas_;  // every cached layer's picture, so that they batch
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    PixelGrid grid_;
    // The one child whose space the layers are signed in (null: several children, world space).
    Node* anchor_ = nullptr;
    Mat4 lastPlace_;
    uint8_t shownOpacity_ = 255;  // the group's own fade this frame (255: none)
    bool enabled_ = true;
    bool failed_ = false;
    bool logged_ = false;
    FrameReport report_;
};

}  // namespace engine

// FlattenNode: draws its subtree as cached pictures, a draw call each, instead of a draw call a
// texture of every layer.
//
// The layers are each child's own picture and each of its children (one level down, so a
// picture with its pieces on it, the princess with her make-up and garments, splits into them;
// a child whose visit is not plain, a clipping panel, is one layer). Every frame the node takes
// each layer's DrawSignature (world transforms, visibility, opacity and colour, textures and
// their revisions, program states and theirs); nothing is instrumented in the setters.
//
//  - Nothing changed: the cached picture is drawn, one quad.
//  - A layer changed once (a garment picked): the part it lies in is drawn again into its
//    picture (as many draw calls as that part's layers, into the texture) and shown.
//  - A layer that changes on consecutive frames (a board being painted, an animated bone, a
//    fade) is "hot": it and the layers between hot ones are drawn live, between two cached
//    parts, the layers below them and the layers above them: three draw calls for one hot layer.
//    A hot layer still for kCoolFrames frames is folded back into the cache.
//
// With one child (a picture with its pieces) the layers are signed in that child's space: when
// the whole moves, the cached pictures are shown moved with it, and drawn again on whole pixels
// the first frame it stands still.
//
// The pictures are render textures at the screen's pixels for the layers' bounds (cut to the
// viewport only when larger than 2048 pixels), placed on whole pixels, drawn into cleared transparent with the
// layers' own premultiplied blending, and shown with premultiplied "over": what shows is the
// live drawing's picture. A layer with another blend function, or one whose node type does not
// declare what it draws, is drawn live. Inside another render target (a photo of the scene),
// outside a frame, or when a texture cannot be made (logged once), everything is drawn live.
// The nodes stay in the tree as they are: touches, hit tests and actions do not see the cache.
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
        int partsRedrawn = 0;               // cached parts drawn again this frame
        int cachedPartsShown = 0;
        int partsMoved = 0;                 // shown moved with the group, not drawn again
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
        Rect bounds;
        bool hasBounds = false, unbounded = false, uncacheable = false;
        bool undeclared = false;  // drew more quads than its nodes declared (sticky)
        int streak = 0;         // consecutive frames it changed
        int quiet = 0;          // frames since it last changed
        bool hot = false;
    };
    struct Part {
        RefPtr<RenderTexture> texture;
        uint64_t key = 0;
        bool valid = false;
        Rect rect;        // design units, on whole pixels
        int pixelsWide = 0, pixelsHigh = 0;
        bool clipped = false;  // cut to the viewport
        Mat4 drawnAt;          // the anchor's model-view when it was drawn
    };
    // How design units lie on the screen's pixels.
    struct PixelGrid {
        float originX = 0, originY = 0;  // the viewport's corner in pixels
        float scaleX = 1, scaleY = 1;     // pixels a design unit
        Rect viewport;                    // in design units
    };

    void collectLayers();
    void drawLayer(Renderer& renderer, const Layer& layer, const Mat4* shift, uint32_t flags);
    void drawPart(Renderer& renderer, Part& part, size_t first, size_t end, const PixelGrid& grid, uint32_t flags);
    bool redraw(Renderer& renderer, Part& part, size_t first, size_t end, const Rect& rect, int pw, int ph,
                uint32_t flags);
    void releasePictures();
    PixelGrid pixelGrid() const;
    void logOnce(const char* what);

    std::vector<Layer> layers_;
    std::vector<Layer> previous_;
    Part parts_[2];  // below the live layers, above them
    // The one child whose space the layers are signed in (null: several children, world space).
    Node* anchor_ = nullptr;
    Mat4 lastPlace_;
    bool enabled_ = true;
    bool failed_ = false;
    bool logged_ = false;
    FrameReport report_;
};

}  // namespace engine

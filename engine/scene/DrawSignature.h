// DrawSignature: what a part of the scene would draw, folded into one number, with the world
// rectangle it covers and the quads it would send. A FlattenNode compares a layer's signature
// frame to frame to know whether the picture it cached of the layer is still what the layer
// shows, without every setter having to say so.
//
// Walking a node (signSubtree) adds, for it and each visible descendant in draw order: the node
// itself, its world transform, its displayed opacity and colour, and what its addDrawSignature
// adds (a sprite: its texture and the texture's revision, its quad, blend and program state
// with the state's revision). A node type that draws must add what its picture depends on
// through addDrawSignature and say, with addDrawn, how many quads it sends; a type that does not
// is caught when the cache is drawn (the renderer counts more quads than were declared) and its
// layer is drawn live from then on.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

class Node;

class DrawSignature {
public:
    void addBytes(const void* data, size_t size);
    void add(const void* p) { addBytes(&p, sizeof p); }
    void add(uint64_t v) { addBytes(&v, sizeof v); }
    void add(float f) { addBytes(&f, sizeof f); }
    void add(const Mat4& m) { addBytes(m.m, sizeof m.m); }

    // A drawing node sends `quads` quads covering `worldRect` (design units).
    void addDrawn(int quads, const Rect& worldRect);
    // A rectangle a node takes (its content), drawn or not: a type that draws without declaring
    // it still lies inside the bounds.
    void addExtent(const Rect& worldRect);
    // What is drawn reaches beyond any rectangle the node can name (the whole screen is assumed).
    void markUnbounded() { unbounded_ = true; }
    // What is drawn does not compose like premultiplied "over" (another blend function): it
    // cannot be drawn into a transparent picture first and shown later.
    void markUncacheable() { uncacheable_ = true; }

    uint64_t value() const { return hash_; }
    int quads() const { return quads_; }
    bool hasBounds() const { return hasBounds_; }
    const Rect& bounds() const { return bounds_; }
    bool unbounded() const { return unbounded_; }
    bool uncacheable() const { return uncacheable_; }

    // `node` and its subtree, as a visit from a parent at `parentWorld` would draw them (nothing
    // when the node is hidden).
    static void signSubtree(DrawSignature& sig, Node* node, const Mat4& parentWorld);
    // Only `node`'s own picture (its draw()), at `world`, without its children.
    static void signSelf(DrawSignature& sig, const Node* node, const Mat4& world);

private:
    uint64_t hash_ = 1469598103934665603ull;  // FNV-1a
    int quads_ = 0;
    Rect bounds_;
    bool hasBounds_ = false;
    bool unbounded_ = false;
    bool uncacheable_ = false;
};

}  // namespace engine

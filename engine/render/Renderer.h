// The renderer the scene graph draws into.
//
// Nodes call it from draw(); the director opens and closes a frame around each visit of the
// running scene. Without a GL context (tests, --no-render) it still counts what a frame visits.
#pragma once

#include <cstdint>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

struct FrameStats {
    int drawCalls = 0;
    int quads = 0;
    int nodesVisited = 0;
};

class Renderer {
public:
    Renderer() = default;
    virtual ~Renderer() = default;

    // Called by the director around each frame; `designSize` is the projection's extent.
    virtual void beginFrame(Size designSize);
    virtual void endFrame();

    // A filled rectangle in the node's space (colour layers, the transition's black veil).
    virtual void drawSolidRect(const Mat4& transform, const Rect& rect, const Color4F& color);

    void noteNodeVisited() { ++current_.nodesVisited; }
    const FrameStats& lastFrameStats() const { return last_; }
    FrameStats& currentFrameStats() { return current_; }

protected:
    FrameStats current_;
    FrameStats last_;
};

}  // namespace engine

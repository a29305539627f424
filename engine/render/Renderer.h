// The renderer the scene graph draws into: a batching quad renderer on GL ES 2.
//
// Nodes call it from draw() with world-space quads (or triangles) and a render state (texture,
// program state, blend function). Submissions with the same state go out in one draw call:
// consecutive ones always, and a later one joins an earlier batch of its state when nothing
// drawn in between overlaps it (its bounds), so what the screen shows is exactly what the visit
// order draws while interleaved atlases (a cell's frame, its icon, the next cell's frame) cost
// one call per texture. Anything that changes what later draws see (a render target, a clip,
// a clear, flush()) sends what is pending first. The director opens and closes a
// frame around each visit; render textures push and pop targets in between. Without a GL
// context (tests, --no-render) everything runs the same except the GL calls, so draw calls,
// quads and visited nodes are counted alike.
//
//   beginFrame / endFrame            the director, once per frame
//   drawQuad / drawTriangles         nodes, from draw()
//   pushRenderTarget / popRenderTarget   render textures (flushes around the switch)
//   beginClippingMask / beginClippedContent / endClipping   clipping nodes (stencil)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class GLProgramState;
class GLView;
class Image;
class Renderer;
class Texture2D;

// What the renderer asks of whoever runs the frames: the director installs one while it exists
// (core/Director.cpp), so render/ includes nothing of core/.
class RenderHost {
public:
    // The renderer frames are drawn with (null: none set).
    virtual Renderer* renderer() const = 0;
    // The window's view: the viewport and the screen's size in pixels (null: none).
    virtual GLView* view() const = 0;
    // The seconds the frame being drawn advanced (the shaders' time).
    virtual float deltaTime() const = 0;

protected:
    ~RenderHost() = default;
};

struct FrameStats {
    int drawCalls = 0;
    int quads = 0;
    int triangles = 0;  // other than quads (draw nodes)
    int nodesVisited = 0;
};

class Renderer {
public:
    struct State {
        Texture2D* texture = nullptr;             // null: the white texture
        GLProgramState* programState = nullptr;   // null: the standard sprite program
        BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED;
    };

    Renderer();
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The director's renderer, or a process-wide one when the director has none (render
    // textures drawn from game logic without a window).
    static Renderer& current();
    // Installs (null: removes) what current() and the frames ask about the frames.
    static void setHost(const RenderHost* host);

    // Called by the director around each frame; `designSize` is the projection's extent. The
    // viewport comes from the director's view (show-all letterbox) when there is one.
    virtual void beginFrame(Size designSize);
    virtual void endFrame();
    bool isInFrame() const { return inFrame_; }

    // A filled rectangle in the node's space (colour layers, the transition's veil).
    virtual void drawSolidRect(const Mat4& transform, const Rect& rect, const Color4F& color);
    // Vertices already in world space.
    void drawQuad(const State& state, const Quad& quad);
    // Vertices in the node's space, transformed here.
    void drawQuad(const State& state, const Mat4& transform, const Quad& quad);
    // The same with one colour at every corner instead of the quad's (sprites).
    void drawQuad(const State& state, const Mat4& transform, const Quad& quad, Color4B color);
    void drawTriangles(const State& state, const Mat4& transform, const V3F_C4B_T2F* vertices, size_t vertexCount,
                       const uint16_t* indices, size_t indexCount);
    // Sends the pending batches (a draw call each) now.
    void flush();
    // Whether later submissions may join earlier batches they do not overlap (on by default;
    // off, only consecutive submissions batch).
    void setReordering(bool on);
    bool reordering() const { return reordering_; }

    // Render targets: `fbo` with a viewport of pixelWidth x pixelHeight showing `logical` units.
    void pushRenderTarget(unsigned fbo, int pixelWidth, int pixelHeight, Size logical);
    void popRenderTarget();
    size_t renderTargetDepth() const { return targets_.size(); }
    // Clears the current target (colour, and depth and stencil when asked).
    void clearTarget(const Color4F& color, bool depthAndStencil = true);

    // Stencil clipping. Between beginClippingMask and beginClippedContent, what is drawn only
    // marks the stencil (fragments with alpha <= alphaThreshold do not, when it is below 1);
    // then until endClipping, only what lies inside the mark (outside it, inverted) is drawn.
    // Nests up to 8 levels; deeper levels draw unclipped (logged once).
    void beginClippingMask(bool inverted, float alphaThreshold);
    void beginClippedContent();
    void endClipping();
    int clippingDepth() const { return static_cast<int>(clips_.size()); }

    const Mat4& projection() const { return projection_; }
    // The framebuffer that stands for the screen (0 for a window; the offscreen context's FBO).
    void setScreenFramebuffer(unsigned fbo) { screenFbo_ = fbo; }
    unsigned screenFramebuffer() const { return screenFbo_; }
    void setClearColor(const Color4F& c) { clearColor_ = c; }
    // The whole screen framebuffer (frame size in pixels) as an upright picture; false without GL.
    bool readScreenPixels(Image& out) const;
    bool captureScreen(const std::string& pngPath) const;

    void noteNodeVisited() { ++current_.nodesVisited; }
    const FrameStats& lastFrameStats() const { return last_; }
    FrameStats& currentFrameStats() { return current_; }
    // Seconds the renderer has run (the u_time uniform).
    float time() const { return time_; }

protected:
    struct Target {
        unsigned fbo;
        int x, y, width, height;
        Mat4 projection;
        size_t clipBase = 0;  // clips below this index belong to the targets underneath
    };
    struct Clip {
        bool inverted;
        float alphaThreshold;
        bool active;  // false when nested too deep
    };
    // Room for nv vertices of `state`, with their indices; the caller fills the vertices
    // returned and then calls place() with the same state, which puts them in a batch.
    V3F_C4B_T2F* append(const State& state, size_t nv, const uint16_t* idx, size_t ni);
    void place(const State& state);
    void bindTarget(const Target& t);
    void resetGLState();
    void applyStencil();

    FrameStats current_;
    FrameStats last_;
    bool inFrame_ = false;
    Mat4 projection_;
    Target screen_{0, 0, 0, 0, 0, Mat4()};
    std::vector<Target> targets_;
    std::vector<Clip> clips_;
    bool drawingMask_ = false;
    bool warnedDeepClip_ = false;
    unsigned screenFbo_ = 0;
    Color4F clearColor_{0, 0, 0, 1};
    float time_ = 0;

    // What is pending: submissions (items) in the order they came, each in a batch. Buffers
    // only grow; the counts say how much of them is used.
    struct Bounds {
        float x0, y0, x1, y1;
        bool overlaps(const Bounds& o) const;
        void add(const Bounds& o);
    };
    struct Item {
        uint32_t firstVertex, vertexCount, firstIndex, indexCount;  // indices are the item's own (from 0)
        Bounds bounds;
        int next;  // the batch's next item, -1 at its end
    };
    struct Batch {
        RefPtr<Texture2D> texture;
        RefPtr<GLProgramState> programState;
        BlendFunc blend;
        int firstItem, lastItem;
        size_t vertexCount;
        Bounds bounds;
    };
    // The batch state a submission of `state` draws with (the white texture, the standard program).
    void resolve(const State& state, Texture2D*& texture, GLProgramState*& programState) const;
    void drawBatch(const Batch& batch);

    std::vector<V3F_C4B_T2F> staged_;
    std::vector<uint16_t> stagedIndices_;
    size_t stagedVertexCount_ = 0, stagedIndexCount_ = 0;
    std::vector<Item> items_;
    std::vector<Batch> batches_;
    bool reordering_ = true;
    // One batch's vertices and rebased indices, as sent to the GPU.
    std::vector<V3F_C4B_T2F> vertices_;
    std::vector<uint16_t> indices_;
    unsigned vbo_ = 0, ibo_ = 0;
};

}  // namespace engine

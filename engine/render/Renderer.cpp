/*
 * Collects quads and triangles, groups them by texture, program state and blend function, and
 * draws each group with one indexed GL call. The draw functions reserve space with append(), write
 * vertices already transformed on the CPU, then call place() to choose a batch; flush() sends the
 * batches through drawBatch() in order. Changes of render target, clipping or clearing flush
 * first, so that what was submitted earlier is drawn under the state it was meant for. Render
 * targets and clips are stacks, and each target counts its clips from its own base. Without a GL
 * context the batching, the stacks and the counts still work, and just the GL calls are skipped.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/platform/GLView.h"
#include "engine/render/GLHeaders.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLSupport.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
// Each nested clip owns one bit of the stencil buffer, and the masks used here are 8 bits wide.
constexpr int kMaxClipLevels = 8;
// Indices are 16 bits wide, so the highest one in a full batch is 65534.
constexpr size_t kMaxBatchVertices = 65535;
// In the order bottom left, bottom right, top left, top right, this gives two triangles that share
// the diagonal from bottom right to top left.
constexpr uint16_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};

// The matrix is column-major with the translation in m[12] to m[14]; the fourth row is ignored.
// `in` and `out` must be different vertices, since x is overwritten before y and z are worked out.
inline void transformInto(const Mat4& t, const V3F_C4B_T2F& in, V3F_C4B_T2F& out) {
    const float* m = t.m;
    out = in;
    out.x = m[0] * in.x + m[4] * in.y + m[8] * in.z + m[12];
    out.y = m[1] * in.x + m[5] * in.y + m[9] * in.z + m[13];
    out.z = m[2] * in.x + m[6] * in.y + m[10] * in.z + m[14];
}

// The origin is at the bottom left, and z from -1024 to 1024 is kept.
Mat4 projectionFor(Size s) { return Mat4::orthographic(0, s.width, 0, s.height, -1024, 1024); }
}  // namespace

Renderer::Renderer() {
    // Room for 1024 quads at 4 vertices and 6 indices each. The buffers grow when more is
    // submitted.
    staged_.resize(4096);
    stagedIndices_.resize(6144);
    vertices_.resize(4096);
    indices_.resize(6144);
}

Renderer::~Renderer() {
    if (glContextReady()) {
        if (vbo_) glDeleteBuffers(1, &vbo_);
        if (ibo_) glDeleteBuffers(1, &ibo_);
    }
}

namespace {
const RenderHost* g_host = nullptr;
}  // namespace

// The host is kept as a plain pointer and not owned, so it must outlive its use here or be
// replaced with null.
void Renderer::setHost(const RenderHost* host) { g_host = host; }

// The host's renderer comes first; without one, a renderer created on first use stands in, so
// callers get a valid reference either way.
Renderer& Renderer::current() {
    if (g_host)
        if (Renderer* r = g_host->renderer()) return *r;
    static Renderer fallback;
    return fallback;
}

void Renderer::beginFrame(Size designSize) {
    current_ = {};
    inFrame_ = true;
    if (g_host) time_ += g_host->deltaTime();
    Size frame = designSize;
    Rect vp(0, 0, designSize.width, designSize.height);
    if (g_host)
        if (GLView* view = g_host->view()) {
            // The zoom enlarges only the window: the drawable is the frame times the zoom.
            float z = view->getFrameZoomFactor() > 0 ? view->getFrameZoomFactor() : 1;
            // The frame is the whole drawable, while the viewport rectangle may be a smaller part
            // of it. Both are scaled by the zoom, and a zoom of zero or less counts as 1.
            frame = view->getFrameSize() * z;
            Rect r = view->getViewPortRect();
            vp = Rect(r.origin * z, r.size * z);
        }
    // The size is rounded to whole pixels (639.6 becomes 640), while the origin is truncated.
    screen_ = Target{screenFbo_, static_cast<int>(vp.origin.x), static_cast<int>(vp.origin.y),
                     static_cast<int>(vp.size.width + 0.5f), static_cast<int>(vp.size.height + 0.5f), projectionFor(designSize)};
    screen_.clipBase = 0;
    targets_.clear();
    clips_.clear();
    drawingMask_ = false;
    projection_ = screen_.projection;
    // The logical state above is set up either way, so drawing and counting work without GL.
    if (!glContextReady()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, screenFbo_);
    glViewport(0, 0, static_cast<int>(frame.width), static_cast<int>(frame.height));
    // Must come before the clear: glClear obeys the scissor test and the colour and stencil write
    // masks, which earlier drawing may have left set.
    resetGLState();
    glClearColor(clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // Narrows the viewport to the design area only after the whole drawable has been cleared,
    // margins included.
    bindTarget(screen_);
}

void Renderer::endFrame() {
    flush();
    while (!targets_.empty()) {
        Log::error("Renderer: a render target was not ended before the frame's end");
        // Each pop removes one target and rebinds the one beneath it, so the loop ends with the
        // screen bound.
        popRenderTarget();
    }
    clips_.clear();
    if (glContextReady()) glDisable(GL_STENCIL_TEST);
    inFrame_ = false;
    // Keeps the finished frame's counts, since beginFrame() sets current_ back to zero.
    last_ = current_;
}

// The colour's parts are expected in 0 to 1 and are premultiplied here: red at alpha 0.5 becomes r
// = 128 and a = 128. All four corners sample the middle of the texture, which resolve() makes the
// white one for a state without a texture.
void Renderer::drawSolidRect(const Mat4& transform, const Rect& rect, const Color4F& color) {
    Quad q;
    uint8_t r = static_cast<uint8_t>(color.r * color.a * 255 + 0.5f), g = static_cast<uint8_t>(color.g * color.a * 255 + 0.5f),
            b = static_cast<uint8_t>(color.b * color.a * 255 + 0.5f), a = static_cast<uint8_t>(color.a * 255 + 0.5f);
    V3F_C4B_T2F* v[4] = {&q.bl, &q.br, &q.tl, &q.tr};
    for (auto* p : v) {
        p->r = r; p->g = g; p->b = b; p->a = a;
        p->u = 0.5f; p->v = 0.5f;
    }
    q.bl.x = q.tl.x = rect.minX();
    q.br.x = q.tr.x = rect.maxX();
    q.bl.y = q.br.y = rect.minY();
    q.tl.y = q.tr.y = rect.maxY();
    drawQuad(State{}, transform, q);
}

// Takes vertices already in the target's coordinates. As in the other draw functions, the order
// matters: append() reserves the space, the vertices are written, and only then can place()
// measure them.
void Renderer::drawQuad(const State& state, const Quad& quad) {
    ++current_.quads;
    V3F_C4B_T2F* out = append(state, 4, kQuadIndices, 6);
    out[0] = quad.bl;
    out[1] = quad.br;
    out[2] = quad.tl;
    out[3] = quad.tr;
    place(state);
}

void Renderer::drawQuad(const State& state, const Mat4& transform, const Quad& quad) {
    ++current_.quads;
    V3F_C4B_T2F* out = append(state, 4, kQuadIndices, 6);
    transformInto(transform, quad.bl, out[0]);
    transformInto(transform, quad.br, out[1]);
    transformInto(transform, quad.tl, out[2]);
    transformInto(transform, quad.tr, out[3]);
    place(state);
}

// The given colour replaces the one in the quad and is written unchanged, so for a premultiplied
// blend the caller must premultiply it.
void Renderer::drawQuad(const State& state, const Mat4& transform, const Quad& quad, Color4B color) {
    ++current_.quads;
    V3F_C4B_T2F* out = append(state, 4, kQuadIndices, 6);
    const V3F_C4B_T2F* in[4] = {&quad.bl, &quad.br, &quad.tl, &quad.tr};
    for (int i = 0; i < 4; ++i) {
        transformInto(transform, *in[i], out[i]);
        out[i].r = color.r;
        out[i].g = color.g;
        out[i].b = color.b;
        out[i].a = color.a;
    }
    place(state);
}

void Renderer::drawTriangles(const State& state, const Mat4& transform, const V3F_C4B_T2F* v, size_t nv,
                             const uint16_t* idx, size_t ni) {
    // place() reads the first vertex without asking, so an empty shape must stop here.
    if (nv == 0 || ni == 0) return;
    if (nv > kMaxBatchVertices) {
        Log::error("Renderer: %zu vertices in one shape is more than a batch holds; not drawn", nv);
        return;
    }
    // `idx` counts from the shape's own first vertex and holds three entries per triangle.
    current_.triangles += static_cast<int>(ni / 3);
    V3F_C4B_T2F* out = append(state, nv, idx, ni);
    for (size_t i = 0; i < nv; ++i) transformInto(transform, v[i], out[i]);
    place(state);
}

bool Renderer::Bounds::overlaps(const Bounds& o) const {
    // Quads that only share an edge cover no pixel twice.
    return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
}

// Grows this box to the smallest one that holds both.
void Renderer::Bounds::add(const Bounds& o) {
    x0 = std::min(x0, o.x0);
    y0 = std::min(y0, o.y0);
    x1 = std::max(x1, o.x1);
    y1 = std::max(y1, o.y1);
}

// Fills in the defaults before batches are compared, so a state that leaves the texture or program
// out can join one that names the standard ones.
void Renderer::resolve(const State& s, Texture2D*& texture, GLProgramState*& programState) const {
    texture = s.texture ? s.texture : TextureCache::shared().whiteTexture();
    programState = s.programState ? s.programState : GLProgramCache::shared().getStandardState();
}

void Renderer::setReordering(bool on) {
    // What was submitted so far is drawn first, so one set of batches is not built under both
    // settings.
    flush();
    reordering_ = on;
}

// Reserves staging space for one shape and returns where its vertices go. The pointer holds only
// until the next append(), which may move the buffer; items therefore store offsets, not pointers.
V3F_C4B_T2F* Renderer::append(const State& s, size_t nv, const uint16_t* idx, size_t ni) {
    // The bounds are filled in by place(), and -1 marks the end of a batch's chain of items.
    Item item{static_cast<uint32_t>(stagedVertexCount_), static_cast<uint32_t>(nv), static_cast<uint32_t>(stagedIndexCount_),
              static_cast<uint32_t>(ni), Bounds{0, 0, 0, 0}, -1};
    items_.push_back(item);
    stagedVertexCount_ += nv;
    // At least doubling keeps the number of reallocations small over many submissions.
    if (stagedVertexCount_ > staged_.size()) staged_.resize(std::max(stagedVertexCount_, staged_.size() * 2));
    stagedIndexCount_ += ni;
    if (stagedIndexCount_ > stagedIndices_.size()) stagedIndices_.resize(std::max(stagedIndexCount_, stagedIndices_.size() * 2));
    // The indices stay relative to the shape's own first vertex until drawBatch() knows where the
    // shape lands.
    std::copy(idx, idx + ni, stagedIndices_.begin() + static_cast<std::ptrdiff_t>(item.firstIndex));
    return staged_.data() + item.firstVertex;
}

namespace {
// How far back a submission looks for a batch of its state: past this many batches, or items
// tested for overlap, it starts a batch of its own (thousands of particles stay cheap).
constexpr size_t kLookbackBatches = 48;
// Counted over one whole search, not per batch.
constexpr size_t kLookbackItems = 512;
}  // namespace

// Puts the item just appended into an existing batch or a new one. Moving it to an earlier batch
// must not change the picture, so it may pass only over items it does not overlap.
void Renderer::place(const State& state) {
    const int index = static_cast<int>(items_.size()) - 1;
    Item& item = items_.back();
    const V3F_C4B_T2F* v = staged_.data() + item.firstVertex;
    // The box covers x and y of the transformed vertices. Depth is left out, since drawing goes by
    // order with the depth test off.
    Bounds b{v[0].x, v[0].y, v[0].x, v[0].y};
    for (uint32_t i = 1; i < item.vertexCount; ++i) b.add(Bounds{v[i].x, v[i].y, v[i].x, v[i].y});
    item.bounds = b;

    Texture2D* tex;
    GLProgramState* ps;
    resolve(state, tex, ps);
    // The vertex limit is part of the test, because a batch beyond it could not be addressed with
    // 16-bit indices.
    auto joins = [&](const Batch& batch) {
        return batch.texture.get() == tex && batch.programState.get() == ps && batch.blend == state.blend &&
               batch.vertexCount + item.vertexCount <= kMaxBatchVertices;
    };
    // Links the item to the end of the batch's chain, so it is drawn after everything already in
    // that batch.
    auto join = [&](Batch& batch) {
        items_[static_cast<size_t>(batch.lastItem)].next = index;
        batch.lastItem = index;
        batch.vertexCount += item.vertexCount;
        batch.bounds.add(b);
    };
    // Walk back for the earliest batch of its state it may join: it may move before a batch only
    // if it overlaps none of that batch's items. The earliest leaves the later batches free for
    // what comes next (a padlock over each cell's icon: frames, icons, padlocks in three calls).
    // Once a batch to join is found, a batch in the way ends the search without testing its items.
    int found = -1;
    size_t tested = 0;
    // With 100 batches waiting, the search covers batches 99 down to 52.
    const size_t oldest = batches_.size() > kLookbackBatches ? batches_.size() - kLookbackBatches : 0;
    for (size_t k = batches_.size(); k-- > oldest;) {
        const Batch& batch = batches_[k];
        // Noted before the overlap test, because overlapping a batch does not stop the item from
        // joining it: it is drawn last there. For example, with a batch of frames and one of
        // icons, a second cell's frame passes the first icon, which it does not touch, and joins
        // the frames.
        if (joins(batch)) found = static_cast<int>(k);
        // Without reordering only the newest batch is a candidate, which keeps the exact order of
        // submission.
        if (!reordering_) break;
        // The box around the whole batch is a cheap first test; the items are walked only when it
        // overlaps.
        if (!batch.bounds.overlaps(b)) continue;
        if (found >= 0) break;
        bool blocked = false;
        for (int it = batch.firstItem; it >= 0 && !blocked; it = items_[static_cast<size_t>(it)].next) {
            blocked = items_[static_cast<size_t>(it)].bounds.overlaps(b);
            ++tested;
        }
        // An overlapped item must stay beneath this one, so no batch further back can be used.
        if (blocked || tested > kLookbackItems) break;
    }
    if (found >= 0) {
        join(batches_[static_cast<size_t>(found)]);
        return;
    }
    batches_.push_back(Batch{tex, ps, state.blend, index, index, item.vertexCount, b});
}

void Renderer::flush() {
    if (batches_.empty()) return;
    // The environment is read once, at the first flush that has something to draw.
    static const bool drawLog = std::getenv("VELMORA_DRAW_LOG") != nullptr;
    for (const Batch& batch : batches_) {
        // Counted even without a GL context, so draw calls can be checked in tests.
        ++current_.drawCalls;
        if (drawLog)
            std::fprintf(stderr, "draw %d: %s, program state %p, %zu vertices, target depth %zu\n", current_.drawCalls,
                         batch.texture->getPath().c_str(), static_cast<void*>(batch.programState.get()), batch.vertexCount,
                         targets_.size());
        if (glContextReady()) drawBatch(batch);
    }
    batches_.clear();
    items_.clear();
    // Only the counts go back to zero; the staging buffers keep their size for the next batches.
    stagedVertexCount_ = 0;
    stagedIndexCount_ = 0;
}

void Renderer::drawBatch(const Batch& batch) {
    // The batch's items, in the order they came, into one run of vertices and indices.
    if (batch.vertexCount > vertices_.size()) vertices_.resize(batch.vertexCount);
    size_t nv = 0, ni = 0;
    for (int it = batch.firstItem; it >= 0; it = items_[static_cast<size_t>(it)].next) {
        const Item& item = items_[static_cast<size_t>(it)];
        std::copy_n(staged_.begin() + item.firstVertex, item.vertexCount, vertices_.begin() + static_cast<std::ptrdiff_t>(nv));
        if (ni + item.indexCount > indices_.size()) indices_.resize(std::max(ni + item.indexCount, indices_.size() * 2));
        // Shifts each index by the vertices already gathered: a second quad's 0, 1, 2, 2, 1, 3
        // becomes 4, 5, 6, 6, 5, 7. The vertex limit in place() keeps the sum within 16 bits.
        for (uint32_t i = 0; i < item.indexCount; ++i)
            indices_[ni + i] = static_cast<uint16_t>(stagedIndices_[item.firstIndex + i] + nv);
        nv += item.vertexCount;
        ni += item.indexCount;
    }

    GLProgramState* st = batch.programState.get();
    bool alphaTest = false;
    float threshold = 1;
    // While a mask is drawn with a threshold below 1, the alpha-test program replaces the batch's
    // own and receives that threshold. At 1 or more the mask is drawn with the batch's own
    // program.
    if (drawingMask_ && !clips_.empty() && clips_.back().alphaThreshold < 1) {
        threshold = clips_.back().alphaThreshold;
        alphaTest = true;
        st = GLProgramState::getOrCreateWithGLProgramName(GLProgram::kPositionTextureColorAlphaTest);
    }
    GLProgram* prog = st->getGLProgram();
    if (!prog->ensureBuilt()) {
        // A broken effect draws with the standard look rather than not at all.
        st = GLProgramCache::shared().getStandardState();
        prog = st->getGLProgram();
        if (!prog->ensureBuilt()) return;
    }
    glUseProgram(prog->getProgram());
    // A location below zero means the program does not have that uniform, so it is skipped.
    if (prog->mvpLocation() >= 0) glUniformMatrix4fv(prog->mvpLocation(), 1, GL_FALSE, projection_.m);
    if (prog->textureLocation() >= 0) glUniform1i(prog->textureLocation(), 0);
    // The four parts are the time, half the time, its sine and its cosine.
    if (prog->timeLocation() >= 0) glUniform4f(prog->timeLocation(), time_, time_ / 2, std::sin(time_), std::cos(time_));
    if (prog->alphaValueLocation() >= 0) glUniform1f(prog->alphaValueLocation(), alphaTest ? threshold : 0.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, batch.texture->getName());
    st->apply();
    glBlendFunc(batch.blend.src, batch.blend.dst);

    // The buffers are created at the first draw, so a Renderer can be constructed before there is
    // a GL context.
    if (!vbo_) glGenBuffers(1, &vbo_);
    if (!ibo_) glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The buffer's contents are replaced for each batch, as `vertices_` is reused by the next one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(nv * sizeof(V3F_C4B_T2F)), vertices_.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ni * sizeof(uint16_t)), indices_.data(), GL_STREAM_DRAW);
    constexpr GLsizei stride = sizeof(V3F_C4B_T2F);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(V3F_C4B_T2F, x)));
    // Colour bytes are normalised, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(V3F_C4B_T2F, r)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(V3F_C4B_T2F, u)));
    // The null pointer is offset 0 in the bound index buffer. `ni` is passed rather than the size
    // of `indices_`, which may be larger.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(ni), GL_UNSIGNED_SHORT, nullptr);
}

// ---- render targets ---------------------------------------------------------------------------

void Renderer::resetGLState() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
}

void Renderer::bindTarget(const Target& t) {
    // Set even without GL, so the projection matches the target on top of the stack.
    projection_ = t.projection;
    if (!glContextReady()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glViewport(t.x, t.y, t.width, t.height);
}

void Renderer::pushRenderTarget(unsigned fbo, int pixelWidth, int pixelHeight, Size logical) {
    flush();
    Target t{fbo, 0, 0, pixelWidth, pixelHeight, projectionFor(logical)};
    // Clips opened before this target belong to the outer one. Counting from here starts the new
    // target at stencil bit 0 again and leaves the outer clips out of its test.
    t.clipBase = clips_.size();
    // A render texture may be drawn outside any frame (from game logic), so set the state here too.
    if (targets_.empty() && !inFrame_ && glContextReady()) resetGLState();
    targets_.push_back(t);
    bindTarget(t);
    // The new target has no clips of its own yet, so this turns the stencil test off.
    applyStencil();
}

void Renderer::popRenderTarget() {
    if (targets_.empty()) {
        Log::error("Renderer: popRenderTarget without a target");
        return;
    }
    // Must run while the target is still bound, or its last batches would land in the one beneath.
    flush();
    // Clips opened inside the target and not closed end with it.
    clips_.resize(std::min(clips_.size(), targets_.back().clipBase));
    targets_.pop_back();
    bindTarget(targets_.empty() ? screen_ : targets_.back());
    // Brings back the test for the clips of the target now on top, which were set aside during the
    // push.
    applyStencil();
}

void Renderer::clearTarget(const Color4F& c, bool depthAndStencil) {
    // Shapes submitted before the clear must be drawn before it, or they would appear on top of
    // the cleared target.
    flush();
    if (!glContextReady()) return;
    glClearColor(c.r, c.g, c.b, c.a);
    GLbitfield bits = GL_COLOR_BUFFER_BIT;
    if (depthAndStencil) {
        // glClear obeys the stencil write mask, and clipped content is drawn with that mask at 0.
        glStencilMask(0xFF);
        glClearStencil(0);
        bits |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    }
    // Clipping must not limit a clear.
    glDisable(GL_STENCIL_TEST);
    glClear(bits);
    applyStencil();
}

// ---- stencil clipping -------------------------------------------------------------------------

void Renderer::beginClippingMask(bool inverted, float alphaThreshold) {
    flush();
    size_t base = targets_.empty() ? 0 : targets_.back().clipBase;
    int layer = static_cast<int>(clips_.size() - base);
    bool active = layer < kMaxClipLevels;
    // A clip that is too deep is pushed all the same, marked inactive, so that each endClipping()
    // still removes its own entry.
    clips_.push_back(Clip{inverted, alphaThreshold, active});
    if (!active) {
        if (!warnedDeepClip_) Log::error("Renderer: clipping nested deeper than %d levels draws unclipped", kMaxClipLevels);
        warnedDeepClip_ = true;
        return;
    }
    drawingMask_ = true;
    if (!glContextReady()) return;
    // The third clip within a target is layer 2 and gets bit 4.
    GLuint bit = 1u << layer;
    glEnable(GL_STENCIL_TEST);
    glStencilMask(bit);
    // The write mask limits this clear to the new bit, so the masks of outer clips survive. An
    // inverted clip starts with its bit set everywhere, a normal one with it clear.
    glClearStencil(inverted ? 0xFF : 0);
    glClear(GL_STENCIL_BUFFER_BIT);
    // GL_NEVER rejects each fragment, so the mask shows no colour, but the first stencil operation
    // still runs. It sets the bit under the shape for a normal clip and zeroes it for an inverted
    // one.
    glStencilFunc(GL_NEVER, static_cast<GLint>(bit), bit);
    glStencilOp(inverted ? GL_ZERO : GL_REPLACE, GL_KEEP, GL_KEEP);
}

void Renderer::beginClippedContent() {
    // Draws the mask's shapes while drawingMask_ and the stencil writes are still on; only then
    // may both change.
    flush();
    drawingMask_ = false;
    applyStencil();
}

void Renderer::endClipping() {
    // The content must be drawn before its clip is removed, or it would come out unclipped.
    flush();
    if (clips_.empty()) {
        Log::error("Renderer: endClipping without a clip");
        return;
    }
    clips_.pop_back();
    drawingMask_ = false;
    applyStencil();
}

// Sets the stencil test to match the open clips of the current target. It runs after each change
// to the clip or target stack that ends in normal drawing.
void Renderer::applyStencil() {
    if (!glContextReady()) return;
    size_t base = targets_.empty() ? 0 : targets_.back().clipBase;
    int levels = 0;
    for (size_t i = base; i < clips_.size(); ++i)
        if (clips_[i].active) ++levels;
    if (levels == 0) {
        glDisable(GL_STENCIL_TEST);
        glStencilMask(0xFF);
        return;
    }
    // Three active clips give the mask 7, and a pixel passes only with all three bits set.
    // Inverted clips also mark visible pixels with a set bit, so one test serves both kinds.
    GLuint mask = (1u << levels) - 1;
    glEnable(GL_STENCIL_TEST);
    // Content must not write to the stencil buffer, or it would alter the masks that clip it.
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, static_cast<GLint>(mask), mask);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

// ---- capture ----------------------------------------------------------------------------------

bool Renderer::readScreenPixels(Image& out) const {
    // Adds the margin on both sides back to the viewport, taking them as equal: a width of 960 at
    // x = 100 gives 1160. A host's view replaces this with its own frame size.
    int w = screen_.width + 2 * screen_.x, h = screen_.height + 2 * screen_.y;
    if (g_host)
        if (GLView* view = g_host->view()) {
            float z = view->getFrameZoomFactor() > 0 ? view->getFrameZoomFactor() : 1;
            w = static_cast<int>(view->getFrameSize().width * z + 0.5f);
            h = static_cast<int>(view->getFrameSize().height * z + 0.5f);
        }
    // Batches that have not been flushed are not in the framebuffer yet, so they are missing from
    // the picture.
    return readFramebufferPixels(screenFbo_, w, h, out);
}

bool Renderer::captureScreen(const std::string& pngPath) const {
    Image img;
    if (!readScreenPixels(img)) return false;
    // The file is written without alpha, so the colours are divided by it first; otherwise partly
    // transparent pixels would be saved too dark.
    img.unpremultiplyAlpha();
    return img.saveToPNG(pngPath, false);
}

}  // namespace engine

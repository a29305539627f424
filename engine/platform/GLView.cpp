/*
 * Maps the design area onto the frame. updateScale derives the scales and viewport_ from both
 * sizes and the policy, and runs again whenever one of them is set; the visible-area and
 * coordinate methods read its results. The context attributes live apart in g_attrs, so they can
 * be set before a view exists.
 */
#include "engine/platform/GLView.h"

#include <algorithm>

namespace engine {

namespace {
GLContextAttrs g_attrs;
}

GLView* GLView::create(const std::string& title, const Rect& frame, float zoom) {
    return createAutoreleased<GLView>(title, frame, zoom);
}

bool GLView::init(const std::string& title, const Rect& frame, float zoom) {
    title_ = title;
    zoom_ = zoom;
    frame_ = frame.size;
    design_ = frame.size;
    updateScale();
    return true;
}

void GLView::setGLContextAttrs(const GLContextAttrs& a) { g_attrs = a; }
GLContextAttrs GLView::getGLContextAttrs() { return g_attrs; }

void GLView::setFrameSize(float w, float h) {
    frame_ = Size(w, h);
    updateScale();
}

void GLView::setDesignResolutionSize(float w, float h, ResolutionPolicy policy) {
    if (w <= 0 || h <= 0) return;
    design_ = Size(w, h);
    policy_ = policy;
    updateScale();
}

void GLView::updateScale() {
    // Avoids dividing by zero, here and later by the scales.
    if (design_.width <= 0 || design_.height <= 0 || frame_.width <= 0 || frame_.height <= 0) {
        scaleX_ = scaleY_ = 1;
        viewport_ = Rect(0, 0, frame_.width, frame_.height);
        return;
    }
    float sx = frame_.width / design_.width, sy = frame_.height / design_.height;
    switch (policy_) {
        // Design 960x640 in frame 1920x1080 gives ratios 2 and 1.6875; the smaller leaves a 1620
        // wide viewport starting at x = 150.
        case ResolutionPolicy::ShowAll: sx = sy = std::min(sx, sy); break;
        case ResolutionPolicy::NoBorder: sx = sy = std::max(sx, sy); break;
        // Only the free side is rewritten, so the fixed side survives later frame changes.
        case ResolutionPolicy::FixedWidth: sy = sx; design_.height = frame_.height / sx; break;
        case ResolutionPolicy::FixedHeight: sx = sy; design_.width = frame_.width / sy; break;
        case ResolutionPolicy::ExactFit: break;
    }
    scaleX_ = sx;
    scaleY_ = sy;
    float vw = design_.width * sx, vh = design_.height * sy;
    viewport_ = Rect((frame_.width - vw) / 2, (frame_.height - vh) / 2, vw, vh);
}

Size GLView::getVisibleSize() const {
    if (policy_ == ResolutionPolicy::NoBorder)
        return Size(frame_.width / scaleX_, frame_.height / scaleY_);
    return design_;
}

Vec2 GLView::getVisibleOrigin() const {
    if (policy_ == ResolutionPolicy::NoBorder) {
        Size v = getVisibleSize();
        // For the same sizes under NoBorder the scale is 2, the visible size 960x540 and the
        // origin (0, 50).
        return Vec2((design_.width - v.width) / 2, (design_.height - v.height) / 2);
    }
    return Vec2();
}

Vec2 GLView::convertFrameToDesign(Vec2 p) const {
    float yUp = frame_.height - p.y;
    return Vec2((p.x - viewport_.origin.x) / scaleX_, (yUp - viewport_.origin.y) / scaleY_);
}

}  // namespace engine

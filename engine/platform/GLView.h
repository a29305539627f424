// GLView: the drawing surface as the game sees it.
//
// The frame is the window's drawable in pixels; the game works in design units. With the
// show-all policy the whole design area is visible, scaled uniformly and centred (letterboxed).
// The host owns the real window and GL context; this class only holds the sizes and converts
// coordinates, so it works the same with no window at all.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

enum class ResolutionPolicy { ShowAll, ExactFit, NoBorder, FixedWidth, FixedHeight };

struct GLContextAttrs {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

class GLView : public Ref {
public:
    static GLView* create(const std::string& title, const Rect& frame, float zoom = 1.0f);
    bool init(const std::string& title, const Rect& frame, float zoom);

    const std::string& getTitle() const { return title_; }
    void setFrameSize(float w, float h);
    Size getFrameSize() const { return frame_; }
    float getFrameZoomFactor() const { return zoom_; }
    void setFrameZoomFactor(float z) { zoom_ = z; }

    void setDesignResolutionSize(float w, float h, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return design_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // The rectangle of the frame (pixels, origin bottom left) the design area is drawn into.
    Rect getViewPortRect() const { return viewport_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // The part of the design area that is on screen.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // A window position in pixels (origin top left) to design coordinates (origin bottom left).
    Vec2 convertFrameToDesign(Vec2 framePixel) const;

    void setContentScaleFactor(float s) { contentScale_ = s; }
    float getContentScaleFactor() const { return contentScale_; }

    static void setGLContextAttrs(const GLContextAttrs& a);
    static GLContextAttrs getGLContextAttrs();

    // Whether a GL context is current (false in tests and with --no-render).
    bool isOpenGLReady() const { return glReady_; }
    void setOpenGLReady(bool ready) { glReady_ = ready; }

private:
    void updateScale();
    std::string title_;
    Size frame_;
    Size design_;
    float zoom_ = 1;
    float contentScale_ = 1;
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
    float scaleX_ = 1, scaleY_ = 1;
    Rect viewport_;
    bool glReady_ = false;
};

}  // namespace engine

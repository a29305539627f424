// RenderTexture: an offscreen picture that nodes are drawn into.
//
//   rt->beginWithClear(0, 0, 0, 1);   // or begin() to draw over what is there
//   rt->visitNode(node);              // the node with its own transform, from the texture's origin
//   rt->end();
//
// Drawing happens at once (between begin and end the texture is the renderer's target). The
// texture's rows are bottom-up, as GL renders them, so its sprite (getSprite, a child centred on
// the node) is flipped vertically, as is any sprite made of the texture that should show upright.
// Without a GL context the texture has only its size and the calls keep their logical state
// (drawing, clear colour, nodes drawn), but nothing can be read back or saved.
#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/scene/Node.h"

namespace engine {

class Image;
class Sprite;
class Texture2D;

class RenderTexture : public Node {
public:
    enum class PixelFormat { RGBA8888 };

    // Null (logged) for a size under 1 pixel or when GL cannot make the target. Without depth and
    // stencil (`depthStencil` false) clipping nodes cannot clip inside it, and it takes half the
    // memory.
    static RenderTexture* create(int width, int height, PixelFormat format = PixelFormat::RGBA8888,
                                 bool depthStencil = true);
    bool initWithWidthAndHeight(int width, int height, PixelFormat format, bool depthStencil = true);
    ~RenderTexture() override;
    const char* typeName() const override { return "RenderTexture"; }

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void beginWithClear(float r, float g, float b, float a, float depth, int stencil);
    void end();
    // Clears to a colour (a begin and end of its own).
    void clear(float r, float g, float b, float a);
    // Draws a node into the texture (between begin and end).
    void visitNode(Node* node);
    bool isDrawing() const { return drawing_; }
    // The units what is drawn into the texture spans, from its origin (default: its size in
    // pixels, a unit a pixel). A larger texture than units shows them at more pixels a unit.
    void setDrawingSize(const Size& units) { drawingSize_ = units; }
    Size getDrawingSize() const;

    Sprite* getSprite() const { return sprite_.get(); }
    Texture2D* getTexture() const;
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    const Color4F& getClearColor() const { return clearColor_; }
    // Nodes drawn since the last clear (logical state, kept without GL too).
    int getDrawCountSinceClear() const { return drawsSinceClear_; }

    // The picture upright (rows top to bottom), premultiplied as stored. False without GL.
    bool readPixels(Image& out) const;
    // Writes a PNG (straight alpha). A relative path goes under the writable path. Returns whether
    // the file was written (logged when not).
    bool saveToFile(const std::string& path, bool withAlpha = true) const;

private:
    void releaseGL();
    RefPtr<Sprite> sprite_;
    int width_ = 0, height_ = 0;
    unsigned fbo_ = 0, depthStencil_ = 0;
    bool drawing_ = false;
    Color4F clearColor_{0, 0, 0, 0};
    int drawsSinceClear_ = 0;
    Size drawingSize_;  // zero: the pixel size
};

}  // namespace engine

/*
 * Draws into a framebuffer object whose colour attachment is a texture, and shows that texture
 * through a child sprite. begin makes the framebuffer the renderer's target, visitNode draws into
 * it, and end goes back to the target beneath and bumps the texture's revision. The drawing_ flag
 * records which side of that pair the object is on, and begin, visitNode and end each check it.
 * Reading back goes through the same framebuffer, after a flush of the renderer. With no GL
 * context fbo_ stays 0 and the bookkeeping still runs.
 */
#include "engine/scene/RenderTexture.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLHeaders.h"
#include "engine/render/GLSupport.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height, PixelFormat format, bool depthStencil) {
    auto* rt = new RenderTexture();
    if (rt->initWithWidthAndHeight(width, height, format, depthStencil)) {
        rt->autorelease();
        return rt;
    }
    delete rt;
    return nullptr;
}

RenderTexture::~RenderTexture() {
    // An object destroyed between begin and end still has its target on the renderer's stack, so
    // it is popped before the framebuffer behind it is deleted.
    if (drawing_) Renderer::current().popRenderTarget();
    releaseGL();
}

// Runs from the destructor and from a failed init. Without a context the names are simply
// forgotten, and zeroing them makes a second call do nothing.
void RenderTexture::releaseGL() {
    if (glContextReady()) {
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
        if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
    }
    fbo_ = depthStencil_ = 0;
}

bool RenderTexture::initWithWidthAndHeight(int width, int height, PixelFormat, bool depthStencil) {
    if (width < 1 || height < 1) {
        Log::error("RenderTexture: size %dx%d is too small", width, height);
        return false;
    }
    Node::init();
    width_ = width;
    height_ = height;
    auto* tex = new Texture2D();
    bool ok = glContextReady() ? tex->initWithData(nullptr, width, height, true) : tex->initWithSize(width, height, true);
    // The RefPtr owns the new texture, so the early returns below release it. On success the
    // sprite keeps its own reference past the end of this method.
    RefPtr<Texture2D> texture = RefPtr<Texture2D>::adopt(tex);
    if (!ok) {
        Log::error("RenderTexture: cannot make a %dx%d texture", width, height);
        return false;
    }
    if (glContextReady()) {
        GLint previous = 0;
        // The current binding is put back at the end, so creating a texture while another target
        // is being drawn does not redirect that drawing.
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex->getName(), 0);
        // Depth and stencil so clipping nodes work inside the texture too.
        if (depthStencil) {
            glGenRenderbuffers(1, &depthStencil_);
            attachDepthStencil(depthStencil_, width, height);
        }
        GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        // Start transparent, not with whatever the memory held.
        if (status == GL_FRAMEBUFFER_COMPLETE) {
            glDisable(GL_STENCIL_TEST);
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            Log::error("RenderTexture: framebuffer %dx%d incomplete (0x%x)", width, height, status);
            releaseGL();
            return false;
        }
    }
    sprite_ = Sprite::createWithTexture(tex);
    sprite_->setFlippedY(true);
    addChild(sprite_.get());
    return true;
}

// The class has no texture member of its own, so the sprite is what keeps the texture alive. Null
// until init has succeeded.
Texture2D* RenderTexture::getTexture() const { return sprite_ ? sprite_->getTexture() : nullptr; }

void RenderTexture::begin() {
    if (drawing_) {
        Log::error("RenderTexture: begin while already drawing");
        return;
    }
    drawing_ = true;
    // The drawing size is read here, so a setDrawingSize call made while drawing takes effect at
    // the next begin.
    Renderer::current().pushRenderTarget(fbo_, width_, height_, getDrawingSize());
}

// Both sides must be positive, or the pixel size is used. A 512x256 texture with a drawing size of
// 256x128 gives two pixels to a unit.
Size RenderTexture::getDrawingSize() const {
    if (drawingSize_.width > 0 && drawingSize_.height > 0) return drawingSize_;
    return Size(static_cast<float>(width_), static_cast<float>(height_));
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) { beginWithClear(r, g, b, a, 1, 0); }

void RenderTexture::beginWithClear(float r, float g, float b, float a, float, int) {
    begin();
    if (!drawing_) return;
    clearColor_ = Color4F(r, g, b, a);
    drawsSinceClear_ = 0;
    Renderer::current().clearTarget(clearColor_, true);
}

void RenderTexture::end() {
    if (!drawing_) {
        Log::error("RenderTexture: end without begin");
        return;
    }
    drawing_ = false;
    // The target is popped before the revision changes; Sprite::addDrawSignature includes that
    // revision, so signatures of sprites using this texture change too.
    Renderer::current().popRenderTarget();
    // Whatever drew from this texture before shows older pixels now.
    if (Texture2D* tex = getTexture()) tex->bumpRevision();
}

void RenderTexture::clear(float r, float g, float b, float a) {
    beginWithClear(r, g, b, a);
    end();
}

void RenderTexture::visitNode(Node* node) {
    if (!node) return;
    if (!drawing_) {
        Log::error("RenderTexture: visitNode outside begin/end; not drawn");
        return;
    }
    node->visit(Renderer::current(), Mat4(), 0);
    // Counts calls, not nodes in the tree: a node with ten children adds one.
    ++drawsSinceClear_;
}

bool RenderTexture::readPixels(Image& out) const {
    if (!fbo_) {
        Log::error("RenderTexture: no GL target, no pixels to read");
        return false;
    }
    // Draws still queued in the renderer would otherwise be absent from the pixels read.
    Renderer::current().flush();
    return readFramebufferPixels(fbo_, width_, height_, out);
}

bool RenderTexture::saveToFile(const std::string& path, bool withAlpha) const {
    if (path.empty()) {
        Log::error("RenderTexture: empty file name; not saved");
        return false;
    }
    std::string full = FileUtils::shared().isAbsolutePath(path) ? path : FileUtils::shared().getWritablePath() + path;
    Image img;
    if (!readPixels(img)) {
        Log::error("RenderTexture: \"%s\" not saved", full.c_str());
        return false;
    }
    // Works on the copy just read, so the texture stays premultiplied. A stored red of 100 at
    // alpha 128 becomes about 199.
    img.unpremultiplyAlpha();
    return img.saveToPNG(full, withAlpha);
}

}  // namespace engine

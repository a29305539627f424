// Sprite: a textured quad from a picture file, a texture rectangle or a sprite frame.
//
// The content size is the picture's (untrimmed) size; the anchor defaults to the centre. The
// colour and opacity tint the picture; the blend function defaults to premultiplied alpha. A
// program state replaces the standard textured-sprite shader (Shaders/... effects, a second
// texture). A sprite without a texture draws nothing.
#pragma once

#include <string>

#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

namespace engine {

class GLProgram;
class GLProgramState;
class SpriteFrame;
class Texture2D;

class Sprite : public Node {
public:
    // An empty sprite (no texture).
    static Sprite* create();
    // Null (one log line) when the picture is missing or broken.
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);

    Sprite();
    ~Sprite() override;
    bool init() override;
    bool initWithFile(const std::string& filename);
    bool initWithFile(const std::string& filename, const Rect& rect);
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    bool initWithSpriteFrame(SpriteFrame* frame);
    const char* typeName() const override { return "Sprite"; }

    // Shows the whole texture (null: nothing).
    virtual void setTexture(Texture2D* texture);
    // Loads the picture; a missing file logs one line and leaves the sprite showing nothing.
    void setTexture(const std::string& filename);
    Texture2D* getTexture() const { return texture_.get(); }
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rotated_; }

    void setSpriteFrame(SpriteFrame* frame);
    // Logs and keeps the current picture when there is no such frame.
    void setSpriteFrame(const std::string& frameName);
    // A frame describing what the sprite shows now.
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }

    void setBlendFunc(const BlendFunc& b) { blend_ = b; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    // Null puts back the standard program.
    void setGLProgramState(GLProgramState* state);
    GLProgramState* getGLProgramState() const { return programState_.get(); }
    // Shares the program's common state (no uniforms of its own).
    void setGLProgram(GLProgram* program);

    // The quad in the sprite's own space (positions, texture coordinates; white colour).
    const Quad& getQuad() const;

    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;
    void addDrawSignature(DrawSignature& sig, const Mat4& world) const override;

protected:
    void updateQuad() const;
    // What draw() reads first, together.
    RefPtr<Texture2D> texture_;
    RefPtr<GLProgramState> programState_;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
    mutable bool quadDirty_ = true;
    mutable Quad quad_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 frameOffset_;       // of the trimmed picture's centre (y up)
    Size untrimmedSize_;
    bool flipX_ = false, flipY_ = false;
};

}  // namespace engine

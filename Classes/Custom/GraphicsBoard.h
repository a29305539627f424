// Painting board: a picture revealed through a paint mask.
//
// A GraphicsBoard owns its picture (the native sprite, a child), a brush sprite and a render
// texture the size of the picture: the paint mask. Strokes stamp the brush into the mask; the
// native sprite draws with one of the board shaders, which takes the mask as "u_texture1", so
// only the painted parts of the picture show (for the eraser shader, only the unpainted parts).
// The mask is stored upside down (y from the top, stamps flipped) so that it lines up with the
// picture's texture coordinates.
//
// Boards paint through the render texture at the moment they are called (a touch handler, a
// scheduled step). Paint lives only in the mask; nothing is saved.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {
class DrawNode;
class RenderTexture;
class Sprite;
class Texture2D;
}  // namespace engine

// The shader pair a board draws its picture with.
enum EGraphicsBoardMode : int {
    MODE_COLOR = 0,
    MODE_COLOR_WITH_PALETTE = 1,
    MODE_COLOR_WITH_STENCIL = 2,
    MODE_STENCIL = 3,
    MODE_ERASER_WITH_PALETTE = 4,
    // Not a shader: a monster asking for it gets an OverlayGraphicsBoard (layers use MODE_STENCIL).
    MODE_OVERLAY = 5,
};

class GraphicsBoard : public engine::Node {
public:
    // Null when initialisation fails (missing picture or brush, a mode outside 0-4).
    static GraphicsBoard* Create(const std::string& native_file, const std::string& brush_file, int mode,
                                 const engine::Color4B& colour);
    // An empty board (no picture, brush or mask), filled later by CopyFrom.
    static GraphicsBoard* Create();

    // The vertex and fragment shader files of a mode; empty names outside 0-4.
    static const char* VertexShaderFile(int mode);
    static const char* FragmentShaderFile(int mode);

    bool InitWithFile(const std::string& native_file, const std::string& brush_file, int mode,
                      const engine::Color4B& colour);
    bool InitWithFile(engine::Sprite* native, engine::Sprite* brush, int mode, const engine::Color4B& colour);

    // Gives the native sprite the mode's program (built once, shared through the program cache)
    // with the mask bound to "u_texture1". A mode outside 0-4 is logged and changes nothing.
    void SetShader(int mode);
    // A null sprite keeps the current brush; either way the brush paints with `colour`.
    void SetBrush(engine::Sprite* brush, const engine::Color4B& colour);
    // A null sprite keeps the current brush, which from now on removes paint; `fill` first paints
    // the whole mask so that erasing starts from full paint.
    void SetEraser(engine::Sprite* eraser, bool fill);
    bool IsEraser() const;

    // One stroke segment between two points of the board's parent space: a stamp per unit of
    // length, from `from` up to but not including `to` (the start of the next segment).
    void BrushMove(const engine::Vec2& from, const engine::Vec2& to);
    void ClearRenderTexture();
    // Fades the paint out over `seconds` (one step per frame); 0 s or less clears at once.
    void ClearRenderTextureSlowly(float seconds);
    // Becomes a copy of `src`: picture, brush texture, mode at once; the paint on the next frame.
    void CopyFrom(GraphicsBoard* src);

    engine::Sprite* native_sprite() const { return native_sprite_; }
    engine::Sprite* graphics_sprite() const { return brush_.get(); }
    engine::RenderTexture* render_texture() const { return render_texture_.get(); }
    engine::Size graphics_board_size() const;
    int mode() const { return mode_; }
    float clear_alpha() const { return clear_alpha_; }
    bool IsClearingSlowly() const;

    using engine::Node::setPosition;
    void setPosition(const engine::Vec2& pos) override;
    void setAnchorPoint(const engine::Vec2& anchor) override;
    const char* typeName() const override { return "GraphicsBoard"; }

    ~GraphicsBoard() override;

private:
    GraphicsBoard() = default;

    bool CreateRenderTexture(const engine::Size& size);
    void AddNativeSprite(engine::Sprite* native);
    void FadeStep(float dt);
    void DrawCopy(engine::Texture2D* mask);
    engine::Sprite* Stamp(size_t index);

    engine::Sprite* native_sprite_ = nullptr;          // a child of the board
    engine::RefPtr<engine::Sprite> brush_;
    engine::RefPtr<engine::RenderTexture> render_texture_;
    float clear_alpha_ = 1.0f;
    float clear_duration_ = 0.5f;
    std::vector<engine::RefPtr<engine::Sprite>> stamps_;  // reused from segment to segment
    int mode_ = -1;
    engine::RefPtr<engine::DrawNode> fade_dot_;
};

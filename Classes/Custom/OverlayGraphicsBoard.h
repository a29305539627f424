// OverlayGraphicsBoard: painting boards stacked so that successive colours lie on top of each
// other. Each layer is a GraphicsBoard in MODE_STENCIL, a child of the overlay (later layers draw
// over earlier ones); painting always goes to the top layer. A layered slow clear fades every
// layer and then keeps only the top one, so the colour in use stays ready without a new layer.
#pragma once

#include <string>
#include <vector>

#include "Custom/GraphicsBoard.h"

class OverlayGraphicsBoard : public engine::Node {
public:
    // Null when the first layer cannot be made.
    static OverlayGraphicsBoard* Create(const std::string& native_file, const std::string& brush_file,
                                        const engine::Color4B& colour);

    // Pushes a MODE_STENCIL layer of this picture and brush on top; the layers below stay visible.
    void ChangeGraphicsBoard(const std::string& native_file, const std::string& brush_file,
                             const engine::Color4B& colour);
    // Pushes an empty layer (for CopyFrom) and returns it.
    GraphicsBoard* ChangeGraphicsBoardNull();
    bool IsCurrentNative(const std::string& path) const { return current_native_ == path; }
    bool IsNullNative() const { return current_native_.empty(); }

    // These act on the top layer; with no layer they do nothing (IsEraser is then false).
    void SetBrush(engine::Sprite* brush, const engine::Color4B& colour);
    void SetEraser(engine::Sprite* eraser, bool fill);
    bool IsEraser() const;
    // Points in the overlay's parent space, painted on the top layer.
    void BrushMove(const engine::Vec2& from, const engine::Vec2& to);

    void ClearGraphicsBoards();
    // Every layer fades out over 1.2 s; 1.3 s later only the top layer is kept.
    void ClearGraphicsBoardsSlowly();
    void CopyFrom(OverlayGraphicsBoard* src);

    const std::vector<GraphicsBoard*>& boards() const { return boards_; }
    GraphicsBoard* top_board() const { return boards_.empty() ? nullptr : boards_.back(); }
    const std::string& current_native() const { return current_native_; }
    const char* typeName() const override { return "OverlayGraphicsBoard"; }

    ~OverlayGraphicsBoard() override;

    static constexpr float kLayerFadeSeconds = 1.2f;
    static constexpr float kLayerMergeDelay = 1.3f;

private:
    OverlayGraphicsBoard() = default;
    void PushLayer(GraphicsBoard* board);
    void KeepTopLayerOnly();

    std::vector<GraphicsBoard*> boards_;  // children, bottom first
    std::string current_native_;
};

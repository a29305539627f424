// MonsterPaintSurface: the painting surface of one monster — a GraphicsBoard or an
// OverlayGraphicsBoard laid exactly over the monster's picture, plus the coverage squares that
// say when the zone is fully painted (or fully erased).
//
// A monster whose row has event 20 {20, mode, brush res, eraser res} owns one; event 26 rows
// {26, x, y} give the coverage squares (100 x 100 around each point, in the picture's own
// space, origin bottom-left). The board is a sibling of the picture (same parent, same
// z-order) and is rebuilt whenever the picture changes.
//
// Stroke protocol (the painting tool drives it): SetBrushOrEraser, set_is_drawing(true) and
// set_last_draw_point(paint point) at touch begin; DrawBoard(paint point) at every move (a
// segment is drawn once the finger has moved 40 units); set_is_drawing(false) and
// IsGraphicsBoardFulfil() at touch end.
#pragma once

#include <string>
#include <vector>

#include "Custom/GraphicsBoard.h"
#include "Custom/OverlayGraphicsBoard.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine::ui {
class ImageView;
}

// One coverage square.
struct GraphicsPassInfo {
    enum State : int { UNTOUCHED = 0, PAINTED = 1, ERASED = 2 };
    engine::Rect rect;
    int state = UNTOUCHED;
};

// What the monster's row says about its surface (event 20 and the event 26 rows).
struct MonsterPaintConfig {
    int mode = -1;          // EGraphicsBoardMode; MODE_OVERLAY (5) for a stacked board
    int brush_res = 0;      // game resource of the brush; 0 none
    int eraser_res = 0;     // game resource of the eraser; 0 none
    std::vector<engine::Vec2> areas;  // coverage square centres
    bool enabled() const { return mode >= 0; }
};

class MonsterPaintSurface {
public:
    static constexpr float kStrokeStep = 40.0f;     // finger travel before a segment is drawn
    static constexpr float kAreaSize = 100.0f;      // side of a coverage square
    static constexpr float kEraserScale = 2.4f;     // eraser stamps are this much bigger
    static constexpr float kSlowClearSeconds = 0.5f;

    MonsterPaintSurface() = default;
    ~MonsterPaintSurface();
    MonsterPaintSurface(const MonsterPaintSurface&) = delete;
    MonsterPaintSurface& operator=(const MonsterPaintSurface&) = delete;

    void set_config(const MonsterPaintConfig& config) { config_ = config; }
    const MonsterPaintConfig& config() const { return config_; }

    // Builds the board over `picture` (replacing the one there was) from the picture's file and
    // game resource `brush_res`, in board mode `mode`. False (one log line, no board) when the
    // picture is null, the resource is missing or the board cannot be made.
    bool Build(engine::ui::ImageView* picture, int brush_res, int mode);
    // Takes the board off the screen and forgets it.
    void Remove();
    bool HasBoard() const { return graphics_board_ || overlay_board_; }

    // The coverage squares anew from the config, all untouched.
    void InitGraphicsBoardFulfilRecord();
    void ResetGraphicsBoardFulfilRecord();
    // Every square containing `local` (picture space) becomes painted or erased.
    void RecordGraphicsBoardFulfil(bool brush, const engine::Vec2& local);
    bool IsGraphicsBoardFulfil() const;

    // Overlay only: pushes a layer of colour board `res` (a game resource) unless it is on top.
    void ChangeGraphicsBoard(int res, bool brush);
    void ChangeGraphicsBoard(const std::string& native_path, bool brush);
    // An overlay with no layer (a reset zone before its first colour).
    bool IsGraphicsBoardNull() const;

    void SetBrushOrEraser(bool brush);
    // One stroke step to `touch_world` (world space): see the stroke protocol above.
    void DrawBoard(const engine::Vec2& touch_world);

    void ClearBoard();
    void ClearBoardSlowly();

    // This surface becomes a copy of `src`'s board over `picture` (the paint arrives next frame).
    bool CopyFrom(const MonsterPaintSurface& src, engine::ui::ImageView* picture);

    bool is_drawing() const { return is_drawing_; }
    void set_is_drawing(bool drawing) { is_drawing_ = drawing; }
    bool is_brush() const { return is_brush_; }
    const engine::Vec2& last_draw_point() const { return last_draw_point_; }
    void set_last_draw_point(const engine::Vec2& p) { last_draw_point_ = p; }
    GraphicsBoard* graphics_board() const { return graphics_board_.get(); }
    OverlayGraphicsBoard* overlay_board() const { return overlay_board_.get(); }
    const std::vector<GraphicsPassInfo>& pass_infos() const { return pass_infos_; }
    engine::ui::ImageView* picture() const { return picture_; }

private:
    bool IsEraser() const;

    MonsterPaintConfig config_;
    engine::ui::ImageView* picture_ = nullptr;  // the monster's picture (owned by the layout)
    engine::RefPtr<GraphicsBoard> graphics_board_;
    engine::RefPtr<OverlayGraphicsBoard> overlay_board_;
    std::vector<GraphicsPassInfo> pass_infos_;
    bool is_drawing_ = false;
    bool is_brush_ = true;
    engine::Vec2 last_draw_point_;
};

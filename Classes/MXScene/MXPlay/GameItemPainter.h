// GameItemPainter: the painting side of a tool (row events 60, 68, 70, 72, 73): strokes on the boards of
// the monsters its rows name, their default and picked boards, and the clearing of overlays.
// GameItemWidget owns one and forwards its painting calls here; the fulfilled flag a stroke sets
// stays the tool's own.
#pragma once

#include <vector>

#include "engine/base/Geometry.h"

class GameItemWidget;
class GameMonsterWidget;

class GameItemPainter {
public:
    explicit GameItemPainter(GameItemWidget& item) : item_(item) {}
    GameItemPainter(const GameItemPainter&) = delete;
    GameItemPainter& operator=(const GameItemPainter&) = delete;

    // Where a stroke lands for a touch at `p`: the centre of the trigger rectangle.
    engine::Vec2 PaintPoint(const engine::Vec2& p) const;
    void TouchDrawBegin();
    void TouchDrawMove();
    // Ends the strokes; the tool is fulfilled when every painted board is.
    void TouchDrawEnd();
    void ChangeGraphicsBoardDefault();
    void ChangeTargetGraphicsBoard(int board);
    void OnTouchChangeItem(int colour);
    void ClearOverlayGraphics();

private:
    // Monsters of the painting rows (60, then 68) that carry a board.
    std::vector<GameMonsterWidget*> PaintedMonsters() const;

    GameItemWidget& item_;
};

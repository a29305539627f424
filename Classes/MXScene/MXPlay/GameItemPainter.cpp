/*
 * Turns touch positions on a tool into strokes on monsters' boards and swaps or clears those
 * boards. The table rows for the tool's events choose the monsters, and each row is checked before
 * its monster is looked up. A touch runs begin, move and end in that order: begin picks brush or
 * eraser and the starting point, move draws to the next point, and end works out the fulfilled
 * flag that GameItemWidget::CheckItemFulfil later reads. Clearing boards also starts the tool's
 * play action.
 */
#include "MXScene/MXPlay/GameItemPainter.h"

#include "MXAssert.h"
#include "MXData/MXFsmEventIds.h"
#include "MXData/MXItemInfo.h"
#include "MXData/MXStaticItemTbl.h"
#include "MXScene/MXLayoutManager.h"
#include "MXScene/MXPlay/GameItemWidget.h"
#include "MXScene/MXPlay/GameMonsterWidget.h"
#include "engine/ui/Widget.h"

using namespace engine;

namespace {
bool MonsterHas(GameMonsterWidget* monster, int event) { return monster && monster->HasEvent(event); }
}  // namespace

// Subtracting size times anchor turns the anchor position into the picture's lower-left corner.
// For p (300, 200), size 100x80, anchor (0.5, 0.5) and trigger (10, 20, 40, 20) the result is (300
// - 50 + 30, 200 - 40 + 30) = (280, 190). Without a picture or a table row p comes back unchanged.
Vec2 GameItemPainter::PaintPoint(const Vec2& p) const {
    StaticItem* row = item_.static_item();
    if (!item_.widget_ || !row) return p;
    const Size& size = item_.widget_->getContentSize();
    const Vec2& anchor = item_.widget_->getAnchorPoint();
    const Rect& t = row->trigger();
    return p - Vec2(size.width * anchor.x, size.height * anchor.y) +
           Vec2(t.origin.x + t.size.width / 2, t.origin.y + t.size.height / 2);
}

// The list is not deduplicated: a monster named by two valid rows appears twice and is drawn on
// twice per move.
std::vector<GameMonsterWidget*> GameItemPainter::PaintedMonsters() const {
    std::vector<GameMonsterWidget*> out;
    for (int event : {ITEM_EVENT_PAINT, ITEM_EVENT_BOARDS}) {
        for (const auto& row : item_.Rows(event)) {
            if (row.size() < 2 || row[1] <= 0) {
                MXLogAssert();  // a painting row names its monster: {60, monster, 0|1}
                continue;
            }
            // Rows count monsters from 1 and the lookup counts from 0, so {60, 5, 0} means monster
            // 4.
            GameMonsterWidget* monster = GameItemWidget::monster_widget(row[1] - 1);
            if (MX_ASSERT_LOG(monster) && MonsterHas(monster, MONSTER_EVENT_BOARD)) out.push_back(monster);
        }
    }
    return out;
}

void GameItemPainter::TouchDrawBegin() {
    if (!item_.HasEvent(ITEM_EVENT_PAINT) && !item_.HasEvent(ITEM_EVENT_BOARDS)) return;
    if (item_.item_info_) item_.item_info_->use();
    const Vec2 point = PaintPoint(item_.widget_ ? item_.widget_->getTouchBeganPosition() : Vec2());
    for (int event : {ITEM_EVENT_PAINT, ITEM_EVENT_BOARDS}) {
        for (const auto& row : item_.Rows(event)) {
            if (row.size() < 2 || row[1] <= 0) continue;
            GameMonsterWidget* monster = GameItemWidget::monster_widget(row[1] - 1);
            if (!MX_ASSERT_LOG(monster) || !MonsterHas(monster, MONSTER_EVENT_BOARD)) continue;
            // A third value of 0, or none, means brush; any other value means eraser.
            const bool brush = row.size() < 3 || row[2] == 0;
            monster->SetBrushOrEraser(brush);
            monster->set_is_drawing(true);
            monster->set_last_draw_point(point);
        }
    }
}

void GameItemPainter::TouchDrawMove() {
    if (!item_.HasEvent(ITEM_EVENT_PAINT) && !item_.HasEvent(ITEM_EVENT_BOARDS)) return;
    const Vec2 point = PaintPoint(item_.widget_ ? item_.widget_->getTouchMovePosition() : Vec2());
    for (GameMonsterWidget* monster : PaintedMonsters()) monster->DrawBoard(point);
}

void GameItemPainter::TouchDrawEnd() {
    if (!item_.HasEvent(ITEM_EVENT_PAINT) && !item_.HasEvent(ITEM_EVENT_BOARDS)) return;
    const std::vector<GameMonsterWidget*> monsters = PaintedMonsters();
    // Starting from false on an empty list keeps a tool without a usable board from counting as
    // fulfilled.
    bool all = !monsters.empty();
    for (GameMonsterWidget* monster : monsters) {
        monster->set_is_drawing(false);
        if (!monster->IsGraphicsBoardFulfil()) all = false;
    }
    // Each stroke's end overwrites the flag, so it can also go back to false.
    item_.fulfilled_ = all;
}

void GameItemPainter::ChangeGraphicsBoardDefault() {
    if (!item_.HasEvent(ITEM_EVENT_BOARDS)) return;
    const bool force = item_.HasEvent(ITEM_EVENT_FORCE_DEFAULT_BOARD);
    for (const auto& row : item_.Rows(ITEM_EVENT_BOARDS)) {
        if (row.size() < 4 || row[1] <= 0) {
            MXLogAssert();  // {68, monster, 0|1, default board}
            continue;
        }
        GameMonsterWidget* monster = GameItemWidget::monster_widget(row[1] - 1);
        if (!MX_ASSERT_LOG(monster)) continue;
        // A board that is already there stays, with its strokes, unless the force event is in the
        // row.
        if (force || monster->IsGraphicsBoardNull()) monster->ChangeGraphicsBoard(row[3], row[2] == 0);
    }
}

void GameItemPainter::ChangeTargetGraphicsBoard(int board) {
    for (const auto& row : item_.Rows(ITEM_EVENT_BOARDS)) {
        if (row.size() < 3 || row[1] <= 0) continue;
        GameMonsterWidget* monster = GameItemWidget::monster_widget(row[1] - 1);
        if (MX_ASSERT_LOG(monster)) monster->ChangeGraphicsBoard(board, row[2] == 0);
    }
}

// The colour is an index into the colour rows in table order: colour 2 uses the second value of
// the third row as the board. An index out of range changes nothing.
void GameItemPainter::OnTouchChangeItem(int colour) {
    const auto rows = item_.Rows(ITEM_EVENT_COLOUR_BOARDS);
    if (colour < 0 || colour >= static_cast<int>(rows.size()) || rows[colour].size() < 2) return;
    ChangeTargetGraphicsBoard(rows[colour][1]);
}

void GameItemPainter::ClearOverlayGraphics() {
    if (!item_.HasEvent(ITEM_EVENT_CLEAR_BOARDS)) return;
    for (const auto& row : item_.Rows(ITEM_EVENT_CLEAR_BOARDS))
        for (size_t i = 1; i < row.size(); ++i) {
            GameMonsterWidget* monster = row[i] > 0 ? GameItemWidget::monster_widget(row[i] - 1) : nullptr;
            if (MX_ASSERT_LOG(monster)) monster->ClearBoardSlowly();
        }
    // The flag is set before the play action starts; when a play animation completes,
    // AnimationMovementEventListener clears it and brings the picture back.
    item_.returning_ = true;
    MXLayout* content = MXLayoutManager::SharedLayoutManager().GetLayout(LAYOUT_GAME_CONTENT);
    item_.OnItemPlay(content ? content->logic() : nullptr);
}

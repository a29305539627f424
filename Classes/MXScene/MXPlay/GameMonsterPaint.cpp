// The painting side of GameMonsterWidget: its row's surface (events 20, 24, 26) over its picture.
#include "MXAssert.h"
#include "MXData/MXStaticMonsterTbl.h"
#include "MXScene/MXLayoutManager.h"
#include "MXScene/MXPlay/GameMonsterWidget.h"
#include "MXScene/MXPlay/MXGameContent.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/ui/ImageView.h"

using namespace engine;

// Routes painting calls to the monster's surface and copies one monster's look onto another. The
// surface is built over the picture from the brush resource and mode in its config, so the config
// has to be set first; when it is not enabled, nothing is built. Strokes, brush changes and board
// changes are dropped while the monster is inert, while the fulfilment record, the queries and the
// clears go straight through to the surface.
void GameMonsterWidget::InitGraphics() {
    if (!surface_.config().enabled()) return;
    ui::ImageView* picture = img_widget();
    if (!MX_ASSERT_LOG(picture)) return;
    InitGraphics(picture, surface_.config().brush_res, surface_.config().mode);
}

void GameMonsterWidget::InitGraphics(ui::ImageView* picture, int brush_res, int mode) {
    if (!picture) return;
    surface_.Build(picture, brush_res, mode);
}

void GameMonsterWidget::InitGraphicsBoardFulfilRecord() { surface_.InitGraphicsBoardFulfilRecord(); }

void GameMonsterWidget::ChangeGraphicsBoard(int res, bool brush) {
    if (!inert_) surface_.ChangeGraphicsBoard(res, brush);
}

void GameMonsterWidget::ChangeGraphicsBoard(const std::string& native_path, bool brush) {
    if (!inert_) surface_.ChangeGraphicsBoard(native_path, brush);
}

bool GameMonsterWidget::IsGraphicsBoardNull() const { return surface_.IsGraphicsBoardNull(); }

void GameMonsterWidget::SetBrushOrEraser(bool brush) {
    if (!inert_) surface_.SetBrushOrEraser(brush);
}

void GameMonsterWidget::DrawBoard(const Vec2& touch_world) {
    if (!inert_) surface_.DrawBoard(touch_world);
}

void GameMonsterWidget::RecordGraphicsBoardFulfil(bool brush, const Vec2& local) {
    surface_.RecordGraphicsBoardFulfil(brush, local);
}

bool GameMonsterWidget::IsGraphicsBoardFulfil() const { return surface_.IsGraphicsBoardFulfil(); }

void GameMonsterWidget::ResetGraphicsBoardFulfilRecord() { surface_.ResetGraphicsBoardFulfilRecord(); }

void GameMonsterWidget::ClearBoard() { surface_.ClearBoard(); }

void GameMonsterWidget::ClearBoardSlowly() { surface_.ClearBoardSlowly(); }

void GameMonsterWidget::ClearBoardDelay() {
    // Either board can carry the delayed action; with neither there is nothing to clear and
    // nothing is scheduled.
    Node* board = surface_.graphics_board() ? static_cast<Node*>(surface_.graphics_board())
                                            : static_cast<Node*>(surface_.overlay_board());
    if (!board) return;
    // On the board itself, so the ready state's stop of the picture's actions cannot cancel it.
    RefPtr<GameMonsterWidget> self(this);
    board->runAction(Sequence::create(DelayTime::create(0), CallFunc::create([self] {
        // The painting and its fulfilment record are cleared together, so an empty board does not
        // still count as painted.
        self->surface_.ClearBoard();
        self->surface_.ResetGraphicsBoardFulfilRecord();
    })));
}

void GameMonsterWidget::CopyFromMonster(GameMonsterWidget* src) {
    // Both ends must be usable; a null source is accepted and simply copies nothing.
    if (inert_ || !src || src->inert_) return;
    ui::ImageView* from = src->img_widget();
    ui::ImageView* to = img_widget();
    if (!MX_ASSERT_LOG(from && to)) return;
    to->loadTexture(from->getTextureFile(), from->getTextureType());
    to->setVisible(from->isVisible());
    to->setOpacity(from->getOpacity());
    // The painting is copied only when the source row has a board event, and onto this monster's
    // own picture, which by now shows the source's texture.
    if (src->HasEvent(MONSTER_EVENT_BOARD)) surface_.CopyFrom(src->surface_, to);
}

void GameMonsterWidget::CopyFromMonsterEvent() {
    if (inert_ || !HasEvent(MONSTER_EVENT_COPY_FROM)) return;
    MXLayout* layout = MXLayoutManager::SharedLayoutManager().GetLayout(LAYOUT_GAME_CONTENT);
    auto* content = layout ? layout->logic_cast<MXGameContent>() : nullptr;
    if (!MX_ASSERT_LOG(content)) return;
    // The row counts monsters from 1 while the lookup counts from 0, so a parameter of 5 copies
    // from monster 4.
    CopyFromMonster(content->monster(EventParm(MONSTER_EVENT_COPY_FROM, PARM_INDEX_1) - 1));
}

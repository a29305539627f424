/*
 * Keeps a stack of painting boards and forwards brush, eraser and stroke calls to the last one.
 * The list holds plain pointers to boards that the node owns as children, so the two are changed
 * together, and the list's end is the layer drawn on top. Clearing either drops the layers at once
 * or fades them and merges the stack later by a delayed action.
 */
#include "Custom/OverlayGraphicsBoard.h"

#include "MXAssert.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Sprite.h"

using engine::Color4B;
using engine::Sprite;
using engine::Vec2;

OverlayGraphicsBoard* OverlayGraphicsBoard::Create(const std::string& native_file, const std::string& brush_file,
                                                   const Color4B& colour) {
    auto* overlay = new OverlayGraphicsBoard();
    overlay->init();
    overlay->setAnchorPoint(Vec2(0.5f, 0.5f));
    overlay->ChangeGraphicsBoard(native_file, brush_file, colour);
    // The layer call returns nothing, so an empty stack is the sign that it failed.
    if (overlay->boards_.empty()) {
        delete overlay;
        return nullptr;
    }
    overlay->autorelease();
    return overlay;
}

OverlayGraphicsBoard::~OverlayGraphicsBoard() { ClearGraphicsBoards(); }

void OverlayGraphicsBoard::PushLayer(GraphicsBoard* board) {
    board->setAnchorPoint(Vec2(0.5f, 0.5f));
    addChild(board);
    boards_.push_back(board);
}

void OverlayGraphicsBoard::ChangeGraphicsBoard(const std::string& native_file, const std::string& brush_file,
                                               const Color4B& colour) {
    GraphicsBoard* board = GraphicsBoard::Create(native_file, brush_file, MODE_STENCIL, colour);
    // On failure the stack and the current picture name stay as they were.
    if (!MX_ASSERT_LOG(board)) return;
    PushLayer(board);
    current_native_ = native_file;
}

GraphicsBoard* OverlayGraphicsBoard::ChangeGraphicsBoardNull() {
    GraphicsBoard* board = GraphicsBoard::Create();
    if (!MX_ASSERT_LOG(board)) return nullptr;
    PushLayer(board);
    return board;
}

void OverlayGraphicsBoard::SetBrush(Sprite* brush, const Color4B& colour) {
    if (GraphicsBoard* top = top_board()) top->SetBrush(brush, colour);
}

void OverlayGraphicsBoard::SetEraser(Sprite* eraser, bool fill) {
    if (GraphicsBoard* top = top_board()) top->SetEraser(eraser, fill);
}

bool OverlayGraphicsBoard::IsEraser() const {
    GraphicsBoard* top = top_board();
    return top && top->IsEraser();
}

void OverlayGraphicsBoard::BrushMove(const Vec2& from, const Vec2& to) {
    GraphicsBoard* top = top_board();
    if (!top) return;
    if (!MX_ASSERT_LOG(top->native_sprite())) return;
    // The layers are centred on the overlay: move the points to the top picture's corner.
    const engine::Size size = top->native_sprite()->getContentSize();
    const Vec2& anchor = getAnchorPoint();
    // With the overlay at (200, 300), anchor 0.5 and a 100 x 80 picture, the corner is (150, 260),
    // so a touch at (160, 270) becomes (10, 10) on the layer.
    const Vec2 corner(getPositionX() - size.width * anchor.x, getPositionY() - size.height * anchor.y);
    top->BrushMove(from - corner, to - corner);
}

void OverlayGraphicsBoard::ClearGraphicsBoards() {
    for (GraphicsBoard* board : boards_) removeChild(board, true);
    boards_.clear();
    current_native_.clear();
}

void OverlayGraphicsBoard::ClearGraphicsBoardsSlowly() {
    for (GraphicsBoard* board : boards_) board->ClearRenderTextureSlowly(kLayerFadeSeconds);
    // The merge waits 0.1 s longer than the fade. It keeps whichever layer is on top when it runs,
    // so one pushed during the wait survives.
    runAction(engine::Sequence::create(engine::DelayTime::create(kLayerMergeDelay),
                                       engine::CallFunc::create([this] { KeepTopLayerOnly(); })));
}

void OverlayGraphicsBoard::KeepTopLayerOnly() {
    if (boards_.size() < 2) return;
    GraphicsBoard* top = boards_.back();
    // The top board leaves the list first, so the loop removes only those below it.
    boards_.pop_back();
    for (GraphicsBoard* board : boards_) removeChild(board, true);
    boards_.assign(1, top);
}

void OverlayGraphicsBoard::CopyFrom(OverlayGraphicsBoard* src) {
    // Copying onto itself would empty the source on the next line.
    if (!src || src == this) return;
    ClearGraphicsBoards();
    for (GraphicsBoard* layer : src->boards_)
        if (GraphicsBoard* board = ChangeGraphicsBoardNull()) board->CopyFrom(layer);
    // Set last, because clearing emptied the name and pushing empty layers does not fill it.
    current_native_ = src->current_native_;
}

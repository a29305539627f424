/*
 * Puts a paintable board over a picture and keeps track of how much of it has been covered. Build
 * creates either a single board or a stacked overlay and never both, so the other methods test the
 * two pointers in turn and act on the one that is set. DrawBoard turns finger moves into brush
 * segments and marks coverage squares, which IsGraphicsBoardFulfil later compares with the tool in
 * use. The config has to be set before Build, because the squares are made from it there.
 */
#include "MXScene/MXPlay/MonsterPaintSurface.h"

#include "Custom/GraphicsBoard.h"
#include "Custom/OverlayGraphicsBoard.h"
#include "MXAssert.h"
#include "MXData/MXStaticResTbl.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"

using namespace engine;

namespace {
const Color4B kWhite(255, 255, 255, 255);

StaticRes* GameRes(int id) { return MXStaticResTbl::SharedStaticResTbl().static_game_res(id); }

// The picture's rectangle in its parent's space (unscaled content size, as the strokes measure it).
Rect PictureRect(const ui::ImageView* picture) {
    // Gives the bottom-left corner by taking the anchor's share of the size off the position: a
    // 200 x 300 picture at (320, 480) with a centre anchor starts at (220, 330).
    const Size size = picture->getContentSize();
    const Vec2 pos = picture->getPosition();
    const Vec2 anchor = picture->getAnchorPoint();
    return Rect(pos.x - size.width * anchor.x, pos.y - size.height * anchor.y, size.width, size.height);
}
}  // namespace

// Only the references are dropped here; detaching a board from its parent is the work of Remove.
MonsterPaintSurface::~MonsterPaintSurface() = default;

// Detaches before the reference goes, since the parent node holds the board too and would keep
// showing it. The squares, the config and the picture pointer stay, so callers test HasBoard to
// know whether painting is possible.
void MonsterPaintSurface::Remove() {
    if (graphics_board_) graphics_board_->removeFromParent();
    if (overlay_board_) overlay_board_->removeFromParent();
    graphics_board_.reset();
    overlay_board_.reset();
}

// The old board goes first, so a failed build leaves the surface with no board at all. Brush and
// mode come from the arguments, while the squares come from config_; CopyFrom passes matching
// values for both.
bool MonsterPaintSurface::Build(ui::ImageView* picture, int brush_res, int mode) {
    Remove();
    if (!picture) return false;
    picture_ = picture;
    Node* parent = picture->getParent();
    StaticRes* brush = GameRes(brush_res);
    if (!MX_ASSERT_LOG(brush && parent)) {
        Log::error("Painting board: no brush resource %d", brush_res);
        return false;
    }
    const std::string& native = picture->getTextureFile();
    if (mode == MODE_OVERLAY) {
        OverlayGraphicsBoard* overlay = OverlayGraphicsBoard::Create(native, brush->res(), kWhite);
        if (!MX_ASSERT_LOG(overlay)) return false;
        overlay_board_ = overlay;
        overlay->setAnchorPoint(Vec2(0.5f, 0.5f));
        parent->addChild(overlay, picture->getLocalZOrder());
        overlay->setPosition(picture->getPosition());
        overlay->setScaleX(picture->getScaleX());
        overlay->setScaleY(picture->getScaleY());
    } else {
        GraphicsBoard* board = GraphicsBoard::Create(native, brush->res(), mode, kWhite);
        if (!MX_ASSERT_LOG(board)) return false;
        graphics_board_ = board;
        board->setAnchorPoint(Vec2(0, 0));
        parent->addChild(board, picture->getLocalZOrder());
        // The picture's own corner is taken to world space and back into the parent's space, so
        // the board's bottom-left lands on it whatever anchor or scale the picture has.
        board->setPosition(parent->convertToNodeSpace(picture->convertToWorldSpace(Vec2(0, 0))));
        board->setScaleX(picture->getScaleX());
        board->setScaleY(picture->getScaleY());
    }
    is_brush_ = true;
    InitGraphicsBoardFulfilRecord();
    return true;
}

// ---- coverage --------------------------------------------------------------------------------

void MonsterPaintSurface::InitGraphicsBoardFulfilRecord() {
    if (config_.areas.empty()) return;
    pass_infos_.clear();
    const float half = kAreaSize * 0.5f;
    // Each configured point is the centre of its square: (150, 80) gives x from 100 to 200 and y
    // from 30 to 130.
    for (const Vec2& c : config_.areas)
        pass_infos_.push_back({Rect(c.x - half, c.y - half, kAreaSize, kAreaSize), GraphicsPassInfo::UNTOUCHED});
}

void MonsterPaintSurface::ResetGraphicsBoardFulfilRecord() {
    for (GraphicsPassInfo& info : pass_infos_) info.state = GraphicsPassInfo::UNTOUCHED;
}

// One point inside a square marks the whole square. The loop doesn't stop at the first hit because
// squares may overlap, and the latest tool wins: erasing in a painted square turns it to ERASED.
void MonsterPaintSurface::RecordGraphicsBoardFulfil(bool brush, const Vec2& local) {
    for (GraphicsPassInfo& info : pass_infos_)
        if (info.rect.containsPoint(local)) info.state = brush ? GraphicsPassInfo::PAINTED : GraphicsPassInfo::ERASED;
}

bool MonsterPaintSurface::IsEraser() const {
    if (overlay_board_) return overlay_board_->IsEraser();
    if (graphics_board_) return graphics_board_->IsEraser();
    return false;
}

// The tool now on the board decides which state counts, so a fully painted zone stops being
// fulfilled once the eraser is chosen. An untouched square fails for both tools, and a zone
// without squares is fulfilled from the start.
bool MonsterPaintSurface::IsGraphicsBoardFulfil() const {
    const int wanted = IsEraser() ? GraphicsPassInfo::ERASED : GraphicsPassInfo::PAINTED;
    for (const GraphicsPassInfo& info : pass_infos_)
        if (info.state != wanted) return false;
    return true;
}

// ---- colours, brush and eraser -----------------------------------------------------------------

void MonsterPaintSurface::ChangeGraphicsBoard(int res, bool brush) {
    if (!overlay_board_) return;
    StaticRes* record = GameRes(res);
    if (!MX_ASSERT_LOG(record)) return;
    ChangeGraphicsBoard(record->res(), brush);
}

void MonsterPaintSurface::ChangeGraphicsBoard(const std::string& native_path, bool brush) {
    // A colour whose file is already current is skipped, so picking it again doesn't stack a
    // second layer.
    if (!overlay_board_ || overlay_board_->IsCurrentNative(native_path)) return;
    const int stamp = brush ? config_.brush_res : config_.eraser_res;
    if (stamp == 0) return;
    StaticRes* record = GameRes(stamp);
    if (!MX_ASSERT_LOG(record)) return;
    overlay_board_->ChangeGraphicsBoard(native_path, record->res(), kWhite);
    // A new layer paints with the brush, whatever the one below was doing.
    is_brush_ = true;
}

// False for a single board and when there is no board, not only for an overlay that has layers.
bool MonsterPaintSurface::IsGraphicsBoardNull() const { return overlay_board_ && overlay_board_->boards().empty(); }

// is_brush_ changes only at the end, after the resource and the eraser sprite were found. A failed
// switch therefore keeps the old tool, and the same call can be tried again.
void MonsterPaintSurface::SetBrushOrEraser(bool brush) {
    if (brush == is_brush_) return;
    const int res = brush ? config_.brush_res : config_.eraser_res;
    if (res == 0) return;
    StaticRes* record = GameRes(res);
    if (!MX_ASSERT_LOG(record)) return;
    if (brush) {
        if (graphics_board_) graphics_board_->SetBrush(Sprite::create(record->res()), kWhite);
        if (overlay_board_) overlay_board_->SetBrush(Sprite::create(record->res()), kWhite);
    } else {
        Sprite* eraser = Sprite::create(record->res());
        if (!MX_ASSERT_LOG(eraser)) return;
        eraser->setScale(kEraserScale);
        if (graphics_board_) graphics_board_->SetEraser(eraser, false);
        if (overlay_board_) overlay_board_->SetEraser(eraser, false);
    }
    is_brush_ = brush;
}

// ---- strokes -------------------------------------------------------------------------------------

void MonsterPaintSurface::DrawBoard(const Vec2& touch_world) {
    if (!config_.enabled() || !is_drawing_ || !picture_ || !HasBoard()) return;
    // A short move returns without touching last_draw_point_, so small steps add up: from 0, a
    // move to 25 draws nothing and the next to 50 draws one segment from 0 to 50.
    if (last_draw_point_.distance(touch_world) < kStrokeStep) return;
    Node* parent = picture_->getParent();
    if (!parent) return;
    const Vec2 p = parent->convertToNodeSpace(touch_world);
    const Rect rect = PictureRect(picture_);
    if (rect.containsPoint(p)) {
        const Vec2 from = parent->convertToNodeSpace(last_draw_point_);
        // The squares are measured from the picture's corner: with the corner at (220, 330), a
        // touch at (370, 400) becomes (150, 70). Only this end point is recorded, not the points
        // along the segment.
        const Vec2 local = p - rect.origin;
        if (graphics_board_) {
            graphics_board_->BrushMove(from, p);
            RecordGraphicsBoardFulfil(!graphics_board_->IsEraser(), local);
        }
        if (overlay_board_) {
            overlay_board_->BrushMove(from, p);
            RecordGraphicsBoardFulfil(!overlay_board_->IsEraser(), local);
        }
    }
    // Outside the picture the point still moves, so re-entering starts a fresh segment.
    last_draw_point_ = touch_world;
}

void MonsterPaintSurface::ClearBoard() {
    if (graphics_board_) graphics_board_->ClearRenderTexture();
    if (overlay_board_) overlay_board_->ClearGraphicsBoards();
    ResetGraphicsBoardFulfilRecord();
}

// The squares count as untouched at once, while the paint is still on its way out.
void MonsterPaintSurface::ClearBoardSlowly() {
    if (graphics_board_) graphics_board_->ClearRenderTextureSlowly(kSlowClearSeconds);
    if (overlay_board_) overlay_board_->ClearGraphicsBoardsSlowly();
    ResetGraphicsBoardFulfilRecord();
}

// ---- copies ----------------------------------------------------------------------------------------

bool MonsterPaintSurface::CopyFrom(const MonsterPaintSurface& src, ui::ImageView* picture) {
    if (!src.config_.enabled() || !src.HasBoard()) return false;
    // The config must be in place before Build, which makes the squares from it.
    config_ = src.config_;
    // The copy is built over this picture (which shows the source's file by now), not the
    // source's, so the make-up lands on the dress-up role.
    if (!Build(picture, src.config_.brush_res, src.config_.mode)) return false;
    if (graphics_board_ && src.graphics_board_) graphics_board_->CopyFrom(src.graphics_board_.get());
    if (overlay_board_ && src.overlay_board_) overlay_board_->CopyFrom(src.overlay_board_.get());
    // Has to follow Build, which has just set every square to untouched; this brings over the
    // source's progress. The tool isn't copied: Build leaves the copy on the brush.
    pass_infos_ = src.pass_infos_;
    return true;
}

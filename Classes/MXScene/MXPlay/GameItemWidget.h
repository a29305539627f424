// GameItemWidget: one tool of the salon (shampoo, shower, brushes, lipsticks, dresses ...).
//
// It binds a picture of the tool menu (layout 7) to the tool's table row and runtime state,
// carries an optional skeletal animation laid over the picture, and knows the targets on the
// princess (monsters of layout 6) it acts on. The item menu creates all 63 and calls into them
// from the item machine's handlers; what a tool does is chosen by its row: targets, trigger and
// move rectangles, animations, sounds and event rows (EGameItemFsmEventId).
//
// Sections: set-up · position · look · actions · targets · hits · painting · dressing and
// re-skinning · fulfilment. Painting is GameItemPainter's and dressing GameItemDresser's: the
// tool owns one of each and its calls of those sections forward to them.
//
// Flights home: TurnPos moves the picture, and its completion runs as a separate delayed call on
// the world (one per tool, replaced by the next flight), so a tween that stops the picture's
// actions (the step hint's jump) cannot swallow it and leave the bar unable to take a tool.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "MXData/MXDataEnums.h"
#include "MXScene/MXPlay/GameItemDresser.h"
#include "MXScene/MXPlay/GameItemPainter.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {
class Armature;
class Node;
enum class MovementEventType;
namespace ui {
class Widget;
}
}  // namespace engine

class GameMonsterWidget;
class MXGameMenu;
class MXItemInfo;
class MXLayoutLogic;
class StaticItem;

class GameItemWidget : public engine::Ref {
public:
    using Callback = std::function<void()>;

    // Tag of the picture's home copy (event 56) among the picture's siblings.
    static constexpr int kHomeCopyTag = 70002;
    static constexpr float kFlightSeconds = 0.5f;
    // A face tint (GameToolTable's face_tint) gains this much opacity a move over the face, up to
    // the most it takes.
    static constexpr int kFaceTintStep = 6;
    static constexpr int kFaceTintOpacity = 220;
    // Log lines of a row the tool cannot fully use (tool type, event id / monster class id).
    static constexpr const char* kUnknownEventLine = "Tool %d: unknown event %d in its row is left out";
    static constexpr const char* kMissingTargetLine = "Tool %d: target monster %d is not on the play screen";

    GameItemWidget() = default;
    ~GameItemWidget() override;

    // ---- set-up ------------------------------------------------------------------------------
    bool Init(MXLayoutLogic* logic, int type, engine::ui::Widget* widget, bool remember);
    // Binds the picture (none: nothing more); `remember` takes its position as home. The first
    // animation of the row is laid over it, as a sibling.
    void SetItemUi(MXLayoutLogic* logic, engine::ui::Widget* widget, bool remember, bool touchable);

    int item_type() const { return item_type_; }
    // The class id monster rows name the tool by (type + 1).
    int cls_id() const { return item_type_ + 1; }
    engine::ui::Widget* widget() const { return widget_; }
    engine::Armature* armature() const { return armature_; }
    MXItemInfo* item_info() const { return item_info_; }
    // Null when the tool has no state (its row is missing).
    StaticItem* static_item() const;
    // The row has an entry of this event (EGameItemFsmEventId).
    bool HasEvent(int event) const;
    int target() const { return target_; }
    void set_target(int monster) { target_ = monster; }
    bool fulfilled() const { return fulfilled_; }
    bool returning() const { return returning_; }
    const engine::Vec2& initial_position() const { return initial_position_; }
    // Its place moved (the tool bar's pages spread again for another screen width).
    void MoveInitialPosition(const engine::Vec2& by) { initial_position_ += by; }

    // ---- position ----------------------------------------------------------------------------
    // Home at once.
    void GoInitialPos();
    // A 0.5 s flight to `p` (exponential ease-out); `then` when it lands.
    void TurnPos(const engine::Vec2& p, Callback then = {});
    void TurnInitialPos(Callback then = {});
    // Home + the finger's way since the touch began, kept inside "MoveRange".
    void TouchMove();
    // The tool's face tint fades in a little when its working part is over it.
    void TintFace();
    void CheckItemMoveRange();
    // Flies so that the centre of the trigger rectangle lands on the monster's anchor point.
    void MoveTarget(int monster);
    // A pending flight completion exists (the tool is flying home or to a target).
    bool IsFlying() const;
    // Drops a pending flight completion (the tool was let go some other way).
    void CancelFlight();

    // ---- look --------------------------------------------------------------------------------
    void set_visible(bool visible);
    void ItemShowImg();
    void ItemShowAni();
    // The picture's sibling named after it with "_shadow" (may be absent).
    engine::Node* GetItemShow() const;
    void ShowItemShadow();
    void HideItemShadow();
    void ShowItemFulfil();
    void HideItemFulfil();
    void ResetItemFulfil();
    // The fulfilled mark shows.
    bool MarkShown() const;

    // ---- actions (animations and sounds) -----------------------------------------------------
    void OnItemTouch(MXLayoutLogic* logic);
    void OnItemTrigger(MXLayoutLogic* logic);
    void OnItemPlay(MXLayoutLogic* logic);
    void OnItemRelease(MXLayoutLogic* logic);
    void AnimationMovementEventListener(engine::Armature* node, engine::MovementEventType type,
                                        const std::string& movement);

    // ---- targets -----------------------------------------------------------------------------
    void InitTriggerTarget();
    void add_trigger_target(int monster, engine::ui::Widget* picture);
    void ResetTriggerTarget(int monster);
    void RemoveTrigger(int monster);
    void ClearTriggerTarget() { trigger_targets_.clear(); }
    bool HasTarget(int monster) const { return trigger_targets_.count(monster) != 0; }
    const std::map<int, engine::ui::Widget*>& trigger_targets() const { return trigger_targets_; }
    // The play content's monster (null, asserted, when there is none).
    static GameMonsterWidget* monster_widget(int monster);
    static engine::ui::Widget* monster_ui(int monster);
    // By index into the row's "Target" list; null past its end.
    GameMonsterWidget* monster_widget_at(int index) const;

    // ---- hits --------------------------------------------------------------------------------
    // The trigger rectangle in world space.
    engine::Rect TriggerRect() const;
    int CheckTrigger(bool set_target);
    void CheckAppearMonster();
    bool CheckBlocked() const;
    void HitStart();
    void HitEnd();
    void TriggerEnd();
    bool IsClearMonsterComplete() const;
    void EffectTargetsTips();

    // ---- painting (GameItemPainter) ------------------------------------------------------------
    engine::Vec2 PaintPoint(const engine::Vec2& p) const { return painter_.PaintPoint(p); }
    void TouchDrawBegin() { painter_.TouchDrawBegin(); }
    void TouchDrawMove() { painter_.TouchDrawMove(); }
    void TouchDrawEnd() { painter_.TouchDrawEnd(); }
    void ChangeGraphicsBoardDefault() { painter_.ChangeGraphicsBoardDefault(); }
    void ChangeTargetGraphicsBoard(int board) { painter_.ChangeTargetGraphicsBoard(board); }
    void OnTouchChangeItem(int colour) { painter_.OnTouchChangeItem(colour); }
    void ClearOverlayGraphics() { painter_.ClearOverlayGraphics(); }

    // ---- dressing and re-skinning (GameItemDresser) ----------------------------------------------
    void DressUp(int variant) { dresser_.DressUp(variant); }
    void DressDown() { dresser_.DressDown(); }
    void DressupDefault() { dresser_.DressupDefault(); }
    void UpdateGameResID(GameMonsterWidget* monster, int variant) { dresser_.UpdateGameResID(monster, variant); }
    // Bottles (63): show and re-skin the listed tools one after another.
    void ChangeItem() { dresser_.ChangeItem(); }
    // Palettes (62): the picked variant re-skins and re-colours the tool they serve.
    void ChangeItem(int variant) { dresser_.ChangeItem(variant); }
    void ChangeItemDefault() { dresser_.ChangeItemDefault(); }
    void RefreshAniSkin(int game_res) { dresser_.RefreshAniSkin(game_res); }
    void AniSkinChange() { dresser_.AniSkinChange(); }

    // ---- fulfilment --------------------------------------------------------------------------
    bool CheckItemFulfil();
    bool IsGraphicsBoardFulfil() const;
    bool IsItemUsed() const;
    void ResetItemUsed();

private:
    friend class GameItemPainter;
    friend class GameItemDresser;

    // The play screen's item menu (null, asserted, when there is none).
    static MXGameMenu* Menu();
    // Parameter `index` of every row of `event`, in row order (class ids of monsters or tools).
    std::vector<std::vector<int>> Rows(int event) const;
    void PlaySlotSound(int slot, bool remember) const;
    int AniSlot(int slot) const;
    const std::string& AniName(int slot) const;
    void PlaySlotAnimation(int slot);
    void UpdateHomeCopy(bool show);
    // The monster's picture rectangle in world space, halved for the hair that only counts above.
    static engine::Rect MonsterRect(int monster, engine::ui::Widget* picture, bool upper_half);
    static int MonsterState(int monster);
    void SetFulfilled();
    // `call` after `delay` seconds on the world.
    void RunLater(float delay, Callback call);

    bool fulfilled_ = false;
    bool returning_ = true;
    engine::Vec2 initial_position_;
    int target_ = -1;
    int item_type_ = -1;
    engine::ui::Widget* widget_ = nullptr;   // the layout owns it
    MXItemInfo* item_info_ = nullptr;        // the item list owns it
    engine::Armature* armature_ = nullptr;   // a sibling of the picture, owned by the layout
    std::map<int, engine::ui::Widget*> trigger_targets_;
    // The fulfilled mark's own scale, so pulses never shrink it.
    float pass_scale_ = 1.0f;
    // Generation of the pending flight completion; a new flight or a cancel drops the old one.
    int flight_ = 0;
    bool flight_pending_ = false;
    std::vector<int> scan_;  // scratch list of target ids for the scans of every touch move
    GameItemPainter painter_{*this};
    GameItemDresser dresser_{*this};
};

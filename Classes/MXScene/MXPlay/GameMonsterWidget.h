// GameMonsterWidget: one spot on the princess that a tool acts on (a drop, a hair state, a
// bubble, a mask, a pimple, a brow hair, a make-up zone, a garment slot).
//
// It binds a picture of the play layout to its monster row and runtime state, lays an optional
// skeletal-animation node over the picture, runs a small state machine (ready, idle, action,
// hit, gone) registered with FsmScheduler, moves on a straight line or a circle when the row
// asks, and owns an optional painting surface (MonsterPaintSurface). Everything it does is
// switched on by its row: "AniID" {appear, idle, action, hit}, "SoundID" {hit, appear},
// "ActionProcessID"/"ActionProcessParm", "HitProcessParm" {hits, when a hit counts, linked
// monster + 1} and the event rows (EGameMonsterFsmEventId).
//
// Sections of GameMonsterWidget.cpp: set-up and reset · machine · events · hits · animation
// records and sounds. Playing the animation and the movement paths: GameMonsterAnimator, which
// the monster owns. Painting: GameMonsterPaint.cpp over MonsterPaintSurface.
//
// Bad input (no row, an unknown event id in the row, a missing picture, a surface that cannot
// be built) writes one log line and leaves the monster inert: hidden, without a machine, and
// every call on it does nothing and answers "no".
//
// Life: MXGameContent creates the 101 monsters (Create), calls Init once, and removes their
// machines in its Dispose (dispose_monster_fsm); the machine's records retain the monster, so
// the monster cannot die while its machine lives.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "MXData/MXDataEnums.h"
#include "MXData/MXFsmEventIds.h"
#include "MXScene/MXPlay/GameMonsterAnimator.h"
#include "MXScene/MXPlay/MonsterPaintSurface.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

class BaseState;
class Fsm;
class MXLayoutLogic;
class MXMonsterInfo;
class StaticMonster;
namespace engine {
class Armature;
class Bone;
namespace ui {
class ImageView;
class Widget;
}  // namespace ui
}  // namespace engine

// The monster machine's states (its current_state_id).
enum EGameMonsterState : int {
    MONSTER_STATE_NONE = -1,  // inert: no machine
    MONSTER_STATE_READY = 0,
    MONSTER_STATE_IDLE = 1,
    MONSTER_STATE_ACTION = 2,
    MONSTER_STATE_HIT = 3,
    MONSTER_STATE_GONE = 4,
};

class GameMonsterWidget : public engine::Ref {
public:
    // Frame events of the monster animations.
    static constexpr const char* kHitStart = "monster_hit_start";
    static constexpr const char* kHitEach = "monster_hit_each";
    static constexpr const char* kHitEnd = "monster_hit_end";
    static constexpr const char* kTriggerStart = "monster_trigger_start";
    static constexpr const char* kTriggerEach = "monster_trigger_each";
    static constexpr const char* kTriggerEnd = "monster_trigger_end";
    // The completion effect over the menu layout: its tag, z-order and animation rows.
    static constexpr int kCompletionTag = 20000;
    static constexpr int kCompletionZ = 100;
    static constexpr int kCompletionStarsAni = 298;
    static constexpr int kCompletionBurstAni = 299;
    static constexpr float kAppearFade = 0.4f;
    static constexpr float kDressDownFade = 0.2f;
    static constexpr int kReverseFrames = 10;  // frame step of a mirrored slot switch (event 8)
    // Bones that carry the princess's own pictures.
    static constexpr const char* kClosedEyesBone = "Layer4";
    static constexpr const char* kPimpleBone = "Layer6";
    static constexpr const char* kPimpleScarBone = "Layer12";
    // The log line of a monster left inert: its id and why.
    static constexpr const char* kInertLine = "Monster %d is inert: %s";

    // A monster not set up yet (autoreleased).
    static GameMonsterWidget* Create();
    ~GameMonsterWidget() override;

    // ---- set-up and reset ---------------------------------------------------------------------
    // Binds the picture and row, makes the animation node, the surface and the machine. False
    // (the monster inert, one log line) when the row, the picture or an event id is unusable.
    bool Init(MXLayoutLogic* logic, EGameMonsterType type, engine::ui::Widget* widget, bool remember);
    // Back to waiting: picture at its place, machine in ready (then idle unless it waits for a
    // tool or a monster), triggers full, paint cleared on the next frame.
    void Reset();
    // Shows game resource `res` on the picture (and on the princess bone of monsters 51-65),
    // then rebuilds the painting surface over it.
    void RefreshImgRes(int res);
    // Removes the machine from the scheduler (the owner's clean-up).
    void dispose_monster_fsm();
    // The machine's current state back to ready at once.
    void reset_monster_fsm();

    // ---- called by the tools and the item menu -------------------------------------------------
    // Tools are named by their EGameItemType (the class id the rows name is type + 1).
    // A tool of type `item` touches the monster: it comes out when it may (event 12 to its
    // machine). Answers whether it may.
    bool OnAppear(int item);
    // A tool of type `item` hits it (event 3). False when that tool is the one that makes it
    // appear, when no hits are left, or outside idle/action without row event 8.
    bool OnHit(int item);
    bool IsMonsterCanAppear() const;
    // Row event 12 names item class id `class_id` (item type + 1).
    bool IsItemAppearMonster(int class_id) const;
    // Idle, action or hit.
    bool IsMonsterActive() const;
    void AddContactItem(int item);
    // The tool was lifted or left (row event 8 only): the hit stops.
    void ItemHitOnStop();
    // The tool's trigger ended.
    void OnTriggerEndEvent();
    // Events 9 and 10: show the dressed resource / fade the picture out.
    void monster_dressup();
    void monster_dressdown();
    // An event to this monster's own machine (machine-level handlers first, then the state's).
    void HandleEvent(int event);

    void ShowUiWidget();
    void HideUiWidget();
    void SetAniVisible(bool visible);

    // ---- animation (GameMonsterAnimator) -----------------------------------------------------------------------------
    void StartAni(EMonsterAniType type) { animator_.StartAni(type); }
    void OnPlayAni(EMonsterAniType type) { animator_.OnPlayAni(type); }
    void OnChangeReverseAni(EMonsterAniType type, int frames) { animator_.OnChangeReverseAni(type, frames); }
    void OnResumeAni(EMonsterAniType type) { animator_.OnResumeAni(type); }
    void OnPauseAni() { animator_.OnPauseAni(); }
    void OnStopAni() { animator_.OnStopAni(); }
    void EndAni() { animator_.EndAni(); }

    // ---- painting surface (row events 20, 24, 26) ------------------------------------------------
    void InitGraphics();
    void InitGraphics(engine::ui::ImageView* picture, int brush_res, int mode);
    void InitGraphicsBoardFulfilRecord();
    void ChangeGraphicsBoard(int res, bool brush);
    void ChangeGraphicsBoard(const std::string& native_path, bool brush);
    bool IsGraphicsBoardNull() const;
    void SetBrushOrEraser(bool brush);
    void DrawBoard(const engine::Vec2& touch_world);
    void RecordGraphicsBoardFulfil(bool brush, const engine::Vec2& local);
    bool IsGraphicsBoardFulfil() const;
    void ResetGraphicsBoardFulfilRecord();
    void ClearBoard();
    void ClearBoardSlowly();
    // ClearBoard and a coverage reset on the next frame (used by Reset).
    void ClearBoardDelay();
    // Takes over `src`'s picture and paint (the dress-up zones copy the makeover's).
    void CopyFromMonster(GameMonsterWidget* src);
    // Row event 24 {24, source class id}: CopyFromMonster(that monster of the play content).
    void CopyFromMonsterEvent();
    bool is_drawing() const { return surface_.is_drawing(); }
    void set_is_drawing(bool drawing) { surface_.set_is_drawing(drawing); }
    bool is_brush() const { return surface_.is_brush(); }
    const engine::Vec2& last_draw_point() const { return surface_.last_draw_point(); }
    void set_last_draw_point(const engine::Vec2& p) { surface_.set_last_draw_point(p); }
    GraphicsBoard* graphics_board() const { return surface_.graphics_board(); }
    OverlayGraphicsBoard* overlay_board() const { return surface_.overlay_board(); }
    const std::vector<GraphicsPassInfo>& pass_infos() const { return surface_.pass_infos(); }
    const MonsterPaintSurface& surface() const { return surface_; }

    // ---- state -----------------------------------------------------------------------------------
    EGameMonsterType monster_type() const { return monster_type_; }
    engine::ui::Widget* ui_widget() const { return ui_widget_; }
    // The picture as an image view (null for another widget kind).
    engine::ui::ImageView* img_widget() const;
    MXMonsterInfo* monster_info() const { return monster_info_; }
    StaticMonster* static_monster() const;
    engine::Armature* armature() const { return armature_; }
    Fsm* fsm() const { return fsm_; }
    // EGameMonsterState; MONSTER_STATE_NONE when inert.
    int current_state_id() const;
    bool is_inert() const { return inert_; }
    const std::vector<int>& contact_items() const { return contact_items_; }
    // The type of the tool that last touched, appeared or hit it; ITEM_NONE before.
    EGameItemType current_item() const { return current_item_; }
    int current_ani() const { return current_ani_; }
    bool ani_started() const { return ani_started_; }
    float action_time() const { return action_time_; }
    const engine::Vec2& initial_position() const { return initial_position_; }
    float initial_scale() const { return initial_scale_; }
    bool HasEvent(int event) const;
    int EventParm(int event, int index) const;

private:
    friend class GameMonsterAnimator;

    GameMonsterWidget() = default;
    void MakeInert(const char* why);
    bool CheckRow();
    void CreateAnimationNode();
    void RegistMonsterFsm();
    GameMonsterWidget* PlayMonster(int class_id) const;
    int AniRecord(EMonsterAniType type) const;
    void PlaySound(EMonsterSoundType type) const;
    void SendItemEvent(int event) const;

    // machine: enter and update callbacks
    void ready_on_enter(BaseState* state);
    void idle_on_enter(BaseState* state);
    void action_on_enter(BaseState* state);
    void action_on_update(float dt, BaseState* state);
    void hit_on_enter(BaseState* state);
    void gone_on_enter(BaseState* state);
    // machine: event callbacks
    void go_ready(int event);
    void go_idle(int event);
    void go_action(int event);
    void go_hit(int event);
    void go_gone(int event);
    void event_nothing(int event);
    void event_dressup(int event);
    void event_dressdown(int event);
    void event_item_appear(int event);
    void event_monster_appear(int event);
    void event_monster_go(int event);
    void event_cause_appear(int event);
    void event_cause_go(int event);
    void event_refresh_res(int event);
    void event_item_touch_hit(int event);
    void GoState(int state);

    // hits and appearing
    void monster_appear();
    void ItemHitAtEndTime();
    // The picture hides and the hit animation plays; false (node hidden) without one.
    bool PlayHitLook();
    void OnHitEachEnd();
    void TurnItemHitComplete();

    // A frame event of the monster's own animation (the animator routes them here).
    void OnFrameEvent(const std::string& name);

    engine::Vec2 initial_position_;
    float initial_scale_ = 1.0f;
    EGameMonsterType monster_type_ = MONSTER_NONE;
    engine::ui::Widget* ui_widget_ = nullptr;  // owned by the layout
    MXMonsterInfo* monster_info_ = nullptr;    // owned by the monster list
    engine::Armature* armature_ = nullptr;     // a sibling of the picture, retained
    Fsm* fsm_ = nullptr;                        // owned by FsmScheduler
    std::vector<int> contact_items_;
    float action_time_ = 0;
    bool ani_started_ = false;
    int current_ani_ = MONSTER_ANI_NONE;
    EGameItemType current_item_ = ITEM_NONE;
    bool inert_ = true;
    MonsterPaintSurface surface_;
    GameMonsterAnimator animator_{*this};
};

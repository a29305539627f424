// Sections: set-up and reset · machine · events · hits and appearing · animation records, sounds
// and frame events (playing and motion: GameMonsterAnimator).
#include "MXScene/MXPlay/GameMonsterWidget.h"


#include "MXAssert.h"
#include "MXData/MXAniTbl.h"
#include "MXData/MXMonsterInfo.h"
#include "MXData/MXRuntimeInfo.h"
#include "MXData/MXStaticMonsterTbl.h"
#include "MXData/MXStaticResTbl.h"
#include "MXData/MXUserInfo.h"
#include "MXScene/MXLayoutLogic.h"
#include "MXScene/MXLayoutManager.h"
#include "MXScene/MXMenu/MXMenuPeers.h"
#include "MXScene/MXPlay/MXGameContent.h"
#include "MXScene/MXPlay/MXPlayPeers.h"
#include "MXSound/MXSoundManage.h"
#include "StateMachine/Fsm.h"
#include "StateMachine/FsmScheduler.h"
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/armature/Armature.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"

using namespace engine;

namespace {
// The highest event id a monster row may carry (17-19 are known and unused).
constexpr int kLastEventId = MONSTER_EVENT_COVERAGE_AREA;
constexpr int kAutoHitTag = 0x4d48;  // the picture's delayed auto hit

// The item menu, when it is built. A menu that is not built has said so in its own line; a built
// one without the interface is asserted.
MXGameMenuMonsterApi* Menu() {
    if (!MXLayoutManager::SharedLayoutManager().GetLayout(LAYOUT_GAME_MENU)) return nullptr;
    return MenuPeer(MXGameMenuMonsterApi, LAYOUT_GAME_MENU);
}
}  // namespace

// ==== set-up and reset ===========================================================================

GameMonsterWidget* GameMonsterWidget::Create() {
    // The new monster is autoreleased, so a caller that keeps it must retain it.
    auto* monster = new GameMonsterWidget();
    monster->autorelease();
    return monster;
}

GameMonsterWidget::~GameMonsterWidget() {
    // The armature can live on in its layout, so the callback goes first; the release balances the
    // retain in CreateAnimationNode.
    if (armature_) {
        armature_->getAnimation()->setFrameEventCallFunc(nullptr);
        armature_->release();
    }
}

StaticMonster* GameMonsterWidget::static_monster() const {
    return monster_info_ ? monster_info_->static_monster() : nullptr;
}

ui::ImageView* GameMonsterWidget::img_widget() const { return dynamic_cast<ui::ImageView*>(ui_widget_); }

bool GameMonsterWidget::HasEvent(int event) const {
    const StaticMonster* row = static_monster();
    return row && row->ExistEventId(event);
}

// Without a row the answer is -1, the value RefreshImgRes refuses as a resource.
int GameMonsterWidget::EventParm(int event, int index) const {
    const StaticMonster* row = static_monster();
    return row ? row->GetEventParm(event, index) : -1;
}

// MONSTER_STATE_NONE also stands for a monster without a machine, so state tests simply fail for
// an inert one.
int GameMonsterWidget::current_state_id() const { return fsm_ ? fsm_->current_state_id() : MONSTER_STATE_NONE; }

// Takes the monster out of play: it is hidden, the flag turns its entry points away, and with the
// machine gone HandleEvent and GoState do nothing. Only another Init clears the flag.
void GameMonsterWidget::MakeInert(const char* why) {
    Log::error(kInertLine, static_cast<int>(monster_type_), why);
    inert_ = true;
    if (ui_widget_) ui_widget_->setVisible(false);
    if (armature_) armature_->setVisible(false);
    surface_.Remove();
    dispose_monster_fsm();
}

// Every event id of the row must be one the monster knows; a parameter the handlers read must
// be there (a short row would make them act on parameter -1).
bool GameMonsterWidget::CheckRow() {
    // Init has checked the row before calling this, so it is not tested again here.
    const StaticMonster* row = static_monster();
    for (const auto& entry : row->fsm_events()) {
        if (entry.empty() || entry[0] < 0 || entry[0] > kLastEventId) return false;
        // The needed size includes the event id at index 0. A REFRESH_RES entry needs 3 values,
        // the id, a monster and a resource, so one with only 2 rejects the whole row.
        int needed = 0;
        switch (entry[0]) {
            case MONSTER_EVENT_REFRESH_RES: needed = 3; break;
            case MONSTER_EVENT_APPEAR_BY_ITEM:
            case MONSTER_EVENT_CAUSE_APPEAR:
            case MONSTER_EVENT_CAUSE_GO:
            case MONSTER_EVENT_AUTO_HIT:
            case MONSTER_EVENT_COPY_FROM: needed = 2; break;
            case MONSTER_EVENT_BOARD:
            case MONSTER_EVENT_COVERAGE_AREA: needed = 3; break;
            default: break;
        }
        if (static_cast<int>(entry.size()) < needed) return false;
    }
    return true;
}

bool GameMonsterWidget::Init(MXLayoutLogic* /*logic: its animation routines are static*/, EGameMonsterType type, ui::Widget* widget, bool remember) {
    monster_type_ = type;
    ui_widget_ = widget;
    inert_ = false;
    monster_info_ = MXUserInfo::SharedUserInfo().GetMonsterList().monster(type);
    if (!monster_info_ || !monster_info_->static_monster()) {
        MakeInert("no monster row");
        return false;
    }
    if (!widget) {
        MakeInert("no picture in the layout");
        return false;
    }
    // Only an image view is tested for a loaded picture; another kind of widget passes.
    if (ui::ImageView* img = img_widget(); img && !img->getRenderer()->hasPicture()) {
        MakeInert("its picture does not load");
        return false;
    }
    if (!CheckRow()) {
        MakeInert("an unknown event id or a short event row");
        return false;
    }
    // The armature and the home position must both be set before RegistMonsterFsm, because
    // entering READY already hides the one and moves the picture to the other.
    CreateAnimationNode();
    if (remember) {
        initial_position_ = widget->getPosition();
        initial_scale_ = widget->getScaleX();
    }
    const StaticMonster* row = static_monster();
    if (row->ExistEventId(MONSTER_EVENT_BOARD)) {
        MonsterPaintConfig config;
        config.mode = row->GetEventParm(MONSTER_EVENT_BOARD, PARM_INDEX_1);
        config.brush_res = row->GetEventParm(MONSTER_EVENT_BOARD, PARM_INDEX_2);
        // A zero or negative eraser parameter, such as -1, is stored as 0.
        config.eraser_res = row->GetEventParm(MONSTER_EVENT_BOARD, PARM_INDEX_3) > 0
                                ? row->GetEventParm(MONSTER_EVENT_BOARD, PARM_INDEX_3)
                                : 0;
        std::vector<MXEventRecord::Row> areas;
        // Reading a[1] and a[2] relies on CheckRow having demanded three values in these entries.
        row->GetEventsParms(MONSTER_EVENT_COVERAGE_AREA, areas);
        for (const auto& a : areas) config.areas.emplace_back(static_cast<float>(a[1]), static_cast<float>(a[2]));
        surface_.set_config(config);
        InitGraphics();
        // A monster that must be painted on is useless without its board, so it goes inert before
        // a machine is made for it.
        if (!surface_.HasBoard()) {
            MakeInert("its painting board does not load");
            return false;
        }
    }
    RegistMonsterFsm();
    return true;
}

// Builds one armature from the first nonzero record and stops. With ids 0, 31, 32 it comes from
// 31, and the other slots are later played on that same armature by name.
void GameMonsterWidget::CreateAnimationNode() {
    const StaticMonster* row = static_monster();
    for (int id : row->ani_ids()) {
        if (id == 0) continue;
        MXAni* record = MXAniTbl::SharedAniTbl().ani(id);
        if (!MX_ASSERT_LOG(record)) return;
        Armature* node = MXLayoutLogic::AddAnimation(id, ui_widget_->getParent(), ui_widget_->getPosition());
        if (!MX_ASSERT_LOG(node)) return;
        node->setLocalZOrder(ui_widget_->getLocalZOrder());
        // The layout holds the node as a child; this extra reference keeps armature_ valid until
        // the destructor gives it back.
        node->retain();
        armature_ = node;
        return;
    }
}

// A repeated call only activates the existing machine, so handlers are not registered twice.
void GameMonsterWidget::RegistMonsterFsm() {
    if (fsm_) {
        fsm_->set_active(true);
        return;
    }
    fsm_ = FsmScheduler::SharedFsmScheduler().AddFsm();
    if (!MX_ASSERT_LOG(fsm_)) return;
    // The machine's table: each state's enter (and update), and the events it takes.
    using Self = GameMonsterWidget;
    struct State {
        int id;
        void (Self::*enter)(BaseState*);
        std::vector<std::pair<int, void (Self::*)(int)>> events;
    };
    // Machine-level handlers run before the current state's.
    const std::pair<int, void (Self::*)(int)> machine_events[] = {
        {MONSTER_EVENT_APPEAR_BY_ITEM, &Self::event_item_appear},
        {MONSTER_EVENT_APPEAR_BY_MONSTER, &Self::event_monster_appear},
        {MONSTER_EVENT_GO_BY_MONSTER, &Self::event_monster_go},
        {MONSTER_EVENT_CAUSE_APPEAR, &Self::event_cause_appear},
        {MONSTER_EVENT_CAUSE_GO, &Self::event_cause_go},
        {MONSTER_EVENT_REFRESH_RES, &Self::event_refresh_res},
        {MONSTER_EVENT_TOUCH_HIT, &Self::event_item_touch_hit},
    };
    // These handlers can run in any state, so each tests for itself whether the row has the event,
    // and where needed the state too.
    for (const auto& [event, handler] : machine_events) fsm_->state_info().AddEventInfo(event, this, handler);
    // An event missing from a state's list has no handler there. HIT, for example, is listed for
    // IDLE and ACTION but not for READY, HIT or GONE.
    const State states[] = {
        {MONSTER_STATE_READY, &Self::ready_on_enter,
         {{MONSTER_EVENT_IDLE, &Self::go_idle},
          {MONSTER_EVENT_DRESS_UP, &Self::event_dressup},
          {MONSTER_EVENT_DRESS_DOWN, &Self::event_dressdown}}},
        {MONSTER_STATE_IDLE, &Self::idle_on_enter,
         {{MONSTER_EVENT_ACTION, &Self::go_action},
          {MONSTER_EVENT_HIT, &Self::go_hit},
          {MONSTER_EVENT_DRESS_UP, &Self::event_dressup},
          {MONSTER_EVENT_DRESS_DOWN, &Self::event_dressdown},
          {MONSTER_EVENT_GONE, &Self::go_gone}}},
        {MONSTER_STATE_ACTION, &Self::action_on_enter,
         {{MONSTER_EVENT_IDLE, &Self::go_idle}, {MONSTER_EVENT_HIT, &Self::go_hit}}},
        {MONSTER_STATE_HIT, &Self::hit_on_enter,
         {{MONSTER_EVENT_HIT_NOOP, &Self::event_nothing},
          {MONSTER_EVENT_IDLE, &Self::go_idle},
          {MONSTER_EVENT_GONE, &Self::go_gone}}},
        {MONSTER_STATE_GONE, &Self::gone_on_enter,
         {{MONSTER_EVENT_READY, &Self::go_ready}, {MONSTER_EVENT_IDLE, &Self::go_idle}}},
    };
    for (const State& state : states) {
        StateInfo& info = fsm_->AddNativeState(state.id)->state_info();
        info.AddOnEnterInfo(this, state.enter);
        for (const auto& [event, handler] : state.events) info.AddEventInfo(event, this, handler);
        // ACTION is the one state with an update, which the circle path needs for its steps.
        if (state.id == MONSTER_STATE_ACTION) info.AddUpdateInfo(this, &Self::action_on_update);
    }

    // READY is entered only after all states are registered, as its enter handler runs through
    // this same machine setup.
    fsm_->GoState(Fsm::kRootStateId, MONSTER_STATE_READY);
    fsm_->set_active(true);
}

// Clearing the pointer matters as much as removing the machine: GoState, HandleEvent and
// current_state_id test it.
void GameMonsterWidget::dispose_monster_fsm() {
    if (!fsm_) return;
    FsmScheduler::SharedFsmScheduler().RemoveFsm(fsm_);
    fsm_ = nullptr;
}

void GameMonsterWidget::reset_monster_fsm() {
    if (fsm_) fsm_->GoState(Fsm::kRootStateId, MONSTER_STATE_READY);
}

// Puts the monster back to the start of play. One that waits for a tool or another monster ends
// hidden in READY; another goes on to IDLE, and from there to ACTION if its row has a movement
// path.
void GameMonsterWidget::Reset() {
    if (inert_) return;
    ui::Widget* picture = ui_widget_;
    picture->stopAllActions();
    picture->setOpacity(255);
    picture->setPosition(initial_position_);
    picture->setScale(initial_scale_);
    picture->setRotation(0);
    picture->setVisible(true);
    if (armature_) {
        armature_->stopAllActions();
        armature_->setPosition(initial_position_);
        armature_->setScale(initial_scale_);
        armature_->setRotation(0);
        armature_->setOpacity(255);
        armature_->setVisible(false);
        armature_->setLocalZOrder(picture->getLocalZOrder());
    }
    // A second appear must play its animation again, so the slot is forgotten too.
    ani_started_ = false;
    current_ani_ = MONSTER_ANI_NONE;
    // The time must be 0 before READY is entered below, since ready_on_enter places a circling
    // monster by it.
    action_time_ = 0;
    if (fsm_) {
        fsm_->set_active(true);
        fsm_->GoState(Fsm::kRootStateId, MONSTER_STATE_READY);
    }
    const bool waits = HasEvent(MONSTER_EVENT_APPEAR_BY_ITEM) || HasEvent(MONSTER_EVENT_APPEAR_BY_MONSTER);
    if (waits) {
        picture->setVisible(false);
    } else {
        GoState(MONSTER_STATE_IDLE);
    }
    // This wait hides by opacity and not by visibility, so it has to follow the opacity of 255 set
    // above.
    if (HasEvent(MONSTER_EVENT_TRANSPARENT_WAIT)) picture->setOpacity(0);
    // A monster that waits hidden does not play its idle animation until it comes out.
    if (AniRecord(MONSTER_ANI_IDLE) != 0 && !waits) {
        // The armature stands in for the picture while an idle animation exists, so one is hidden
        // as the other is shown.
        picture->setVisible(false);
        SetAniVisible(true);
        StartAni(MONSTER_ANI_IDLE);
    }
    // The hit count and the tools' target lists are restored together; a monster with hits left
    // but missing from the lists could not be found by a tool.
    monster_info_->Reset();
    if (auto* menu = Menu()) menu->ResetItemTrigger(monster_type_);
    ClearBoardDelay();
    // This comes last because the steps above may have hidden the picture.
    if (HasEvent(MONSTER_EVENT_ALWAYS_VISIBLE)) picture->setVisible(true);
}

// Gives the picture another resource, and for the closed eyes and the spots also changes the bone
// that shows it in the animation. A resource of -1 or without a record changes nothing.
void GameMonsterWidget::RefreshImgRes(int res) {
    if (inert_) return;
    if (!MX_ASSERT_LOG(res != -1)) return;
    StaticRes* record = MXStaticResTbl::SharedStaticResTbl().static_game_res(res);
    if (!MX_ASSERT_LOG(record)) return;
    // A picture faded out by monster_dressdown must be opaque again to show its new texture.
    ui_widget_->setOpacity(255);
    ui::ImageView* img = img_widget();
    if (!img) return;
    img->loadTexture(record->res(), record->texture_res_type());
    const char* bone_name = nullptr;
    if (monster_type_ == MONSTER_CLOSED_EYES) bone_name = kClosedEyesBone;
    else if (monster_type_ >= MONSTER_PIMPLE_FIRST && monster_type_ <= MONSTER_PIMPLE_LAST) bone_name = kPimpleBone;
    else if (monster_type_ >= MONSTER_PIMPLE_SCAR_FIRST && monster_type_ <= MONSTER_PIMPLE_SCAR_LAST)
        bone_name = kPimpleScarBone;
    // Only an animated spot carries the princess's picture on a bone too.
    if (bone_name && armature_) {
        Bone* bone = armature_->getBone(bone_name);
        if (MX_ASSERT_LOG(bone)) bone->changeDisplayWithName(record->res());
    }
    InitGraphics();
}

// ==== machine =====================================================================================

void GameMonsterWidget::GoState(int state) {
    if (fsm_) fsm_->GoState(Fsm::kRootStateId, state);
}

void GameMonsterWidget::HandleEvent(int event) {
    if (!fsm_) return;
    // A handler may drop the last outside reference, so the monster holds itself until the machine
    // has returned.
    RefPtr<GameMonsterWidget> keep(this);
    fsm_->HandleEvent(event);
}

void GameMonsterWidget::go_ready(int) { GoState(MONSTER_STATE_READY); }
void GameMonsterWidget::go_idle(int) { GoState(MONSTER_STATE_IDLE); }
void GameMonsterWidget::go_action(int) { GoState(MONSTER_STATE_ACTION); }
void GameMonsterWidget::go_hit(int) { GoState(MONSTER_STATE_HIT); }
void GameMonsterWidget::go_gone(int) { GoState(MONSTER_STATE_GONE); }
void GameMonsterWidget::event_nothing(int) {}

void GameMonsterWidget::ready_on_enter(BaseState*) {
    ui::Widget* picture = ui_widget_;
    picture->stopAllActions();
    picture->setPosition(initial_position_);
    picture->setScale(initial_scale_);
    picture->setVisible(true);
    SetAniVisible(false);
    const StaticMonster* row = static_monster();
    // The order settles conflicts: a row that waits for a tool is hidden here, but with
    // ALWAYS_VISIBLE the last line shows it again.
    if (HasEvent(MONSTER_EVENT_APPEAR_BY_ITEM) || HasEvent(MONSTER_EVENT_APPEAR_BY_MONSTER)) picture->setVisible(false);
    if (HasEvent(MONSTER_EVENT_TRANSPARENT_WAIT)) picture->setOpacity(0);
    // A step of 0 places the monster at its point on the circle without starting the movement.
    if (row->action_process_id() == 2) animator_.monster_action_move_circle(0);
    if (HasEvent(MONSTER_EVENT_ALWAYS_VISIBLE)) picture->setVisible(true);
}

void GameMonsterWidget::idle_on_enter(BaseState*) {
    const int process = static_monster()->action_process_id();
    if (AniRecord(MONSTER_ANI_IDLE) != 0) {
        ui_widget_->setVisible(false);
        SetAniVisible(true);
        StartAni(MONSTER_ANI_IDLE);
    }
    if (process == 2) animator_.monster_action_move_circle(0);
    // A monster with a path does not rest in IDLE. The change of state stays last, so nothing of
    // idle runs after ACTION has begun.
    if (process == 1 || process == 2) GoState(MONSTER_STATE_ACTION);
}

void GameMonsterWidget::action_on_enter(BaseState*) {
    // Each entry starts the circle again from its start angle.
    action_time_ = 0;
    // The line needs one start, as its actions repeat by themselves; the circle is moved by
    // action_on_update.
    if (static_monster()->action_process_id() == 1) animator_.monster_action_move_line();
    const int record = AniRecord(MONSTER_ANI_ACTION);
    if (armature_ && record != 0) {
        MXAni* ani = MXAniTbl::SharedAniTbl().ani(record);
        if (MX_ASSERT_LOG(ani)) {
            // This plays directly and not through StartAni, so current_ani_, ani_started_ and the
            // frame callback stay as they were.
            MXLayoutLogic::PlayAnimation(armature_, ani->ani_name());
            SetAniVisible(true);
            ui_widget_->setVisible(false);
        }
    }
}

void GameMonsterWidget::action_on_update(float dt, BaseState*) {
    if (static_monster()->action_process_id() == 2) animator_.monster_action_move_circle(dt);
}

void GameMonsterWidget::hit_on_enter(BaseState*) {
    const StaticMonster* row = static_monster();
    // Hit parameter 1 says when a hit counts: 0 here at the start, 1 in ItemHitAtEndTime. Testing
    // for different values keeps one hit from counting twice.
    const bool counts_at_start = row->hit_process_parm_exist(1) && row->hit_process_parm(1) == 0.0f;
    if (counts_at_start) {
        monster_info_->TriggerOnce();
        OnHitEachEnd();
        TurnItemHitComplete();
    }
    // With an animation, its frame events finish the hit later. Without one nothing would, so the
    // end is run at once.
    if (!PlayHitLook()) {
        ItemHitAtEndTime();
        // PlayHitLook has hidden the picture, so a monster that stays needs it shown again.
        if (HasEvent(MONSTER_EVENT_KEEP_AND_RETURN)) ui_widget_->setVisible(true);
    }
    PlaySound(MONSTER_SOUND_HIT);
}

// Swaps the picture for the hit animation. The result tells the caller whether frame events will
// follow; when false, both picture and armature are left hidden.
bool GameMonsterWidget::PlayHitLook() {
    ui_widget_->setVisible(false);
    const bool animated = AniRecord(MONSTER_ANI_HIT) != 0 && armature_;
    SetAniVisible(animated);
    if (animated) StartAni(MONSTER_ANI_HIT);
    return animated;
}

void GameMonsterWidget::gone_on_enter(BaseState*) {
    if (armature_) {
        armature_->stopAllActions();
        MXLayoutLogic::StopAnimation(armature_);
        // No late frame event may reach a monster that has gone, and clearing the animation state
        // lets a return play from the beginning.
        animator_.RemoveFrameEvents();
        ani_started_ = false;
        current_ani_ = MONSTER_ANI_NONE;
        armature_->setVisible(false);
    }
    ui_widget_->stopAllActions();
    ui_widget_->setVisible(false);
    // The linked monsters are told before a possible Reset, while this one is still out of sight.
    HandleEvent(MONSTER_EVENT_CAUSE_APPEAR);
    HandleEvent(MONSTER_EVENT_CAUSE_GO);
    // A returning monster is reset and then waits in READY or goes to IDLE by the same test as in
    // Reset. Without this event it stays GONE until something moves it.
    if (HasEvent(MONSTER_EVENT_KEEP_AND_RETURN)) {
        Reset();
        const bool waits = HasEvent(MONSTER_EVENT_APPEAR_BY_ITEM) || HasEvent(MONSTER_EVENT_APPEAR_BY_MONSTER);
        HandleEvent(waits ? MONSTER_EVENT_READY : MONSTER_EVENT_IDLE);
    }
}

// ==== events ======================================================================================

void GameMonsterWidget::event_item_appear(int) {
    if (!HasEvent(MONSTER_EVENT_APPEAR_BY_ITEM)) return;
    if (!MX_ASSERT_LOG(current_item_ != ITEM_NONE)) return;
    // Rows name tools by type + 1, so tool type 4 is looked up as 5.
    if (!IsItemAppearMonster(current_item_ + 1)) return;
    monster_appear();
    // The refresh follows the appearing, so a tool that did not bring this monster out changes no
    // other picture.
    HandleEvent(MONSTER_EVENT_REFRESH_RES);
}

void GameMonsterWidget::event_monster_appear(int) {
    // Only a waiting monster comes out; a second call while it is already out has no effect.
    if (HasEvent(MONSTER_EVENT_APPEAR_BY_MONSTER) && current_state_id() == MONSTER_STATE_READY) monster_appear();
}

void GameMonsterWidget::event_monster_go(int) {
    // Being sent away counts as a hit, so the hit animation and count apply, and a monster still
    // in READY ignores it.
    if (HasEvent(MONSTER_EVENT_GO_BY_MONSTER)) HandleEvent(MONSTER_EVENT_HIT);
}

void GameMonsterWidget::event_cause_appear(int) {
    if (!HasEvent(MONSTER_EVENT_CAUSE_APPEAR)) return;
    // Each target is called at once, and its own handlers may call further monsters before this
    // loop goes on. A target that is not found is skipped.
    for (int target : static_monster()->GetEventsParm(MONSTER_EVENT_CAUSE_APPEAR, PARM_INDEX_1))
        if (GameMonsterWidget* other = PlayMonster(target)) other->HandleEvent(MONSTER_EVENT_APPEAR_BY_MONSTER);
}

void GameMonsterWidget::event_cause_go(int) {
    if (!HasEvent(MONSTER_EVENT_CAUSE_GO)) return;
    // Raised both when this monster appears and when it goes. A target reacts only if its own row
    // has GO_BY_MONSTER.
    for (int target : static_monster()->GetEventsParm(MONSTER_EVENT_CAUSE_GO, PARM_INDEX_1))
        if (GameMonsterWidget* other = PlayMonster(target)) other->HandleEvent(MONSTER_EVENT_GO_BY_MONSTER);
}

void GameMonsterWidget::event_refresh_res(int) {
    if (!HasEvent(MONSTER_EVENT_REFRESH_RES)) return;
    // Parameter 1 is the class id of the monster to change, not of this one, and parameter 2 its
    // new resource.
    if (GameMonsterWidget* other = PlayMonster(EventParm(MONSTER_EVENT_REFRESH_RES, PARM_INDEX_1)))
        other->RefreshImgRes(EventParm(MONSTER_EVENT_REFRESH_RES, PARM_INDEX_2));
}

void GameMonsterWidget::event_item_touch_hit(int) {
    if (!HasEvent(MONSTER_EVENT_TOUCH_HIT)) return;
    // Counts a touch without entering HIT, so the state stays as it is until OnTriggerEndEvent
    // settles it when the touch ends.
    monster_info_->TriggerOnce();
    OnHitEachEnd();
    if (!PlayHitLook() && HasEvent(MONSTER_EVENT_KEEP_AND_RETURN)) ui_widget_->setVisible(true);
}

void GameMonsterWidget::event_dressup(int) { monster_dressup(); }
void GameMonsterWidget::event_dressdown(int) { monster_dressdown(); }

void GameMonsterWidget::monster_dressup() {
    if (inert_) return;
    // A dress-down fade still running would take the new picture away again.
    ui_widget_->stopAllActions();
    RefreshImgRes(monster_info_->res_id());
}

void GameMonsterWidget::monster_dressdown() {
    if (inert_) return;
    // The fade runs on the picture, so monster_dressup can cancel it by stopping the picture's
    // actions.
    MXLayoutLogic::FadeOutNode(ui_widget_, kDressDownFade, {}, true);
}

// ==== hits and appearing =========================================================================

bool GameMonsterWidget::OnAppear(int item) {
    if (inert_) return false;
    // The tool is stored before the tests, because event_item_appear reads current_item_ and has
    // no other way to learn it.
    current_item_ = static_cast<EGameItemType>(item);
    // Only the tools its rows name bring it out.
    if (!IsMonsterCanAppear() || !IsItemAppearMonster(item + 1)) return false;
    HandleEvent(MONSTER_EVENT_APPEAR_BY_ITEM);
    return true;
}

bool GameMonsterWidget::OnHit(int item) {
    if (inert_) return false;
    if (!MX_ASSERT_LOG(item >= 0)) return false;
    current_item_ = static_cast<EGameItemType>(item);
    // A tool that brings the monster out never also hits it, and a monster with no hits left takes
    // none.
    if (IsItemAppearMonster(item + 1) || monster_info_->trigger_count() == 0) return false;
    const int state = current_state_id();
    // HIT_ANYTIME lifts this state test, so a hit is passed on even while another one is under
    // way.
    if (state != MONSTER_STATE_IDLE && state != MONSTER_STATE_ACTION && !HasEvent(MONSTER_EVENT_HIT_ANYTIME))
        return false;
    HandleEvent(MONSTER_EVENT_HIT);
    return true;
}

bool GameMonsterWidget::IsMonsterCanAppear() const {
    if (inert_ || !HasEvent(MONSTER_EVENT_APPEAR_BY_ITEM)) return false;
    const int state = current_state_id();
    // READY means it has not come out yet. From IDLE it may appear once more only with
    // APPEAR_AGAIN.
    if (state == MONSTER_STATE_READY) return true;
    return state == MONSTER_STATE_IDLE && HasEvent(MONSTER_EVENT_APPEAR_AGAIN);
}

bool GameMonsterWidget::IsItemAppearMonster(int class_id) const {
    const StaticMonster* row = static_monster();
    return !inert_ && row && row->ExistEventParm(MONSTER_EVENT_APPEAR_BY_ITEM, PARM_INDEX_1, class_id);
}

// Active means out and in play; READY, GONE and a monster without a machine do not count.
bool GameMonsterWidget::IsMonsterActive() const {
    const int state = current_state_id();
    return state == MONSTER_STATE_IDLE || state == MONSTER_STATE_ACTION || state == MONSTER_STATE_HIT;
}

void GameMonsterWidget::AddContactItem(int item) {
    // A tool already listed is not added again, so the list keeps the order of first contact.
    for (int known : contact_items_)
        if (known == item) return;
    contact_items_.push_back(item);
}

void GameMonsterWidget::monster_appear() {
    // The count is filled again before the monster shows, and the menu is told, so tools can aim
    // at it from the start.
    monster_info_->Reset();
    if (auto* menu = Menu()) menu->ResetItemTrigger(monster_type_);
    // Without an appear record or an armature the picture fades in instead.
    if (AniRecord(MONSTER_ANI_APPEAR) == 0 || !armature_) {
        SetAniVisible(false);
        MXLayoutLogic::FadeInNode(ui_widget_, true, kAppearFade, {}, false);
    } else if (current_ani_ != MONSTER_ANI_APPEAR) {
        // Reached only when the appear animation is not the current one, so a tool held over the
        // monster does not restart it.
        ui_widget_->setVisible(false);
        SetAniVisible(true);
        StartAni(MONSTER_ANI_APPEAR);
    }
    PlaySound(MONSTER_SOUND_APPEAR);
    if (HasEvent(MONSTER_EVENT_AUTO_HIT)) {
        const float delay = static_cast<float>(EventParm(MONSTER_EVENT_AUTO_HIT, PARM_INDEX_1));
        RefPtr<GameMonsterWidget> self(this);
        // A second appearance replaces the waiting hit, so only one is pending. It runs on the
        // picture, so stopAllActions, as in gone_on_enter, cancels it too.
        ui_widget_->stopActionByTag(kAutoHitTag);
        Action* auto_hit = Sequence::create(DelayTime::create(delay),
                                            CallFunc::create([self] { self->HandleEvent(MONSTER_EVENT_HIT); }));
        auto_hit->setTag(kAutoHitTag);
        ui_widget_->runAction(auto_hit);
    }
    // Others are sent away before this monster becomes idle, since IDLE may lead straight on into
    // ACTION.
    HandleEvent(MONSTER_EVENT_CAUSE_GO);
    HandleEvent(MONSTER_EVENT_IDLE);
}

// Finishes one hit: counts it if the row counts at the end, then leaves the state. With hits left
// the monster returns to IDLE for the next one; at 0 it goes to GONE.
void GameMonsterWidget::ItemHitAtEndTime() {
    const StaticMonster* row = static_monster();
    if (row->hit_process_parm_exist(1) && row->hit_process_parm(1) == 1.0f) {
        monster_info_->TriggerOnce();
        OnHitEachEnd();
        TurnItemHitComplete();
    }
    HandleEvent(monster_info_->trigger_count() == 0 ? MONSTER_EVENT_GONE : MONSTER_EVENT_IDLE);
}

void GameMonsterWidget::OnHitEachEnd() {
    // Despite being called after each counted hit, this acts only at exactly 0; another count, a
    // negative one included, keeps the monster among the tools' targets.
    if (monster_info_->trigger_count() != 0) return;
    if (auto* menu = Menu()) menu->RemoveItemTrigger(monster_type_);
}

void GameMonsterWidget::TurnItemHitComplete() {
    // The target is set before event 7 is sent, so handlers of the item machine already find this
    // monster as the current one.
    if (auto* menu = Menu()) menu->SetCurrentItemTarget(monster_type_);
    // An automatic hit is not the work of a tool, so the item machine is not told of it.
    if (!HasEvent(MONSTER_EVENT_AUTO_HIT)) SendItemEvent(7);
}

void GameMonsterWidget::ItemHitOnStop() {
    if (inert_ || !HasEvent(MONSTER_EVENT_HIT_ANYTIME)) return;
    const StaticMonster* row = static_monster();
    if (row->hit_process_parm_exist(2)) {
        // Hit parameter 2 is the class id of a linked monster that stops together with this one. A
        // row naming its own monster is skipped, as the call would otherwise repeat itself.
        GameMonsterWidget* linked = PlayMonster(static_cast<int>(row->hit_process_parm(2)));
        if (MX_ASSERT_LOG(linked) && linked != this) linked->ItemHitOnStop();
    }
    // EndAni pauses a started animation, so the next hit can continue it or turn it back.
    EndAni();
    TurnItemHitComplete();
    if (current_state_id() != MONSTER_STATE_IDLE) HandleEvent(MONSTER_EVENT_IDLE);
}

void GameMonsterWidget::OnTriggerEndEvent() {
    if (inert_) return;
    // The tool left while the monster was still appearing, so the appearance is undone and it
    // waits in READY again.
    if (HasEvent(MONSTER_EVENT_APPEAR_AGAIN) && HasEvent(MONSTER_EVENT_APPEAR_BY_ITEM) && current_item_ != ITEM_NONE &&
        IsItemAppearMonster(current_item_ + 1) && current_ani_ == MONSTER_ANI_APPEAR) {
        // Stopping also clears current_ani_; otherwise monster_appear would take the animation for
        // running and not play it next time.
        OnStopAni();
        SetAniVisible(false);
        ShowUiWidget();
        if (current_state_id() != MONSTER_STATE_READY) HandleEvent(MONSTER_EVENT_READY);
    }
    if (HasEvent(MONSTER_EVENT_TOUCH_HIT)) {
        // Touch hits only counted so far; now the count decides between GONE and IDLE.
        HandleEvent(monster_info_->trigger_count() == 0 ? MONSTER_EVENT_GONE : MONSTER_EVENT_IDLE);
        OnStopAni();
    }
}

void GameMonsterWidget::SendItemEvent(int event) const {
    // Without an item machine the event is simply dropped.
    if (Fsm* items = MXRuntimeInfo::SharedRuntimeInfo().item_fsm()) items->HandleEvent(event);
}

// ==== animation records, sounds and frame events ===================================================

int GameMonsterWidget::AniRecord(EMonsterAniType type) const {
    const StaticMonster* row = static_monster();
    // A record of 0 means no animation. A negative type or one past a short list gives the same,
    // so with 3 entries type 3 reads as 0.
    if (!row || type < 0 || type >= static_cast<int>(row->ani_ids().size())) return 0;
    return row->ani_ids()[type];
}

void GameMonsterWidget::PlaySound(EMonsterSoundType type) const {
    const StaticMonster* row = static_monster();
    if (!row || type >= static_cast<int>(row->sound_ids().size())) return;
    const int id = row->sound_ids()[type];
    // Slots with an id of 0 or less are silent.
    if (id > 0) MXSoundManage::sharedInstance().playSound(id, false);
}

void GameMonsterWidget::ShowUiWidget() {
    if (ui_widget_ && !inert_) ui_widget_->setVisible(true);
}

void GameMonsterWidget::HideUiWidget() {
    // Hiding is allowed for an inert monster, while ShowUiWidget and SetAniVisible refuse it so
    // that it stays out of sight.
    if (ui_widget_) ui_widget_->setVisible(false);
}

void GameMonsterWidget::SetAniVisible(bool visible) {
    if (armature_ && !inert_) armature_->setVisible(visible);
}

void GameMonsterWidget::OnFrameEvent(const std::string& name) {
    // Pausing or stopping below removes the frame callback and with it the reference it held, so
    // this one keeps the monster alive to the end.
    RefPtr<GameMonsterWidget> keep(this);
    if (name == kHitEach) {
        // One hit of several: the animation halts at this frame and keeps ani_started_, so the
        // next hit continues from here.
        ItemHitAtEndTime();
        OnPauseAni();
    } else if (name == kHitEnd) {
        // The last hit stops the animation for good, shows the completion effect and, unless the
        // hit was automatic, sends event 11 to the item machine.
        ItemHitAtEndTime();
        OnStopAni();
        animator_.PlayCompletionEffect();
        if (!HasEvent(MONSTER_EVENT_AUTO_HIT)) SendItemEvent(11);
    } else if (name == kTriggerEnd) {
        // The stop comes first, because entering IDLE may start the idle animation, which a later
        // stop would end.
        OnStopAni();
        HandleEvent(MONSTER_EVENT_IDLE);
    }
}

// ==== play content lookups =========================================================================

GameMonsterWidget* GameMonsterWidget::PlayMonster(int class_id) const {
    // Class ids in rows start at 1 and the content's monsters at 0, so class id 12 finds monster
    // 11. Callers must expect null.
    MXLayout* layout = MXLayoutManager::SharedLayoutManager().GetLayout(LAYOUT_GAME_CONTENT);
    auto* content = layout ? layout->logic_cast<MXGameContent>() : nullptr;
    if (!MX_ASSERT_LOG(content)) return nullptr;
    return content->monster(class_id - 1);
}

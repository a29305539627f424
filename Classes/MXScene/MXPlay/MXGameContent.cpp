// Sections: monster names · building · the role · rooms and the game flow · visibility.
#include "MXScene/MXPlay/MXGameContent.h"

#include "MXScene/MXPlay/GameToolTable.h"

#include "MXAssert.h"
#include "MXData/MXDataLevel.h"
#include "MXData/MXMonsterList.h"
#include "MXData/MXRuntimeInfo.h"
#include "MXData/MXStaticResTbl.h"
#include "MXData/MXStaticRoleTbl.h"
#include "MXData/MXUserInfo.h"
#include "MXScene/FitResolution.h"
#include "MXScene/MXLayoutLogicFactory.h"
#include "MXSound/MXSoundManage.h"
#include "StateMachine/Fsm.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Events.h"
#include "engine/scene/FlattenNode.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

using namespace engine;

// Builds the play area from its layout and turns state changes of the game flow machine into what
// the player sees. InitUI finds three room panels, their role pictures and the monsters' pictures,
// creates one monster widget per id and then registers callbacks on the machine. From then on a
// room change runs ExitRoom for the old state and EnterRoom for the new one, and both work through
// timed actions and delayed callbacks that overlap. Panels, roles and monsters are shared by all
// these paths, and the photograph state reuses the dress-up panel and role, so steps that cancel
// earlier actions matter. RefreshRole separately swaps in the pictures of the current role.
MX_REGISTER_LAYOUT_LOGIC(LAYOUT_GAME_CONTENT, MXGameContent)

// ==== monster names ===============================================================================

namespace {
// The position of a name in the result is the monster's id, so the groups must be appended in id
// order and their sizes must add up to MONSTER_COUNT. They come to 4 + 3 + 38 + 6 + 7 + 7 + 4 + 8
// = 77 for the spa (0-76), 11 for the makeover (77-87) and 13 for the dress-up (88-100). Adding or
// removing a name shifts the ids after it and the room ranges in the header.
constexpr std::array<const char*, MONSTER_COUNT> MonsterNames() {
    std::array<const char*, MONSTER_COUNT> n{};
    constexpr const char* drops[] = {"Image_shuizhu1", "Image_shuizhu2", "Image_shuizhu3", "Image_shuizhu4"};
    constexpr const char* bubbles[] = {
        "Image_xiangbo1",  "Image_xiangbo2",  "Image_xiangbo3",  "Image_xiangbo4",  "Image_xiangbo5",
        "Image_xiangbo6",  "Image_xiangbo7",  "Image_xiangbo8",  "Image_xiangbo9",  "Image_xiangbo10",
        "Image_xiangbo11", "Image_xiangbo12", "Image_xiangbo13", "Image_xiangbo14", "Image_xiangbo15",
        "Image_xiangbo16", "Image_xiangbo17", "Image_xiangbo18", "Image_xiangbo19", "Image_xiangbo20",
        "Image_xiangbo21", "Image_xiangbo22", "Image_xiangbo23", "Image_xiangbo24", "Image_xiangbo25",
        "Image_xiangbo26", "Image_xiangbo27", "Image_xiangbo28", "Image_xiangbo29", "Image_xiangbo30",
        "Image_xiangbo31", "Image_xiangbo32", "Image_xiangbo33", "Image_xiangbo34", "Image_xiangbo35",
        "Image_xiangbo36", "Image_xiangbo37", "Image_xiangbo38"};
    constexpr const char* pimples[] = {"Image_dou_1", "Image_dou_2", "Image_dou_3", "Image_dou_4",
                                       "Image_dou_5", "Image_dou_6", "Image_dou_7"};
    constexpr const char* scars[] = {"Image_dou_shang_1", "Image_dou_shang_2", "Image_dou_shang_3",
                                     "Image_dou_shang_4", "Image_dou_shang_5", "Image_dou_shang_6",
                                     "Image_dou_shang_7"};
    constexpr const char* brows[] = {"Image_left_brow1",  "Image_left_brow2",  "Image_left_brow3",
                                     "Image_left_brow4",  "Image_right_brow1", "Image_right_brow2",
                                     "Image_right_brow3", "Image_right_brow4"};
    constexpr const char* makeover[] = {"Image_toufa",  "Image_yangjing", "Image_yanxian",   "Image_yanying",
                                        "Image_jiemao", "Image_saihong",  "Image_kouhong",   "Image_erhuan",
                                        "Image_xianglian", "Image_yifu",  "Image_toushi"};
    // Many names repeat those of the makeover group, but in another order: Image_toufa is id 77
    // there and id 94 here. The repeats do not clash, because BuildRoom looks each name up under
    // the role picture of its own room.
    constexpr const char* dressup[] = {"Image_yifu",   "Image_xie",     "Image_toushi", "Image_xianglian",
                                       "Image_erhuan", "Image_mojing",  "Image_toufa",  "Image_yangjing",
                                       "Image_yanxian", "Image_yanying", "Image_jiemao", "Image_saihong",
                                       "Image_kouhong"};
    // The index runs on through all the loops below, so the order of the loops sets the ids: the
    // drops take 0-3, the next three 4-6, the bubbles 7-44, the pimples 51-57 and the scars 58-64.
    int i = 0;
    for (const char* s : drops) n[i++] = s;
    for (const char* s : {"Image_zangtoufa", "Image_shitoufa", "Image_gantoufa"}) n[i++] = s;
    for (const char* s : bubbles) n[i++] = s;
    for (const char* s : {"Image_juyou", "Image_toujin", "Image_zangdongxi", "Image_ximiannai", "Image_mianmo1",
                          "Image_mianmo2"})
        n[i++] = s;
    for (const char* s : pimples) n[i++] = s;
    for (const char* s : scars) n[i++] = s;
    for (const char* s : {"Image_biyan", "Image_tiepian_left", "Image_tiepian_right", "Image_yandai"}) n[i++] = s;
    for (const char* s : brows) n[i++] = s;
    for (const char* s : makeover) n[i++] = s;
    for (const char* s : dressup) n[i++] = s;
    return n;
}
}  // namespace

const std::array<const char*, MONSTER_COUNT> MXGameContent::kMonsterWidgetNames = MonsterNames();

// Sorts by the id ranges of the header, so 76 gives the spa, 77 the makeover and 88 the dress-up.
// An id outside 0-100 gives -1, without an assertion line.
int MXGameContent::MonsterRoom(int type) {
    if (type >= kSpaFirst && type <= kSpaLast) return ROOM_MODE_SPA;
    if (type >= kMakeoverFirst && type <= kMakeoverLast) return ROOM_MODE_MAKEOVER;
    if (type >= kDressupFirst && type <= kDressupLast) return ROOM_MODE_DRESSUP;
    return -1;
}

// ==== building =====================================================================================

MXGameContent::MXGameContent(ELayoutId id) : MXLayoutLogic(id) {}

MXGameContent::~MXGameContent() {
    // Dispose makes the same call and leaves the list filled, so a monster can get it twice.
    for (auto& m : monsters_) m->dispose_monster_fsm();
}

// The order matters: BuildRoom fills monster_pictures_, which the Init calls further down read,
// and the flow machine is hooked up last.
void MXGameContent::InitUI(ui::Layout* panel) {
    BuildRoom(panel, "Panel_spa", spa_panel_, spa_role_, kSpaFirst, kSpaLast);
    BuildRoom(panel, "Panel_make_over", makeover_panel_, makeover_role_, kMakeoverFirst, kMakeoverLast);
    // The shadow is a sibling of the dress-up role, looked up before it.
    dressup_panel_ = GetChild<ui::Layout>(panel, "Panel_dress_up");
    // Kept as its own pointer because the shadow does not move with the role and has to be hidden
    // and faded separately.
    role_shadow_ = GetChild<ui::ImageView>(dressup_panel_, "Image_shadow");
    BuildRoom(panel, "Panel_dress_up", dressup_panel_, dressup_role_, kDressupFirst, kDressupLast);

    FitResolution& fit = FitResolution::SharedFitResolution();
    for (ui::Layout* room : {spa_panel_, makeover_panel_, dressup_panel_})
        if (room) fit.FitNodeRelativeEditor(room, FitResolution::FIT_CENTER, FitResolution::FIT_FLOOR);

    monsters_.clear();
    monsters_.reserve(MONSTER_COUNT);
    // All widgets are created before the first Init runs, so monster() already answers for each id
    // from 0 to 100 while they are being set up.
    for (int id = 0; id < MONSTER_COUNT; ++id) monsters_.emplace_back(GameMonsterWidget::Create());
    for (int id = 0; id < MONSTER_COUNT; ++id)
        monsters_[id]->Init(this, static_cast<EGameMonsterType>(id), monster_pictures_[id], true);

    // The princess is a dozen one-picture layers from as many textures (the spa's: her face, the
    // painting boards, the spots); drawn as cached pictures (redrawn when a layer changes, a
    // painted board or an animating spot drawn live between them) she costs a few draw calls
    // instead of one a layer.
    for (const MXWidget* role : {&spa_role_, &makeover_role_, &dressup_role_})
        if (role->widget())
            if (FlattenNode* group = FlattenNode::wrap(role->widget())) group->setName("Flatten_role");

    if (panel) {
        auto* listener = EventListenerTouchOneByOne::create();
        // The listener lives on the panel, which goes with this layout: it must not keep the
        // logic alive itself.
        listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBeginListener(t, e); };
        Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, panel);
    }
    // Last on purpose: the callbacks registered here use the panels, roles and monsters built
    // above, and this call may itself switch the machine on.
    regist_game_fsm();
}

// Fills the panel and role passed by reference and the picture slots first to last, both ends
// included. Without "Image_role" the role stays unset and the whole range gets null pictures; a
// child that is not a widget also ends up as null.
void MXGameContent::BuildRoom(ui::Layout* root, const char* panel_name, ui::Layout*& panel, MXWidget& role, int first,
                              int last) {
    panel = GetChild<ui::Layout>(root, panel_name);
    auto* role_img = GetChild<ui::ImageView>(panel, "Image_role");
    if (role_img) role.set_widget(role_img, true);
    // A monster without its picture is made inert by its own set-up (one line naming it).
    for (int id = first; id <= last; ++id)
        monster_pictures_[id] = role_img ? dynamic_cast<ui::Widget*>(role_img->getChildByName(kMonsterWidgetNames[id]))
                                         : nullptr;
}

void MXGameContent::Dispose() {
    for (auto& m : monsters_) m->dispose_monster_fsm();
}

void MXGameContent::Close() {
    MXRuntimeInfo::SharedRuntimeInfo().reset_game_fsm();
    MXRuntimeInfo::SharedRuntimeInfo().reset_item_fsm();
}

GameMonsterWidget* MXGameContent::monster(int type) const {
    // The bound is the live list, so before InitUI has filled it any id is refused.
    if (!MX_ASSERT_LOG(type >= 0 && type < static_cast<int>(monsters_.size()))) return nullptr;
    return monsters_[type].get();
}

// Returning true claims the touch. No move or end handler is set on the listener, so nothing
// further happens with it here.
bool MXGameContent::onTouchBeginListener(Touch*, Event*) { return true; }

// ==== the role ======================================================================================

void MXGameContent::RefreshRole() {
    MXRoleInfo* info = MXRuntimeInfo::SharedRuntimeInfo().current_role();
    StaticRole* role = info ? info->static_role() : nullptr;
    // Without a current role the pictures already loaded stay as they are.
    if (!MX_ASSERT_LOG(role)) return;
    MXStaticResTbl& res = MXStaticResTbl::SharedStaticResTbl();
    StaticRes* bust = res.static_game_res(role->res_id(ROLE_RES_BODY));
    StaticRes* full = res.static_game_res(role->res_id(ROLE_RES_DRESSUP));
    // The two pictures are handled apart, so if one is missing from the table the other is still
    // loaded. The spa and the makeover share this one.
    if (MX_ASSERT_LOG(bust)) {
        for (const MXWidget* w : {&spa_role_, &makeover_role_})
            if (ui::ImageView* img = w->img_widget()) img->loadTexture(bust->res(), bust->texture_res_type());
    }
    if (MX_ASSERT_LOG(full)) {
        if (ui::ImageView* img = dressup_role_.img_widget()) img->loadTexture(full->res(), full->texture_res_type());
    }
    // Gives all monsters of a range the same picture, the role's resource for that slot. A monster
    // with neither a picture nor the inert mark is logged and skipped, and the loop goes on.
    auto refresh = [&](int first, int last, ERoleRes slot) {
        for (int id = first; id <= last; ++id) {
            GameMonsterWidget* m = monster(id);
            if (m && MX_ASSERT_LOG(m->img_widget() || m->is_inert())) m->RefreshImgRes(role->res_id(slot));
        }
    };
    refresh(MONSTER_PIMPLE_FIRST, MONSTER_PIMPLE_LAST, ROLE_RES_PIMPLE);
    refresh(MONSTER_PIMPLE_SCAR_FIRST, MONSTER_PIMPLE_SCAR_LAST, ROLE_RES_PIMPLE_SCAR);
    refresh(MONSTER_EYE_BAGS, MONSTER_EYE_BAGS, ROLE_RES_EYE_BAGS);
    refresh(MONSTER_CLOSED_EYES, MONSTER_CLOSED_EYES, ROLE_RES_CLOSED_EYES);
}

// Gives null for an unknown room. For a known room the result is never null, but its widget can be
// when the layout had no role picture, so callers test both.
const MXWidget* MXGameContent::RoleOf(int room) const {
    switch (room) {
        case ROLE_ROOM_SPA: return &spa_role_;
        case ROLE_ROOM_MAKEOVER: return &makeover_role_;
        case ROLE_ROOM_DRESSUP:
        case ROLE_ROOM_PHOTOGRAPH: return &dressup_role_;
        default: return nullptr;
    }
}

ui::ImageView* MXGameContent::role_img(int room) const {
    const MXWidget* role = RoleOf(room);
    return role ? role->img_widget() : nullptr;
}

ui::Layout* MXGameContent::room_panel(int room) const {
    switch (room) {
        case ROLE_ROOM_SPA: return spa_panel_;
        case ROLE_ROOM_MAKEOVER: return makeover_panel_;
        case ROLE_ROOM_DRESSUP:
        case ROLE_ROOM_PHOTOGRAPH: return dressup_panel_;
        default: return nullptr;
    }
}

void MXGameContent::RoleIn(int room) {
    // The begin and end calls come before the role check, so they stay paired even when the room
    // has no role and the method returns early.
    MXDataLevel::ShowPopADBegin(false);
    DelayTimeFunc(kRoleInDelay, Callback([] { MXDataLevel::ShowPopADEnd(false); }));
    const MXWidget* role = RoleOf(room);
    if (!role || !role->widget()) return;
    // The shadow belongs to the panel, not to the role, so it would lie at the end position while
    // the princess is still sliding. It comes back in the delayed callback below.
    if (room == ROLE_ROOM_DRESSUP || room == ROLE_ROOM_PHOTOGRAPH) HideRoleShadow();
    ui::Widget* widget = role->widget();
    widget->setVisible(true);
    // A slide-out from a recent RoleOut may still be running and would pull against the new slide.
    // The position is then set afresh from the initial one, so an interrupted slide leaves no
    // offset: with an initial x of 400 she starts at 1170.
    widget->stopAllActions();
    widget->setPosition(role->initial_pos() + Vec2(kRoleSlide, 0));
    NodeIn(widget, widget->getPosition(), role->initial_pos(), 0, kRoleMoveSeconds);
    // The reference keeps this object alive until the callback has run. The delay equals the slide
    // time, 0.5 s, so the voice and the shadow start as she arrives.
    RefPtr<MXGameContent> self(this);
    DelayTimeFunc(kVoiceDelay, Callback([self, room] {
        MXRuntimeInfo& runtime = MXRuntimeInfo::SharedRuntimeInfo();
        switch (room) {
            case ROLE_ROOM_SPA:
            case ROLE_ROOM_MAKEOVER: runtime.PlayRoleHi(); break;
            case ROLE_ROOM_DRESSUP:
                self->FadeInRoleShadow();
                runtime.PlayRoleDressupStart();
                break;
            // Only the photograph room gets here, since RoleOf has already turned away unknown
            // rooms.
            default:
                self->FadeInRoleShadow();
                runtime.PlayRolePhotographStart();
                break;
        }
    }));
}

void MXGameContent::RoleOut(int room) {
    const MXWidget* role = RoleOf(room);
    if (!role || !role->widget()) return;
    if (room == ROLE_ROOM_DRESSUP || room == ROLE_ROOM_PHOTOGRAPH) HideRoleShadow();
    // Slides from wherever the role is now, so leaving in the middle of a slide-in causes no jump.
    NodeOut(role->widget(), role->initial_pos() + Vec2(kRoleSlide, 0), kRoleMoveSeconds);
}

// Run on a dress-up entry only. A photograph entry leaves it out, so the dress-up monsters keep
// the looks they have by then.
void MXGameContent::refresh_res_makeover2dressup() {
    for (int id = kDressupFirst; id <= kDressupLast; ++id)
        if (GameMonsterWidget* m = monster(id)) m->CopyFromMonsterEvent();
}

// ==== rooms and the game flow ========================================================================

void MXGameContent::regist_game_fsm() {
    Fsm* fsm = MXRuntimeInfo::SharedRuntimeInfo().game_fsm();
    // Callbacks are added, not replaced, so a second registration must be stopped here. With no
    // machine the flag stays false and a later call can still register.
    if (!MX_ASSERT_LOG(fsm) || fsm_registered_) return;
    struct Room {
        int state;
        StateActiveSelector enter, exit;
        // Id of an event that is answered with event_no_action; -1 for none.
        int no_action_event;
    };
    const Room rooms[] = {
        {GAME_STATE_RESET, static_cast<StateActiveSelector>(&MXGameContent::game_reset_on_enter), nullptr, -1},
        {GAME_STATE_SPA, static_cast<StateActiveSelector>(&MXGameContent::menu_spa_on_enter),
         static_cast<StateActiveSelector>(&MXGameContent::menu_spa_on_exit), 1},
        {GAME_STATE_DRESSUP, static_cast<StateActiveSelector>(&MXGameContent::menu_dressup_on_enter),
         static_cast<StateActiveSelector>(&MXGameContent::menu_dressup_on_exit), 1},
        {GAME_STATE_MAKEOVER, static_cast<StateActiveSelector>(&MXGameContent::menu_makeover_on_enter),
         static_cast<StateActiveSelector>(&MXGameContent::menu_makeover_on_exit), 1},
        {GAME_STATE_REWARD, nullptr, nullptr, 0},
        {GAME_STATE_PHOTOGRAPH, static_cast<StateActiveSelector>(&MXGameContent::photograph_on_enter),
         static_cast<StateActiveSelector>(&MXGameContent::photograph_on_exit), -1},
    };
    // A state the machine lacks is logged and skipped; the others still get their callbacks.
    for (const Room& room : rooms) {
        NativeState* state = fsm->FindNativeState(room.state);
        if (!MX_ASSERT_LOG(state)) continue;
        if (room.enter) state->state_info().AddOnEnterInfo(this, room.enter);
        if (room.exit) state->state_info().AddOnExitInfo(this, room.exit);
        // Zero is a real event id, used by the reward state, so the test must let it through.
        if (room.no_action_event >= 0)
            state->state_info().AddEventInfo(room.no_action_event, this, &MXGameContent::event_no_action);
    }
    fsm_registered_ = true;
    // The item menu switches the machine on once its own callbacks are in; a build without a
    // menu would never show a room, so then the play content does it.
    if (!MXLayoutLogicFactory::IsRegistered(LAYOUT_GAME_MENU)) fsm->set_active(true);
}

void MXGameContent::event_no_action(int) {}

// Unlike a room entry this covers the monsters of all three rooms, so it is the place here where
// the dress-up ones are reset.
void MXGameContent::GameReset() {
    MXUserInfo::SharedUserInfo().GetMonsterList().Reset();
    for (auto& m : monsters_) m->Reset();
    ResetFaceTints();
    for (ui::Layout* room : {spa_panel_, makeover_panel_, dressup_panel_}) {
        if (!room) continue;
        // Stops a fade that ExitRoom may still have pending, which would otherwise go on after the
        // reset. As a stopped or finished fade leaves the panel partly or fully clear, the opacity
        // is put back too.
        room->stopAllActions();
        room->setVisible(false);
        room->setOpacity(255);
    }
    HideRoleShadow();
}

void MXGameContent::game_reset_on_enter(BaseState*) { GameReset(); }

ui::Widget* MXGameContent::FaceTint(const char* name) const {
    ui::Widget* role = spa_role_.widget();
    // Null also for a null name, a missing role or a child that is not a widget, so callers can
    // pass a row's face_tint unchecked.
    return role && name ? dynamic_cast<ui::Widget*>(role->getChildByName(name)) : nullptr;
}

void MXGameContent::ResetFaceTints() {
    for (const ToolRow& tool : GameToolTable()) {
        if (!tool.face_tint) continue;
        ui::Widget* tint = FaceTint(tool.face_tint);
        if (!tint) {
            Log::error("MXGameContent: the spa's princess has no \"%s\"; that tool leaves no tint", tool.face_tint);
            continue;
        }
        // The actions go first, or a fade still running would raise the opacity again after it is
        // set to 0.
        tint->stopAllActions();
        tint->setVisible(false);
        tint->setOpacity(0);
    }
}

void MXGameContent::ResetMonsters(int first, int last) {
    // Indexes the list directly, without the check in monster(), so it needs the list built by
    // InitUI and a range within 0-100.
    for (int id = first; id <= last; ++id) monsters_[id]->Reset();
}

// Shows a room in steps. For the spa the panel starts to fade in at 0 s, the role starts to slide
// at 0.5 s and stands at 1.0 s, when the voice starts; the photograph room waits 0.9 s and gets
// there at 1.4 s. Dress-up and photograph pass reset as false, so what the princess wears survives
// moving between them.
void MXGameContent::EnterRoom(int room, int background, bool reset, float role_delay) {
    if (reset) {
        if (room == ROLE_ROOM_SPA) {
            ResetMonsters(kSpaFirst, kSpaLast);
            ResetFaceTints();
        }
        if (room == ROLE_ROOM_MAKEOVER) ResetMonsters(kMakeoverFirst, kMakeoverLast);
    }
    if (auto* bg = MenuPeer(MXGameBackgroundApi, LAYOUT_GAME_BACKGROUND)) bg->RefreshScreenBg(background, true);
    // Hidden until RoleIn shows her again; otherwise she would be seen standing in the room while
    // the panel fades in, then jump aside to begin her slide.
    if (const MXWidget* role = RoleOf(room); role && role->widget()) role->widget()->setVisible(false);
    // Fading in also cancels the fade-out a recent exit of the same panel still has pending.
    FadeInNode(room_panel(room), true, kPanelFadeSeconds);
    if (room == ROLE_ROOM_DRESSUP) refresh_res_makeover2dressup();
    RefPtr<MXGameContent> self(this);
    DelayTimeFunc(role_delay, Callback([self, room] { self->RoleIn(room); }));
}

// The role leaves first and the panel follows: it waits 0.5 s, the length of the slide, fades for
// 0.2 s and is hidden at 0.7 s. From dress-up to photograph both states use one panel, so the
// entry has to cancel this sequence or the new room would vanish.
void MXGameContent::ExitRoom(int room) {
    RoleOut(room);
    ui::Layout* panel = room_panel(room);
    if (!panel) return;
    // On the panel itself, so that entering the same panel again cancels it.
    panel->stopAllActions();
    panel->runAction(Sequence::create(DelayTime::create(kPanelOutDelay), FadeOut::create(kPanelFadeSeconds),
                                      Hide::create()));
}

// The state numbers of the machine are not the room numbers: makeover is state 3 but room 1, and
// photograph is state 5 but room 3. These callbacks do the mapping, so a state must not be passed
// on as a room.
void MXGameContent::menu_spa_on_enter(BaseState*) { EnterRoom(ROLE_ROOM_SPA, UI_BG_SPA, true, kRoleInDelay); }
void MXGameContent::menu_spa_on_exit(BaseState*) { ExitRoom(ROLE_ROOM_SPA); }
void MXGameContent::menu_dressup_on_enter(BaseState*) {
    EnterRoom(ROLE_ROOM_DRESSUP, UI_BG_DRESSUP, false, kRoleInDelay);
}
void MXGameContent::menu_dressup_on_exit(BaseState*) { ExitRoom(ROLE_ROOM_DRESSUP); }
void MXGameContent::menu_makeover_on_enter(BaseState*) {
    EnterRoom(ROLE_ROOM_MAKEOVER, UI_BG_MAKEOVER, true, kRoleInDelay);
}
void MXGameContent::menu_makeover_on_exit(BaseState*) { ExitRoom(ROLE_ROOM_MAKEOVER); }
void MXGameContent::photograph_on_enter(BaseState*) {
    MXSoundManage::sharedInstance().playMusic(kPhotoMusic);
    // The photograph has no panel of its own, so the dress-up one is made visible before the
    // fade-in.
    ShowDressup();
    EnterRoom(ROLE_ROOM_PHOTOGRAPH, UI_BG_PHOTO_1, false, kPhotoRoleInDelay);
}
void MXGameContent::photograph_on_exit(BaseState*) { ExitRoom(ROLE_ROOM_PHOTOGRAPH); }

// ==== visibility =======================================================================================

namespace {
// Accepts null, so the methods below can be called when the layout lacks the node. It changes only
// the visible flag: a panel that ExitRoom has faded out stays at opacity 0 and is not seen until
// it is faded in or GameReset restores it.
void SetShown(Node* node, bool shown) {
    if (node) node->setVisible(shown);
}
}  // namespace

void MXGameContent::ShowSpa() { SetShown(spa_panel_, true); }
void MXGameContent::HideSpa() { SetShown(spa_panel_, false); }
void MXGameContent::ShowMakeover() { SetShown(makeover_panel_, true); }
void MXGameContent::HideMakeover() { SetShown(makeover_panel_, false); }
void MXGameContent::ShowDressup() { SetShown(dressup_panel_, true); }
void MXGameContent::HideDressup() { SetShown(dressup_panel_, false); }
void MXGameContent::ShowSpaRole() { SetShown(spa_role_.widget(), true); }
void MXGameContent::HideSpaRole() { SetShown(spa_role_.widget(), false); }
void MXGameContent::ShowMakeoverRole() { SetShown(makeover_role_.widget(), true); }
void MXGameContent::HideMakeoverRole() { SetShown(makeover_role_.widget(), false); }
void MXGameContent::ShowDressupRole() { SetShown(dressup_role_.widget(), true); }
void MXGameContent::HideDressupRole() { SetShown(dressup_role_.widget(), false); }
void MXGameContent::ShowRoleShadow() { SetShown(role_shadow_, true); }
void MXGameContent::HideRoleShadow() { SetShown(role_shadow_, false); }

void MXGameContent::FadeInRoleShadow() {
    if (!role_shadow_) return;
    FadeInNode(role_shadow_, true, kShadowFadeSeconds);
}

// The play content (layout 6): its monsters by type, the rooms the game flow enters and leaves
// (panels, background, the princess sliding in and out, which monsters are reset or copied),
// the princess's pictures and the shipped layout's 101 pictures.
#include "MXData/MXRuntimeInfo.h"
#include "MXScene/MXBackground/MXGameBackground.h"
#include "engine/base/Log.h"
#include "engine/scene/FlattenNode.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "play_support.h"

using namespace play_test;

namespace {

// Drives the real game flow machine through its states and checks what the play content does in
// answer, with monsters built from small rows or from the shipped layout. Each test calls Build
// first, then Enter to change state, then lets frames or seconds pass before looking at panels,
// princess and monsters. Rows number monsters from 1 but M() counts from 0, so the row with cls 89
// is M(88).
class PlayContentTest : public PlayFixture {
protected:
    // Sets the machine active, asks for the state, then runs a frame so that the request is taken
    // before the caller checks anything.
    void Enter(int state) {
        Fsm* game = MXRuntimeInfo::SharedRuntimeInfo().game_fsm();
        game->set_active(true);
        game->GoState(Fsm::kRootStateId, state);
        Frame();
    }
    float RoleX(int room) const { return content->role_img(room)->getPositionX(); }
    // Resting x of the room's princess, the point her slides are measured from. Any room other
    // than spa and makeover falls through to the dress-up princess, so the photograph room shares
    // her.
    float HomeX(int room) const {
        const MXWidget* role = room == ROLE_ROOM_SPA        ? &content->spa_role()
                               : room == ROLE_ROOM_MAKEOVER ? &content->makeover_role()
                                                            : &content->dressup_role();
        return role->initial_pos().x;
    }
};

TEST_F(PlayContentTest, ShippedLayoutHasEveryMonsterPictureOnItsRoomsPrincess) {
    Build({}, true);
    for (int type = 0; type < MONSTER_COUNT; ++type) {
        SCOPED_TRACE(type);
        GameMonsterWidget* m = M(type);
        ASSERT_NE(m, nullptr);
        ASSERT_NE(m->ui_widget(), nullptr);
        EXPECT_EQ(m->ui_widget()->getName(), MXGameContent::kMonsterWidgetNames[type]);
        // The room is worked out from the type alone. The picture must hang directly under that
        // room's princess, or it would not move with her when she slides.
        const int room = MXGameContent::MonsterRoom(type);
        EXPECT_EQ(m->ui_widget()->getParent(), content->role_img(room)) << "room " << room;
        EXPECT_NE(dynamic_cast<engine::ui::ImageView*>(m->ui_widget()), nullptr);
    }
    EXPECT_EQ(M(100)->ui_widget()->getName(), "Image_kouhong");
    // Each room's princess draws through a cached group in her panel.
    for (int room : {ROLE_ROOM_SPA, ROLE_ROOM_MAKEOVER, ROLE_ROOM_DRESSUP}) {
        engine::Node* group = content->role_img(room)->getParent();
        EXPECT_NE(dynamic_cast<engine::FlattenNode*>(group), nullptr) << "room " << room;
        EXPECT_EQ(group->getParent(), content->room_panel(room)) << "room " << room;
    }
    // Types run from 0 to 100, so the first one past the end and a negative one must both give
    // null.
    EXPECT_EQ(content->monster(101), nullptr);
    EXPECT_EQ(content->monster(-1), nullptr);
    ASSERT_NE(content->role_shadow(), nullptr);
    EXPECT_EQ(content->role_shadow()->getParent(), content->dressup_panel());
    for (int room : {ROLE_ROOM_SPA, ROLE_ROOM_MAKEOVER, ROLE_ROOM_DRESSUP})
        EXPECT_FALSE(content->room_panel(room)->isVisible()) << "panels ship hidden";
}

TEST_F(PlayContentTest, GameResetHidesEveryRoomAndSetsEveryMonsterWaiting) {
    Build({Row{.cls = 1}, Row{.cls = 2, .events = "[{12,1}]"}});
    content->ShowSpa();
    // A half-faded panel and a visible shadow give the reset something to undo; otherwise the
    // checks below could pass without it.
    content->spa_panel()->setOpacity(40);
    content->ShowRoleShadow();
    M(0)->Reset();
    Frame();
    ASSERT_TRUE(M(0)->OnHit(ITEM_SHOWER));
    Frame(3);
    // Asserted before the reset, so that the idle state found afterwards can only come from the
    // reset. The second monster, with event 12 in its row, has to end up ready instead of idle.
    ASSERT_EQ(M(0)->current_state_id(), MONSTER_STATE_GONE);
    Enter(GAME_STATE_RESET);
    Frame();
    for (int room : {ROLE_ROOM_SPA, ROLE_ROOM_MAKEOVER, ROLE_ROOM_DRESSUP}) {
        EXPECT_FALSE(content->room_panel(room)->isVisible());
        EXPECT_EQ(content->room_panel(room)->getOpacity(), 255);
    }
    EXPECT_FALSE(content->role_shadow()->isVisible());
    EXPECT_EQ(M(0)->current_state_id(), MONSTER_STATE_IDLE);
    EXPECT_EQ(M(0)->monster_info()->trigger_count(), 1);
    EXPECT_EQ(M(1)->current_state_id(), MONSTER_STATE_READY);
}

// One room's expectations: the flow state to enter, the panel and background that must show, and
// the seconds the princess waits before she appears.
struct RoomCase {
    const char* name;
    int state, room, background;
    float role_delay;
};
// GoogleTest finds this by argument lookup and prints the case name in failures instead of raw
// bytes.
void PrintTo(const RoomCase& c, std::ostream* os) { *os << c.name; }

class PlayRoomTest : public PlayContentTest, public ::testing::WithParamInterface<RoomCase> {};

TEST_P(PlayRoomTest, PanelFadesInAndThePrincessSlidesInAfterItsDelay) {
    const RoomCase& c = GetParam();
    Build({Row{.cls = 1}});
    Enter(GAME_STATE_RESET);
    Frame();
    Enter(c.state);
    engine::ui::Layout* panel = content->room_panel(c.room);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_LT(panel->getOpacity(), 128) << "fading in";
    EXPECT_FALSE(content->role_img(c.room)->isVisible()) << "the princess waits";
    auto* bg = MXLayoutManager::SharedLayoutManager().GetLayout(LAYOUT_GAME_BACKGROUND)->logic_cast<MXGameBackground>();
    EXPECT_EQ(bg->bg_id(), c.background);
    // Checks 0.05 s on either side of the delay: for 0.5 s, hidden at about 0.45 s and visible at
    // about 0.55 s.
    Seconds(c.role_delay - 0.05f);
    EXPECT_FALSE(content->role_img(c.room)->isVisible()) << "not before " << c.role_delay << " s";
    Seconds(0.1f);
    EXPECT_TRUE(content->role_img(c.room)->isVisible());
    EXPECT_GT(RoleX(c.room), HomeX(c.room) + 100) << "coming from the right";
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(RoleX(c.room), HomeX(c.room));
    EXPECT_EQ(panel->getOpacity(), 255);
    // Relies on the order of the room ids: those from ROLE_ROOM_DRESSUP upwards use the shadow.
    if (c.room >= ROLE_ROOM_DRESSUP) {
        Seconds(0.6f);
        EXPECT_TRUE(content->role_shadow()->isVisible()) << "the shadow fades in once she stands";
    }

    // Leaving: she slides out, the panel fades 0.5 s later and hides.
    Enter(GAME_STATE_REWARD);
    // At 0.5 s the slide out is complete but the panel still shows; by 0.8 s it must be hidden.
    Seconds(0.5f);
    EXPECT_NEAR(RoleX(c.room), HomeX(c.room) + MXGameContent::kRoleSlide, 1);
    EXPECT_TRUE(panel->isVisible());
    Seconds(0.3f);
    EXPECT_FALSE(panel->isVisible());
}

// The last argument names each test after its case, so names must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Rooms, PlayRoomTest,
                         ::testing::Values(RoomCase{"Spa", GAME_STATE_SPA, ROLE_ROOM_SPA, UI_BG_SPA, 0.5f},
                                           RoomCase{"Makeover", GAME_STATE_MAKEOVER, ROLE_ROOM_MAKEOVER,
                                                    UI_BG_MAKEOVER, 0.5f},
                                           RoomCase{"Dressup", GAME_STATE_DRESSUP, ROLE_ROOM_DRESSUP,
                                                    UI_BG_DRESSUP, 0.5f},
                                           RoomCase{"Photograph", GAME_STATE_PHOTOGRAPH, ROLE_ROOM_PHOTOGRAPH,
                                                    UI_BG_PHOTO_1, 0.9f}),
                         [](const ::testing::TestParamInfo<RoomCase>& info) { return std::string(info.param.name); });

TEST_F(PlayContentTest, EnteringARoomResetsOnlyItsOwnMonstersAndDressUpCopiesTheMakeup) {
    // 1 (spa) and 89 (dress-up) are hit and gone; 95 copies 78's picture and look (event 24).
    Build({Row{.cls = 1}, Row{.cls = 89}, Row{.cls = 78, .events = "[{11}]"}, Row{.cls = 95, .events = "[{24,78}]"}});
    // Source and copy are both reset first. The 78 in event 24 counts from 1 like cls, so it means
    // M(77).
    M(77)->Reset();
    M(94)->Reset();
    for (int t : {0, 88}) {
        M(t)->Reset();
        Frame();
        ASSERT_TRUE(M(t)->OnHit(ITEM_SHOWER));
    }
    Frame(3);
    Enter(GAME_STATE_DRESSUP);
    Frame();
    EXPECT_EQ(M(0)->current_state_id(), MONSTER_STATE_GONE) << "not the spa's";
    EXPECT_EQ(M(88)->current_state_id(), MONSTER_STATE_GONE) << "dress-up keeps its own";
    EXPECT_EQ(M(94)->ui_widget()->getOpacity(), 0) << "the copy takes the makeover zone's look";
    // Entering the spa revives its own monster, unlike dress-up, which left M(88) gone, and still
    // does not touch the other room's.
    Enter(GAME_STATE_SPA);
    Frame();
    EXPECT_EQ(M(0)->current_state_id(), MONSTER_STATE_IDLE);
    EXPECT_EQ(M(88)->current_state_id(), MONSTER_STATE_GONE);
}

TEST_F(PlayContentTest, ReenteringAPanelCancelsTheFadeOutOfItsExit) {
    Build({Row{.cls = 1}});
    Enter(GAME_STATE_SPA);
    Seconds(1.2f);
    Enter(GAME_STATE_REWARD);
    // Only 0.2 s into the exit, its panel fade is still to come. The 1.5 s after re-entry outlast
    // the whole exit, so a fade left running would have hidden the panel by then.
    Seconds(0.2f);
    Enter(GAME_STATE_SPA);
    Seconds(1.5f);
    EXPECT_TRUE(content->spa_panel()->isVisible());
    EXPECT_EQ(content->spa_panel()->getOpacity(), 255);
    EXPECT_FLOAT_EQ(RoleX(ROLE_ROOM_SPA), HomeX(ROLE_ROOM_SPA));
}

TEST_F(PlayContentTest, RefreshRoleDressesThePrincessAndHerSpots) {
    Build({Row{.cls = 52}, Row{.cls = 59}, Row{.cls = 66}, Row{.cls = 69}});
    // The role is set before RefreshRole, which picks the files by it. Spa and makeover share the
    // body picture, while dress-up has its own.
    MXRuntimeInfo::SharedRuntimeInfo().set_current_role(ROLE_PRINCESS_2);
    content->RefreshRole();
    EXPECT_EQ(content->role_img(ROLE_ROOM_SPA)->getTextureFile(), "game/role/role2_body.png");
    EXPECT_EQ(content->role_img(ROLE_ROOM_MAKEOVER)->getTextureFile(), "game/role/role2_body.png");
    EXPECT_EQ(content->role_img(ROLE_ROOM_DRESSUP)->getTextureFile(), "game/role/role2_dressup.png");
    EXPECT_EQ(M(51)->img_widget()->getTextureFile(), "game/role/role2_pimple.png");
    EXPECT_EQ(M(58)->img_widget()->getTextureFile(), "game/role/role2_pimple_scar.png");
    EXPECT_EQ(M(65)->img_widget()->getTextureFile(), "game/role/role2_closed_eyes.png");
    EXPECT_EQ(M(68)->img_widget()->getTextureFile(), "game/role/role2_eye_bags.png");
}

TEST_F(PlayContentTest, CloseReturnsBothPlayMachinesToTheirFirstState) {
    Build({});
    Enter(GAME_STATE_SPA);
    MXRuntimeInfo::SharedRuntimeInfo().item_fsm()->GoState(Fsm::kRootStateId, 2);
    // No frame runs after Close, so both machines must be in their first state as soon as it
    // returns.
    content->Close();
    EXPECT_EQ(MXRuntimeInfo::SharedRuntimeInfo().game_fsm()->current_state_id(), GAME_STATE_RESET);
    EXPECT_EQ(MXRuntimeInfo::SharedRuntimeInfo().item_fsm()->current_state_id(), 0);
}

}  // namespace

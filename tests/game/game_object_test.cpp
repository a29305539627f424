// Game objects: recording and restoring the laid-out transform, locking during a move, areas.
#include <gtest/gtest.h>

#include "MXScene/GameObject.h"
#include "MXScene/MXLayoutLogic.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/platform/FileUtils.h"

using engine::Node;
using engine::Vec2;
using engine::Vec3;
namespace ui = engine::ui;

namespace {

// Each test gets a fresh Director and a button whose position, scale, turn, opacity and z-order
// are unlike plain defaults, so a value that was not restored can't pass as a restored one. The
// widget pointers are borrowed from the scene tree and hold only while `scene` lives.
class GameObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::resetInstance();
        engine::FileUtils::shared().setResourceRoot(VELMORA_FIXTURES);
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene.get());
        panel = ui::Layout::create();
        panel->setContentSize(engine::Size(400, 400));
        panel->setPosition(50, 60);
        scene->addChild(panel);
        other = ui::Layout::create();
        scene->addChild(other);
        button = ui::Button::create("ui/button_normal.png");
        button->setPosition(100, 120);
        button->setScale(0.8f, 0.9f);
        button->setRotation(15);
        button->setRotation3D(Vec3(10, 20, 15));
        button->setOpacity(200);
        button->setLocalZOrder(3);
        panel->addChild(button);
    }
    void TearDown() override {
        scene.reset();
        engine::Director::resetInstance();
    }
    static void Run(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest whole step, since a product just below
        // a whole number would otherwise lose one: 0.45 gives 45 steps, 0.06 gives 6.
        for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5f); ++i) engine::Director::getInstance().step(0.01f);
    }
    engine::RefPtr<engine::Scene> scene;
    ui::Layout* panel = nullptr;
    ui::Layout* other = nullptr;
    ui::Button* button = nullptr;
};

TEST_F(GameObjectTest, GoInitialRestoresEverythingButThe3DTurn) {
    GameObject obj;
    obj.InitObj(button, true);
    engine::Size size = button->getContentSize();
    EXPECT_EQ(obj.initial_parent(), panel);
    EXPECT_EQ(obj.btn_node(), button);
    EXPECT_EQ(obj.image_node(), nullptr);
    EXPECT_TRUE(obj.is_node(button));

    obj.SetParent(other);
    button->setPosition(1, 2);
    button->setScale(2);
    button->setOpacity(10);
    button->setRotation3D(Vec3(0, 0, 0));
    button->setLocalZOrder(9);
    button->setContentSize(engine::Size(5, 5));
    EXPECT_FALSE(obj.IsInitialPos());
    obj.GoInitial();
    EXPECT_EQ(button->getParent(), panel);
    EXPECT_TRUE(obj.IsInitialPos());
    EXPECT_EQ(button->getScaleX(), 0.8f);
    EXPECT_EQ(button->getScaleY(), 0.9f);
    EXPECT_EQ(button->getOpacity(), 200);
    EXPECT_EQ(button->getRotation(), 15);
    EXPECT_EQ(button->getLocalZOrder(), 3);
    EXPECT_EQ(button->getContentSize(), size);
    EXPECT_EQ(button->getRotation3D().y, 0);  // only GoInitialRotate3D turns it back
    obj.GoInitialRotate3D();
    EXPECT_EQ(button->getRotation3D(), Vec3(10, 20, 15));

    GameObject copy;
    button->setPosition(7, 8);
    // Copy2Initial reads where obj's node stands now, (7, 8), not the (100, 120) obj has on
    // record, and leaves the copy without a node. CopyFrom further down takes over both the node
    // and the recorded position.
    copy.Copy2Initial(obj);
    EXPECT_EQ(copy.initial_pos(), Vec2(7, 8));
    EXPECT_EQ(copy.node(), nullptr);
    EXPECT_EQ(copy.CopyFrom(&obj), &copy);
    EXPECT_EQ(copy.node(), button);
    EXPECT_EQ(copy.initial_pos(), obj.initial_pos());
    engine::RefPtr<Node> plain = Node::create();
    // A plain Node is no GameObject, so CopyFrom answers null for it just as it does for a null
    // pointer; on success it returned the copy itself.
    EXPECT_EQ(copy.CopyFrom(plain.get()), nullptr);
    EXPECT_EQ(copy.CopyFrom(nullptr), nullptr);
}

TEST_F(GameObjectTest, TurnPosLocksForTheMoveAndUnlocksBeforeTheCall) {
    GameObject obj;
    obj.InitObj(button, true);
    bool enabled_at_call = false;
    int calls = 0;
    // Both flags are sampled inside the callback because a check after Run could not tell whether
    // unlocking came before or after the call.
    obj.TurnPos(Vec2(300, 300), [&] {
        enabled_at_call = button->isEnabled() && !obj.locked();
        ++calls;
    });
    EXPECT_TRUE(obj.locked());
    EXPECT_FALSE(button->isEnabled());
    // The two runs bracket the end of the move: still locked after 45 steps, finished by step 51.
    Run(0.45f);
    EXPECT_FALSE(button->isEnabled());
    Run(0.06f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(enabled_at_call);
    EXPECT_EQ(button->getPosition(), Vec2(300, 300));

    // A tween stopping the move must not leave it locked.
    obj.TurnInitialPos([&] { ++calls; });
    Run(0.2f);
    // NodeCute ends the move after 0.2 seconds. The count stays at 1, so a stopped move drops its
    // callback, yet its lock is still released.
    MXLayoutLogic::NodeCute(button);
    Run(0.4f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(obj.locked());
    EXPECT_TRUE(button->isEnabled());
}

TEST_F(GameObjectTest, ReadyThenActiveAndClear) {
    GameObject obj;
    obj.InitObj(button, true);
    // No frame is stepped in this test, so this move can't end by itself; the zero count below
    // must come from Ready.
    button->runAction(engine::MoveBy::create(5, Vec2(100, 0)));
    obj.Ready();
    EXPECT_FALSE(button->isVisible());
    EXPECT_EQ(button->getOpacity(), 0);
    EXPECT_TRUE(obj.locked());
    EXPECT_EQ(button->getNumberOfRunningActions(), 0u);
    button->setPosition(0, 0);
    obj.Active();
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(button->getOpacity(), 200);  // Active shows it fully, then GoInitial restores 200
    EXPECT_TRUE(obj.IsInitialPos());
    EXPECT_FALSE(obj.locked());

    // Clear is partial: node, position and scale go back to empty values, while the recorded
    // opacity and parent stay.
    obj.Clear();
    EXPECT_TRUE(obj.is_node_null());
    EXPECT_EQ(obj.initial_pos(), Vec2());
    EXPECT_EQ(obj.initial_scale(), Vec2(1, 1));
    EXPECT_EQ(obj.initial_opacity(), 200);
    EXPECT_EQ(obj.initial_parent(), panel);
}

TEST_F(GameObjectTest, WithoutANodeNothingHappens) {
    GameObject obj;
    obj.GoInitial();
    obj.TurnPos(Vec2(1, 1), [] { FAIL(); });
    obj.Ready();
    obj.Active();
    obj.Lock();
    obj.SetParent(panel);
    obj.RunAction(engine::MoveBy::create(1, Vec2(1, 1)));
    Run(1);
    EXPECT_FALSE(obj.locked());
    EXPECT_FALSE(obj.IsInitialPos());
    EXPECT_EQ(obj.GetWorldPos(), Vec2());
    EXPECT_EQ(obj.GetObjArea(), engine::Rect());
    EXPECT_EQ(obj.GetObjAreaInWorld(), engine::Rect());
    EXPECT_EQ(obj.widget_node(), nullptr);
}

TEST_F(GameObjectTest, AreasAndWorldPositions) {
    GameObject obj;
    obj.InitObj(button, false);
    EXPECT_EQ(obj.initial_pos(), Vec2());  // nothing recorded
    // With both turns at zero the area is upright, so its sides are just the content size times
    // the 0.8 and 0.9 scales.
    button->setRotation(0);
    button->setRotation3D(Vec3());
    engine::Size size = button->getContentSize();
    float w = size.width * 0.8f, h = size.height * 0.9f;
    EXPECT_EQ(obj.GetObjArea(), engine::Rect(0, 0, w, h));
    Vec2 origin = button->convertToWorldSpace(Vec2());
    EXPECT_EQ(obj.GetWorldPos(), origin);
    EXPECT_EQ(obj.GetWorldPosAR(), button->convertToWorldSpaceAR(Vec2()));
    EXPECT_EQ(obj.GetObjAreaInWorld(), engine::Rect(origin, engine::Size(w, h)));
    button->setFlippedX(true);
    button->setFlippedY(true);
    // Flipping moves the rectangle by its own size but in opposite directions: the local origin
    // goes from (0, 0) to (w, h), the world origin down by (w, h).
    EXPECT_EQ(obj.GetObjArea(), engine::Rect(w, h, w, h));
    EXPECT_EQ(obj.GetObjAreaInWorld(), engine::Rect(origin.x - w, origin.y - h, w, h));

    // The panel sits unturned at (50, 60), so world (250, 260) becomes (200, 200) in the button's
    // parent.
    obj.GoPosForWorld(Vec2(250, 260));
    EXPECT_NEAR(button->getPositionX(), 200, 1e-3);
    EXPECT_NEAR(button->getPositionY(), 200, 1e-3);
}

}  // namespace

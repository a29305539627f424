// Node transforms: the closed-form 2-D transform against the plain matrix product, and the
// model-view kept from frame to frame (multiplied again only after a change) against the
// transform computed from scratch.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

void expectNear(const Mat4& a, const Mat4& b, const char* what) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i], b.m[i], 1e-3f) << what << ", element " << i;
}

// translate · rotate z · skew · scale · translate(-anchor), one matrix product at a time.
Mat4 byProducts(const Node& n) {
    Vec2 anchor = n.getAnchorPointInPoints();
    Vec2 pos = n.getPosition();
    if (n.isIgnoreAnchorPointForPosition()) pos += anchor;
    Mat4 skew;
    skew.m[1] = std::tan(degreesToRadians(n.getSkewY()));
    skew.m[4] = std::tan(degreesToRadians(n.getSkewX()));
    return Mat4::translation(pos.x, pos.y, n.getPositionZ()) * Mat4::rotationZ(degreesToRadians(-n.getRotation())) * skew *
           Mat4::scale(n.getScaleX(), n.getScaleY()) * Mat4::translation(-anchor.x, -anchor.y);
}

TEST(NodeTransform, ClosedFormMatchesTheMatrixProduct) {
    struct Case {
        const char* what;
        Vec2 position, anchor;
        Size size;
        float sx, sy, rotation, skewX, skewY, z;
        bool ignoreAnchor;
    };
    const Case cases[] = {
        {"plain", {10, 20}, {0, 0}, {0, 0}, 1, 1, 0, 0, 0, 0, false},
        {"anchored", {10, 20}, {0.5f, 0.5f}, {40, 30}, 1, 1, 0, 0, 0, 0, false},
        {"scaled and turned", {-5, 7}, {0.25f, 1}, {40, 30}, 2, -0.5f, 33, 0, 0, 0, false},
        {"skewed", {3, 4}, {0.5f, 0}, {20, 10}, 1.5f, 1, 0, 20, -10, 0, false},
        {"everything", {100, -50}, {0.3f, 0.7f}, {64, 48}, 0.8f, 1.3f, -120, 5, 15, 2, false},
        {"anchor ignored", {10, 10}, {0.5f, 0.5f}, {40, 30}, 2, 2, 45, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        RefPtr<Node> n = Node::create();
        n->setPosition(c.position);
        n->setAnchorPoint(c.anchor);
        n->setContentSize(c.size);
        n->setScale(c.sx, c.sy);
        n->setRotation(c.rotation);
        n->setSkewX(c.skewX);
        n->setSkewY(c.skewY);
        n->setPositionZ(c.z);
        n->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        expectNear(n->getNodeToParentTransform(), byProducts(*n), c.what);
    }
    AutoreleasePool::shared().drain();
}

class ModelViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance().setRenderer(&renderer);
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
        a = Node::create();
        b = Node::create();
        c = Node::create();
        scene->addChild(a);
        a->addChild(b);
        b->addChild(c);
        a->setPosition(100, 50);
        b->setPosition(10, 0);
        b->setContentSize(Size(20, 20));
        c->setPosition(0, 10);
        frame();
    }
    void TearDown() override { Director::resetInstance(); }
    void frame() { Director::getInstance().step(1.0f / 60); }
    // What every visited node drew with is what its place in the tree says.
    void expectModelViewsFollow(const char* after) {
        for (Node* n : {a, b, c}) expectNear(n->getModelViewTransform(), n->getNodeToWorldTransform(), after);
    }
    Renderer renderer;
    Scene* scene = nullptr;
    Node *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(ModelViewTest, FollowsEveryChangeAboveAndBelow) {
    expectModelViewsFollow("the first frame");
    a->setPosition(200, 80);  // only the top moves: its untouched children must follow
    frame();
    expectModelViewsFollow("the top moved");
    a->setRotation3D(Vec3(0, 40, 10));  // a card flip: not a flat transform any more
    frame();
    expectModelViewsFollow("the top turned in 3-D");
    a->setRotation3D(Vec3());
    b->setAnchorPoint(Vec2(0.5f, 0.5f));
    b->setScale(3);
    frame();
    expectModelViewsFollow("the middle changed");

    // Hidden, the middle is not visited while the top moves; shown again it catches up.
    b->setVisible(false);
    a->setPosition(-40, 0);
    frame();
    b->setVisible(true);
    frame();
    expectModelViewsFollow("shown again after the top moved");

    // Moved to another parent whose transform did not change this frame.
    RefPtr<Node> keep(c);
    c->removeFromParent();
    a->addChild(c);
    frame();
    expectModelViewsFollow("moved to another parent");
}

TEST_F(ModelViewTest, AVisitFromOutsideTheTreeUsesTheMatrixItIsGiven) {
    // A render texture draws a node under a matrix of its own, a different one each time.
    RefPtr<Node> loose = Node::create();
    loose->setPosition(5, 5);
    for (float x : {0.0f, 30.0f, 30.0f, -7.0f}) {
        Mat4 where = Mat4::translation(x, 2 * x);
        renderer.beginFrame(Size(640, 960));
        loose->visit(renderer, where, 0);
        renderer.endFrame();
        expectNear(loose->getModelViewTransform(), where * loose->getNodeToParentTransform(), "an outside visit");
    }
}

}  // namespace

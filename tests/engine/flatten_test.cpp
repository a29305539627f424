// FlattenNode: the cached picture is reused while nothing changes, drawn again when a layer's
// picture, place, visibility or look changes, a layer changing frame after frame is drawn live
// between two cached parts, and what cannot be cached is drawn live. Pixels match live drawing.
#include <functional>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/base/Log.h"
#include "engine/platform/GLView.h"
#include "engine/scene/FlattenNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using namespace engine::test;

namespace {

// A node type that draws without declaring it (DrawSignature.h).
class UndeclaredQuad : public Node {
public:
    static UndeclaredQuad* create() { return createAutoreleased<UndeclaredQuad>(); }
    void draw(Renderer& renderer, const Mat4& transform, uint32_t) override {
        renderer.drawSolidRect(transform, Rect(0, 0, 10, 10), Color4F(1, 0, 0, 1));
    }
};

class Flatten : public NoGLRenderFixture {
protected:
    // A body picture with `pieces` pictures on it, each of its own texture, in a group.
    void build(int pieces) {
        // Render textures draw through the director's renderer.
        Director::getInstance().setRenderer(&renderer_);
        root_ = Node::create();
        body_ = Sprite::createWithTexture(texture("body", 200, 300));
        body_->setPosition(Vec2(320, 400));
        root_->addChild(body_);
        for (int i = 0; i < pieces; ++i) {
            Sprite* s = Sprite::createWithTexture(texture("piece" + std::to_string(i), 40, 40));
            s->setPosition(Vec2(20.0f + 30 * i, 150));
            body_->addChild(s);
            pieces_.push_back(s);
        }
        group_ = FlattenNode::wrap(body_);
        ASSERT_NE(group_, nullptr);
    }
    Texture2D* texture(const std::string& key, int w, int h) { return solidTexture(Color4B(200, 100, 50, 255), w, h, key); }
    FrameStats frame() {
        renderer_.beginFrame(Size(640, 960));
        root_->visit(renderer_, Mat4(), 0);
        renderer_.endFrame();
        return renderer_.lastFrameStats();
    }
    // Frames until the group shows one cached picture and redraws nothing.
    void settle() {
        for (int i = 0; i < FlattenNode::kCoolFrames + 3; ++i) frame();
    }
    void TearDown() override {
        Director::getInstance().setRenderer(nullptr);
        NoGLRenderFixture::TearDown();
    }
    Renderer renderer_;
    RefPtr<Node> root_;
    Sprite* body_ = nullptr;
    std::vector<Sprite*> pieces_;
    FlattenNode* group_ = nullptr;
};

TEST_F(Flatten, WrapTakesTheNodesPlaceAndKeepsItsState) {
    RefPtr<Node> parent = Node::create();
    parent->setContentSize(Size(640, 960));
    Node* before = Node::create();
    Node* node = Node::create();
    Node* after = Node::create();
    parent->addChild(before, 2);
    parent->addChild(node, 2);
    parent->addChild(after, 2);
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    FlattenNode* group = FlattenNode::wrap(node);
    ASSERT_NE(group, nullptr);
    parent->sortAllChildren();
    ASSERT_EQ(parent->getChildrenCount(), 3u);
    EXPECT_EQ(parent->getChildren()[1], group) << "same place among siblings of the same z-order";
    EXPECT_EQ(group->getLocalZOrder(), 2);
    EXPECT_EQ(node->getParent(), group);
    EXPECT_EQ(group->getContentSize(), Size(640, 960));
    EXPECT_EQ(node->getDisplayedOpacity(), 128) << "opacity still reaches the node";
    parent->setOpacity(64);
    EXPECT_EQ(node->getDisplayedOpacity(), 64);

    Node* orphan = Node::create();
    EXPECT_EQ(FlattenNode::wrap(orphan), nullptr);
    EXPECT_EQ(FlattenNode::wrap(nullptr), nullptr);
}

TEST_F(Flatten, NothingChangedShowsTheCachedPictureInOneDrawCall) {
    build(5);
    FrameStats first = frame();
    EXPECT_EQ(group_->lastFrame().layers, 6);
    EXPECT_EQ(group_->lastFrame().partsRedrawn, 6);
    EXPECT_EQ(first.drawCalls, 7) << "six layers into their pictures, the pictures on the screen";
    for (int i = 0; i < 3; ++i) {
        FrameStats again = frame();
        EXPECT_EQ(group_->lastFrame().partsRedrawn, 0);
        EXPECT_EQ(group_->lastFrame().cachedPartsShown, 6);
        EXPECT_EQ(group_->lastFrame().liveFirst, -1);
        EXPECT_EQ(again.drawCalls, 1) << "the six pictures are regions of one texture";
        EXPECT_EQ(again.quads, 6);
    }
}

TEST_F(Flatten, AChangeOfALayerDrawsItsPictureAgainOnce) {
    build(4);
    Texture2D* other = texture("other", 40, 40);
    Texture2D* mask = texture("mask", 40, 40);
    struct Case {
        const char* what;
        std::function<void()> change;
        int redrawn;  // layers drawn again
    };
    std::vector<Case> cases = {
        {"picture swapped", [&] { pieces_[1]->setTexture(other); }, 1},
        {"texture's pixels changed", [&] { other->bumpRevision(); }, 1},
        {"moved", [&] { pieces_[2]->setPosition(Vec2(99, 99)); }, 1},
        {"faded", [&] { pieces_[0]->setOpacity(100); }, 1},
        {"tinted", [&] { pieces_[0]->setColor(Color3B(10, 20, 30)); }, 1},
        {"flipped", [&] { pieces_[1]->setFlippedX(true); }, 1},
        {"a child added", [&] { body_->addChild(Sprite::createWithTexture(mask)); }, 1},
        {"the body's own picture", [&] { body_->setFlippedY(true); }, 1},
        {"a program state", [&] { pieces_[3]->setGLProgramState(GLProgramState::create(GLProgramCache::shared().getStandardProgram())); }, 1},
        // The other pictures are what they were: nothing to draw again.
        {"hidden", [&] { pieces_[3]->setVisible(false); }, 0},
        {"shown again (its picture kept)", [&] { pieces_[3]->setVisible(true); }, 0},
        {"a child removed", [&] { pieces_[2]->removeFromParent(); }, 0},
        {"reordered", [&] { pieces_[0]->setLocalZOrder(5); }, 0},
    };
    settle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        frame();
        EXPECT_EQ(group_->lastFrame().partsRedrawn, c.redrawn);
        EXPECT_EQ(group_->lastFrame().liveFirst, -1) << "one change is not a hot layer";
        FrameStats still = frame();
        EXPECT_EQ(group_->lastFrame().partsRedrawn, 0);
        EXPECT_EQ(still.drawCalls, 1);
    }
    // A program state's uniforms and the textures they bind are part of the picture.
    GLProgramState* st = pieces_[3]->getGLProgramState();
    ASSERT_NE(st, nullptr);
    st->setUniformFloat("u_amount", 0.5f);
    frame();
    EXPECT_EQ(group_->lastFrame().partsRedrawn, 1) << "uniform written";
    frame();
    Texture2D* paint = texture("paint", 40, 40);
    st->setUniformTexture("u_texture1", paint);
    frame();
    EXPECT_EQ(group_->lastFrame().partsRedrawn, 1) << "texture bound";
    frame();
    paint->bumpRevision();
    frame();
    EXPECT_EQ(group_->lastFrame().partsRedrawn, 1) << "bound texture drawn into";
}

// A garment larger than the room left: the texture grows, the other pictures stay as drawn.
TEST_F(Flatten, AFullTextureGrowsAndKeepsThePicturesInIt) {
    build(3);
    settle();
    int grown = 0;
    for (int i = 0; i < 4; ++i) {
        Sprite* big = Sprite::createWithTexture(texture("big" + std::to_string(i), 400, 500));
        big->setPosition(Vec2(100, 250));
        body_->addChild(big);
        frame();
        EXPECT_EQ(group_->lastFrame().partsRedrawn, 1) << "garment " << i;
        grown += group_->lastFrame().texturesMade;
        EXPECT_EQ(frame().drawCalls, 1) << "garment " << i;
    }
    EXPECT_EQ(group_->lastFrame().cachedPartsShown, 8);
    EXPECT_GE(grown, 1);
}

TEST_F(Flatten, ALayerChangingEveryFrameIsDrawnLiveBetweenTwoCachedParts) {
    build(6);
    settle();
    const int hot = 3;  // pieces_[2]: the body's own picture is layer 0
    int redrawsWhileHot = 0;
    for (int f = 0; f < 20; ++f) {
        pieces_[2]->setPosition(Vec2(81.0f + f, 150));
        FrameStats s = frame();
        if (f < FlattenNode::kHotAfter - 1) continue;
        EXPECT_EQ(group_->lastFrame().liveFirst, hot);
        EXPECT_EQ(group_->lastFrame().liveLast, hot);
        if (f >= FlattenNode::kHotAfter) {
            EXPECT_EQ(s.drawCalls, 3) << "below, the live layer, above (frame " << f << ")";
            redrawsWhileHot += group_->lastFrame().partsRedrawn;
        }
    }
    EXPECT_EQ(redrawsWhileHot, 0) << "the parts around a hot layer stay cached";

    // Still for a while: folded back into one picture.
    for (int f = 0; f < FlattenNode::kCoolFrames - 1; ++f) {
        frame();
        EXPECT_EQ(group_->lastFrame().liveFirst, hot);
    }
    frame();
    EXPECT_EQ(group_->lastFrame().liveFirst, -1);
    EXPECT_EQ(frame().drawCalls, 1);
}

TEST_F(Flatten, TheWholeMovingMovesTheCachedPictureAndItIsDrawnAgainWhereItStops) {
    build(4);
    settle();
    for (int f = 0; f < 10; ++f) {
        body_->setPosition(Vec2(320.0f + 7.3f * f, 400));
        FrameStats s = frame();
        if (f == 0) continue;
        EXPECT_EQ(s.drawCalls, 1) << "frame " << f;
        EXPECT_EQ(group_->lastFrame().partsRedrawn, 0) << "frame " << f;
        EXPECT_EQ(group_->lastFrame().partsMoved, 5) << "frame " << f;
        EXPECT_EQ(group_->lastFrame().liveFirst, -1) << "moving together is not a hot layer";
    }
    // Drawn again on whole pixels where it stopped, a few layers a frame.
    frame();
    EXPECT_EQ(group_->lastFrame().partsRedrawn, FlattenNode::kSettlePerFrame);
    EXPECT_EQ(group_->lastFrame().partsMoved, 5 - FlattenNode::kSettlePerFrame);
    frame();
    EXPECT_EQ(group_->lastFrame().partsRedrawn, 5 - FlattenNode::kSettlePerFrame);
    EXPECT_EQ(group_->lastFrame().partsMoved, 0);
    frame();
    EXPECT_EQ(group_->lastFrame().partsRedrawn, 0);
    EXPECT_EQ(group_->lastFrame().partsMoved, 0);
    EXPECT_EQ(frame().drawCalls, 1);
}

// A fade of the whole group (a panel above it fading out) draws nothing again: the cached
// pictures are shown at the group's opacity, in one call, and the layers are drawn live again
// only when one of them changes.
TEST_F(Flatten, AFadeOfTheWholeGroupShowsTheCachedPicturesFaded) {
    build(4);
    root_->setCascadeOpacityEnabled(true);
    settle();
    for (int opacity = 230; opacity > 0; opacity -= 40) {
        root_->setOpacity(static_cast<uint8_t>(opacity));
        FrameStats f = frame();
        EXPECT_EQ(group_->lastFrame().partsRedrawn, 0) << opacity;
        EXPECT_EQ(group_->lastFrame().cachedPartsShown, 5) << opacity;
        EXPECT_EQ(f.drawCalls, 1) << opacity;
    }
    EXPECT_EQ(body_->getDisplayedOpacity(), 30) << "the layers still see the fade";
    pieces_[2]->setPosition(Vec2(5, 5));
    frame();
    EXPECT_EQ(group_->lastFrame().partsRedrawn, 1) << "a change while faded is drawn again, unfaded";
    root_->setOpacity(255);
    frame();
    EXPECT_EQ(group_->lastFrame().partsRedrawn, 0) << "back to opaque: the pictures are the same";
}

TEST_F(Flatten, WhatCannotBeCachedIsDrawnLive) {
    Log::setEchoErrors(false);
    // Another blend function: that layer live, the rest cached.
    build(3);
    pieces_[1]->setBlendFunc(BlendFunc::ADDITIVE);
    frame();
    EXPECT_EQ(group_->lastFrame().liveFirst, 2);
    EXPECT_EQ(group_->lastFrame().liveLast, 2);
    EXPECT_EQ(frame().drawCalls, 3);

    // A node type that does not declare what it draws: caught when drawn into the picture.
    UndeclaredQuad* odd = UndeclaredQuad::create();
    body_->addChild(odd);
    frame();
    frame();
    EXPECT_EQ(group_->lastFrame().liveLast, 4) << "the undeclared layer is drawn live";

    // Inside another render target (a photo of the scene) and outside a frame: all live.
    RefPtr<RenderTexture> rt = RenderTexture::create(64, 64);
    renderer_.beginFrame(Size(640, 960));
    rt->beginWithClear(0, 0, 0, 0);
    rt->visitNode(root_.get());
    rt->end();
    renderer_.endFrame();
    EXPECT_TRUE(group_->lastFrame().allLive);
    rt->clear(0, 0, 0, 0);
    rt->begin();
    rt->visitNode(root_.get());
    rt->end();
    EXPECT_TRUE(group_->lastFrame().allLive);

    // Switched off: a plain node.
    group_->setCachingEnabled(false);
    FrameStats live = frame();
    EXPECT_TRUE(group_->lastFrame().allLive);
    EXPECT_EQ(live.quads, 5) << "body, three pieces, the undeclared quad";
    Log::setEchoErrors(true);
}

TEST_F(Flatten, LayersWithoutSizeAreDrawnLiveWithOneLogLine) {
    std::vector<std::string> lines;
    int token = Log::addSink([&lines](LogLevel, std::string_view line) { lines.emplace_back(line); });
    build(2);
    body_->setScale(0, 1);  // every layer a line: no picture can hold it
    frame();
    frame();
    Log::removeSink(token);
    EXPECT_EQ(group_->lastFrame().cachedPartsShown, 0);
    EXPECT_EQ(renderer_.lastFrameStats().quads, 3) << "all three layers drawn, live";
    int about = 0;
    for (const auto& l : lines)
        if (l.find("FlattenNode") != std::string::npos) ++about;
    EXPECT_EQ(about, 1);
}

class FlattenGL : public GLRenderFixture {};

// Overlapping half-transparent layers at uneven places, on a screen of two pixels a unit:
// the cached picture shows what live drawing shows.
TEST_F(FlattenGL, CachedPictureMatchesLiveDrawing) {
    Director& d = Director::getInstance();
    Renderer renderer;
    GLView* view = GLView::create("test", Rect(0, 0, 120, 80));
    view->setDesignResolutionSize(60, 40, ResolutionPolicy::ShowAll);
    d.setOpenGLView(view);
    d.setRenderer(&renderer);
    Scene* scene = Scene::create();
    Sprite* body = Sprite::createWithTexture(solidTexture(Color4B(250, 200, 150, 255), 30, 20, "body"));
    body->setPosition(Vec2(25.3f, 18.7f));
    scene->addChild(body);
    const Color4B colours[] = {Color4B(255, 0, 0, 128), Color4B(0, 255, 0, 90), Color4B(0, 0, 255, 200)};
    for (int i = 0; i < 3; ++i) {
        Sprite* s = Sprite::createWithTexture(solidTexture(colours[i], 12, 10, "piece" + std::to_string(i)));
        s->setPosition(Vec2(8.4f + 5 * i, 9.6f + 2 * i));
        s->setOpacity(static_cast<uint8_t>(255 - 40 * i));
        body->addChild(s);
    }
    FlattenNode* group = FlattenNode::wrap(body);
    ASSERT_NE(group, nullptr);
    d.runWithScene(scene);

    auto shot = [&]() {
        Image img;
        EXPECT_TRUE(renderer.readScreenPixels(img));
        return img;
    };
    // The cached frame against the same frame drawn live; the largest channel difference.
    auto againstLive = [&](const Image& cached) {
        group->setCachingEnabled(false);
        d.step(1.0f / 60);
        Image live = shot();
        group->setCachingEnabled(true);
        EXPECT_EQ(cached.width(), 120);
        EXPECT_EQ(cached.width(), live.width());
        EXPECT_EQ(cached.height(), live.height());
        int worst = 0;
        for (int y = 0; y < std::min(live.height(), cached.height()); ++y)
            for (int x = 0; x < std::min(live.width(), cached.width()); ++x)
                for (int k = 0; k < 4; ++k) worst = std::max(worst, std::abs(cached.pixel(x, y)[k] - live.pixel(x, y)[k]));
        return worst;
    };
    d.step(1.0f / 60);
    d.step(1.0f / 60);
    EXPECT_EQ(renderer.lastFrameStats().drawCalls, 1);
    EXPECT_EQ(group->lastFrame().cachedPartsShown, 4);
    EXPECT_LE(againstLive(shot()), 1) << "still: 8-bit rounding of the cached pictures at most";

    // A piece's picture changed: drawn again into its cleared region.
    d.step(1.0f / 60);
    d.step(1.0f / 60);
    auto* piece = static_cast<Sprite*>(body->getChildren()[1]);
    piece->setTexture(solidTexture(Color4B(255, 255, 0, 60), 12, 10, "yellow"));
    d.step(1.0f / 60);
    EXPECT_EQ(group->lastFrame().partsRedrawn, 1);
    EXPECT_LE(againstLive(shot()), 1) << "a region drawn again";

    // Moved by uneven steps, then still: drawn again on whole pixels where it stands.
    d.step(1.0f / 60);
    for (int i = 1; i <= 4; ++i) {
        body->setPosition(Vec2(25.3f + 1.37f * i, 18.7f - 0.61f * i));
        d.step(1.0f / 60);
        EXPECT_EQ(group->lastFrame().partsMoved, 4);
    }
    d.step(1.0f / 60);
    EXPECT_EQ(group->lastFrame().partsMoved, 0);
    EXPECT_LE(againstLive(shot()), 1) << "after moving";

    // The whole group faded (its panel at half opacity): every layer's picture is shown at the
    // fade that reaches it, which is what live drawing shows, and nothing is drawn again.
    scene->setCascadeOpacityEnabled(true);
    d.step(1.0f / 60);  // the pictures let go while drawing live are drawn again
    scene->setOpacity(128);
    d.step(1.0f / 60);
    EXPECT_EQ(group->lastFrame().partsRedrawn, 0);
    EXPECT_EQ(renderer.lastFrameStats().drawCalls, 1);
    EXPECT_LE(againstLive(shot()), 2) << "faded";
    scene->setOpacity(255);

    // A piece larger than the room left: the texture grows with the old pictures copied in.
    d.step(1.0f / 60);
    d.step(1.0f / 60);
    Sprite* cape = Sprite::createWithTexture(solidTexture(Color4B(120, 0, 200, 150), 56, 36, "cape"));
    cape->setPosition(Vec2(15, 10));
    body->addChild(cape);
    d.step(1.0f / 60);
    EXPECT_EQ(group->lastFrame().partsRedrawn, 1) << "only the new piece drawn";
    EXPECT_EQ(group->lastFrame().texturesMade, 1);
    EXPECT_LE(againstLive(shot()), 1) << "after growing";
    d.setRenderer(nullptr);
}

}  // namespace

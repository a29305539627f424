// Render logic without a GL context: caches, atlases, batching counts, render-texture state,
// frame animations and text layout all work the same, only nothing reaches a GPU.
#include <fstream>

#include "RenderTestSupport.h"
#include "engine/actions/Animate.h"
#include "engine/base/Log.h"
#include "engine/platform/Plist.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/text/LabelAtlas.h"

using namespace engine;
using namespace engine::test;

namespace {

// An absolute system path, so the label tests need this font installed on the machine; the
// hasFont() assertion stops the layout test at once when it is not.
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// googletest builds a new fixture object for each test, so renderer_ and its reordering flag start
// fresh every time. Within one test they carry over from one drawFrame() to the next.
class RenderLogic : public NoGLRenderFixture {
protected:
    // A real PNG of w x h in the temp dir; returns its path.
    std::string writePicture(const std::string& name, int w, int h) {
        Image img;
        // With a null pointer the pixels start zeroed, so the picture is fully transparent. The
        // tests that use it look only at sizes, rectangles and counts, not at colours.
        img.initWithRawData(nullptr, w, h);
        std::string path = tempPath(name);
        // EXPECT rather than ASSERT, because the fatal macros return without a value and cannot be
        // used in a function that returns a string.
        EXPECT_TRUE(img.saveToPNG(path));
        return path;
    }
    std::string writeFile(const std::string& name, const std::string& text) {
        std::string path = tempPath(name);
        // The stream is a temporary, so it is flushed and closed at the end of this statement; the
        // caller can open the file as soon as it has the path.
        std::ofstream(path) << text;
        return path;
    }
    // One frame of `root` through a counting renderer.
    FrameStats drawFrame(Node* root) {
        // The statistics cover just what is visited between beginFrame() and endFrame(), and are
        // read after the frame is closed. The identity matrix puts the root's own position
        // straight into frame coordinates.
        renderer_.beginFrame(Size(640, 960));
        root->visit(renderer_, Mat4(), 0);
        renderer_.endFrame();
        return renderer_.lastFrameStats();
    }
    Renderer renderer_;
};

// Two usable frames and one whose rectangle cannot be parsed. a.png is trimmed: 10x20 of a 14x26
// picture are stored. b.png is stored turned: its rectangle gives the upright size 8x6, while in
// the sheet it takes up 6 columns and 8 rows. The texture name has no directory, so tests write
// logic_atlas.png beside the plist, at the 32x32 given here.
const char* kAtlas = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>a.png</key><dict>
      <key>frame</key><string>{{2,4},{10,20}}</string>
      <key>offset</key><string>{1,-2}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{14,26}</string>
    </dict>
    <key>b.png</key><dict>
      <key>frame</key><string>{{20,0},{8,6}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><true/>
      <key>sourceSize</key><string>{8,6}</string>
    </dict>
    <key>bad.png</key><dict><key>frame</key><string>nonsense</string></dict>
  </dict>
  <key>metadata</key><dict><key>textureFileName</key><string>logic_atlas.png</string><key>size</key><string>{32,32}</string></dict>
</dict></plist>)";

TEST_F(RenderLogic, TextureCacheKeepsSizesLoadsOnceAndDropsUnused) {
    std::string path = writePicture("logic_pic.png", 5, 3);
    auto& cache = TextureCache::shared();
    Texture2D* t = cache.addImage(path);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getContentSize(), Size(5, 3));
    // Name 0 is OpenGL's "no texture": the size is known although nothing was uploaded.
    EXPECT_EQ(t->getName(), 0u);
    EXPECT_EQ(cache.addImage(path), t);
    EXPECT_EQ(cache.getTextureForKey(path), t);
    {
        // A texture counts as used while someone besides the cache holds a reference. The inner
        // block ends that hold, so the same call made after it drops the entry.
        RefPtr<Texture2D> held(t);
        cache.removeUnusedTextures();
        EXPECT_EQ(cache.getTextureForKey(path), t);
    }
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureForKey(path), nullptr);
    // After the previous check t may point to a destroyed texture, so the picture is loaded anew
    // and t is not touched again. Removal by key has to leave the cache empty.
    cache.addImage(path);
    cache.removeTextureForKey(path);
    EXPECT_EQ(cache.count(), 0u);
}

// Two ways to fail: a path with no file, and a file that exists but does not decode as a picture.
// Both must give a null sprite and exactly one error line.
TEST_F(RenderLogic, MissingOrBrokenPictureLogsOneLineAndDrawsNothing) {
    std::string notPicture = writeFile("logic_text.png", "this is not a picture");
    for (const std::string& name : {std::string("no/such/picture.png"), notPicture}) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_EQ(Sprite::create(name), nullptr);
        // Counted before setTexture() asks for the same name again, so this test does not settle
        // whether that second request logs another line.
        EXPECT_EQ(log.errorCount(), 1);
        // A sprite asked to show it keeps drawing nothing.
        Sprite* s = Sprite::create();
        s->setTexture(name);
        EXPECT_EQ(s->getTexture(), nullptr);
        EXPECT_EQ(drawFrame(s).quads, 0);
    }
}

TEST_F(RenderLogic, AtlasFramesFromPlist) {
    writePicture("logic_atlas.png", 32, 32);
    std::string plist = writeFile("logic_atlas.plist", kAtlas);
    auto& frames = SpriteFrameCache::shared();
    LogCapture log;
    ASSERT_TRUE(frames.addSpriteFramesWithFile(plist));
    // One unreadable frame is reported by name but does not fail the file: the load returns true
    // and the other two frames are registered.
    EXPECT_TRUE(log.contains("bad.png"));
    EXPECT_EQ(frames.count(), 2u);
    SpriteFrame* a = frames.getSpriteFrameByName("a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getRect(), Rect(2, 4, 10, 20));
    EXPECT_EQ(a->getOffset(), Vec2(1, -2));
    EXPECT_EQ(a->getOriginalSize(), Size(14, 26));
    EXPECT_FALSE(a->isRotated());
    EXPECT_TRUE(frames.getSpriteFrameByName("b.png")->isRotated());
    EXPECT_EQ(a->getTexture()->getContentSize(), Size(32, 32));

    // A trimmed frame: the sprite has the untrimmed size, the quad sits at the offset.
    Sprite* s = Sprite::createWithSpriteFrameName("a.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(14, 26));
    EXPECT_FLOAT_EQ(s->getQuad().bl.x, 3);   // (14 - 10) / 2 + 1
    EXPECT_FLOAT_EQ(s->getQuad().bl.y, 1);   // (26 - 20) / 2 - 2
    // Texture coordinates are taken from the stored rectangle, not the untrimmed size, and v grows
    // downwards from the top of the sheet. The top left of {2,4} in a 32x32 sheet is therefore
    // 2/32 and 4/32.
    EXPECT_FLOAT_EQ(s->getQuad().tl.u, 2.0f / 32);
    EXPECT_FLOAT_EQ(s->getQuad().tl.v, 4.0f / 32);
    // Rotated: the picture's top left corner is the region's top right.
    const Quad& rq = Sprite::createWithSpriteFrameName("b.png")->getQuad();
    // The turned region starts at (20, 0) and is 6 wide and 8 high, so it ends at x = 26 and y =
    // 8. The picture's top left is read at (26, 0) and its bottom right at (20, 8), the region's
    // bottom left.
    EXPECT_FLOAT_EQ(rq.tl.u, 26.0f / 32);
    EXPECT_FLOAT_EQ(rq.tl.v, 0);
    EXPECT_FLOAT_EQ(rq.br.u, 20.0f / 32);
    EXPECT_FLOAT_EQ(rq.br.v, 8.0f / 32);

    // Removing by file must also clear the file's loaded mark, otherwise the second load below
    // could be taken for already done and add nothing.
    frames.removeSpriteFramesFromFile(plist);
    EXPECT_EQ(frames.getSpriteFrameByName("a.png"), nullptr);
    EXPECT_FALSE(frames.isSpriteFramesWithFileLoaded(plist));

    // Unused frames go, held ones stay.
    ASSERT_TRUE(frames.addSpriteFramesWithFile(plist));
    RefPtr<SpriteFrame> held(frames.getSpriteFrameByName("b.png"));
    // References still waiting in the autorelease pool would make frames look used. Draining
    // leaves the cache and `held` as holders, but it also ends objects that only the pool kept
    // alive, so the sprite s and the quad rq must not be used after this.
    AutoreleasePool::shared().drain();  // as after a frame
    frames.removeUnusedSpriteFrames();
    EXPECT_EQ(frames.getSpriteFrameByName("a.png"), nullptr);
    EXPECT_EQ(frames.getSpriteFrameByName("b.png"), held.get());
}

TEST_F(RenderLogic, PicturesPackedIntoAnAtlasDrawFromItAndBatchWithItsFrames) {
    writePicture("logic_atlas.png", 32, 32);
    // The same 14x26 as the untrimmed size of a.png, whose entry this picture takes over, so the
    // sprite has one size whichever way it is loaded.
    std::string lock = writePicture("lock.png", 14, 26);   // also a file of its own
    std::string loose = writePicture("loose.png", 8, 8);   // packed nowhere
    // The replacement below cuts exactly 16 characters, the whole key element of a.png: 5 for the
    // opening tag, 5 for the name and 6 for the closing tag. Another frame name would need another
    // count.
    std::string atlas = kAtlas;
    // The packed picture's frame is named by its path, as the atlas build names it.
    atlas.replace(atlas.find("<key>a.png</key>"), 16, "<key>" + lock + "</key>");
    std::string plist = writeFile("logic_atlas.plist", atlas);
    auto& frames = SpriteFrameCache::shared();
    // The index maps a picture's path to the plist that packs it. The three entries are a good
    // one, one whose plist has no frame for the picture, and one whose plist does not exist.
    std::string index = writeFile("index.json", "{\"" + lock + "\": \"" + plist + "\", \"" + tempPath("gone.png") + "\": \"" + plist +
                                                    "\", \"" + loose + "\": \"" + tempPath("no_atlas.plist") + "\"}");
    EXPECT_EQ(frames.frameForPicture(lock), nullptr) << "no index yet";
    ASSERT_TRUE(frames.loadPictureIndex(index));
    // Reading the index must not load the atlases it names; the first frameForPicture() for a
    // picture does that, as the check after it shows.
    EXPECT_FALSE(frames.isSpriteFramesWithFileLoaded(plist)) << "an atlas loads on first use";
    SpriteFrame* packed = frames.frameForPicture(lock);
    ASSERT_NE(packed, nullptr);
    EXPECT_TRUE(frames.isSpriteFramesWithFileLoaded(plist));
    EXPECT_EQ(packed->getRect(), Rect(2, 4, 10, 20));
    EXPECT_EQ(frames.frameForPicture(loose), nullptr) << "its atlas is missing: loaded from its file";
    EXPECT_EQ(frames.frameForPicture(tempPath("gone.png")), nullptr) << "a picture that is not there";

    // Loaded as a file, it is the atlas frame: same size, same texture as the atlas's others.
    Sprite* fromFile = Sprite::create(lock);
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->getContentSize(), Size(14, 26));
    EXPECT_EQ(fromFile->getTexture(), packed->getTexture());
    Sprite* looseSprite = Sprite::create(loose);
    ASSERT_NE(looseSprite, nullptr);
    EXPECT_NE(looseSprite->getTexture(), packed->getTexture());
    // All sprites stand on the same spot, so they overlap and joining earlier batches cannot hide
    // a split. Three sprites from the atlas texture make one call, and the loose picture with its
    // own texture adds the second.
    Node* root = Node::create();
    root->addChild(fromFile);
    root->addChild(Sprite::createWithSpriteFrameName("b.png"));
    root->addChild(Sprite::create(lock));
    EXPECT_EQ(drawFrame(root).drawCalls, 1);
    root->addChild(looseSprite);
    EXPECT_EQ(drawFrame(root).drawCalls, 2);

    // Opened only now, so that the count of three covers these three bad indexes and nothing
    // logged for the lookups above.
    LogCapture log;
    EXPECT_FALSE(frames.loadPictureIndex(writeFile("broken.json", "[1, 2")));
    EXPECT_FALSE(frames.loadPictureIndex(tempPath("none.json")));
    EXPECT_FALSE(frames.loadPictureIndex(writeFile("deep.json", std::string(200000, '[')))) << "and the stack holds";
    EXPECT_EQ(log.errorCount(), 3);
    // A failed load must leave the index that is already in place untouched, rather than clear it
    // before reading the new one.
    EXPECT_NE(frames.frameForPicture(lock), nullptr) << "what an earlier index packed stays packed";
}

// Three stages at which a load can fail: text that ends too early, a plist without frames, and a
// texture that is not there. Each must be refused with a message of its own.
TEST_F(RenderLogic, BrokenAtlasesAreLoggedAndSkipped) {
    struct Case { const char* name; std::string text; const char* logged; };
    const Case cases[] = {
        {"logic_broken.plist", "<plist><dict><key>frames</key>", "broken"},
        {"logic_noframes.plist", "<plist><dict><key>metadata</key><dict/></dict></plist>", "no frames"},
        {"logic_notexture.plist", R"(<plist><dict><key>frames</key><dict/><key>metadata</key><dict>
            <key>textureFileName</key><string>missing_sheet.png</string></dict></dict></plist>)", "cannot be loaded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A picture with the base name of the second plist is present, so that case cannot fail
        // merely for want of a texture.
        writePicture("logic_noframes.png", 4, 4);
        std::string path = writeFile(c.name, c.text);
        // A new capture for each case, so a message logged by one cannot satisfy the check of the
        // next.
        LogCapture log;
        EXPECT_FALSE(SpriteFrameCache::shared().addSpriteFramesWithFile(path));
        EXPECT_TRUE(log.contains(c.logged));
        // A failed file must not be marked as loaded, or a later attempt with a repaired file
        // would be skipped.
        EXPECT_FALSE(SpriteFrameCache::shared().isSpriteFramesWithFileLoaded(path));
    }
}

// The sprites all lie on the same spot, so no quad may jump over another and batches depend on
// submission order alone. For example {0, 0, 3, 0} gives a batch of two, the additive quad, then a
// third call for the last one.
TEST_F(RenderLogic, ConsecutiveQuadsWithTheSameStateBatch) {
    Texture2D* t1 = solidTexture(Color4B::WHITE, 4, 4, "t1");
    Texture2D* t2 = solidTexture(Color4B::WHITE, 4, 4, "t2");
    // The state has no program of its own, yet its quads still have to break the batch: a sprite
    // with its own state is not merged with sprites that have none.
    GLProgramState* own = GLProgramState::create(nullptr);
    struct Case { const char* name; std::vector<int> kinds; int drawCalls; };
    // kinds: 0 = t1, 1 = t2, 2 = t1 with its own program state, 3 = t1 additive
    const Case cases[] = {
        {"one texture", {0, 0, 0, 0}, 1},
        {"alternating textures", {0, 1, 0, 1}, 4},
        {"grouped textures", {0, 0, 1, 1}, 2},
        {"a program state of its own", {0, 2, 0}, 3},
        {"another blend function", {0, 0, 3, 0}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* root = Node::create();
        for (int k : c.kinds) {
            Sprite* s = Sprite::createWithTexture(k == 1 ? t2 : t1);
            if (k == 2) s->setGLProgramState(own);
            if (k == 3) s->setBlendFunc(BlendFunc::ADDITIVE);
            root->addChild(s);
        }
        FrameStats st = drawFrame(root);
        EXPECT_EQ(st.drawCalls, c.drawCalls);
        EXPECT_EQ(st.quads, static_cast<int>(c.kinds.size()));
        // One more than the sprites, because the root node is visited too although it submits no
        // quad.
        EXPECT_EQ(st.nodesVisited, static_cast<int>(c.kinds.size()) + 1);
    }
}

// A later quad joins an earlier batch of its texture only when nothing drawn in between
// overlaps it; what overlaps keeps its order.
TEST_F(RenderLogic, NonOverlappingSubmissionsJoinEarlierBatches) {
    Texture2D* a = solidTexture(Color4B::WHITE, 10, 10, "reorder_a");
    Texture2D* b = solidTexture(Color4B::WHITE, 10, 10, "reorder_b");
    // Inside this test the name hides the engine's Quad of vertices; this one is just a texture
    // letter and a bottom left corner.
    struct Quad { char texture; float x, y; };
    // drawCalls is the count with reordering on, unordered the count for the same tree in plain
    // submission order.
    struct Case { const char* name; std::vector<Quad> quads; int drawCalls; int unordered; };
    // The padlock case needs a quad to go to the earliest batch it can reach, not the nearest. The
    // frame at x = 20 joins the first a batch, so the icon at 20 can join the b batch and the
    // padlock at 20 the second a batch: 3 calls. Had that frame joined the second a batch, its
    // icon would be blocked and need a new one.
    const Case cases[] = {
        // cells side by side, each a frame (a) with an icon (b) on it: one call per texture
        {"icons on cells", {{'a', 0, 0}, {'b', 0, 0}, {'a', 20, 0}, {'b', 20, 0}, {'a', 40, 0}, {'b', 40, 0}}, 2, 6},
        {"a padlock over each icon", {{'a', 0, 0}, {'b', 0, 0}, {'a', 0, 0}, {'a', 20, 0}, {'b', 20, 0}, {'a', 20, 0}}, 3, 5},
        {"stacked on one spot", {{'a', 0, 0}, {'b', 5, 5}, {'a', 2, 2}}, 3, 3},
        {"blocked by a later batch only", {{'a', 0, 0}, {'b', 40, 0}, {'b', 60, 0}, {'a', 60, 0}}, 3, 3},
        {"edges that only touch do not overlap", {{'a', 0, 0}, {'b', 10, 0}, {'a', 20, 0}}, 2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* root = Node::create();
        for (const Quad& q : c.quads) {
            Sprite* s = Sprite::createWithTexture(q.texture == 'a' ? a : b);
            // With the anchor at the corner, a quad covers x to x + 10 and y to y + 10, so the
            // table can be read directly. At 0, 10 and 20 the squares share edges but no area.
            s->setAnchorPoint(Vec2(0, 0));
            s->setPosition(q.x, q.y);
            root->addChild(s);
        }
        EXPECT_EQ(drawFrame(root).drawCalls, c.drawCalls);
        // The same tree is drawn again, so the difference in calls comes from the flag alone. It
        // is set back because the renderer serves the next case too.
        renderer_.setReordering(false);
        EXPECT_EQ(drawFrame(root).drawCalls, c.unordered);
        renderer_.setReordering(true);
    }
}

// Whatever changes what later quads see (a clip, a render target) closes the batches before it.
TEST_F(RenderLogic, ClipsAndRenderTargetsCloseThePendingBatches) {
    // The sprites at 0, 20 and 40 share a texture and do not overlap apart from the stencil and
    // its content, so without the clip's barriers they could be joined; four calls show that none
    // crossed it.
    Texture2D* a = solidTexture(Color4B::WHITE, 10, 10, "barrier_a");
    auto sprite = [&](float x) {
        Sprite* s = Sprite::createWithTexture(a);
        s->setAnchorPoint(Vec2(0, 0));
        s->setPosition(x, 0);
        return s;
    };
    Node* root = Node::create();
    root->addChild(sprite(0));
    ClippingNode* clip = ClippingNode::create(sprite(20));
    clip->addChild(sprite(20));
    root->addChild(clip);
    root->addChild(sprite(40));
    // before the clip, its stencil mark, its content, after it
    EXPECT_EQ(drawFrame(root).drawCalls, 4);
}

TEST_F(RenderLogic, TwoThousandAtlasSpritesInMixedZOrdersDrawInFewCalls) {
    writePicture("logic_atlas.png", 32, 32);
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile(writeFile("logic_atlas.plist", kAtlas)));
    Scene* scene = Scene::create();
    // Added first, so the scene has a child when the loop asks for the last one at i = 0, and at
    // -100 it stays below every other direct child.
    scene->addChild(LayerColor::create(Color4B(200, 200, 255, 255)), -100);
    for (int i = 0; i < 2000; ++i) {
        Sprite* s = Sprite::createWithSpriteFrameName(i % 3 ? "a.png" : "b.png");
        // 40 columns by 50 rows: the integer division i / 40 gives the row. For direct children of
        // the scene x reaches 624 and y 931, inside the 640x960 frame.
        s->setPosition(static_cast<float>(i % 40) * 16, static_cast<float>(i / 40) * 19);
        // Every fifth sprite goes under whichever child is last in the list at that moment, so
        // nested nodes are mixed with siblings. The z order runs from -6 to 6, which puts some
        // children behind their parent.
        Node* parent = i % 5 ? static_cast<Node*>(scene) : scene->getChildren().back();
        parent->addChild(s, (i * 7919) % 13 - 6);
    }
    FrameStats st = drawFrame(scene);
    // 2000 sprites and the background. The two frames share one sheet, so neither nesting nor z
    // order should cost calls; the limit leaves room for the background and little more.
    EXPECT_EQ(st.quads, 2001);
    EXPECT_LE(st.drawCalls, 3);
}

// A picture waiting at opacity 0 between two of the same texture does not split their batch;
// one with a program of its own is still drawn (its shader may not read the vertex alpha).
TEST_F(RenderLogic, FullyTransparentSpritesAreLeftOutOfTheBatches) {
    Scene* scene = Scene::create();
    Texture2D* a = solidTexture(Color4B::WHITE, 4, 4, "transparent_a");
    Texture2D* b = solidTexture(Color4B::WHITE, 4, 4, "transparent_b");
    Sprite* waiting = Sprite::createWithTexture(b);
    waiting->setOpacity(0);
    for (Sprite* s : {Sprite::createWithTexture(a), waiting, Sprite::createWithTexture(a)}) scene->addChild(s);
    FrameStats st = drawFrame(scene);
    EXPECT_EQ(st.quads, 2);
    EXPECT_EQ(st.drawCalls, 1);
    // Opacity 1 of 255 is already enough to be drawn. The three sprites overlap, so the middle one
    // splits the batch into three calls.
    waiting->setOpacity(1);
    EXPECT_EQ(drawFrame(scene).drawCalls, 3);
    waiting->setOpacity(0);
    // The standard program set explicitly counts as a program of the sprite's own, so the quad is
    // submitted even at opacity 0. What matters is that a state was set, not which program it
    // holds.
    waiting->setGLProgramState(GLProgramState::getOrCreateWithGLProgram(GLProgramCache::shared().getStandardProgram()));
    EXPECT_EQ(drawFrame(scene).quads, 3);
}

TEST_F(RenderLogic, ProgramCacheBuildsEachPairOnceAndFallsBack) {
    auto& cache = GLProgramCache::shared();
    GLProgram* p = cache.getOrCreateWithFilenames("shaders/sprite.vsh", "shaders/grey.fsh");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(cache.getOrCreateWithFilenames("shaders/sprite.vsh", "shaders/grey.fsh"), p);
    LogCapture log;
    GLProgramState* s = GLProgramState::createWithFilenames("shaders/sprite.vsh", "shaders/missing.fsh");
    // The second request is made on purpose: the failure must be remembered, so the missing file
    // is named in the log once and not at each request.
    GLProgramState::createWithFilenames("shaders/sprite.vsh", "shaders/missing.fsh");
    EXPECT_EQ(log.count("shaders/missing.fsh"), 1);
    EXPECT_EQ(s->getGLProgram(), cache.getStandardProgram());
    // One shared state per program; uniforms of every kind are kept by name.
    EXPECT_EQ(GLProgramState::getOrCreateWithGLProgram(p), GLProgramState::getOrCreateWithGLProgram(p));
    Texture2D* tex = solidTexture(Color4B::WHITE, 2, 2, "u1");
    s->setUniformFloat("f", 0.5f);
    s->setUniformVec4("v", 1, 2, 3, 4);
    s->setUniformInt("i", 7);
    s->setUniformTexture("u_texture1", tex);
    // Setting a name again replaces its value, so five calls leave four uniforms and f reads 0.25.
    s->setUniformFloat("f", 0.25f);
    EXPECT_EQ(s->uniformCount(), 4u);
    EXPECT_FLOAT_EQ(s->getUniform("f")->f[0], 0.25f);
    EXPECT_FLOAT_EQ(s->getUniform("v")->f[3], 4);
    EXPECT_EQ(s->getUniform("i")->i, 7);
    EXPECT_EQ(s->getUniform("u_texture1")->texture.get(), tex);
}

TEST_F(RenderLogic, RenderTextureKeepsItsLogicalState) {
    RefPtr<RenderTexture> rt = RenderTexture::create(32, 16);
    ASSERT_TRUE(rt);
    EXPECT_EQ(rt->getTexture()->getContentSize(), Size(32, 16));
    // OpenGL stores a render target with its bottom row first, so the sprite that shows it has to
    // be flipped to stand upright.
    EXPECT_TRUE(rt->getSprite()->isFlippedY());
    rt->beginWithClear(0, 0, 0, 1);
    EXPECT_TRUE(rt->isDrawing());
    rt->visitNode(Sprite::createWithTexture(solidTexture(Color4B::WHITE, 2, 2, "dot")));
    rt->visitNode(DrawNode::create());
    rt->end();
    EXPECT_FALSE(rt->isDrawing());
    // Each visitNode() counts as one draw, even for a DrawNode with no shapes in it; the clear in
    // beginWithClear() is not counted.
    EXPECT_EQ(rt->getDrawCountSinceClear(), 2);
    EXPECT_EQ(rt->getClearColor(), Color4F(0, 0, 0, 1));
    rt->clear(0, 0, 0, 0);
    EXPECT_EQ(rt->getDrawCountSinceClear(), 0);
    LogCapture log;
    // Everything from here to the count is misuse or needs a GPU. Four calls fail but five lines
    // are expected, so at least one logs more than once, and a change to those messages must keep
    // the sum in step.
    rt->end();
    rt->visitNode(Node::create());
    EXPECT_FALSE(rt->saveToFile(tempPath("nogl.png")));
    Image img;
    EXPECT_FALSE(rt->readPixels(img));
    EXPECT_EQ(log.errorCount(), 5);
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
}

TEST_F(RenderLogic, AnimateShowsEachFrameForItsDelayAndRestores) {
    Texture2D* t = solidTexture(Color4B::WHITE, 30, 10, "strip");
    std::vector<SpriteFrame*> frames;
    // The vector holds plain pointers that the checks below still use, so the frames must live as
    // long as the animation does.
    for (int i = 0; i < 3; ++i) frames.push_back(SpriteFrame::createWithTexture(t, Rect(i * 10.0f, 0, 10, 10)));
    Animation* anim = Animation::createWithSpriteFrames(frames, 0.1f);
    anim->setRestoreOriginalFrame(true);
    AnimationCache::shared().addAnimation(anim, "walk");
    ASSERT_EQ(AnimationCache::shared().getAnimation("walk"), anim);
    EXPECT_FLOAT_EQ(anim->getDuration(), 0.3f);

    Sprite* s = Sprite::createWithTexture(solidTexture(Color4B::WHITE, 5, 5, "still"));
    RefPtr<Animate> a = Animate::create(anim);
    a->startWithTarget(s);
    // The steps add up to 0.05, 0.11 and 0.21 seconds. With 0.1 seconds a frame that is frames 0,
    // 1 and 2, well away from the boundaries so that rounding cannot change the result.
    const struct { double dt; int frame; } steps[] = {{0.05, 0}, {0.06, 1}, {0.1, 2}};
    for (const auto& st : steps) {
        a->advance(st.dt);
        EXPECT_EQ(a->getCurrentFrameIndex(), st.frame);
        EXPECT_TRUE(s->isFrameDisplayed(frames[st.frame]));
    }
    // This takes the clock to 0.41, past the 0.3 seconds of the animation, where advance() must
    // return zero or more. After stop() the sprite has its 5x5 picture back, as asked by
    // setRestoreOriginalFrame().
    EXPECT_GE(a->advance(0.2), 0);
    a->stop();
    EXPECT_EQ(s->getTexture()->getContentSize(), Size(5, 5));
}

TEST_F(RenderLogic, AnimationsFromPlistUseCachedFrames) {
    writePicture("logic_atlas.png", 32, 32);
    // The atlas has to be loaded first: frame names are looked up while the animation file is
    // read, which is when nope.png is reported.
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile(writeFile("logic_atlas.plist", kAtlas)));
    std::string plist = writeFile("logic_anims.plist", R"(<plist><dict><key>animations</key><dict>
      <key>blink</key><dict><key>delayPerUnit</key><real>0.2</real><key>loops</key><integer>2</integer>
        <key>frames</key><array>
          <dict><key>spriteframe</key><string>a.png</string><key>delayUnits</key><real>1</real></dict>
          <dict><key>spriteframe</key><string>nope.png</string></dict>
          <dict><key>spriteframe</key><string>b.png</string><key>delayUnits</key><real>2</real></dict>
        </array></dict>
    </dict></dict></plist>)");
    LogCapture log;
    ASSERT_TRUE(AnimationCache::shared().addAnimationsWithFile(plist));
    EXPECT_TRUE(log.contains("nope.png"));
    Animation* blink = AnimationCache::shared().getAnimation("blink");
    ASSERT_NE(blink, nullptr);
    EXPECT_EQ(blink->getFrames().size(), 2u);
    // The skipped frame adds no time. The two that remain last 1 and 2 units, so the duration is 3
    // units of 0.2 seconds, played twice: 1.2 seconds.
    EXPECT_FLOAT_EQ(blink->getDuration(), 0.2f * 3 * 2);
}

TEST_F(RenderLogic, LabelLayoutWithoutGL) {
    Label* one = Label::createWithTTF("Hello", kFont, 20);
    ASSERT_TRUE(one->hasFont());
    EXPECT_EQ(one->getStringNumLines(), 1);
    Size single = one->getContentSize();
    EXPECT_GT(single.width, 30);
    EXPECT_GT(single.height, 15);
    one->setString("Hello\nHello");
    EXPECT_EQ(one->getStringNumLines(), 2);
    EXPECT_NEAR(one->getContentSize().height, single.height * 2, 1);
    EXPECT_NEAR(one->getContentSize().width, single.width, 1);
    // A narrow box wraps at the spaces and keeps its own size.
    Label* boxed = Label::createWithTTF("one two three four", kFont, 20, Size(70, 200), TextHAlignment::CENTER);
    // Four lines means one word on each, so even "one two" must be wider than 70 at this font
    // size. Another font or size can change the count.
    EXPECT_EQ(boxed->getStringNumLines(), 4);
    EXPECT_EQ(boxed->getContentSize(), Size(70, 200));
    // Five glyphs on each of two lines; the line break takes no quad.
    EXPECT_EQ(drawFrame(one).quads, 10);
    LogCapture log;
    Label* missing = Label::createWithTTF("x", "fonts/none.ttf", 20);
    // The second request has another size, yet one error line is expected in all: the failure is
    // remembered for the file, not for the file and size together.
    Label::createWithTTF("y", "fonts/none.ttf", 30);
    EXPECT_FALSE(missing->hasFont());
    EXPECT_EQ(log.errorCount(), 1);
    EXPECT_EQ(drawFrame(missing).quads, 0);
    // The two bytes C3 A9 decode to E9 and the three bytes E2 82 AC to 20AC. FF cannot occur in
    // UTF-8 and becomes the replacement character FFFD instead of ending the text.
    EXPECT_EQ(decodeUtf8("a\xc3\xa9\xe2\x82\xac\xff"), (std::vector<uint32_t>{'a', 0xE9, 0x20AC, 0xFFFD}));
}

TEST_F(RenderLogic, NumberLabelFromACharacterMap) {
    std::string map = writePicture("logic_digits.png", 40, 20);  // 4 columns x 1 row of 10 x 20 cells
    // The last argument is the character in the first cell, so the four cells stand for 0 to 3.
    // The width of 40 is four characters of 10.
    LabelAtlas* n = LabelAtlas::create("0123", map, 10, 20, '0');
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->getContentSize(), Size(40, 20));
    EXPECT_EQ(drawFrame(n).quads, 4);
    n->setString("0419");  // 4 and 9 are not in the map: empty cells
    // Characters outside the map keep their place in the line: the width stays at four cells while
    // only the 0 and the 1 give quads.
    EXPECT_EQ(n->getContentSize(), Size(40, 20));
    EXPECT_EQ(drawFrame(n).quads, 2);
    LogCapture log;
    EXPECT_EQ(LabelAtlas::create("1", "missing_digits.png", 10, 20, '0'), nullptr);
    EXPECT_EQ(log.errorCount(), 1);
}

TEST_F(RenderLogic, ShapesSlicesAndClipsCount) {
    Scale9Sprite* nine = Scale9Sprite::createWithSpriteFrame(
        SpriteFrame::createWithTexture(solidTexture(Color4B::WHITE, 12, 12, "p"), Rect(0, 0, 12, 12)), Rect(4, 4, 4, 4));
    nine->setContentSize(Size(100, 50));
    // The centre rectangle {4,4,4,4} cuts the 12x12 picture into three columns and three rows of 4
    // pixels, one quad for each part. With slicing off the whole picture is a single stretched
    // quad.
    EXPECT_EQ(drawFrame(nine).quads, 9);
    nine->setScale9Enabled(false);
    EXPECT_EQ(drawFrame(nine).quads, 1);

    DrawNode* shapes = DrawNode::create();
    shapes->drawSolidRect(Vec2(0, 0), Vec2(10, 10), Color4F(1, 0, 0, 1));
    shapes->drawTriangle(Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Color4F(0, 1, 0, 1));
    FrameStats st = drawFrame(shapes);
    // Two triangles for the rectangle and one for the drawTriangle(), sent together in one call.
    EXPECT_EQ(st.triangles, 3);
    EXPECT_EQ(st.drawCalls, 1);
    shapes->clear();
    EXPECT_EQ(drawFrame(shapes).drawCalls, 0);

    // Without a stencil a plain clip shows nothing and an inverted one everything.
    ClippingNode* clip = ClippingNode::create();
    clip->addChild(LayerColor::create(Color4B::WHITE, 10, 10));
    EXPECT_EQ(drawFrame(clip).quads, 0);
    clip->setInverted(true);
    EXPECT_EQ(drawFrame(clip).quads, 1);
    clip->setInverted(false);
    // This stencil has no shapes, so nothing would show on a screen, but the content is still
    // submitted. The counts tell what was sent to be drawn, not what is visible.
    clip->setStencil(DrawNode::create());
    EXPECT_EQ(drawFrame(clip).quads, 1);
    // Every clip entered must be left again, also on the paths without a stencil; a leftover level
    // would clip whatever is drawn next.
    EXPECT_EQ(renderer_.clippingDepth(), 0);
}

// Needs no fixture, as it only parses strings. The point is written with a space after the comma
// and the rectangle without one, and both must be accepted.
TEST(Plist, ValuesAndPointSyntax) {
    PlistValue v;
    std::string error;
    ASSERT_TRUE(v.parse(R"(<plist><dict><key>n</key><integer>3</integer><key>r</key><real>0.5</real>
        <key>s</key><string>{1, 2}</string><key>t</key><true/><key>a</key><array><string>x</string></array></dict></plist>)", error));
    EXPECT_EQ(v.numberFor("n"), 3);
    EXPECT_EQ(v.numberFor("r"), 0.5);
    EXPECT_TRUE(v.boolFor("t"));
    EXPECT_EQ(v.find("a")->items().size(), 1u);
    float x, y, w, h;
    EXPECT_TRUE(parsePlistPoint(v.stringFor("s"), x, y));
    EXPECT_EQ(y, 2);
    EXPECT_TRUE(parsePlistRect("{{1,2},{3,4}}", x, y, w, h));
    EXPECT_EQ(h, 4);
    // A point is not a rectangle with missing parts: the parser must refuse it. The two parses
    // after this cover a key with no value and a root element that is not a plist.
    EXPECT_FALSE(parsePlistRect("{1,2}", x, y, w, h));
    EXPECT_FALSE(v.parse("<plist><dict><key>k</key></dict></plist>", error));
    EXPECT_FALSE(v.parse("<notplist/>", error));
}

}  // namespace

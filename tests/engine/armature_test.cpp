#include <gtest/gtest.h>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;
const std::string kFile = "anim/puppet.json";

// A display that notes when and where it is drawn.
struct Probe : Node {
    std::vector<std::string>* order = nullptr;
    int draws = 0;
    Mat4 lastTransform;
    static Probe* make(const std::string& name, std::vector<std::string>* order = nullptr) {
        Probe* p = createAutoreleased<Probe>();
        p->setName(name);
        p->order = order;
        return p;
    }
    void draw(Renderer&, const Mat4& transform, uint32_t) override {
        ++draws;
        lastTransform = transform;
        if (order) order->push_back(getName());
    }
};

struct Event {
    std::string name;
    int origin, current;
    bool operator==(const Event&) const = default;
    friend void PrintTo(const Event& e, std::ostream* os) { *os << e.name << "@" << e.origin << "/" << e.current; }
};

class ArmatureTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::shared().setResourceRoot(VELMORA_FIXTURES);
        ASSERT_TRUE(ArmatureDataManager::getInstance().addArmatureFileInfo(kFile));
        puppet = Armature::create("Puppet");
        ASSERT_NE(puppet, nullptr);
        anim = puppet->getAnimation();
        anim->setFrameEventCallFunc([this](Bone* bone, const std::string& name, int origin, int current) {
            events.push_back({name, origin, current});
            eventBones.push_back(bone->getName());
        });
        anim->setMovementEventCallFunc([this](Armature*, MovementEventType type, const std::string& id) {
            movementEvents.push_back({type, id});
        });
    }
    void TearDown() override {
        puppet.reset();
        ArmatureDataManager::destroyInstance();
        SpriteFrameCache::destroy();
        TextureCache::destroy();
        Director::resetInstance();
        FileUtils::destroy();
    }
    void step(int frames) {
        for (int i = 0; i < frames; ++i) puppet->update(kFrame);
    }
    int count(MovementEventType type) const {
        int n = 0;
        for (auto& [t, id] : movementEvents) n += t == type;
        return n;
    }
    float poseOf(const char* bone, float BoneTransform::*field) { return puppet->getBone(bone)->getPose().*field; }

    RefPtr<Armature> puppet;
    ArmatureAnimation* anim = nullptr;
    std::vector<Event> events;
    std::vector<std::string> eventBones;
    std::vector<std::pair<MovementEventType, std::string>> movementEvents;
};

}  // namespace

TEST_F(ArmatureTest, FileRegistersArmaturesAndItsAtlas) {
    ArmatureDataManager& manager = ArmatureDataManager::getInstance();
    EXPECT_TRUE(manager.isArmatureFileLoaded(kFile));
    EXPECT_TRUE(manager.addArmatureFileInfo(kFile));  // twice: nothing new
    EXPECT_EQ(manager.getArmatureNames(), std::vector<std::string>{"Puppet"});
    EXPECT_NE(SpriteFrameCache::shared().getSpriteFrameByName("arm_alt.png"), nullptr);

    // The skeleton: parents, rest transforms, draw order and the box its pictures cover.
    Bone* arm = puppet->getBone("arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->getParentBone(), puppet->getBone("body"));
    EXPECT_EQ(puppet->getBone("hat")->getTransformInArmature().transformPoint(Vec2(0, 0)), Vec2(0, 12));
    EXPECT_EQ(arm->getDisplayCount(), 2);
    EXPECT_EQ(arm->getDisplayFrameName(1), "arm_alt.png");
    EXPECT_EQ(anim->getMovementNames(), (std::vector<std::string>{"wave", "hit", "fade"}));
    EXPECT_EQ(puppet->getContentSize(), Size(22, 24));  // x −8…14, y −8…16
    EXPECT_FLOAT_EQ(puppet->getAnchorPoint().x, 8.0f / 22);
    EXPECT_FLOAT_EQ(puppet->getAnchorPoint().y, 8.0f / 24);

    // Removing the file forgets its armatures and the atlas it loaded; made armatures live on.
    manager.removeArmatureFileInfo(kFile);
    EXPECT_FALSE(manager.isArmatureFileLoaded(kFile));
    EXPECT_EQ(SpriteFrameCache::shared().getSpriteFrameByName("arm.png"), nullptr);
    LogCapture log;
    EXPECT_EQ(Armature::create("Puppet"), nullptr);
    EXPECT_TRUE(log.contains("no armature \"Puppet\""));
    anim->play("wave");
    step(3);
    EXPECT_EQ(anim->getCurrentFrameIndex(), 3);
}

TEST_F(ArmatureTest, BrokenFilesAndNamesAreLoggedAndRefused) {
    struct Case { const char* json; bool accepted; const char* logged; };
    const Case cases[] = {
        {"{ not json", false, "not valid JSON"},
        {"{\"atlases\": []}", false, "no \"armatures\" list"},
        {"{\"armatures\": [{\"name\": \"A\", \"bones\": []}]}", false, "needs a name and bones"},
        {"{\"armatures\": [{\"name\": \"A\", \"bones\": [{\"name\": \"a\", \"parent\": \"b\"},"
         " {\"name\": \"b\", \"parent\": \"a\"}]}]}", false, "cycle"},
        {"{\"armatures\": [{\"name\": \"A\", \"bones\": [{\"name\": \"a\", \"parent\": \"zz\"}]}]}", true,
         "unknown parent"},
        {"{\"armatures\": [{\"name\": \"A\", \"bones\": [{\"name\": \"a\"}], \"movements\": [{\"name\": \"m\","
         " \"bones\": {\"nobody\": [{\"frame\": 0}]}, \"events\": [{\"frame\": 3, \"name\": \"late\"}]}]}]}",
         true, "no bone \"nobody\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        LogCapture log;
        AnimationFileData data;
        EXPECT_EQ(parseAnimationFile(c.json, "test.json", data), c.accepted);
        EXPECT_TRUE(log.contains(c.logged));
    }
    // The movement above keeps no track, a duration of 1 and drops the event past its end.
    AnimationFileData data;
    ASSERT_TRUE(parseAnimationFile(cases[5].json, "test.json", data));
    const MovementData& m = data.armatures[0]->movements[0];
    EXPECT_EQ(m.duration, 1);
    EXPECT_TRUE(m.bones.empty());
    EXPECT_TRUE(m.events.empty());

    LogCapture log;
    EXPECT_FALSE(ArmatureDataManager::getInstance().addArmatureFileInfo("anim/missing.json"));
    EXPECT_EQ(puppet->getBone("tail"), nullptr);
    anim->play("dance");
    anim->playWithIndex(3);
    anim->gotoAndPlay(4);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(anim->getCurrentMovementID(), "");
    EXPECT_EQ(log.errorCount(), 5);
}

TEST_F(ArmatureTest, FrameEventsFireOnceAtTheirFramesInOrder) {
    anim->play("wave");
    step(59);  // two cycles of 30 frames
    std::vector<Event> cycle = {{"wave_start", 0, 0}, {"wave_mid", 10, 10}, {"wave_late", 20, 20}};
    std::vector<Event> expected = cycle;
    expected.insert(expected.end(), cycle.begin(), cycle.end());
    EXPECT_EQ(events, expected);
    EXPECT_EQ(eventBones[0], "arm");
    EXPECT_EQ(eventBones[2], "body");

    // Two events on one frame keep file order; a long step reports where the playhead is.
    events.clear();
    anim->play("hit");
    puppet->update(kFrame * 7);
    EXPECT_EQ(events, (std::vector<Event>{{"hit_each", 5, 7}, {"hit_second", 5, 7}}));
    step(20);
    EXPECT_EQ(events.back(), (Event{"hit_end", 19, 19}));
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(ArmatureTest, MovementEventsForOnceAndLooping) {
    struct Case { const char* movement; int loop; int frames; int completes, loopCompletes; };
    const Case cases[] = {
        {"hit", -1, 100, 1, 0},   // the file says once
        {"wave", -1, 95, 0, 3},   // the file says looping: 3 whole cycles of 30
        {"hit", 1, 45, 0, 2},     // looping asked for
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.movement);
        movementEvents.clear();
        anim->play(c.movement, -1, c.loop);
        step(c.frames);
        EXPECT_EQ(count(MovementEventType::START), 1);
        EXPECT_EQ(count(MovementEventType::COMPLETE), c.completes);
        EXPECT_EQ(count(MovementEventType::LOOP_COMPLETE), c.loopCompletes);
        EXPECT_EQ(movementEvents.front().second, c.movement);
        EXPECT_EQ(anim->isPlaying(), c.completes == 0);
        EXPECT_EQ(anim->isComplete(), c.completes == 1);
    }
    // A finished movement holds its last frame.
    anim->play("hit");
    step(30);
    EXPECT_EQ(anim->getCurrentFrameIndex(), 19);
    EXPECT_FLOAT_EQ(poseOf("body", &BoneTransform::x), 40);
}

TEST_F(ArmatureTest, PauseKeepsTheFrameAndResumeGoesOn) {
    anim->play("wave");
    step(12);
    anim->pause();
    EXPECT_TRUE(anim->isPaused());
    EXPECT_FALSE(anim->isPlaying());
    float rotation = poseOf("arm", &BoneTransform::rotation);
    step(20);
    EXPECT_EQ(anim->getCurrentFrameIndex(), 12);
    EXPECT_FLOAT_EQ(poseOf("arm", &BoneTransform::rotation), rotation);
    EXPECT_EQ(events.size(), 2u);  // frames 0 and 10 only
    anim->resume();
    EXPECT_TRUE(anim->isPlaying());
    step(1);
    EXPECT_EQ(anim->getCurrentFrameIndex(), 13);
    step(7);
    EXPECT_EQ(events.back(), (Event{"wave_late", 20, 20}));

    // Speed scale 2 runs two key frames per display frame; stop ends without pausing.
    anim->play("wave");
    anim->setSpeedScale(2);
    step(5);
    EXPECT_EQ(anim->getCurrentFrameIndex(), 10);
    anim->stop();
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FALSE(anim->isPaused());
    anim->resume();
    step(3);
    EXPECT_EQ(anim->getCurrentFrameIndex(), 10);
}

TEST_F(ArmatureTest, GotoAndPlayStartsAtTheFrame) {
    anim->play("wave");
    step(3);
    events.clear();
    anim->gotoAndPlay(12);
    EXPECT_EQ(anim->getCurrentFrameIndex(), 12);
    EXPECT_FLOAT_EQ(poseOf("arm", &BoneTransform::rotation), 72);  // 12/15 of the way to 90
    step(8);
    EXPECT_EQ(anim->getCurrentFrameIndex(), 20);
    EXPECT_EQ(events, (std::vector<Event>{{"wave_late", 20, 20}}));

    // Reverse play from a frame: a frame event at the frame jumped to fires on the next update.
    events.clear();
    anim->play("hit");
    anim->gotoAndPlay(5);
    step(1);
    EXPECT_EQ(events.front(), (Event{"hit_each", 5, 5}));
    // Out of range is clamped; gotoAndPause holds.
    anim->gotoAndPlay(-4);
    EXPECT_EQ(anim->getCurrentFrameIndex(), 0);
    anim->gotoAndPause(99);
    step(2);
    EXPECT_EQ(anim->getCurrentFrameIndex(), 19);
    EXPECT_TRUE(anim->isPaused());
}

TEST_F(ArmatureTest, KeyFramesInterpolateStepAndBlend) {
    anim->play("hit");
    step(5);
    EXPECT_FLOAT_EQ(poseOf("body", &BoneTransform::x), 10);   // halfway 0 → 20
    EXPECT_FLOAT_EQ(poseOf("arm", &BoneTransform::scaleX), 1.5f);
    EXPECT_EQ(puppet->getBone("arm")->getDisplayIndex(), 0);
    step(10);
    EXPECT_FLOAT_EQ(poseOf("body", &BoneTransform::x), 20);   // frame 10 does not tween
    EXPECT_EQ(puppet->getBone("arm")->getDisplayIndex(), 1);  // its key frame switches the display

    anim->play("fade");
    step(3);
    EXPECT_NEAR(puppet->getBone("hat")->getPoseOpacity(), 255 * 6 / 9.0f, 1e-3);

    // Blending: from the wave's pose at frame 15 (arm at 90°) into hit's (arm at 0°) over 5 frames.
    anim->play("wave");
    step(15);
    EXPECT_FLOAT_EQ(poseOf("arm", &BoneTransform::rotation), 90);
    anim->play("hit");
    EXPECT_FLOAT_EQ(poseOf("arm", &BoneTransform::rotation), 90);
    step(2);
    EXPECT_NEAR(poseOf("arm", &BoneTransform::rotation), 54, 1e-3);
    step(3);
    EXPECT_NEAR(poseOf("arm", &BoneTransform::rotation), 0, 1e-3);
    // Blend 0 asked for: the new pose at once.
    anim->play("wave");
    step(15);
    anim->play("hit", 0);
    EXPECT_FLOAT_EQ(poseOf("arm", &BoneTransform::rotation), 0);
}

TEST_F(ArmatureTest, CallbacksMayChangeThingsFromInside) {
    // Removing the frame callback inside it: the second event of the same frame is not delivered.
    anim->setFrameEventCallFunc([this](Bone*, const std::string& name, int origin, int current) {
        events.push_back({name, origin, current});
        anim->setFrameEventCallFunc(nullptr);
    });
    // Replacing the movement callback and playing on from inside it.
    anim->setMovementEventCallFunc([this](Armature*, MovementEventType type, const std::string& id) {
        movementEvents.push_back({type, id});
        if (type != MovementEventType::COMPLETE) return;
        anim->setMovementEventCallFunc([this](Armature*, MovementEventType t, const std::string& next) {
            movementEvents.push_back({t, "second:" + next});
        });
        anim->play("wave");
    });
    anim->play("hit");
    step(21);
    EXPECT_EQ(events, (std::vector<Event>{{"hit_each", 5, 5}}));
    ASSERT_EQ(movementEvents.size(), 3u);
    EXPECT_EQ(movementEvents[1], std::make_pair(MovementEventType::COMPLETE, std::string("hit")));
    EXPECT_EQ(movementEvents[2], std::make_pair(MovementEventType::START, std::string("second:wave")));
    EXPECT_EQ(anim->getCurrentMovementID(), "wave");

    // A callback that takes the armature off its parent (its last owner) mid-update.
    RefPtr<Node> parent = Node::create();
    Armature* loose = Armature::create("Puppet");
    parent->addChild(loose);
    bool removed = false;
    loose->getAnimation()->setMovementEventCallFunc([&](Armature* a, MovementEventType t, const std::string&) {
        if (t == MovementEventType::COMPLETE) {
            a->removeFromParent();
            removed = true;
        }
    });
    loose->getAnimation()->play("hit");
    AutoreleasePool::shared().drain();
    for (int i = 0; i < 25 && !removed; ++i) loose->update(kFrame);
    EXPECT_TRUE(removed);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(ArmatureTest, ReplacedDisplaysAreDrawnInsteadOfTheOldOnes) {
    std::vector<std::string> order;
    Bone* arm = puppet->getBone("arm");
    Probe* first = Probe::make("first", &order);
    Probe* second = Probe::make("second", &order);
    puppet->getBone("body")->addDisplay(Probe::make("body", &order), 0);
    puppet->getBone("hat")->addDisplay(Probe::make("hat", &order), 0);
    arm->addDisplay(first, 0);
    puppet->setPosition(100, 50);

    Renderer renderer;
    auto draw = [&] {
        order.clear();
        renderer.beginFrame(Size(200, 200));
        puppet->visit(renderer, Mat4(), 0);
        renderer.endFrame();
    };
    draw();
    EXPECT_EQ(order, (std::vector<std::string>{"body", "first", "hat"}));  // bone z-order
    // Drawn at the bone: the armature's position plus the arm's rest offset (10, 4).
    EXPECT_EQ(first->lastTransform.transformPoint(Vec2(0, 0)), Vec2(110, 54));

    arm->addDisplay(second, 0);
    draw();
    EXPECT_EQ(order, (std::vector<std::string>{"body", "second", "hat"}));
    EXPECT_EQ(first->draws, 1);

    // Slot 1 is still the atlas sprite (drawn as a quad), with its offset from the file.
    arm->changeDisplayWithName("arm_alt.png");
    EXPECT_EQ(arm->getDisplayIndex(), 1);
    EXPECT_NE(dynamic_cast<Sprite*>(arm->getDisplay()), nullptr);
    draw();
    EXPECT_EQ(order, (std::vector<std::string>{"body", "hat"}));
    EXPECT_EQ(renderer.lastFrameStats().quads, 1);

    // A frame no slot has is added as a new slot; −1 hides; bad names and indexes change nothing.
    arm->changeDisplayWithName("body.png");
    EXPECT_EQ(arm->getDisplayIndex(), 2);
    EXPECT_EQ(arm->getDisplayCount(), 3);
    arm->changeDisplayWithIndex(-1);
    EXPECT_EQ(arm->getDisplay(), nullptr);
    LogCapture log;
    arm->changeDisplayWithName("nothing.png");
    arm->changeDisplayWithIndex(7);
    EXPECT_EQ(arm->getDisplayIndex(), -1);
    EXPECT_EQ(log.errorCount(), 2);
    arm->changeDisplayWithIndex(0);
    draw();
    EXPECT_EQ(order, (std::vector<std::string>{"body", "second", "hat"}));

    // The bone's opacity reaches the display it shows.
    anim->play("fade");
    step(9);
    draw();
    EXPECT_EQ(puppet->getBone("hat")->getDisplay()->getDisplayedOpacity(), 0);
    EXPECT_EQ(second->getDisplayedOpacity(), 255);
}

TEST_F(ArmatureTest, RunsFromTheDirectorWhileOnTheRunningScene) {
    Scene* scene = Scene::create();
    scene->addChild(puppet.get());
    Director::getInstance().runWithScene(scene);
    anim->play("wave");
    for (int i = 0; i < 10; ++i) Director::getInstance().step(kFrame);
    EXPECT_EQ(anim->getCurrentFrameIndex(), 10);
    EXPECT_EQ(events.size(), 2u);
    // Pausing the node (as a paused game does) stops its animation's clock.
    puppet->pause();
    for (int i = 0; i < 10; ++i) Director::getInstance().step(kFrame);
    EXPECT_EQ(anim->getCurrentFrameIndex(), 10);

    // Moved to another scene with a clean-up (a layout going from one world to the next), and
    // left on a scene the director replaces and cleans up, then moved on: it plays each time.
    puppet->resume();
    RefPtr<Node> keep(puppet.get());
    auto play_on = [&](const char* how) {
        Director::getInstance().step(kFrame);  // the switch
        anim->play("wave");
        for (int i = 0; i < 5; ++i) Director::getInstance().step(kFrame);
        EXPECT_EQ(anim->getCurrentFrameIndex(), 5) << how;
    };
    Scene* second = Scene::create();
    puppet->removeFromParentAndCleanup(true);
    second->addChild(puppet.get());
    Director::getInstance().replaceScene(second);
    play_on("moved with a clean-up");
    Director::getInstance().replaceScene(Scene::create());
    Director::getInstance().step(kFrame);
    Scene* third = Scene::create();
    puppet->removeFromParentAndCleanup(true);
    third->addChild(puppet.get());
    Director::getInstance().replaceScene(third);
    play_on("its scene cleaned up, then moved");
}

// ---- on a real GL context ------------------------------------------------------------------

#include "RenderTestSupport.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/GLView.h"

namespace {
class ArmatureGL : public engine::test::GLRenderFixture {
protected:
    void TearDown() override {
        ArmatureDataManager::destroyInstance();
        GLRenderFixture::TearDown();
    }
};
}  // namespace

// The headless screenshot: the puppet mid-wave (arm turned 90°) beside a particle burst.
TEST_F(ArmatureGL, ScreenshotShowsAMovementMidWayAndABurst) {
    ASSERT_TRUE(ArmatureDataManager::getInstance().addArmatureFileInfo(kFile));
    Director& d = Director::getInstance();
    GLView* view = GLView::create("test", Rect(0, 0, 240, 160));
    view->setDesignResolutionSize(240, 160, ResolutionPolicy::ShowAll);
    d.setOpenGLView(view);
    Renderer renderer;
    d.setRenderer(&renderer);

    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(250, 240, 220, 255), 240, 160));
    Armature* puppet = Armature::create("Puppet");
    puppet->setPosition(70, 70);
    puppet->setScale(4);
    scene->addChild(puppet);
    ParticleSystem* burst = ParticleSystem::create("anim/burst.plist");
    burst->setPosition(180, 80);
    burst->setAutoRemoveOnFinish(true);
    scene->addChild(burst);
    d.runWithScene(scene);
    puppet->getAnimation()->play("wave");
    for (int i = 0; i < 15; ++i) d.step(kFrame);
    ASSERT_EQ(puppet->getAnimation()->getCurrentFrameIndex(), 15);
    ASSERT_GT(burst->getParticleCount(), 20);

    std::string path = tempPath("armature_burst.png");
    ASSERT_TRUE(renderer.captureScreen(path));
    std::printf("screenshot: %s\n", path.c_str());
    Image shot;
    ASSERT_TRUE(shot.initWithFile(path));
    ASSERT_EQ(shot.width(), 240);
    EXPECT_COLOR_NEAR(at(shot, 70, 70), 230, 80, 120, 255);  // the body at the skeleton origin
    // The arm's bone sits at (10, 4) × 4 from the origin; turned 90° clockwise it lies flat.
    EXPECT_COLOR_NEAR(at(shot, 70 + 40 + 24, 70 + 16), 90, 200, 120, 255);
    EXPECT_COLOR_NEAR(at(shot, 70 + 40, 70 + 16 + 24), 250, 240, 220, 255);
    // The burst lights the ring around its emitter.
    int lit = 0;
    for (int y = 30; y < 130; ++y)
        for (int x = 130; x < 230; ++x) lit += at(shot, x, y) != Color4B(250, 240, 220, 255);
    EXPECT_GT(lit, 200);
    d.setRenderer(nullptr);
}

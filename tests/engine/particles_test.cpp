/*
 * Checks particle effects from configuration file to drawn quads: reading the files, emitting and
 * ageing particles, the space they are positioned in, and batching. The fixture points the shared
 * file lookup at the fixtures folder, and the tests create systems from file names or from a small
 * configuration built in code. Time is advanced by hand in steps of 1/60 s, after which a test
 * reads counts, particle values or renderer statistics. Shared singletons are torn down after each
 * test, so that loaded textures and the resource root do not carry over.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/particles/ParticleBatchNode.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "tests/test_folder.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

class ParticlesTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::shared().setResourceRoot(VELMORA_FIXTURES);
        // The fixed seed makes random variances repeat from run to run, so that bounds such as 50
        // ± 2 live particles cannot pass one time and fail the next.
        Random::shared().seed(7);
    }
    void TearDown() override {
        TextureCache::destroy();
        Director::resetInstance();
        FileUtils::destroy();
    }
    static void run(ParticleSystem* system, float seconds) {
        // Adding 0.5 before the cast rounds to the nearest whole frame, so a product that lands
        // just under a whole number does not lose a step. For example 0.25 s gives 15.5 and runs
        // 15 steps; zero or negative time runs none.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) system->update(kFrame);
    }
    // One particle at a time, emitted on the first update, no randomness.
    static ParticleConfig single() {
        ParticleConfig c;
        c.maxParticles = 1;
        // One 1/60 s step at this rate is worth about 16 particles, so the first update is sure to
        // emit, and the cap of 1 holds back the rest. The life of 2 s puts that particle exactly
        // halfway after one second of run.
        c.emissionRate = 1000;
        c.life = 2;
        c.angle = 0;
        return c;
    }
};

}  // namespace

TEST_F(ParticlesTest, ParticleFilesReadTheDocumentedKeys) {
    ParticleConfig c;
    ASSERT_TRUE(loadParticleConfig("anim/fountain.plist", c));
    EXPECT_EQ(c.mode, EmitterMode::Gravity);
    EXPECT_EQ(c.maxParticles, 200);
    EXPECT_EQ(c.duration, kParticleDurationInfinity);
    EXPECT_FLOAT_EQ(c.emissionRate, 50);
    EXPECT_FLOAT_EQ(c.angleVariance, 20);
    EXPECT_EQ(c.gravity, Vec2(0, -150));
    EXPECT_FLOAT_EQ(c.tangentialAcceleration, 10);
    EXPECT_FLOAT_EQ(c.endSpin, 180);
    EXPECT_EQ(c.startColor, Color4F(1, 0.8f, 0.3f, 1));
    EXPECT_EQ(c.endColor, Color4F(1, 0.3f, 0.6f, 0));
    EXPECT_EQ(c.sourcePositionVariance, Vec2(6, 0));
    EXPECT_EQ(c.textureFile, "anim/spark.png");  // beside the file
    EXPECT_EQ(c.blend, BlendFunc::ADDITIVE);

    // The same struct is loaded again while it still holds the fountain's values, so the checks on
    // mode and blend also show that the second file's settings replace them.
    ASSERT_TRUE(loadParticleConfig("anim/burst.plist", c));
    EXPECT_EQ(c.mode, EmitterMode::Radial);
    EXPECT_EQ(c.positionType, ParticlePositionType::Grouped);
    EXPECT_FLOAT_EQ(c.endRadius, 60);
    EXPECT_FLOAT_EQ(c.rotatePerSecond, 90);
    EXPECT_EQ(c.blend, BlendFunc::ALPHA_PREMULTIPLIED);  // numbers work as well as names

    ParticleSystem* system = ParticleSystem::create("anim/fountain.plist");
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getContentSize(), Size(8, 8));
    // The picture is premultiplied, so the additive source factor draws as one.
    EXPECT_EQ(system->getDrawBlendFunc(), (BlendFunc{blend::ONE, blend::ONE}));
}

TEST_F(ParticlesTest, BrokenFilesAreLogged) {
    velmora_test::TestFolder dir;
    // Wraps a fragment in the smallest complete plist and returns the path of the written file, so
    // that a case differs from a valid file in the one key it names.
    auto write = [&](const char* name, const std::string& body) {
        return dir.write(name, "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>");
    };
    struct Case { std::string file; bool loads; const char* logged; };
    const Case cases[] = {
        {"anim/none.plist", false, "not found"},
        {write("zero.plist", "<key>maxParticles</key><integer>0</integer>"), false, "maxParticles must be positive"},
        {write("mode.plist", "<key>emitterMode</key><string>spiral</string>"), true, "unknown emitterMode"},
        {write("colour.plist", "<key>startColor</key><array><real>1</real></array>"), true, "needs 4 numbers"},
        {write("blend.plist", "<key>blendSource</key><string>half</string>"), true, "unknown blend factor"},
        {write("texture.plist", "<key>textureFileName</key><string>gone.png</string>"), true, "gone.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A new capture for each case keeps a message logged by an earlier file from satisfying
        // this one's check.
        LogCapture log;
        ParticleSystem* system = ParticleSystem::create(c.file);
        EXPECT_EQ(system != nullptr, c.loads);
        EXPECT_TRUE(log.contains(c.logged));
        if (system) run(system, 0.5f);  // still simulates, draws nothing
    }
    LogCapture log;
    EXPECT_EQ(ParticleBatchNode::create("anim/gone.png"), nullptr);
    EXPECT_EQ(ParticleBatchNode::createForParticleFile("anim/none.plist"), nullptr);
    EXPECT_EQ(log.errorCount(), 2);
}

TEST_F(ParticlesTest, EndlessEmitterKeepsRateTimesLifeAlive) {
    ParticleSystem* system = ParticleSystem::create("anim/fountain.plist");
    ASSERT_NE(system, nullptr);
    for (float t : {2.0f, 3.0f, 5.0f}) {
        // Runs up to an absolute time: the elapsed time is subtracted, so the passes add 2 s, then
        // 1 s, then 2 s. By 2 s emission and deaths balance, and a rate of 50 a second with 50
        // alive means an average life of about 1 s.
        run(system, t - system->getElapsed());
        EXPECT_NEAR(system->getParticleCount(), 50, 2) << "at " << t << " s";
        EXPECT_TRUE(system->isActive());
    }
    // A cap below rate × life: the system stays full and never banks time for a burst.
    system->setTotalParticles(20);
    run(system, 1);
    EXPECT_EQ(system->getParticleCount(), 20);
    EXPECT_TRUE(system->isFull());
}

TEST_F(ParticlesTest, FiniteEmitterStopsAndRemovesItself) {
    RefPtr<Node> parent = Node::create();
    ParticleSystem* burst = ParticleSystem::create("anim/burst.plist");
    ParticleSystem* kept = ParticleSystem::create("anim/burst.plist");
    ASSERT_TRUE(burst && kept);
    burst->setAutoRemoveOnFinish(true);
    parent->addChild(burst);
    parent->addChild(kept);
    // Both systems are stepped directly; being children of the parent does not advance them here.
    // After 15 steps emission is over but particles are still alive, so auto-remove must not have
    // acted yet and the parent keeps both children.
    run(burst, 0.25f);
    run(kept, 0.25f);
    EXPECT_FALSE(burst->isActive());
    EXPECT_GT(burst->getParticleCount(), 30);
    EXPECT_EQ(parent->getChildrenCount(), 2u);
    // Together with the first 15 steps these 42 make 0.95 s. Emission has ended by 0.25 s and a
    // life is at most 0.6 s, so the last particle is gone by 0.85 s at the latest.
    run(burst, 0.7f);  // the last ones live at most 0.6 s
    run(kept, 0.7f);
    EXPECT_EQ(parent->getChildrenCount(), 1u);  // only the one without auto-remove
    EXPECT_EQ(kept->getParticleCount(), 0);

    // Stop lets the live ones finish; reset clears them and emits again.
    kept->resetSystem();
    EXPECT_TRUE(kept->isActive());
    run(kept, 0.1f);
    int live = kept->getParticleCount();
    EXPECT_GT(live, 10);
    kept->stopSystem();
    run(kept, 0.05f);
    EXPECT_FALSE(kept->isActive());
    EXPECT_LE(kept->getParticleCount(), live);
    kept->resetSystem();
    // No update runs between the reset and this check, so the reset itself has to clear the
    // particles rather than leave it to the next step.
    EXPECT_EQ(kept->getParticleCount(), 0);
}

TEST_F(ParticlesTest, ParticlesMoveAndChangeAsConfigured) {
    // Gravity mode: thrown right at 100 pt/s while gravity pulls down at 100 pt/s².
    ParticleConfig g = single();
    g.speed = 100;
    g.gravity = Vec2(0, -100);
    g.startSize = 10;
    g.endSize = 30;
    g.startColor = Color4F(1, 0, 0, 1);
    g.endColor = Color4F(0, 0, 1, 0);
    ParticleSystem* thrown = ParticleSystem::createWithConfig(g);
    run(thrown, 1);
    ASSERT_EQ(thrown->getParticleCount(), 1);
    const Particle& p = thrown->getParticles()[0];
    EXPECT_NEAR(p.pos.x, 100, 1e-2);
    // Exact motion gives -100 · 1² / 2 = -50, but 60 discrete steps add up to about -50.8 or
    // -49.2, depending on whether speed or position is updated first. The tolerance of 1 admits
    // both. On x, 60 steps of 100/60 reach 100 only if the particle already moves in the step that
    // emits it.
    EXPECT_NEAR(p.pos.y, -50, 1.0);
    // Halfway through its life: 10 + (30 - 10) · 0.5 = 20. The colour channels below blend in the
    // same way, red falling from 1 to 0.5 and blue rising from 0 to 0.5.
    EXPECT_NEAR(p.size, 20, 1e-3);
    EXPECT_NEAR(p.color.r, 0.5f, 1e-3);
    EXPECT_NEAR(p.color.b, 0.5f, 1e-3);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-3);

    // Radial mode: from radius 50 to 0 over its life of 2 s, turning 90° a second.
    ParticleConfig r = single();
    r.mode = EmitterMode::Radial;
    r.startRadius = 50;
    r.endRadius = 0;
    r.rotatePerSecond = 90;
    ParticleSystem* swirl = ParticleSystem::createWithConfig(r);
    run(swirl, 1);
    ASSERT_EQ(swirl->getParticleCount(), 1);
    EXPECT_NEAR(swirl->getParticles()[0].pos.x, 0, 1e-2);
    // After half its life the radius has shrunk from 50 to 25 and the angle has gone from 0° to
    // 90°, which puts the particle at (0, 25).
    EXPECT_NEAR(swirl->getParticles()[0].pos.y, 25, 1e-2);
}

TEST_F(ParticlesTest, PositionTypeDecidesWhoParticlesFollow) {
    struct Case { ParticlePositionType type; Vec2 afterEmitterMove, afterParentMove; };
    const Case cases[] = {
        {ParticlePositionType::Free, Vec2(-50, 0), Vec2(-80, 0)},      // stay in the world
        {ParticlePositionType::Relative, Vec2(-50, 0), Vec2(-50, 0)},  // ride with the parent
        {ParticlePositionType::Grouped, Vec2(0, 0), Vec2(0, 0)},       // ride with the emitter
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        RefPtr<Node> parent = Node::create();
        ParticleConfig still = single();
        still.positionType = c.type;
        ParticleSystem* system = ParticleSystem::createWithConfig(still);
        parent->addChild(system);
        system->setPosition(100, 100);
        // The emitter must be placed before this single step, because the particle is born at the
        // emitter's position, (100, 100) in the parent.
        run(system, kFrame);
        ASSERT_EQ(system->getParticleCount(), 1);
        system->setPosition(150, 100);
        // Positions are read in the emitter's own space. No update runs between the moves and the
        // reads, so they have to follow the current transforms: moving the emitter from 100 to 150
        // leaves a Free particle at -50, and moving the parent by 30 more leaves it at -80.
        EXPECT_EQ(system->getParticlePosition(0), c.afterEmitterMove);
        parent->setPosition(30, 0);
        EXPECT_EQ(system->getParticlePosition(0), c.afterParentMove);
    }
}

TEST_F(ParticlesTest, BatchDrawsSystemsSharingATextureInOneCall) {
    ParticleBatchNode* batch = ParticleBatchNode::createForParticleFile("anim/fountain.plist", 500);
    ASSERT_NE(batch, nullptr);
    int total = 0;
    for (int i = 0; i < 3; ++i) {
        ParticleSystem* s = ParticleSystem::create("anim/fountain.plist");
        s->setPosition(40.0f * i, 0);
        run(s, 1);
        // Counted before the system joins the batch. No later step changes the live particles, so
        // the sum still matches the quads drawn below.
        total += s->getParticleCount();
        batch->addChild(s);
    }
    EXPECT_EQ(batch->getChildrenCount(), 3u);
    EXPECT_EQ(batch->getBlendFunc(), (BlendFunc{blend::ONE, blend::ONE}));

    // Another texture is refused.
    ParticleConfig other = single();
    other.textureFile = "anim/parts.png";
    LogCapture log;
    batch->addChild(ParticleSystem::createWithConfig(other));
    EXPECT_EQ(batch->getChildrenCount(), 3u);
    EXPECT_TRUE(log.contains("another texture"));

    Renderer renderer;
    renderer.beginFrame(Size(200, 200));
    batch->visit(renderer, Mat4(), 0);
    // The statistics describe the last finished frame, so they are read after endFrame. Three
    // systems with one texture and one blend function must merge into a single draw call.
    renderer.endFrame();
    EXPECT_EQ(renderer.lastFrameStats().drawCalls, 1);
    EXPECT_EQ(renderer.lastFrameStats().quads, total);

    // A lone system draws its particles as quads too.
    ParticleSystem* alone = ParticleSystem::create("anim/burst.plist");
    run(alone, 0.1f);
    renderer.beginFrame(Size(200, 200));
    alone->visit(renderer, Mat4(), 0);
    renderer.endFrame();
    EXPECT_EQ(renderer.lastFrameStats().quads, alone->getParticleCount());
}

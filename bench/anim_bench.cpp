// Hot paths of skeletal animation and particles: one frame of many armatures and emitters.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"

using namespace engine;

// 100 armatures of a 20-bone chain, each bone keyed every 10 frames: one update each.
static void BM_Armature100x20Bones(benchmark::State& state) {
    std::string bones, tracks;
    for (int i = 0; i < 20; ++i) {
        bones += (i ? "," : "") + std::string("{\"name\":\"b") + std::to_string(i) + "\"" +
                 (i ? ",\"parent\":\"b" + std::to_string(i - 1) + "\"" : "") + ",\"x\":10}";
        tracks += (i ? "," : "") + std::string("\"b") + std::to_string(i) +
                  "\":[{\"frame\":0},{\"frame\":10,\"rotation\":15,\"scaleX\":1.2},{\"frame\":20,\"x\":4},"
                  "{\"frame\":30,\"rotation\":-15},{\"frame\":59}]";
    }
    // A folder of its own: two benchmark runs at once must not share a file.
    std::string dir = (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
    if (!::mkdtemp(dir.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    std::string path = dir + "/chain.json";
    std::ofstream(path) << "{\"armatures\":[{\"name\":\"Chain\",\"bones\":[" << bones
                        << "],\"movements\":[{\"name\":\"sway\",\"duration\":60,\"loop\":true,\"bones\":{" << tracks
                        << "}}]}]}";
    ArmatureDataManager::getInstance().addArmatureFileInfo(path);
    std::vector<RefPtr<Armature>> armatures;
    for (int i = 0; i < 100; ++i) {
        armatures.emplace_back(Armature::create("Chain"));
        armatures.back()->getAnimation()->play("sway");
        armatures.back()->getAnimation()->gotoAndPlay(i % 60);
    }
    AutoreleasePool::shared().drain();  // as after a frame: the vector holds the only references
    for (auto _ : state)
        for (auto& a : armatures) a->update(1.0f / 60);
    armatures.clear();
    ArmatureDataManager::destroyInstance();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Armature100x20Bones)->Unit(benchmark::kMicrosecond);

// 10 full emitters of 500 particles: simulate one frame and build their quads (no GL).
static void BM_Particles10x500(benchmark::State& state) {
    ParticleConfig c;
    c.maxParticles = 500;
    c.life = 2;
    c.lifeVariance = 0.5f;
    c.speed = 80;
    c.speedVariance = 30;
    c.angleVariance = 180;
    c.gravity = Vec2(0, -50);
    c.tangentialAcceleration = 20;
    c.endSize = 2;
    std::vector<RefPtr<ParticleSystem>> systems;
    for (int i = 0; i < 10; ++i) {
        systems.emplace_back(ParticleSystem::createWithConfig(c));
        for (int f = 0; f < 180; ++f) systems.back()->update(1.0f / 60);
    }
    AutoreleasePool::shared().drain();
    Renderer renderer;
    for (auto _ : state) {
        renderer.beginFrame(Size(640, 960));
        for (auto& s : systems) {
            s->update(1.0f / 60);
            s->visit(renderer, Mat4(), 0);
        }
        renderer.endFrame();
    }
}
BENCHMARK(BM_Particles10x500)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

// Painting boards on Mesa's offscreen GL: one frame with a 40-stamp stroke segment (the least a
// finger move paints), and one frame of a full-screen slow clear. Each frame ends with glFinish,
// so the software rasteriser's work is inside the frame; CPU time is the whole process's
// (Mesa rasterises on threads of its own).
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "Custom/GraphicsBoard.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLSupport.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

// A picture of one colour, or a soft round brush (alpha falling off to the rim).
void makePicture(const std::string& key, int w, int h, bool round) {
    Image img;
    img.initWithRawData(nullptr, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = img.data() + (y * w + x) * 4;
            float dx = (x + 0.5f) / w * 2 - 1, dy = (y + 0.5f) / h * 2 - 1;
            float a = round ? std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f) : 1.0f;
            p[0] = 230; p[1] = 90; p[2] = 120; p[3] = static_cast<uint8_t>(a * 255);
        }
    TextureCache::shared().addImage(img, key);
}

// The director with a renderer and a scene holding one w x h board, on the shared offscreen
// context, after its first frame. board() is null (and the benchmark skipped) when GL is missing.
class Stage {
public:
    Stage(benchmark::State& state, int w, int h) {
        if (sharedOffscreenGLContext()) {
            setGLContextReady(true);
            Director::resetInstance();
            FileUtils::shared().setResourceRoot(VELMORA_ASSETS);
            Director::getInstance().setRenderer(&renderer_);
            scene_ = Scene::create();
            Director::getInstance().runWithScene(scene_.get());
            board_ = addBoard(w, h, 32);
        }
        if (!board_) {
            state.SkipWithError("no offscreen GL context or board");
            return;
        }
        state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
        frame();
    }
    GraphicsBoard* board() const { return board_; }
    ~Stage() {
        scene_.reset();
        Director::getInstance().setRenderer(nullptr);
        Director::resetInstance();
        TextureCache::destroy();
        GLProgramCache::destroy();
    }
    static void frame() {
        Director::getInstance().step(kFrame);
        glFinish();
    }

private:
    GraphicsBoard* addBoard(int w, int h, int brush) {
        makePicture("bench/native.png", w, h, false);
        makePicture("bench/brush.png", brush, brush, true);
        GraphicsBoard* board = GraphicsBoard::Create("bench/native.png", "bench/brush.png", MODE_COLOR, Color4B::WHITE);
        if (!board) return nullptr;
        board->setAnchorPoint(Vec2(0, 0));
        scene_->addChild(board);
        return board;
    }
    Renderer renderer_;
    RefPtr<Scene> scene_;
    GraphicsBoard* board_ = nullptr;
};

void BM_StrokeSegment40Stamps(benchmark::State& state) {
    Stage stage(state, 256, 256);
    GraphicsBoard* board = stage.board();
    if (!board) return;
    float y = 20;
    for (auto _ : state) {
        // A 40.5-unit segment: 40 stamps, wandering over the board as a finger would.
        board->BrushMove(Vec2(40, y), Vec2(80.5f, y));
        y = y > 230 ? 20 : y + 7;
        Stage::frame();
    }
}
BENCHMARK(BM_StrokeSegment40Stamps)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->MinTime(1.0);

// The same frame without a stroke: what the board costs on screen alone.
void BM_BoardFrameWithoutStroke(benchmark::State& state) {
    Stage stage(state, 256, 256);
    if (!stage.board()) return;
    for (auto _ : state) Stage::frame();
}
BENCHMARK(BM_BoardFrameWithoutStroke)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->MinTime(1.0);

// A board as large as the design screen (640 x 960) fading: one fade step and the draw per frame.
void BM_FullScreenSlowClear(benchmark::State& state) {
    Stage stage(state, 640, 960);
    GraphicsBoard* board = stage.board();
    if (!board) return;
    for (auto _ : state) {
        if (!board->IsClearingSlowly()) {
            state.PauseTiming();
            board->render_texture()->clear(0, 0, 0, 1);
            board->ClearRenderTextureSlowly(0.5f);
            glFinish();
            state.ResumeTiming();
        }
        Stage::frame();
    }
}
BENCHMARK(BM_FullScreenSlowClear)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->MinTime(1.0);

}  // namespace
BENCHMARK_MAIN();

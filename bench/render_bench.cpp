// Render cost of a frame: 2,000 sprites of one atlas in mixed z-orders (they must batch into at
// most 3 draw calls), drawn through Mesa's offscreen GL ES 2 and through the counting renderer.
#include <benchmark/benchmark.h>

#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/platform/GLView.h"
#include "engine/render/GLSupport.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

#include <GLES2/gl2.h>

using namespace engine;

namespace {

// The 2,000 sprites share four frames cut from one texture, which is what lets them batch.
// Positions, angles, opacities and z-orders are computed from the index alone, so the GL and no-GL
// runs draw the same scene.
RefPtr<Scene> buildAtlasScene() {
    Image sheet;
    sheet.initWithRawData(nullptr, 256, 256);
    for (int i = 0; i < 256 * 256; ++i) {
        uint8_t* p = sheet.data() + i * 4;
        // Red holds the column and green the row: pixel 300 lies in row 1, column 44, so it gets
        // red 44 and green 1.
        p[0] = static_cast<uint8_t>(i % 256);
        p[1] = static_cast<uint8_t>(i / 256);
        p[2] = 200;
        p[3] = 255;
    }
    Texture2D* tex = TextureCache::shared().addImage(sheet, "bench:atlas");
    SpriteFrame* frames[4];
    for (int f = 0; f < 4; ++f)
        frames[f] = SpriteFrame::createWithTexture(tex, Rect(static_cast<float>(f % 2) * 128, static_cast<float>(f / 2) * 128, 48, 48),
                                                   f == 3, Vec2(), Size(48, 48));
    RefPtr<Scene> scene = Scene::create();
    Node* layers[3] = {Node::create(), Node::create(), Node::create()};
    for (int l = 0; l < 3; ++l) scene->addChild(layers[l], l - 1);
    for (int i = 0; i < 2000; ++i) {
        Sprite* s = Sprite::createWithSpriteFrame(frames[i % 4]);
        s->setPosition(static_cast<float>((i * 37) % 640), static_cast<float>((i * 53) % 960));
        s->setRotation(static_cast<float>(i % 360));
        s->setOpacity(static_cast<uint8_t>(128 + i % 128));
        // The remainder runs from 0 to 20, so z runs from -10 to 10 and differs from insertion
        // order: i = 1 gives 7919 % 21 = 2, hence z = -8.
        layers[i % 3]->addChild(s, (i * 7919) % 21 - 10);
    }
    return scene;
}

void drawFrames(benchmark::State& state, bool gl) {
    Director::resetInstance();
    if (gl && !sharedOffscreenGLContext()) {
        state.SkipWithError("no offscreen GL ES 2 context (EGL with Mesa)");
        return;
    }
    // Set before the view, texture and scene are made, so they are built in the mode being
    // measured.
    setGLContextReady(gl);
    Director& d = Director::getInstance();
    d.setOpenGLView(GLView::create("bench", Rect(0, 0, 640, 960)));
    Renderer renderer;
    RefPtr<Scene> scene = buildAtlasScene();
    Mat4 identity;
    for (auto _ : state) {
        renderer.beginFrame(Size(640, 960));
        scene->visit(renderer, identity, 0);
        renderer.endFrame();
        // GL may queue commands and return early; waiting here keeps the drawing itself inside the
        // timed iteration.
        if (gl) glFinish();
    }
    // The scene does not change between iterations, so the last frame's counts stand for the whole
    // run.
    const FrameStats& s = renderer.lastFrameStats();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["quads"] = s.quads;
    state.counters["nodes"] = s.nodesVisited;
    if (s.drawCalls > 3) state.SkipWithError("more than 3 draw calls for one atlas");
    // The scene goes first, then what the pool still holds, so their references are dropped before
    // the texture cache is destroyed.
    scene = nullptr;
    AutoreleasePool::shared().drain();
    TextureCache::destroy();
    Director::resetInstance();
}

void BM_AtlasSprites2000_Mesa(benchmark::State& state) { drawFrames(state, true); }
void BM_AtlasSprites2000_NoGL(benchmark::State& state) { drawFrames(state, false); }

}  // namespace

BENCHMARK(BM_AtlasSprites2000_Mesa)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_AtlasSprites2000_NoGL)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();

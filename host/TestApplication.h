// The application the desktop program runs until the game's own exists: a gallery scene of
// the engine's drawing features (sprites, a label, a clipped node, a render texture to paint on).
#pragma once

#include "engine/platform/Application.h"

namespace engine {
class Scene;
}

class TestApplication : public engine::Application {
public:
    using SceneFactory = engine::Scene* (*)();
    explicit TestApplication(SceneFactory factory = nullptr) : factory_(factory) {}
    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    SceneFactory factory_;
};

// Built in TestScene.cpp.
engine::Scene* createTestScene();
engine::Scene* createContentGallery();

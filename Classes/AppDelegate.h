// The game's application object: launch, background, foreground and the ordered tear-down.
#pragma once

#include "engine/platform/Application.h"

class AppDelegate : public engine::Application {
public:
    AppDelegate();
    // Runs the tear-down, strictly in its documented order (one debug line per step).
    ~AppDelegate() override;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationScreenSizeChanged(int w, int h) override;

    // The step one second after launch: search paths, frame interval, services, tables, the
    // frame tick and the loading world.
    static void StartUp();
};

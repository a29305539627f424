/*
 * Prepares the view and the first scene at launch, and halts the director's animation while the
 * application is in the background.
 */
#include "TestApplication.h"

#include "engine/core/Director.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Scene.h"

using namespace engine;

void TestApplication::initGLContextAttrs() { GLView::setGLContextAttrs(GLContextAttrs{8, 8, 8, 8, 24, 8}); }

bool TestApplication::applicationDidFinishLaunching() {
    Director& d = Director::getInstance();
    GLView* view = d.getOpenGLView();
    if (!view) {
        view = GLView::create("Velmora", Rect(0, 0, 384, 512));
        d.setOpenGLView(view);
    }
    // A design size of the frame's shape that holds the whole 640 x 960 editor area.
    Size f = view->getFrameSize();
    // One side stays at the editor's size and the other grows: a 384 x 512 frame has ratio 0.75,
    // above 0.667, and gives 720 x 960. With equal shapes, ShowAll leaves no bars.
    Size design = f.width / f.height > 640.0f / 960.0f ? Size(f.width / f.height * 960, 960) : Size(640, f.height / f.width * 640);
    view->setDesignResolutionSize(design.width, design.height, ResolutionPolicy::ShowAll);
    view->setContentScaleFactor(1.0f);
    d.setAnimationInterval(1.0 / 60);
    // Without a factory the drawing gallery is shown.
    d.runWithScene(factory_ ? factory_() : createTestScene());
    return true;
}

void TestApplication::applicationDidEnterBackground() { Director::getInstance().stopAnimation(); }

void TestApplication::applicationWillEnterForeground() { Director::getInstance().startAnimation(); }

// Director: the main loop and the scene stack.
//
// One frame is step(dt): scheduled callbacks, then actions, then a pending scene change, then
// drawing (when a renderer is attached), then the autorelease pool is drained. Scene changes
// asked for during a frame happen at its end. A fade through a colour runs over `duration`
// seconds: the new scene enters at the start, the old one is seen under a veil that darkens for
// the first half, the new one under a veil that clears in the second half, and the old one exits
// at the end; touches and keys are not dispatched meanwhile.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class LayerColor;
class Renderer;
class Scene;
class Scheduler;

class Director {
public:
    static Director& getInstance();
    // The director if one exists (never creates one).
    static Director* peekInstance();
    // Ends everything and starts a fresh director (tests and tear-down).
    static void resetInstance();

    Scheduler& getScheduler() { return *scheduler_; }
    ActionManager& getActionManager() { return *actionManager_; }
    EventDispatcher& getEventDispatcher() { return *eventDispatcher_; }

    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return view_.get(); }
    // The design size (or the frame's when no design resolution was set).
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // Not owned; null draws nothing (tests, --no-render).
    void setRenderer(Renderer* r) { renderer_ = r; }
    Renderer* getRenderer() const { return renderer_; }

    // Shows a scene now when nothing runs yet (otherwise like replaceScene).
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void replaceSceneWithFade(Scene* scene, float duration, const Color3B& color = Color3B::BLACK);
    void pushScene(Scene* scene);
    void pushSceneWithFade(Scene* scene, float duration, const Color3B& color = Color3B::BLACK);
    void popScene();
    void popSceneWithFade(float duration, const Color3B& color = Color3B::BLACK);
    Scene* getRunningScene() const;
    size_t getSceneStackSize() const { return stack_.size(); }
    bool isTransitioning() const { return transition_ != nullptr; }
    bool hasPendingSceneChange() const { return !pending_.empty(); }

    void step(float dt);
    // The host calls this each frame; does nothing while animation is stopped.
    void mainLoop(float dt);
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    // Asks the main loop to end: the scenes exit and the host leaves its loop.
    void end() { ending_ = true; }
    bool isEnding() const { return ending_; }
    // Exits and releases every scene, stops every action and schedule.
    void purge();

    // Whether step() draws the frame (it does unless told otherwise). A host that needs only
    // some frames (automation taking screenshots) turns it off and calls drawFrame() before it
    // reads the screen: a frame is drawn from the scene's state alone, so the picture is the
    // same as if every frame had been drawn.
    void setDrawEachStep(bool draw) { drawEachStep_ = draw; }
    bool drawsEachStep() const { return drawEachStep_; }
    // Draws the current state now (nothing without a renderer).
    void drawFrame() { draw(); }

    float getDeltaTime() const { return deltaTime_; }
    uint64_t getTotalFrames() const { return frames_; }
    // Drawn on top of the running scene every frame (the host's overlays).
    void setNotificationNode(class Node* node);
    class Node* getNotificationNode() const { return notificationNode_.get(); }

    ~Director();

private:
    Director();
    enum class Op { Replace, Push, Pop };
    struct Pending {
        Op op;
        RefPtr<Scene> scene;
        float fade;
        Color3B color;
    };
    struct Transition {
        RefPtr<Scene> in, out;
        Op op;
        float duration, elapsed = 0;
        RefPtr<LayerColor> veil;
        bool swapped = false;
    };
    void request(Op op, Scene* scene, float fade, const Color3B& color);
    void applyPending();
    void startChange(Pending p);
    void finishTransition();
    void advanceTransition(float dt);
    void draw();
    void updateDispatcherRoot();

    bool drawEachStep_ = true;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    RefPtr<GLView> view_;
    Renderer* renderer_ = nullptr;
    std::vector<RefPtr<Scene>> stack_;
    std::vector<Pending> pending_;
    std::unique_ptr<Transition> transition_;
    RefPtr<class Node> notificationNode_;
    bool animating_ = true;
    bool ending_ = false;
    double animationInterval_ = 1.0 / 60;
    float deltaTime_ = 0;
    uint64_t frames_ = 0;
};

}  // namespace engine

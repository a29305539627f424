/*
 * Runs the frame loop and swaps scenes on a stack, at once or through a coloured fade. Requests
 * wait in pending_ until step() has run callbacks and actions, then startChange() carries them
 * out; a first runWithScene() skips the queue. A fade leaves transition_ set, and later steps
 * advance it until finishTransition() sends the closing callbacks. The dispatcher keeps a bare
 * pointer to the top scene, so code that alters the stack must call updateDispatcherRoot()
 * afterwards.
 */
#include "engine/core/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
std::unique_ptr<Director>& instance() {
    static std::unique_ptr<Director> d;
    return d;
}
}  // namespace

Director& Director::getInstance() {
    auto& d = instance();
    if (!d) {
        d.reset(new Director());
    }
    return *d;
}

Director* Director::peekInstance() { return instance().get(); }

// purge() runs while the instance is still registered, so scene exit callbacks can reach this
// director through getInstance().
void Director::resetInstance() {
    auto& d = instance();
    if (!d) return;
    d->purge();
    d.reset();
}

namespace {
// The renderer's view of the director (render/ does not include core/).
struct DirectorRenderHost final : RenderHost {
    // Each query goes through peekInstance(), so asking for render state never creates a director.
    Renderer* renderer() const override {
        Director* d = Director::peekInstance();
        return d ? d->getRenderer() : nullptr;
    }
    GLView* view() const override {
        Director* d = Director::peekInstance();
        return d ? d->getOpenGLView() : nullptr;
    }
    float deltaTime() const override {
        Director* d = Director::peekInstance();
        return d ? d->getDeltaTime() : 0;
    }
};
const DirectorRenderHost kRenderHost;
}  // namespace

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()) {
    Renderer::setHost(&kRenderHost);
}

Director::~Director() {
    Renderer::setHost(nullptr);
    // Scenes and nodes still alive here must not reach back into a half-destroyed director.
    stack_.clear();
    transition_.reset();
    notificationNode_.reset();
}

void Director::setOpenGLView(GLView* view) { view_ = view; }

Size Director::getWinSize() const {
    if (!view_) return Size(640, 960);
    return view_->getDesignResolutionSize();
}

Size Director::getVisibleSize() const { return view_ ? view_->getVisibleSize() : getWinSize(); }
Vec2 Director::getVisibleOrigin() const { return view_ ? view_->getVisibleOrigin() : Vec2(); }

Scene* Director::getRunningScene() const { return stack_.empty() ? nullptr : stack_.back().get(); }

// The old node gets its exit callbacks before the assignment, which may drop the last reference to
// it.
void Director::setNotificationNode(Node* node) {
    if (notificationNode_) {
        notificationNode_->onExitTransitionDidStart();
        notificationNode_->onExit();
    }
    notificationNode_ = node;
    if (node) {
        node->onEnter();
        node->onEnterTransitionDidFinish();
    }
}

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        Log::error("Director::runWithScene: null scene");
        return;
    }
    if (!stack_.empty() || transition_) {
        replaceScene(scene);
        return;
    }
    // With the stack empty there is no outgoing scene, so this takes the instant path and the
    // scene has entered before the call returns.
    startChange({Op::Push, scene, 0, Color3B::BLACK});
}

void Director::replaceScene(Scene* scene) { request(Op::Replace, scene, 0, Color3B::BLACK); }
void Director::replaceSceneWithFade(Scene* scene, float d, const Color3B& c) { request(Op::Replace, scene, d, c); }
void Director::pushScene(Scene* scene) { request(Op::Push, scene, 0, Color3B::BLACK); }
void Director::pushSceneWithFade(Scene* scene, float d, const Color3B& c) { request(Op::Push, scene, d, c); }
void Director::popScene() { request(Op::Pop, nullptr, 0, Color3B::BLACK); }
void Director::popSceneWithFade(float d, const Color3B& c) { request(Op::Pop, nullptr, d, c); }

void Director::request(Op op, Scene* scene, float fade, const Color3B& color) {
    if (op != Op::Pop && !scene) {
        Log::error("Director: scene change to a null scene ignored");
        return;
    }
    // The queued entry retains the scene, so a freshly autoreleased one survives pool drains while
    // it waits its turn.
    pending_.push_back({op, scene, fade, color});
}

void Director::updateDispatcherRoot() { eventDispatcher_->setSceneRoot(getRunningScene()); }

void Director::startChange(Pending p) {
    // These two references keep both scenes alive through the callbacks below, even after the
    // stack lets one go.
    RefPtr<Scene> out = getRunningScene();
    RefPtr<Scene> in = p.scene;
    if (p.op == Op::Pop) {
        if (stack_.size() < 2) {
            // Popping the last scene ends the program, as on a phone.
            if (stack_.size() == 1) end();
            return;
        }
        in = stack_[stack_.size() - 2];
    }
    // Replacing or pushing the scene that already runs has no effect and sends no callbacks.
    if (in == out) return;

    if (p.fade <= 0 || !out) {
        if (out) {
            out->onExitTransitionDidStart();
            out->onExit();
            // A pushed-over scene stays on the stack to be shown again, so it exits without
            // cleanup.
            if (p.op != Op::Push) out->cleanup();
        }
        if (p.op == Op::Replace && !stack_.empty()) stack_.back() = in;
        else if (p.op == Op::Push) stack_.push_back(in);
        else stack_.pop_back();
        updateDispatcherRoot();
        in->onEnter();
        in->onEnterTransitionDidFinish();
        return;
    }

    auto t = std::make_unique<Transition>();
    t->in = in;
    t->out = out;
    t->op = p.op;
    t->duration = p.fade;
    Size win = getWinSize();
    t->veil = LayerColor::create(Color4B(p.color, 0), win.width, win.height);
    transition_ = std::move(t);
    eventDispatcher_->setEnabled(false);
    // The new scene takes the stack slot now, so code asking for the running scene gets it.
    if (p.op == Op::Replace) stack_.back() = in;
    else if (p.op == Op::Push) stack_.push_back(in);
    else stack_.pop_back();
    updateDispatcherRoot();
    // The outgoing scene only hears that its exit began; onExit() waits for finishTransition(), so
    // both scenes are entered during the fade.
    out->onExitTransitionDidStart();
    in->onEnter();
}

void Director::advanceTransition(float dt) {
    Transition& t = *transition_;
    t.elapsed += dt;
    // Never zero, because startChange() handles fades of 0 or less instantly. With a duration of
    // 1, elapsed 0.25 gives 255 * 0.25 / 0.5 = 127.5, and elapsed 0.75 gives the same on the way
    // down.
    float half = t.duration / 2;
    float opacity;
    if (t.elapsed < half) {
        opacity = 255 * t.elapsed / half;
    } else {
        t.swapped = true;
        opacity = 255 * (1 - (t.elapsed - half) / half);
    }
    t.veil->setOpacity(static_cast<uint8_t>(std::clamp(opacity, 0.0f, 255.0f)));
    // The small tolerance ends the fade on this frame when summed steps fall just short of the
    // duration. This must stay the last statement, since finishing destroys the object t refers
    // to.
    if (t.elapsed + 1e-6 >= t.duration) finishTransition();
}

void Director::finishTransition() {
    // Taking the transition out first makes isTransitioning() false during the callbacks, while
    // the local still holds both scenes.
    std::unique_ptr<Transition> t = std::move(transition_);
    t->out->onExit();
    if (t->op != Op::Push) t->out->cleanup();
    eventDispatcher_->setEnabled(true);
    t->in->onEnterTransitionDidFinish();
}

void Director::applyPending() {
    // Instant changes all run in one frame, but a fade stops the loop: with replace, fading push
    // and pop queued, the pop waits for the push to finish.
    while (!pending_.empty() && !transition_) {
        Pending p = std::move(pending_.front());
        // The entry leaves the queue before it runs, since scene callbacks may append requests and
        // reallocate the vector.
        pending_.erase(pending_.begin());
        startChange(std::move(p));
    }
}

void Director::draw() {
    if (!renderer_) return;
    renderer_->beginFrame(getWinSize());
    Mat4 identity;
    Scene* shown = getRunningScene();
    // The incoming scene already tops the stack, so the first half of a fade has to pick the
    // outgoing one explicitly.
    if (transition_ && !transition_->swapped) shown = transition_->out.get();
    if (shown) shown->visit(*renderer_, identity, 0);
    if (transition_) transition_->veil->visit(*renderer_, identity, 0);
    if (notificationNode_) notificationNode_->visit(*renderer_, identity, 0);
    renderer_->endFrame();
}

void Director::step(float dt) {
    if (ending_) {
        purge();
        return;
    }
    deltaTime_ = dt;
    scheduler_->update(dt);
    actionManager_->update(dt * scheduler_->getTimeScale());
    // Fades use the raw dt, so the time scale applied to actions does not stretch them. Advancing
    // before applyPending() lets a new fade start at zero elapsed, and lets a queued change follow
    // in the frame where a fade ends.
    if (transition_) advanceTransition(dt);
    applyPending();
    if (drawEachStep_) draw();
    // Pictures asked for ahead go up in what room the frame has left.
    TextureCache::shared().uploadAheadStep();
    eventDispatcher_->compact();  // the slots of listeners removed this frame
    AutoreleasePool::shared().drain();
    ++frames_;
}

void Director::mainLoop(float dt) {
    // An ending director still steps while animation is stopped, so that step() reaches purge().
    if (!animating_ && !ending_) return;
    step(dt);
}

void Director::purge() {
    if (transition_) {
        std::unique_ptr<Transition> t = std::move(transition_);
        // After a replace or pop the outgoing scene is no longer on the stack, so the loop below
        // would miss it.
        if (t->out && t->out->isRunning()) t->out->onExit();
        if (t->out) t->out->cleanup();
        eventDispatcher_->setEnabled(true);
    }
    pending_.clear();
    while (!stack_.empty()) {
        RefPtr<Scene> s = stack_.back();
        stack_.pop_back();
        // Covered scenes already had onExit() when another was pushed over them, so they only need
        // cleanup.
        if (s->isRunning()) {
            s->onExitTransitionDidStart();
            s->onExit();
        }
        s->cleanup();
    }
    setNotificationNode(nullptr);
    // The stack is empty by now, so this clears the dispatcher's root.
    updateDispatcherRoot();
    eventDispatcher_->cancelAllTouches();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    AutoreleasePool::shared().drain();
}

}  // namespace engine

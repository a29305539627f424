// MXLayoutLogic: the base of every screen's logic object (one per layout, kept for the run).
//
// Sections: life cycle · delayed calls · child lookup · particles · skeletal animations ·
// touch handler · shader effects (MXLayoutLogic.cpp) · tweens (MXLayoutTweens.cpp).
//
// Life cycle, driven by the world scenes: InitUI (widget files) or InitView (node files) once
// when the layout is built; on every entry of a world RefreshData, then on the next frame the
// in-animation (ActionInReturnDuration) and Open() when it is done; on exit the out-animation
// (ActionOutReturnDuration) and Close(); Dispose() once when the layout is destroyed. A layout
// kept by two consecutive worlds gets its new entry before the old world's exit.
//
// Every delay is an engine action on the current world or on the node concerned, so it dies
// with that world (cleaned up one fade after a switch) or with the node's actions. Control
// re-enables are the exception: they run on the engine scheduler, keyed to the widget, so a
// tween that stops the widget's actions cannot leave it dead.
//
// Broken preconditions (missing child, wrong class, missing table row, null node) write one
// assertion line ("Classes/MXScene/MXLayoutLogic function:GetChild line:N") and the operation
// returns null or does nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "MXAssert.h"
#include "MXData/MXDataEnums.h"
#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {
class Action;
class Armature;
class Bone;
class FiniteTimeAction;
class ParticleSystem;
class Sprite;
namespace ui {
class Layout;
class Widget;
}  // namespace ui
}  // namespace engine

class MXLayoutLogic : public engine::Ref {
public:
    using Callback = std::function<void()>;
    using TouchCallback = std::function<void(engine::Ref* sender)>;
    // Seconds per step of delayShowNode; any other value counts as normal.
    enum FORM_SHOW_SPEED : int { FORM_SHOW_FAST = 0, FORM_SHOW_NORMAL = 1, FORM_SHOW_SLOW = 2 };
    static float ShowSpeedStep(int speed);
    // Scheduler key prefix of a pending re-enable; the widget's address completes it.
    static constexpr const char* kReenableKey = "MXLayoutLogic::reenable";

    explicit MXLayoutLogic(ELayoutId id);
    ~MXLayoutLogic() override;

    ELayoutId id() const { return id_; }

    // ---- life cycle (base versions do nothing; durations 0) ---------------------------------
    virtual void InitUI(engine::ui::Layout* panel) {}
    virtual void InitView(engine::Node* node) {}
    virtual void RefreshData() {}
    // Starts the in-animation and says how long it takes; negative: Open() is not called.
    virtual float ActionInReturnDuration() { return 0; }
    // Starts the out-animation; negative: Close() is not called.
    virtual float ActionOutReturnDuration() { return 0; }
    virtual void Open() {}
    virtual void Close() {}
    virtual void Dispose() {}
    // A world switch adopted another design size (FitResolution::AdoptFrameSize has moved the
    // fitted nodes and MXLayoutManager resized the full-screen panels): what the screen drew to
    // the old size's width or height (bars, mirrored copies, page steps) is redone for the new.
    virtual void OnDesignSizeChanged(const engine::Size& old_design) {}
    // Close-button hook of the pop-ups.
    virtual void closeForm(engine::Ref* sender) {}

    // RefreshData now; next frame the in-animation, then Open() and `done` after its duration
    // (`done` runs even when the duration is negative). `returning`: the world is entered again
    // with this root still on it (back from a mini game), so what the screen shows of a game
    // under way must stay (RefreshData and Open read it through returning()).
    void Enter(Callback done = {}, bool returning = false);
    bool returning() const { return returning_; }
    void EnterTranslate();
    // The out-animation now; Close() and `done` after its duration.
    void Exit(Callback done = {});

    // ---- delayed calls ----------------------------------------------------------------------
    // A wait and then `call`, run on `node` / on the current world. Null (logged) without one.
    static engine::Action* DelayTimeFunc(engine::Node* node, float delay, engine::FiniteTimeAction* call);
    static engine::Action* DelayTimeFunc(float delay, engine::FiniteTimeAction* call);
    static engine::Action* DelayTimeFunc(float delay, Callback call);
    // `selector` on `target` after the delay; the target is kept alive until then.
    template <class T>
    static engine::Action* DelayTimeFunc(float delay, T* target, void (T::*selector)()) {
        if (!target || !selector) return nullptr;
        engine::RefPtr<T> keep(target);
        return DelayTimeFunc(delay, Callback([keep, selector] { (keep.get()->*selector)(); }));
    }
    // A widget's touch goes off now and on again when the delay ends, just before `callback`.
    static void delayExecute(engine::Node* node, float delay, Callback callback);
    static void delayEnableWidget(engine::ui::Widget* widget, float delay);

    // ---- child lookup -----------------------------------------------------------------------
    // The direct child `name` of `root` as a T; a missing child or one of another class is
    // asserted. Null root: null, silently.
    template <class T>
    static T* GetChild(engine::Node* root, const std::string& name) {
        if (!root) return nullptr;
        T* child = dynamic_cast<T*>(root->getChildByName(name));
        if (!child) {
            MXLogAssert();
            engine::Log::debug("GetChild: no child \"%s\" of the expected class under \"%s\"", name.c_str(),
                               root->getName().c_str());
        }
        return child;
    }
    // The direct child `name` of the direct child `parent_name` of `root`. Without `must_exist`
    // missing pieces give null silently.
    template <class T>
    static T* GetChild2(engine::Node* root, const std::string& parent_name, const std::string& name,
                        bool must_exist = true) {
        if (!root) return nullptr;
        engine::Node* parent = root->getChildByName(parent_name);
        if (!parent) {
            if (must_exist) {
                MXLogAssert();
                engine::Log::debug("GetChild2: no child \"%s\" under \"%s\"", parent_name.c_str(),
                                   root->getName().c_str());
            }
            return nullptr;
        }
        T* child = dynamic_cast<T*>(parent->getChildByName(name));
        if (!child && must_exist) {
            MXLogAssert();
            engine::Log::debug("GetChild2: no child \"%s\" of the expected class under \"%s\"", name.c_str(),
                               parent_name.c_str());
        }
        return child;
    }
    // The widget itself or the first widget of that name in its tree, depth-first.
    static void showSubWidgetByName(engine::ui::Widget* widget, const std::string& name);
    static void hideSubWidgetByName(engine::ui::Widget* widget, const std::string& name);

    // ---- particles (particle table rows) ----------------------------------------------------
    static engine::ParticleSystem* AddParticle(EParticleType type, engine::Node* parent, const engine::Vec2& position,
                                               bool replace = false);
    static void RemoveParticle(EParticleType type, engine::Node* parent);

    // ---- skeletal animations (animation table rows) -----------------------------------------
    // Added hidden, z-order = the parent's own; position (0, 0) means the parent's anchor point.
    static engine::Armature* AddAnimation(const std::string& file_path, const std::string& armature_name,
                                          engine::Node* parent, int tag, const engine::Vec2& position);
    static engine::Armature* AddAnimation(int ani_id, engine::Node* parent, const engine::Vec2& position);
    static engine::Armature* AddAnimationAndPlay(int ani_id, engine::Node* parent, const engine::Vec2& position);
    // Shows the node and plays the movement with the file's own blend and loop.
    static void PlayAnimation(engine::Armature* node, const std::string& name);
    static void PlayAnimation(engine::Armature* node, int ani_id);
    // Both show the node (as the screens expect) and report the movement's state.
    static bool IsAnimationPlay(engine::Armature* node);
    static bool IsAnimationPause(engine::Armature* node);
    static void PauseAnimation(engine::Armature* node);
    static void ResumeAnimation(engine::Armature* node);
    static void StopAnimation(engine::Armature* node);

    // ---- standard touch handler -------------------------------------------------------------
    // Press: with a delay > 0 the widget is disabled; with `fire_on_press` the callback runs
    // and the click plays. Release: otherwise the callback and the click now. Release and
    // cancel both enable the widget again `reenable_delay` seconds later. The click is always
    // audio id 1 (`audio_id` is kept for the callers' sake).
    static void AddTouchListenerNormal(engine::ui::Widget* widget, TouchCallback callback, bool fire_on_press = false,
                                       int audio_id = AUDIO_CLICK, float reenable_delay = 0);
    // Enables the widget after `delay` through the scheduler, replacing a pending re-enable.
    static void ScheduleReenable(engine::ui::Widget* widget, float delay, bool touch_only);
    static void CancelReenable(engine::ui::Widget* widget);
    // A control that locks itself while its tween plays: off now, and on again `delay` seconds
    // later whatever stops the tween meanwhile (a world entry stops it); the tween's own end
    // calls EnableNow, which switches it on and drops the pending re-enable.
    static void DisableFor(engine::ui::Widget* widget, float delay);
    static void EnableNow(engine::ui::Widget* widget);

    // ---- tweens (durations in seconds; a null node does nothing) ----------------------------
    static void MoveTo(engine::Node* node, const engine::Vec2& pos, float delay = 0);
    static void MoveTo2(engine::Node* node, const engine::Vec2& pos, float delay = 0);
    static void MoveTo3(engine::Node* node, const engine::Vec2& pos, float delay = 0, bool stop_first = true);
    static void NodeIn(engine::Node* node, const engine::Vec2& from, const engine::Vec2& to, float delay,
                       float duration);
    static void NodeOut(engine::Node* node, const engine::Vec2& to, float duration);
    static void JeteNode(engine::Node* node, bool forever = false, float delay = 0);
    static void JeteNode3(engine::Node* node, float height, float duration, bool forever = false, float delay = 0);
    static void JeteNode2Angle(engine::Node* node, bool forever = false, float delay = 0, bool stop_first = true);
    static void RockNode(engine::Node* node, float angle, bool forever, float duration);
    // count -1 spins for ever.
    static void NodeRotate3D(engine::Node* node, float duration, int count, float delay = 0);
    static void PulseNode(engine::Node* node, float big, float small, float duration, bool forever = true,
                          bool stop_first = true);
    // Scale pairs are (x, y).
    static void BulgeNode(engine::Node* node, const engine::Vec2& from_scale, const engine::Vec2& to_scale,
                          Callback selector = {});
    static void BulgeNode(engine::Node* node, float from, float to, Callback selector = {});
    static void BulgeNodeReverse(engine::Node* node, float to, float from, Callback selector = {});
    static void FadeInNode(engine::Node* node, bool from_zero, float duration, Callback selector = {},
                           bool stop_first = true);
    // The node stays visible at opacity 0.
    static void FadeOutNode(engine::Node* node, float duration, Callback selector = {}, bool stop_first = true);
    // repeat -1: for ever.
    static void FadeFromTo(engine::Node* node, uint8_t from, uint8_t to, bool set_from, int repeat, float duration,
                           bool stop_first = true);
    // A squash and back, kNodeCuteSeconds long.
    static constexpr float kNodeCuteSeconds = 0.6f;
    static void NodeCute(engine::Node* node, Callback selector = {});
    static void NodeCute(engine::Node* node, Callback then, bool stop_first, bool reset_scale);
    static void NodeCuteLightly(engine::Node* node, Callback selector = {});
    static void RotateScaleIn(engine::Node* node, Callback then = {});
    static void NodeArrow(engine::Node* node, const engine::Vec2& offset, float from_scale, float to_scale,
                          bool forever = true);
    // Endless drift inside `area` centred on `center` (lrand48 of the shared random engine).
    static void NodeFlutter(engine::Node* node, const engine::Vec2& center, const engine::Size& area,
                            bool stop_first = true);
    static void NodeElasticAppear(engine::Node* node, Callback then = {}, float delay = 0);
    static void NodeElasticDisAppear(engine::Node* node, Callback then = {}, float delay = 0);
    // `call` is an engine call action (may be null).
    static void MenuIn(engine::Node* node, const engine::Vec2& from_scale, const engine::Vec2& from_pos,
                       const engine::Vec2& to_scale, const engine::Vec2& to_pos, engine::FiniteTimeAction* call,
                       float delay, float duration);
    static void MenuOut(engine::Node* node, const engine::Vec2& from_scale, const engine::Vec2& from_pos,
                        const engine::Vec2& to_scale, const engine::Vec2& to_pos, engine::FiniteTimeAction* call,
                        float delay, bool hide, float duration);
    static void UIMenuIn(engine::Node* root, engine::Node* panel, Callback then = {});
    static void UIMenuOut(engine::Node* root, engine::Node* panel, Callback then = {});
    static void delayShowNode(engine::Node* node, float delay, int speed = FORM_SHOW_NORMAL, bool breath = false);
    static void ButtonBreathAction(engine::Node* node);
    static void ButtonAction(engine::Node* node, Callback selector = {});
    static void ButtonActionForever(engine::Node* node);

    // ---- shader effects ---------------------------------------------------------------------
    // The sprite that draws a widget (the node itself for a sprite or anything unknown).
    static engine::Node* GetRealShaderNode(engine::Node* node);
    // A bone draws with its current display.
    static engine::Node* GetRealShaderNode(engine::Bone* bone);
    // A button's pressed-state sprite; null for everything else.
    static engine::Node* GetButtonClickRender(engine::Node* node);
    static void SetGreyShader(engine::Node* node);
    static void SetBrightnessShader(engine::Node* node);
    static void SetSpriteShader(engine::Node* node);
    static void SetGreyShader(engine::Bone* bone);
    static void SetBrightnessShader(engine::Bone* bone);
    static void SetSpriteShader(engine::Bone* bone);

    static constexpr const char* kSpriteVertexShader = "Shaders/Sprite.vsh";
    static constexpr const char* kGreyFragmentShader = "Shaders/SpriteGrey.fsh";
    static constexpr const char* kBrightnessFragmentShader = "Shaders/TextureMoveBrightness.fsh";

private:
    ELayoutId id_;
    // The completion of the current Enter (the carrier of the target and selector).
    Callback enter_callback_;
    bool returning_ = false;
};

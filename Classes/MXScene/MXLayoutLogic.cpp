/*
 * Runs a screen's entry and exit and supplies the delays, touch locks, particles, skeletal
 * animations and recolouring that screens share. Enter refreshes at once and leaves the
 * in-animation to a delayed EnterTranslate, which in turn queues Open and the completion callback;
 * Exit queues Close in the same way. Two kinds of timer are in use: delayed calls are action
 * sequences on a node or the current scene, while control re-enables sit on the scheduler under
 * one shared target with a key per widget. Whoever switches a control back on early has to drop
 * its scheduler entry too, which is why CancelReenable is paired with the early enables. The
 * recolouring calls first find the sprite that draws a widget, then change that sprite's program.
 */
#include "MXScene/MXLayoutLogic.h"

#include "MXData/MXAniTbl.h"
#include "MXData/MXParticleTbl.h"
#include "MXScene/MXSceneManager.h"
#include "MXScene/MXSceneWorld.h"
#include "MXSound/MXSoundManage.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/Bone.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/GLProgram.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PictureRenderer.h"
#include "engine/ui/Widget.h"

using namespace engine;

namespace {
// The scheduler target of every pending re-enable: not the widget itself, whose clean-up (a
// root moving to another world) unschedules everything keyed to it.
char reenable_target;

// The address keeps two widgets with the same name apart. It cannot be reused while an entry is
// pending, because the scheduled lambda holds a reference to the widget.
std::string ReenableKey(const ui::Widget* widget) {
    return formatString("%s:%p", MXLayoutLogic::kReenableKey, static_cast<const void*>(widget));
}

// The flag must match the switch that was turned off: true after setTouchEnabled(false), false
// after setEnabled(false).
void SetWidgetOn(ui::Widget* widget, bool on, bool touch_only) {
    if (touch_only)
        widget->setTouchEnabled(on);
    else
        widget->setEnabled(on);
}

Node* SpriteOf(ui::PictureRenderer* renderer) {
    if (!renderer) return nullptr;
    return renderer->getSprite();
}

// The program of a file pair from the cache (null, logged once by the cache, when it fails).
GLProgram* ProgramOf(const char* vertex, const char* fragment) {
    return GLProgramCache::shared().getOrCreateWithFilenames(vertex, fragment);
}

// Null puts the standard textured-sprite program back. Only sprites take a program.
void Apply(Node* node, GLProgram* program) {
    // A null node fails the cast as well, so callers can pass on the result of a lookup that found
    // no sprite.
    auto* sprite = dynamic_cast<Sprite*>(node);
    if (!sprite) return;
    if (program)
        sprite->setGLProgram(program);
    else
        sprite->setGLProgramState(nullptr);
}
}  // namespace

MXLayoutLogic::MXLayoutLogic(ELayoutId id) : id_(id) {}

MXLayoutLogic::~MXLayoutLogic() = default;

// ---- life cycle -------------------------------------------------------------------------------

void MXLayoutLogic::Enter(Callback done, bool returning) {
    // Both members are set before RefreshData because overrides may read returning(), and the
    // callback has to be in place when EnterTranslate looks for it.
    enter_callback_ = std::move(done);
    returning_ = returning;
    RefreshData();
    // Even a zero delay goes through an action, so the in-animation does not start inside Enter.
    // Without a current scene nothing is queued, and neither Open nor the callback follows.
    DelayTimeFunc(0, this, &MXLayoutLogic::EnterTranslate);
}

void MXLayoutLogic::EnterTranslate() {
    // Asked once per entry, since the call also starts the animation. With 0.3, Open and the
    // callback are both queued for 0.3 s later; with -1, Open is skipped but the callback is still
    // queued.
    float d = ActionInReturnDuration();
    if (d >= 0) DelayTimeFunc(d, this, &MXLayoutLogic::Open);
    if (enter_callback_) DelayTimeFunc(d, enter_callback_);
}

void MXLayoutLogic::Exit(Callback done) {
    // Unlike Enter there is no extra step first: the out-animation starts inside this call.
    float d = ActionOutReturnDuration();
    if (d >= 0) DelayTimeFunc(d, this, &MXLayoutLogic::Close);
    if (done) DelayTimeFunc(d, std::move(done));
}

// ---- delayed calls ----------------------------------------------------------------------------

Action* MXLayoutLogic::DelayTimeFunc(Node* node, float delay, FiniteTimeAction* call) {
    if (!MX_ASSERT_LOG(node && call)) return nullptr;
    return node->runAction(Sequence::create(DelayTime::create(delay), call));
}

Action* MXLayoutLogic::DelayTimeFunc(float delay, FiniteTimeAction* call) {
    // The scene is looked up now, so a delay queued before a world switch stays with the scene
    // that was current then.
    return DelayTimeFunc(MXSceneManager::SharedSceneManager().current_scene(), delay, call);
}

Action* MXLayoutLogic::DelayTimeFunc(float delay, Callback call) {
    // An empty callback is a normal case and returns null silently, whereas a null action reaches
    // the assertion.
    if (!call) return nullptr;
    return DelayTimeFunc(delay, CallFunc::create(std::move(call)));
}

void MXLayoutLogic::delayExecute(Node* node, float delay, Callback callback) {
    if (!MX_ASSERT_LOG(node)) return;
    // A node that is not a widget has no touch to lock and simply gets the delayed callback. With
    // a delay of 0, ScheduleReenable turns a widget's touch back on within this call, while the
    // callback still waits for the sequence.
    auto* widget = dynamic_cast<ui::Widget*>(node);
    if (widget) {
        widget->setTouchEnabled(false);
        // Also on the scheduler: a tween that stops the node's actions must not leave it dead.
        ScheduleReenable(widget, delay, true);
    }
    RefPtr<ui::Widget> keep(widget);
    node->runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([keep, callback] {
        if (keep) {
            // Without this the scheduler entry could fire after the callback and undo a touch lock
            // the callback had just set.
            CancelReenable(keep.get());
            keep->setTouchEnabled(true);
        }
        if (callback) callback();
    })));
}

void MXLayoutLogic::delayEnableWidget(ui::Widget* widget, float delay) {
    if (!MX_ASSERT_LOG(widget)) return;
    widget->setTouchEnabled(false);
    ScheduleReenable(widget, delay, true);
}

void MXLayoutLogic::ScheduleReenable(ui::Widget* widget, float delay, bool touch_only) {
    if (!widget) return;
    RefPtr<ui::Widget> keep(widget);
    // No wait means on at once, but an older pending entry must go first or it would still fire
    // later.
    if (delay <= 0) {
        CancelReenable(widget);
        SetWidgetOn(widget, true, touch_only);
        return;
    }
    // The key leaves out touch_only, so both kinds of re-enable share one slot per widget.
    Director::getInstance().getScheduler().scheduleOnce(
        [keep, touch_only](float) { SetWidgetOn(keep.get(), true, touch_only); }, &reenable_target, delay,
        ReenableKey(widget));
}

void MXLayoutLogic::CancelReenable(ui::Widget* widget) {
    if (!widget) return;
    // With no director there is no scheduler entry to drop, and the call does nothing.
    if (Director* director = Director::peekInstance())
        director->getScheduler().unschedule(ReenableKey(widget), &reenable_target);
}

void MXLayoutLogic::DisableFor(ui::Widget* widget, float delay) {
    if (!widget) return;
    widget->setEnabled(false);
    ScheduleReenable(widget, delay, false);
}

void MXLayoutLogic::EnableNow(ui::Widget* widget) {
    if (!widget) return;
    // Example: DisableFor(w, 1), the tween ends at 0.6 s and calls this, then other code disables
    // w at 0.8 s. Without the cancel, the old entry would switch w on again at 1.0 s.
    CancelReenable(widget);
    widget->setEnabled(true);
}

// ---- child lookup -----------------------------------------------------------------------------

void MXLayoutLogic::showSubWidgetByName(ui::Widget* widget, const std::string& name) {
    // A name that is not found changes nothing and, unlike GetChild, logs no assertion. The same
    // holds for hiding.
    if (ui::Widget* found = ui::Helper::seekWidgetByName(widget, name)) found->setVisible(true);
}

void MXLayoutLogic::hideSubWidgetByName(ui::Widget* widget, const std::string& name) {
    if (ui::Widget* found = ui::Helper::seekWidgetByName(widget, name)) found->setVisible(false);
}

// ---- particles --------------------------------------------------------------------------------

ParticleSystem* MXLayoutLogic::AddParticle(EParticleType type, Node* parent, const Vec2& position, bool replace) {
    MXParticle* row = MXParticleTbl::SharedParticalTbl().particle(type);
    if (replace) {
        RemoveParticle(type, parent);  // asserts a missing row itself
        // Returning here avoids a second assertion line for the same missing row.
        if (!row) return nullptr;
    }
    if (!MX_ASSERT_LOG(row && parent)) return nullptr;
    ParticleSystem* particle = ParticleSystem::create(row->res_file_path());
    if (!MX_ASSERT_LOG(particle)) return nullptr;
    // The row's name is what RemoveParticle searches by. Without `replace`, repeated calls add
    // further systems under that name, and RemoveParticle takes away one per call.
    particle->setName(row->name());
    parent->addChild(particle);
    particle->setPosition(position);
    return particle;
}

void MXLayoutLogic::RemoveParticle(EParticleType type, Node* parent) {
    MXParticle* row = MXParticleTbl::SharedParticalTbl().particle(type);
    if (!MX_ASSERT_LOG(row) || !parent) return;
    if (Node* child = parent->getChildByName(row->name())) parent->removeChild(child, true);
}

// ---- skeletal animations ----------------------------------------------------------------------

Armature* MXLayoutLogic::AddAnimation(const std::string& file_path, const std::string& armature_name, Node* parent,
                                      int tag, const Vec2& position) {
    if (!MX_ASSERT_LOG(parent)) return nullptr;
    // The file has to be registered before the armature can be created by name.
    ArmatureDataManager::getInstance().addArmatureFileInfo(file_path);
    Armature* armature = Armature::create(armature_name);
    if (!MX_ASSERT_LOG(armature)) return nullptr;
    // The table overloads pass the animation id as the tag, so the child can be found again by
    // that id.
    armature->setTag(tag);
    parent->addChild(armature, parent->getLocalZOrder());
    // Example: a 200 x 100 parent with anchor (0.5, 0.5) puts the armature at (100, 50). An
    // explicit (0, 0) therefore cannot be requested as a position.
    if (position.x == 0 && position.y == 0) {
        const Size& size = parent->getContentSize();
        const Vec2& anchor = parent->getAnchorPoint();
        armature->setPosition(anchor.x * size.width, anchor.y * size.height);
    } else {
        armature->setPosition(position);
    }
    // Stays hidden until PlayAnimation, or one of the state, pause or resume calls below, shows
    // it.
    armature->setVisible(false);
    return armature;
}

Armature* MXLayoutLogic::AddAnimation(int ani_id, Node* parent, const Vec2& position) {
    MXAni* row = MXAniTbl::SharedAniTbl().ani(ani_id);
    if (!MX_ASSERT_LOG(row)) return nullptr;
    return AddAnimation(row->file_path(), row->file_name(), parent, ani_id, position);
}

Armature* MXLayoutLogic::AddAnimationAndPlay(int ani_id, Node* parent, const Vec2& position) {
    MXAni* row = MXAniTbl::SharedAniTbl().ani(ani_id);
    if (!MX_ASSERT_LOG(row)) return nullptr;
    // A failed creation has already been asserted in AddAnimation, so here it only skips the
    // playing.
    Armature* armature = AddAnimation(row->file_path(), row->file_name(), parent, ani_id, position);
    if (armature) PlayAnimation(armature, row->ani_name());
    return armature;
}

void MXLayoutLogic::PlayAnimation(Armature* node, const std::string& name) {
    if (!MX_ASSERT_LOG(node)) return;
    node->setVisible(true);
    node->getAnimation()->stop();
    node->getAnimation()->play(name);
}

void MXLayoutLogic::PlayAnimation(Armature* node, int ani_id) {
    MXAni* row = MXAniTbl::SharedAniTbl().ani(ani_id);
    if (!MX_ASSERT_LOG(row)) return;
    PlayAnimation(node, row->ani_name());
}

bool MXLayoutLogic::IsAnimationPlay(Armature* node) {
    if (!MX_ASSERT_LOG(node)) return false;
    // Asking has a side effect: an armature that was added but never played becomes visible.
    node->setVisible(true);
    return node->getAnimation()->isPlaying();
}

bool MXLayoutLogic::IsAnimationPause(Armature* node) {
    if (!MX_ASSERT_LOG(node)) return false;
    node->setVisible(true);
    return node->getAnimation()->isPaused();
}

void MXLayoutLogic::PauseAnimation(Armature* node) {
    if (!MX_ASSERT_LOG(node)) return;
    node->setVisible(true);
    node->getAnimation()->pause();
}

void MXLayoutLogic::ResumeAnimation(Armature* node) {
    if (!MX_ASSERT_LOG(node)) return;
    node->setVisible(true);
    node->getAnimation()->resume();
}

void MXLayoutLogic::StopAnimation(Armature* node) {
    if (!MX_ASSERT_LOG(node)) return;
    // Visibility is left alone, so a caller that wants the armature gone must hide it.
    node->getAnimation()->stop();
}

// ---- touch handler ----------------------------------------------------------------------------

void MXLayoutLogic::AddTouchListenerNormal(ui::Widget* widget, TouchCallback callback, bool fire_on_press,
                                           int audio_id, float reenable_delay) {
    if (!MX_ASSERT_LOG(widget)) return;
    widget->addTouchEventListener([callback, fire_on_press, reenable_delay](Ref* sender,
                                                                            ui::Widget::TouchEventType type) {
        auto* w = static_cast<ui::Widget*>(sender);
        switch (type) {
            case ui::Widget::TouchEventType::BEGAN:
                if (reenable_delay > 0) {
                    // An entry left from an earlier disable would otherwise switch the widget back
                    // on while the finger is still down.
                    CancelReenable(w);
                    w->setEnabled(false);
                }
                if (fire_on_press) {
                    if (callback) callback(sender);
                    MXSoundManage::sharedInstance().playSound(AUDIO_CLICK, false);
                }
                break;
            case ui::Widget::TouchEventType::ENDED:
                if (!fire_on_press) {
                    if (callback) callback(sender);
                    MXSoundManage::sharedInstance().playSound(AUDIO_CLICK, false);
                }
                // Counted from the release: with a delay of 0.5 and a press held for 2 s, the
                // widget is on again 2.5 s after the press. Coming after the callback, it also
                // takes over from any re-enable the callback scheduled.
                if (reenable_delay > 0) ScheduleReenable(w, reenable_delay, false);
                break;
            case ui::Widget::TouchEventType::CANCELED:
                // A finger that slid off must not leave the control dead.
                if (reenable_delay > 0) ScheduleReenable(w, reenable_delay, false);
                break;
            case ui::Widget::TouchEventType::MOVED:
                break;
        }
    });
}

// ---- shader effects ---------------------------------------------------------------------------
// A widget is recoloured by giving the sprite that actually draws it another program. Each file
// pair is built once, in the engine's program cache; without GL (or when a file is missing) the
// standard program stays in use.
Node* MXLayoutLogic::GetRealShaderNode(Node* node) {
    if (!MX_ASSERT_LOG(node)) return nullptr;
    if (dynamic_cast<Sprite*>(node)) return node;
    if (auto* image = dynamic_cast<ui::ImageView*>(node)) return SpriteOf(image->getRenderer());
    if (auto* button = dynamic_cast<ui::Button*>(node)) return SpriteOf(button->getRendererNormal());
    if (auto* panel = dynamic_cast<ui::Layout*>(node)) {
        // A panel showing a picture is drawn by that picture's sprite; otherwise its colour
        // renderer is returned, which Apply ignores unless it is a sprite.
        if (ui::PictureRenderer* bg = panel->getBackGroundImageRenderer(); bg && bg->hasPicture()) return SpriteOf(bg);
        return panel->getColorRenderer();
    }
    return node;
}

Node* MXLayoutLogic::GetRealShaderNode(Bone* bone) {
    if (!MX_ASSERT_LOG(bone)) return nullptr;
    return bone->getDisplay();
}

// The bone versions resolve the current display now, so a display the bone switches to later is
// not recoloured by this call.
void MXLayoutLogic::SetGreyShader(Bone* bone) { SetGreyShader(GetRealShaderNode(bone)); }
void MXLayoutLogic::SetBrightnessShader(Bone* bone) { SetBrightnessShader(GetRealShaderNode(bone)); }
void MXLayoutLogic::SetSpriteShader(Bone* bone) { SetSpriteShader(GetRealShaderNode(bone)); }

Node* MXLayoutLogic::GetButtonClickRender(Node* node) {
    if (!MX_ASSERT_LOG(node)) return nullptr;
    if (auto* button = dynamic_cast<ui::Button*>(node)) return SpriteOf(button->getRendererClicked());
    return nullptr;
}

void MXLayoutLogic::SetGreyShader(Node* node) {
    if (!node) {
        GetRealShaderNode(node);  // the assertion line
        return;
    }
    GLProgram* program = ProgramOf(kSpriteVertexShader, kGreyFragmentShader);
    // Passing null on to Apply would mean a reset to the standard program, so a failed load leaves
    // the node's present look alone.
    if (!program) return;
    Apply(GetRealShaderNode(node), program);
    // A button draws its pressed state with a separate sprite, which would otherwise appear in
    // full colour during a press.
    if (dynamic_cast<ui::Button*>(node)) Apply(GetButtonClickRender(node), program);
}

void MXLayoutLogic::SetBrightnessShader(Node* node) {
    if (!node) {
        GetRealShaderNode(node);
        return;
    }
    GLProgram* program = ProgramOf(kSpriteVertexShader, kBrightnessFragmentShader);
    if (!program) return;
    // The pressed-state sprite of a button is not touched here, unlike in SetGreyShader.
    Apply(GetRealShaderNode(node), program);
}

void MXLayoutLogic::SetSpriteShader(Node* node) {
    if (!node) {
        GetRealShaderNode(node);
        return;
    }
    // Needs no program from the cache, so the reset works even when the effect files failed to
    // load. It covers both button sprites because SetGreyShader changes both.
    Apply(GetRealShaderNode(node), nullptr);
    if (dynamic_cast<ui::Button*>(node)) Apply(GetButtonClickRender(node), nullptr);
}

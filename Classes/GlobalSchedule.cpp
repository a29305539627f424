/*
 * Drives the game's own frame logic from one scheduler entry and creates and deletes the services
 * around it. Start makes the single instance, whose constructor registers globalUpdate; Dispose
 * drops it, and the destructor takes the entry out again. AppDelegate calls appStart before Start,
 * so the services exist by the first tick. appEnd takes them down in the reverse order of their
 * creation.
 */
#include "GlobalSchedule.h"

#include "MXData/MXDataLevel.h"
#include "MXData/MXSaveManage.h"
#include "MXScene/MXMsg/StoreWarning.h"
#include "MXSound/MXSoundManage.h"
#include "StateMachine/FsmScheduler.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Node.h"

GlobalSchedule* GlobalSchedule::p_schedule_instance_ = nullptr;

namespace {
const char* const kTickKey = "GlobalSchedule::globalUpdate";
}

// The scheduled lambda holds a bare this, so the entry must not outlive the object. The destructor
// finds the entry by the same target and kTickKey used here.
GlobalSchedule::GlobalSchedule(float interval, float delay) {
    engine::Director::getInstance().getScheduler().schedule([this](float dt) { globalUpdate(dt); }, this, interval,
                                                            engine::kRepeatForever, delay, false, kTickKey);
}

GlobalSchedule::~GlobalSchedule() {
    // Unscheduled before it dies, so the scheduler never calls a deleted tick.
    if (engine::Director* d = engine::Director::peekInstance()) d->getScheduler().unschedule(kTickKey, this);
}

void GlobalSchedule::Start(float interval, float delay) {
    if (p_schedule_instance_) {
        engine::Log::debug("GlobalSchedule::Start: the tick already runs");
        return;
    }
    p_schedule_instance_ = new GlobalSchedule(interval, delay);
}

void GlobalSchedule::Dispose() {
    if (!p_schedule_instance_) return;
    GlobalSchedule* tick = p_schedule_instance_;
    // Cleared before the release, so Instance() already answers null while the destructor runs and
    // a later Start can make a new tick.
    p_schedule_instance_ = nullptr;
    tick->release();
}

void GlobalSchedule::globalUpdate(float dt) {
    FsmScheduler::SharedFsmScheduler().Tick(dt);
    MXDataLevel::sharedInstance().Tick(dt);
    StoreWarning::Tick();
}

namespace MX {

void appStart() {
    MXSaveManage::createInstance();
    MXSoundManage::createInstance();
    MXDataLevel::createInstance();
    StoreWarning::Start();
}

void appEnd() {
    // What is only in memory (a failed write, a value set without a flush) gets one more try.
    engine::UserDefault::shared().saveIfChanged();
    StoreWarning::Stop();
    MXDataLevel::deleteInstance();
    MXSoundManage::deleteInstance();
    MXSaveManage::deleteInstance();
}

}  // namespace MX

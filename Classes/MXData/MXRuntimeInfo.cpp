/*
 * Holds the two state machines of play, the current role and the reference sample for shake
 * detection, and plays the role's voice lines. Initialize takes the machines from the shared
 * scheduler and can be called again, since it makes just what is absent. When the scheduler runs
 * the clear listener, both pointers become null, the machine resets do nothing, and the next
 * Initialize builds new machines.
 */
#include "MXData/MXRuntimeInfo.h"

#include <cmath>

#include "MXAssert.h"
#include "MXData/MXUserInfo.h"
#include "MXSound/MXSoundManage.h"
#include "StateMachine/FsmScheduler.h"
#include "engine/base/Random.h"

namespace {
// Marks "no reference yet" in reference_timestamp_. It is assigned and compared as the same
// constant, so the exact floating-point comparison holds.
constexpr double kNoReference = -1.0;
// A mood line every this many requests.
constexpr int kMoodPace = 3;
constexpr int kPhotographLast = AUDIO_VOICE_HAHA;  // the photograph lines run 203-208

void PlayVoice(int id) { MXSoundManage::sharedInstance().playSound(id, false); }
void PlayRandomVoice(int first, int last) { PlayVoice(engine::Random::shared().uniformInt(first, last)); }

Fsm* NewMachine(FsmScheduler& scheduler, int state_count) {
    Fsm* fsm = scheduler.AddFsm();
    if (!MX_ASSERT_LOG(fsm)) return nullptr;
    // State ids run from 0 to state_count - 1, and state 0 is the starting one that the resets
    // return to.
    for (int id = 0; id < state_count; ++id) fsm->AddNativeState(id);
    fsm->set_current_state_id(0);
    return fsm;
}
}  // namespace

MXRuntimeInfo& MXRuntimeInfo::SharedRuntimeInfo() {
    static MXRuntimeInfo info;
    return info;
}

bool MXRuntimeInfo::Initialize() {
    FsmScheduler& scheduler = FsmScheduler::SharedFsmScheduler();
    // Registered once, however often Initialize runs; without it the held pointers would outlive a
    // clear.
    if (!clear_listener_) clear_listener_ = scheduler.AddClearListener([this] { DropMachines(); });
    // A machine already held carries the play callbacks registered on it: keep it.
    if (!game_fsm_) {
        game_fsm_ = NewMachine(scheduler, kGameStateCount);
        // The game menu activates the flow machine once its callbacks are registered.
        if (game_fsm_) game_fsm_->set_active(false);
    }
    if (!item_fsm_) item_fsm_ = NewMachine(scheduler, kItemStateCount);
    return true;
}

// Forgets the pointers without deleting the machines, which came from the scheduler.
void MXRuntimeInfo::DropMachines() {
    game_fsm_ = nullptr;
    item_fsm_ = nullptr;
}

void MXRuntimeInfo::reset_game_fsm() {
    if (game_fsm_) game_fsm_->set_current_state_id(0);
}

void MXRuntimeInfo::reset_item_fsm() {
    if (item_fsm_) item_fsm_->set_current_state_id(0);
}

void MXRuntimeInfo::set_current_role(EGameRoleType t) {
    MXRoleInfo* role = MXUserInfo::SharedUserInfo().GetRoleList().role(t);
    MX_ASSERT_LOG(role);
    // Stored even when the lookup failed, so a bad type replaces the earlier role with null.
    current_role_ = role;
}

void MXRuntimeInfo::use_acc(const engine::Acceleration& sample) {
    // The first sample after stop_acc stays the reference; later ones are ignored until stop_acc
    // is called again.
    if (reference_timestamp_ != kNoReference) return;
    reference_ = sample;
    reference_timestamp_ = sample.timestamp;
}

bool MXRuntimeInfo::is_shake(const engine::Acceleration& sample) const {
    if (reference_timestamp_ == kNoReference) return false;
    // Compares the y axis alone, against the fixed reference and not the previous sample; a
    // difference equal to the threshold is no shake.
    return std::fabs(reference_.y - sample.y) > kShakeThreshold;
}

void MXRuntimeInfo::stop_acc() { reference_timestamp_ = kNoReference; }

void MXRuntimeInfo::PlayRoleNotFulfil() { PlayVoice(AUDIO_VOICE_NOT_YET); }
void MXRuntimeInfo::PlayRoleStartOver() { PlayVoice(AUDIO_VOICE_START_OVER); }
void MXRuntimeInfo::PlayRoleWellDone() { PlayVoice(AUDIO_VOICE_WELL_DONE); }
void MXRuntimeInfo::PlayRoleDressupStart() { PlayVoice(AUDIO_VOICE_DRESSUP_START); }
void MXRuntimeInfo::PlayRoleHi() { PlayVoice(AUDIO_VOICE_HI); }
void MXRuntimeInfo::PlayRoleHaHa() { PlayVoice(AUDIO_VOICE_HAHA); }

void MXRuntimeInfo::PlayRoleMood() {
    // Speaks at counts 0, 3, 6 and so on; the count goes up on silent requests too.
    if (mood_count_ % kMoodPace == 0) PlayRandomVoice(AUDIO_VOICE_MOOD_FIRST, AUDIO_VOICE_MOOD_LAST);
    ++mood_count_;
}

// The range ends at AUDIO_VOICE_HAHA, so the line of PlayRoleHaHa can be drawn here as well.
void MXRuntimeInfo::PlayRolePhotographStart() { PlayRandomVoice(AUDIO_VOICE_PHOTO_FIRST, kPhotographLast); }

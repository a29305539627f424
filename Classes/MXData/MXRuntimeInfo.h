// What belongs to the current run: the two play machines, the chosen room and princess, the
// accelerometer reference of shake detection, and the princess's voice lines.
//
// Both machines come from FsmScheduler, each with plain native states and current state 0: the
// game flow (states 0-5, inactive until the game menu has registered its callbacks) and the
// item operation (states 0-4). They exist even when the tables failed to load; when the
// scheduler is cleared the pointers here are dropped, so readers check them for null.
#pragma once

#include "MXData/MXDataEnums.h"
#include "MXData/MXRoleInfo.h"
#include "engine/base/Ref.h"
#include "engine/core/Events.h"

class Fsm;

class MXRuntimeInfo {
public:
    static constexpr int kGameStateCount = 6;
    static constexpr int kItemStateCount = 5;
    // A y difference above this from the reference sample is a shake (single-precision 0.9).
    static constexpr double kShakeThreshold = static_cast<double>(0.9f);

    static MXRuntimeInfo& SharedRuntimeInfo();

    MXRuntimeInfo(const MXRuntimeInfo&) = delete;
    MXRuntimeInfo& operator=(const MXRuntimeInfo&) = delete;

    // Creates both machines, each at state 0; a machine still held from an earlier call is
    // kept as it is. True.
    bool Initialize();

    Fsm* game_fsm() const { return game_fsm_; }
    Fsm* item_fsm() const { return item_fsm_; }
    // Current state id back to 0 (no-op without a machine).
    void reset_game_fsm();
    void reset_item_fsm();

    // An EUIRoomModeType: 0 spa, 1 makeover, 2 dress-up.
    int room_mode() const { return room_mode_; }
    void set_room_mode(int mode) { room_mode_ = mode; }
    bool first_load() const { return first_load_; }
    void set_first_load(bool first) { first_load_ = first; }
    int mood_count() const { return mood_count_; }

    // The role's state from the user info's role list; null (asserted) when it has none.
    void set_current_role(EGameRoleType t);
    void set_current_role(MXRoleInfo* role) { current_role_ = role; }
    MXRoleInfo* current_role() const { return current_role_.get(); }

    // The first sample after stop_acc() becomes the reference.
    void use_acc(const engine::Acceleration& sample);
    // Whether the sample's y is more than kShakeThreshold away from the reference's.
    bool is_shake(const engine::Acceleration& sample) const;
    void stop_acc();

    // The princess's voice lines, each one effect through MXSoundManage.
    void PlayRoleNotFulfil();
    void PlayRoleStartOver();
    void PlayRoleWellDone();
    void PlayRoleDressupStart();
    void PlayRoleHi();
    void PlayRoleHaHa();
    // A random mood line on the 1st, 4th, 7th ... request; the others stay silent.
    void PlayRoleMood();
    // A random line of the photograph room's start.
    void PlayRolePhotographStart();

private:
    MXRuntimeInfo() = default;
    // Scheduler cleared: its machines are about to die.
    void DropMachines();

    Fsm* game_fsm_ = nullptr;  // owned by FsmScheduler
    Fsm* item_fsm_ = nullptr;
    int room_mode_ = 0;
    bool first_load_ = true;
    int mood_count_ = 0;
    // Held so a list Clear() cannot leave it dangling.
    engine::RefPtr<MXRoleInfo> current_role_;
    engine::Acceleration reference_;
    double reference_timestamp_ = -1.0;
    int clear_listener_ = 0;
};

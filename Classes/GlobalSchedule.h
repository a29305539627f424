// GlobalSchedule: the one per-frame tick of the game's own logic. Every frame it advances the
// state machines, then the host bridge's pop-up timer; nothing else runs in it.
#pragma once

#include "engine/base/Ref.h"

class GlobalSchedule : public engine::Ref {
public:
    // Registers the tick with the engine scheduler (interval 0 = every frame).
    static void Start(float interval, float delay);
    // Unschedules and deletes the tick; nothing when none runs.
    static void Dispose();
    static GlobalSchedule* Instance() { return p_schedule_instance_; }

    void globalUpdate(float dt);

    GlobalSchedule(float interval, float delay);
    ~GlobalSchedule() override;

private:
    static GlobalSchedule* p_schedule_instance_;
};

namespace MX {
// Creates the three services: save store, sound, host bridge (in that order).
void appStart();
// Deletes them in the reverse order.
void appEnd();
}  // namespace MX

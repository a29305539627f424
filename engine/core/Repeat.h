// The repeat count of a scheduled call that never stops (Scheduler and Node::schedule): apart so
// the scene graph and the scheduler share it without including each other.
#pragma once

namespace engine {

constexpr unsigned kRepeatForever = 0xfffffffe;

}  // namespace engine

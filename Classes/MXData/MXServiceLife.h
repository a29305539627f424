// The life of the game's three services (save store, sound, host bridge).
//
// `MX::appStart` creates them, `MX::appEnd` deletes them. Before the start an accessor creates
// its service on first use (resolution fitting reaches the bridge before the start). Creating a
// service that exists keeps it. After the deletion an accessor never brings the service back:
// code that still runs during tear-down gets one inert instance (built with `live` false) that
// touches neither the audio engine nor the scheduler, and one log line says so.
#pragma once

#include <utility>

#include "engine/base/Log.h"

template <class T>
class MXServiceLife {
public:
    static void Create(T*& current) {
        closed_ = false;
        warned_ = false;
        if (!current) current = new T(true);
    }

    static T& Shared(T*& current, const char* name) {
        if (current) return *current;
        if (!closed_) {
            current = new T(true);
            return *current;
        }
        if (!warned_) {
            engine::Log::error("%s: used after tear-down; the call does nothing", name);
            warned_ = true;
        }
        if (!inert_) inert_ = new T(false);
        return *inert_;
    }

    static void Delete(T*& current) {
        closed_ = true;
        if (T* old = std::exchange(current, nullptr)) old->release();
    }

private:
    static inline bool closed_ = false;
    static inline bool warned_ = false;  // one log line per tear-down
    static inline T* inert_ = nullptr;  // kept to the end of the process: callers hold references
};

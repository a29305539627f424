/*
 * Passes the application's start, pause and resume to the attribution service through the host
 * bridge. Each entry point goes through one helper, which writes a debug line when the host lacks
 * the method and reports nothing back to the caller. The token is fixed at build time and its
 * length is checked by the compiler.
 */
#include "MXData/MXAttribution.h"

#include <string>

#include "MXData/MXHostMethods.h"
#include "engine/base/Log.h"
#include "engine/platform/HostBridge.h"

#ifndef VELMORA_ATTRIBUTION_TOKEN
#define VELMORA_ATTRIBUTION_TOKEN "vlm0attr0tkn"
#endif

namespace {
constexpr char kToken[] = VELMORA_ATTRIBUTION_TOKEN;
// 13 is the 12 characters plus the closing zero byte, counted because kToken is an array and not a
// pointer.
static_assert(sizeof(kToken) == 13, "VELMORA_ATTRIBUTION_TOKEN must have exactly 12 characters");

void Call(const MXHostMethod& m, const engine::HostArgs& args = {}) {
    if (!engine::HostBridge::shared().call(m.name, m.signature, args).found)
        engine::Log::debug("MXAttribution: the host has no \"%s\"; skipped", m.name);
}
}  // namespace

const char* MXAttribution::ApplicationToken() { return kToken; }

void MXAttribution::Start() { Call(MXHost::kAttributionStart, {std::string(kToken), std::string(kEnvironment)}); }
void MXAttribution::Pause() { Call(MXHost::kAttributionPause); }
void MXAttribution::Resume() { Call(MXHost::kAttributionResume); }

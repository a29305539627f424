// The install-attribution service: started once at launch with the application's token (a build
// setting, 12 characters) and the sandbox environment, then told when the application pauses
// and resumes. It is reached through the host (engine::HostBridge); a host without it is fine.
#pragma once

class MXAttribution {
public:
    static constexpr char kEnvironment[] = "sandbox";
    static const char* ApplicationToken();

    static void Start();
    static void Pause();
    static void Resume();
};

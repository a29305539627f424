// Plays a --script inside the host's frame loop (host/automation has the runner), and keeps
// fixed-step runs repeatable.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "automation/Script.h"
#include "automation/ScriptParser.h"

class Host;

namespace automation {
class ScriptRunner;
}

// Reads and checks the --script FILE (none when `file` is ""), so a script that cannot run is
// reported before any window opens: each error on stderr as "FILE:LINE: error: MESSAGE", and false.
bool loadScriptFile(const std::string& file, std::optional<automation::ParsedScript>& script);

class ScriptSession {
public:
    // Hooks the runner into the host's frames (before the update, after drawing). Make it
    // before Host::start so lines logged while the game launches count for expect-log.
    ScriptSession(Host& host, const std::string& scriptPath, std::vector<automation::Command> commands);
    ~ScriptSession();

    // After Host::run(): the run's exit code (0, 1 or 3), with the verdict printed: the
    // failure on stderr, a pass on stdout.
    int finish();

private:
    Host& host_;
    std::string path_;
    std::shared_ptr<automation::ScriptRunner> runner_;
};

// Where the wall clock starts in fixed-step runs: Monday 2 March 2026, 09:00 UTC.
constexpr double kFixedClockStart = 1772442000;

// From now on the wall clock reads kFixedClockStart plus the game time (plus what `clock`
// commands add), so stored time stamps and day changes are the same on every run.
void pinClockToGameTime(Host& host);

// Reads automation scripts into commands (Script.h). Every error names its line; parsing goes
// on after an error so one run shows them all.
//
// `include FILE [NAME=VALUE]...` plays the lines of FILE (relative to the including file's
// folder) in its place, with every `${NAME}` in them replaced by VALUE; an included file sees
// its includer's parameters too and may include others (8 deep at most). One source can so
// play several variants: the spa with each princess is `include parts/spa_play.script role=2`.
// An error or a failure in an included line is reported at the include's line, naming the
// included file and its own line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Script.h"

namespace automation {

struct ParsedScript {
    std::vector<Command> commands;
    std::vector<ScriptError> errors;
    bool ok() const { return errors.empty(); }
};

// `dir`: where the files an `include` names are looked for.
ParsedScript parseScript(std::string_view text, const std::string& dir = ".");
// A file that cannot be read is one error at line 0.
ParsedScript loadScript(const std::string& path);

// A path of non-empty `/`-separated names.
bool isValidPath(std::string_view path);

}  // namespace automation

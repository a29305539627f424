// Reads automation scripts into commands (Script.h). Every error names its line; parsing goes
// on after an error so one run shows them all.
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

ParsedScript parseScript(std::string_view text);
// A file that cannot be read is one error at line 0.
ParsedScript loadScript(const std::string& path);

// A path of non-empty `/`-separated names.
bool isValidPath(std::string_view path);

}  // namespace automation

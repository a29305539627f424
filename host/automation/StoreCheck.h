// The check a monkey run ends with: the player's progress survived everything it did.
#pragma once

#include <string>

namespace automation {

// The key-value store reloads from its file (engine::UserDefault::storePath()) without an error
// line, and no ".corrupt" copy or temporary file of it lies beside it; otherwise false, with
// what is wrong in `problem`. The store in memory is read afresh from the file.
bool checkStoreOnDisk(std::string& problem);

}  // namespace automation

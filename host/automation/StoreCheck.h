// The check a monkey run ends with: the player's progress survived everything it did.
#pragma once

#include <string>

namespace automation {

// What the game holds in its key-value store is what is on disk: the store reloads from its
// file (engine::UserDefault::storePath()) without an error line, with the same keys and values
// as were in memory, its last write reached the disk, and no ".corrupt" copy or temporary file
// of it lies beside it; otherwise false, with what is wrong in `problem`. Afterwards the store in
// memory is the one read afresh from the file.
bool checkStoreOnDisk(std::string& problem);

}  // namespace automation

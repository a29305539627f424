/*
 * Drops the in-memory key-value store, loads it again from its file and gathers whatever went
 * wrong into one comma-separated line: errors logged during the load, then leftover files beside
 * the store.
 */
#include "StoreCheck.h"

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"

namespace fs = std::filesystem;

namespace automation {

bool checkStoreOnDisk(std::string& problem) {
    const std::string store = engine::UserDefault::storePath();
    engine::UserDefault::destroy();
    {
        engine::LogCapture log;
        engine::UserDefault::shared();  // reads the file afresh
        for (const auto& line : log.lines())
            if (line.level == engine::LogLevel::Error) problem += line.text + ", ";
    }
    std::error_code ec;
    const fs::path path(store);
    const std::string name = path.filename().string();
    for (const auto& entry : fs::directory_iterator(path.parent_path(), ec)) {
        const std::string other = entry.path().filename().string();
        if (other.rfind(name + ".corrupt", 0) == 0) problem += "kept aside: " + entry.path().string() + ", ";
        else if (other.rfind(name + ".tmp", 0) == 0) problem += "left behind: " + entry.path().string() + ", ";
    }
    // Each finding ends in ", ", so the last two characters go; the test for empty keeps the size
    // from wrapping below zero.
    if (!problem.empty()) problem.resize(problem.size() - 2);
    return problem.empty();
}

}  // namespace automation

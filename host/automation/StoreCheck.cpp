/*
 * Compares the key-value store in memory with what its file yields, by copying the contents,
 * dropping the store object and letting the next access load it anew. The order matters: temporary
 * files are listed first, memory is copied before the object goes, and set-aside copies are looked
 * for after the reload. Findings pile up in one string, and the result is whether it stayed empty.
 */
#include "StoreCheck.h"

#include <filesystem>
#include <functional>
#include <map>

#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"

namespace fs = std::filesystem;

namespace automation {

bool checkStoreOnDisk(std::string& problem) {
    const std::string store = engine::UserDefault::storePath();
    const fs::path path(store);
    const std::string name = path.filename().string();
    // Matches by prefix: for a store named `UserDefault.json`, `.tmp` also finds
    // `UserDefault.json.tmp1`. A folder that cannot be listed sets `ec` and yields no entries.
    auto lookBeside = [&](const std::string& suffix, const char* what) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(path.parent_path(), ec))
            if (entry.path().filename().string().rfind(name + suffix, 0) == 0)
                problem += what + entry.path().string() + ", ";
    };
    // Looked for before the store is opened again: opening removes the temporary files a killed
    // write left, and those of this run are what is looked for.
    lookBeside(".tmp", "left behind: ");
    auto errorsWhile = [&problem](const std::function<void()>& f) {
        engine::LogCapture log;
        f();
        for (const auto& line : log.lines())
            if (line.level == engine::LogLevel::Error) problem += line.text + ", ";
    };
    // What the game holds, against what a new start reads.
    bool unsaved = false;
    std::map<std::string, std::string> held, read;
    errorsWhile([&] {
        unsaved = engine::UserDefault::shared().unsaved();
        held = engine::UserDefault::shared().allAsText();
    });
    engine::UserDefault::destroy();
    errorsWhile([&] { read = engine::UserDefault::shared().allAsText(); });
    lookBeside(".corrupt", "kept aside: ");
    if (unsaved) problem += "the last write did not reach the disk, ";
    for (const auto& [key, value] : held) {
        auto it = read.find(key);
        if (it == read.end()) problem += "\"" + key + "\" is " + value + " in the game but not on disk, ";
        else if (it->second != value) problem += "\"" + key + "\" is " + value + " in the game but " + it->second + " on disk, ";
    }
    for (const auto& [key, value] : read)
        if (!held.count(key)) problem += "\"" + key + "\" is on disk but not in the game, ";
    // Entries end in a two-character separator, so the last one is cut; without the guard, `size()
    // - 2` would wrap around on an empty string.
    if (!problem.empty()) problem.resize(problem.size() - 2);
    return problem.empty();
}

}  // namespace automation

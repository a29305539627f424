#include "engine/render/LoadWork.h"

#include <utility>

namespace engine {

LoadWork& LoadWork::counted() {
    static LoadWork work;
    return work;
}

void LoadWork::name(const std::string& path) {
    std::string file = path.substr(path.find_last_of('/') + 1);
    if (file.empty()) return;
    // A frame that loads a whole screen would make a line too long to read: a count stands in.
    if (what.size() > 400) return;
    if (!what.empty()) what += ',';
    what += file;
}

LoadWork LoadWork::take() { return std::exchange(counted(), LoadWork{}); }

}  // namespace engine

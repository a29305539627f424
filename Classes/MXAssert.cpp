/*
 * Trims the source path through a view, copies it once at the end and passes it to the error log.
 */
#include "MXAssert.h"

#include <string_view>

#include "engine/base/Log.h"

namespace MX {

std::string AssertSourceName(const char* file) {
    std::string_view path = file ? file : "";
    // The last `Classes` directory: a checkout path may itself contain the word.
    size_t start = path.rfind("/Classes/");
    if (start != std::string_view::npos) {
        path.remove_prefix(start + 1);
    }
    size_t slash = path.rfind('/');
    size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a directory, so "a.b/file" keeps its full length.
    if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) {
        path = path.substr(0, dot);
    }
    return std::string(path);
}

void LogAssert(const char* file, const char* function, int line) {
    engine::Log::error("%s function:%s line:%d", AssertSourceName(file).c_str(), function, line);
}

}  // namespace MX

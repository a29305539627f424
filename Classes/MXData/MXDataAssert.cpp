/*
 * Writes the data layer's assertion lines and shortens the source path they show, so a line reads
 * the same wherever the tree was built.
 */
#include "MXData/MXDataAssert.h"

#include "engine/base/Log.h"

namespace mxdata {

std::string SourcePathForLog(const char* file) {
    std::string path = file ? file : "";
    if (auto at = path.rfind("/Classes/"); at != std::string::npos)
        path.erase(0, at + 1);
    else if (path.rfind("Classes/", 0) != 0)
        if (auto slash = path.rfind('/'); slash != std::string::npos) path.erase(0, slash + 1);
    // Only a dot after the last slash starts an extension: "Classes/v1.2/Utils" stays whole, while
    // "Classes/v1.2/Utils.cpp" loses ".cpp".
    auto slash = path.rfind('/');
    if (auto dot = path.rfind('.'); dot != std::string::npos && (slash == std::string::npos || dot > slash))
        path.erase(dot);
    return path;
}

void ReportAssert(const char* file, const char* function, int line) {
    engine::Log::error("%s function:%s line:%d", SourcePathForLog(file).c_str(), function ? function : "", line);
}

}  // namespace mxdata

#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/base/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {
std::unique_ptr<FileUtils>& instance() {
    static std::unique_ptr<FileUtils> p;
    return p;
}

std::string joinPath(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    if (a.back() == '/') return a + b;
    return a + "/" + b;
}

bool fsyncPath(const std::string& path, int flags) {
    int fd = ::open(path.c_str(), flags);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}
}  // namespace

FileUtils& FileUtils::shared() {
    auto& p = instance();
    if (!p) p.reset(new FileUtils());
    return *p;
}

void FileUtils::destroy() { instance().reset(); }

FileUtils::FileUtils() {
    std::error_code ec;
    root_ = fs::current_path(ec).string();
}

void FileUtils::setResourceRoot(const std::string& dir) {
    root_ = dir;
    fullPathCache_.clear();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    if (front)
        searchPaths_.insert(searchPaths_.begin(), path);
    else
        searchPaths_.push_back(path);
    fullPathCache_.clear();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_ = paths;
    fullPathCache_.clear();
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return {};
    if (isAbsolutePath(filename)) {
        std::error_code ec;
        return fs::exists(filename, ec) ? filename : std::string();
    }
    if (auto it = fullPathCache_.find(filename); it != fullPathCache_.end()) return it->second;
    std::error_code ec;
    for (const auto& sp : searchPaths_) {
        std::string base = isAbsolutePath(sp) ? sp : joinPath(root_, sp);
        std::string candidate = joinPath(base, filename);
        if (fs::exists(candidate, ec)) {
            fullPathCache_[filename] = candidate;
            return candidate;
        }
    }
    std::string candidate = joinPath(root_, filename);
    if (fs::exists(candidate, ec)) {
        fullPathCache_[filename] = candidate;
        return candidate;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& filename) const {
    std::string full = fullPathForFilename(filename);
    std::error_code ec;
    return !full.empty() && fs::is_regular_file(full, ec);
}

std::string FileUtils::pathBeside(const std::string& anchorFile, const std::string& name) const {
    size_t slash = anchorFile.find_last_of('/');
    if (slash == std::string::npos || name.empty() || isAbsolutePath(name)) return name;
    std::string beside = anchorFile.substr(0, slash + 1) + name;
    return isFileExist(beside) ? beside : name;
}

bool FileUtils::readFile(const std::string& filename, std::string& out) const {
    std::string full = fullPathForFilename(filename);
    if (full.empty()) return false;
    std::ifstream in(full, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string out;
    if (!readFile(filename, out)) {
        Log::error("FileUtils: cannot read file \"%s\"", filename.c_str());
        return {};
    }
    return out;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename) const {
    std::string s;
    if (!readFile(filename, s)) {
        Log::error("FileUtils: cannot read file \"%s\"", filename.c_str());
        return {};
    }
    return std::vector<uint8_t>(s.begin(), s.end());
}

void FileUtils::setWritablePath(const std::string& dir) { writable_ = dir; }

std::string FileUtils::getWritablePath() const {
    std::string dir = writable_;
    if (dir.empty()) {
        if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
            dir = joinPath(x, "velmora");
        else if (const char* h = std::getenv("HOME"); h && *h)
            dir = joinPath(h, ".local/share/velmora");
        else
            dir = "/tmp/velmora";
    }
    createDirectories(dir);
    if (dir.back() != '/') dir += '/';
    return dir;
}

bool FileUtils::createDirectories(const std::string& dir) const {
    std::error_code ec;
    fs::create_directories(dir, ec);
    return fs::is_directory(dir, ec);
}

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& contents) const {
    fs::path target(path);
    std::string dir = target.parent_path().string();
    if (dir.empty()) dir = ".";
    createDirectories(dir);
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::error("FileUtils: cannot write \"%s\": %s", tmp.c_str(), std::strerror(errno));
        return false;
    }
    const char* p = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            Log::error("FileUtils: write to \"%s\" failed: %s", tmp.c_str(), std::strerror(errno));
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        Log::error("FileUtils: cannot sync \"%s\": %s", tmp.c_str(), std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        Log::error("FileUtils: cannot replace \"%s\": %s", path.c_str(), std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename itself must reach the disk too, or a power cut could bring back the old name.
    fsyncPath(dir, O_RDONLY | O_DIRECTORY);
    return true;
}

}  // namespace engine

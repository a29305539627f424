/*
 * Turns names into paths on disk, reads whole files through them and replaces files in one step.
 * Lookups and reads go through fullPathForFilename, which remembers its hits; changing the root or
 * the search paths empties that cache. The write side does no lookup: writeFileAtomically takes
 * its path as given. Some const methods fill the cache and the writable folder with no lock, so
 * const here does not mean that two threads may call them at once.
 */
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

// Looks only at the end of `a`, so "res/" and "a.png" give "res/a.png" with one slash, and so do
// "res" and "a.png".
std::string joinPath(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    if (a.back() == '/') return a + b;
    return a + "/" + b;
}

// A relative directory made absolute against the working directory of this moment, so a later
// change of the working directory cannot move it.
std::string absoluteDir(const std::string& dir) {
    if (dir.empty() || dir[0] == '/') return dir;
    std::error_code ec;
    fs::path base = fs::current_path(ec);
    if (ec) return dir;
    // Works on the text alone, so the directory need not exist yet: "../data" against "/home/game"
    // gives "/home/data".
    return (base / dir).lexically_normal().string();
}

// The directory's entry list on disk; false (errno set) when it cannot be opened or synced.
bool fsyncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    // close() may change errno, and callers report the reason fsync failed.
    int saved = errno;
    ::close(fd);
    errno = saved;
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
    root_ = dir.empty() ? absoluteDir(".") : absoluteDir(dir);
    // The cached paths were built from the old root and would keep pointing there.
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
    // A remembered hit is returned without asking the disk again. Misses are not remembered, so a
    // file that appears later is still found.
    if (auto it = fullPathCache_.find(filename); it != fullPathCache_.end()) return it->second;
    std::error_code ec;
    for (const auto& sp : searchPaths_) {
        // With root "/game/res", search path "hd" and name "ui/a.png", the candidate is
        // "/game/res/hd/ui/a.png".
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
    // fullPathForFilename also accepts directories; here only a regular file counts.
    return !full.empty() && fs::is_regular_file(full, ec);
}

std::string FileUtils::pathBeside(const std::string& anchorFile, const std::string& name) const {
    size_t slash = anchorFile.find_last_of('/');
    if (slash == std::string::npos || name.empty() || isAbsolutePath(name)) return name;
    // For the anchor "atlas/ui.plist" and the name "ui.png" this tries "atlas/ui.png", which goes
    // through the search paths like any relative name.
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
    // `out` is assigned only once the file is open, so a failed lookup or open leaves it as it
    // was. An empty file gives "" and true.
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

void FileUtils::setWritablePath(const std::string& dir) {
    writable_ = absoluteDir(dir);
    // getWritablePath's callers append a file name directly, so the slash has to be there. An
    // empty `dir` leaves the path unset, and the temporary folder is chosen on the next request.
    if (!writable_.empty() && writable_.back() != '/') writable_ += '/';
    if (!writable_.empty()) createDirectories(writable_);
}

std::string FileUtils::getWritablePath() const {
    if (!writable_.empty()) return writable_;
    std::error_code ec;
    fs::path tmp = fs::temp_directory_path(ec);
    if (ec || tmp.empty()) tmp = "/tmp";
    // Stored in the member, so later calls return at the top and the log line below is not
    // repeated.
    writable_ = absoluteDir((tmp / "velmora").string()) + "/";
    Log::error("FileUtils: no writable folder was set; using %s, which may not outlive a reboot", writable_.c_str());
    createDirectories(writable_);
    return writable_;
}

bool FileUtils::createDirectories(const std::string& dir) const {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // create_directories reports false for a folder that was already there, so the answer comes
    // from what is on disk now.
    return fs::is_directory(dir, ec);
}

bool FileUtils::syncDirectory(const std::string& dir) { return fsyncDirectory(dir); }

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& contents, bool makeFolder) const {
    fs::path target(path);
    std::string dir = target.parent_path().string();
    if (dir.empty()) dir = ".";
    if (makeFolder) createDirectories(dir);
    // A name of this write's own: two programs sharing the directory never write into each
    // other's temporary file, and a stale one left by a crash is never in the way.
    std::string tmp = path + ".tmp-XXXXXX";
    // mkostemp fills in the X's inside `tmp` itself, so from here on `tmp` holds the real name. It
    // lies in the target's folder because rename() cannot cross file systems.
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) {
        Log::error("FileUtils: cannot write \"%s\": %s", tmp.c_str(), std::strerror(errno));
        return false;
    }
    // Logs before cleaning up, since close and unlink may overwrite errno.
    auto fail = [&](const char* what) {
        Log::error("FileUtils: %s \"%s\" failed: %s", what, tmp.c_str(), std::strerror(errno));
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    };
    const char* p = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        // write() may take only part of the data: of 10000 bytes it may accept 4096, and the loop
        // goes on with the other 5904. A call interrupted by a signal is simply repeated.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("writing");
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // The data must be on disk before the rename, or a power cut could leave the final name on an
    // incomplete file.
    if (::fsync(fd) != 0) return fail("syncing");
    int closed = ::close(fd);
    // Tells `fail` that the descriptor is gone; closing the number twice could hit a file opened
    // meanwhile.
    fd = -1;
    if (closed != 0) return fail("closing");
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        Log::error("FileUtils: cannot replace \"%s\": %s", path.c_str(), std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename itself must reach the disk too, or a power cut could bring back the old file.
    if (!fsyncDirectory(dir)) {
        Log::error("FileUtils: \"%s\" replaced but its folder \"%s\" could not be synced: %s", path.c_str(),
                   dir.c_str(), std::strerror(errno));
        // False here means the new contents are in place but may not survive a power cut.
        return false;
    }
    return true;
}

}  // namespace engine

// Finding and reading the game's files.
//
// Relative names are looked up under the resource root through an ordered list of search
// paths (the first hit wins; the root itself is always tried last). Absolute names are used
// as they are. Reads return an empty result and log one error line when the file is missing.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& shared();
    // Drops the instance (tear-down); the next shared() starts over from defaults.
    static void destroy();

    // A relative root is made absolute against the working directory once, here.
    void setResourceRoot(const std::string& dir);
    const std::string& resourceRoot() const { return root_; }

    // Search paths are relative to the resource root (or absolute); order is kept.
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // Full path of an existing file or directory, or "" when none of the search paths has it.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    // `name` as a file beside `anchorFile` (same folder) when that exists, else `name` itself:
    // how description files (atlases, animations, particles) name the files they use.
    std::string pathBeside(const std::string& anchorFile, const std::string& name) const;
    bool isAbsolutePath(const std::string& path) const { return !path.empty() && path[0] == '/'; }

    // Whole-file reads; "" / empty on failure (logged).
    std::string getStringFromFile(const std::string& filename) const;
    std::vector<uint8_t> getDataFromFile(const std::string& filename) const;
    // Like the above but silent when the file is missing (for optional files).
    bool readFile(const std::string& filename, std::string& out) const;

    // Directory for files the game writes (store, photos' staging), with a trailing slash.
    // Created on demand. A relative directory is made absolute once, when it is set. Where it
    // lies is the host's choice (the desktop's XDG data folder, a browser's persistent folder,
    // an app's files folder); a host that sets none gets "velmora/" in the system's temporary
    // folder, said once in the log, since what is written there may not outlive a reboot.
    void setWritablePath(const std::string& dir);
    std::string getWritablePath() const;
    bool createDirectories(const std::string& dir) const;

    // Writes a whole file atomically: a temporary file of a unique name beside it, fsync,
    // rename over the file, fsync of the directory. False (logged) when any step fails; the
    // temporary file never stays behind. The folder is made when missing, unless `makeFolder`
    // is false (then a missing folder is a failure).
    bool writeFileAtomically(const std::string& path, const std::string& contents, bool makeFolder = true) const;
    // The folder's entry list to disk (after a rename or link into it); false, errno set, when
    // it cannot be opened or synced.
    static bool syncDirectory(const std::string& dir);

private:
    FileUtils();
    std::string root_;
    mutable std::string writable_;
    std::vector<std::string> searchPaths_;
    mutable std::unordered_map<std::string, std::string> fullPathCache_;
};

}  // namespace engine

/*
 * Turns environment variables into absolute folder paths by trying candidates in order and taking
 * the first usable one. An unset, empty or relative variable counts as no answer, so control falls
 * through to the next source. The code only builds strings and creates no folder; paths are
 * normalised as text, without following symbolic links.
 */
#include "host/DesktopFolders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace fs = std::filesystem;

namespace {

// Unset and empty variables both come back as an empty string, so callers need one test.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

bool IsAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

// The pictures folder named in user-dirs.dirs (lines like XDG_PICTURES_DIR="$HOME/Pictures").
std::string UserDirsPictures(const std::string& home) {
    std::string config = Env("XDG_CONFIG_HOME");
    if (!IsAbsolute(config) && !home.empty()) config = home + "/.config";
    if (config.empty()) return {};
    std::ifstream in(config + "/user-dirs.dirs");
    std::string line;
    const std::string prefix = "XDG_PICTURES_DIR=\"";
    while (std::getline(in, line)) {
        // The prefix test must come first: it rejects an empty line before back() could read it.
        if (line.compare(0, prefix.size(), prefix) != 0 || line.back() != '"') continue;
        // With home /home/a, the value $HOME/Pics becomes /home/a/Pics.
        std::string value = line.substr(prefix.size(), line.size() - prefix.size() - 1);
        if (value.compare(0, 5, "$HOME") == 0) value = home + value.substr(5);
        if (IsAbsolute(value)) return value;
    }
    return {};
}

}  // namespace

std::string desktopDataDir() {
    const std::string xdg = Env("XDG_DATA_HOME");
    if (IsAbsolute(xdg)) return (fs::path(xdg) / "velmora").lexically_normal().string();
    if (!xdg.empty()) engine::Log::error("host: XDG_DATA_HOME \"%s\" is not an absolute path; ignored", xdg.c_str());
    const std::string home = Env("HOME");
    if (IsAbsolute(home)) return (fs::path(home) / ".local/share/velmora").lexically_normal().string();
    // The error_code overload reports failure without throwing, so /tmp can step in.
    std::error_code ec;
    fs::path tmp = fs::temp_directory_path(ec);
    if (ec || tmp.empty()) tmp = "/tmp";
    const std::string dir = (tmp / "velmora").lexically_normal().string();
    engine::Log::error("host: no home folder; the progress is kept in %s", dir.c_str());
    return dir;
}

std::string desktopPicturesDir() {
    std::string dir = Env("XDG_PICTURES_DIR");
    std::string home = Env("HOME");
    // Once a relative HOME is cleared, the steps below need only test for empty.
    if (!IsAbsolute(home)) home.clear();
    if (!IsAbsolute(dir)) dir = UserDirsPictures(home);
    if (dir.empty() && !home.empty()) dir = home + "/Pictures";
    if (dir.empty()) {
        dir = engine::FileUtils::shared().getWritablePath() + "Pictures";
        engine::Log::error("host: no home folder; photos go to %s", dir.c_str());
    }
    return (fs::path(dir) / "Velmora").lexically_normal().string();
}

std::string screenshotsDirIn(const std::string& picturesDir) {
    return (fs::path(picturesDir) / "Screenshots").lexically_normal().string();
}

// A small disk of the test's own: a tmpfs mounted on a folder inside the test's folder, full
// after a few kilobytes or read-only, so a test can play a full or read-only data folder even as
// root (root writes through read-only permissions). Needs the right to mount (root with
// CAP_SYS_ADMIN); where there is none, ok() is false and the test skips that case. Unmounted
// when it goes.
#pragma once

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

namespace velmora_test {

class SmallDisk {
public:
    enum Kind { Full, ReadOnly };
    // `kilobytes` of room; a read-only disk first gets `seed` written into it, as a folder that
    // was written before it became read-only.
    SmallDisk(const std::string& dir, Kind kind, int kilobytes = 16,
              const std::function<void(const std::string&)>& seed = {})
        : dir_(dir) {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        const std::string options = "size=" + std::to_string(kilobytes) + "k";
        if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            why_ = std::strerror(errno);
            return;
        }
        mounted_ = true;
        if (seed) seed(dir);
        if (kind == ReadOnly && ::mount("tmpfs", dir.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, options.c_str()) != 0)
            why_ = std::strerror(errno);
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool ok() const { return mounted_ && why_.empty(); }
    // Why it could not be made.
    const std::string& why() const { return why_; }

private:
    std::string dir_;
    std::string why_;
    bool mounted_ = false;
};

}  // namespace velmora_test

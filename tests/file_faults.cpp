/*
 * Defines fsync() and rename() for the whole test program and hands each call on to the C
 * library's own function, found through the dynamic linker. FileFaults objects keep no data: their
 * methods write one process-wide state, which the replacements read at each call. A setting
 * therefore holds until it is changed or a FileFaults object is destroyed.
 */
#include "tests/file_faults.h"

#include <dirent.h>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace file_faults {
namespace {

struct State {
    Sync sync = Sync::Works;
    std::function<void(const std::string&, const std::string&)> renames;
};

State& state() {
    static State s;
    return s;
}

template <class F>
F real(const char* name) {
    // RTLD_NEXT starts the search after the object that asks, so it finds the library's function
    // and not the replacement, which would call itself forever.
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

FileFaults::~FileFaults() { state() = State{}; }

void FileFaults::failSync(Sync which) { state().sync = which; }

void FileFaults::watchRenames(std::function<void(const std::string&, const std::string&)> watcher) {
    state().renames = std::move(watcher);
}

int openDescriptors() {
    int n = 0;
    if (DIR* d = ::opendir("/proc/self/fd")) {
        while (dirent* e = ::readdir(d))
            if (e->d_name[0] != '.') ++n;
        ::closedir(d);
        --n;  // the one opendir itself holds
    }
    return n;
}

}  // namespace file_faults

// The replacements: the program's own definitions come before the C library's.
extern "C" int fsync(int fd) {
    using file_faults::Sync;
    const Sync fault = file_faults::state().sync;
    if (fault != Sync::Works) {
        struct stat st {};
        // If fstat() fails, no fault is played and the real fsync() reports the bad descriptor.
        // Whatever is not a directory counts as a file.
        if (::fstat(fd, &st) == 0 && (S_ISDIR(st.st_mode) ? fault == Sync::FailsForDirectories : fault == Sync::FailsForFiles)) {
            errno = EIO;
            return -1;
        }
    }
    static auto next = file_faults::real<int (*)(int)>("fsync");
    return next(fd);
}

extern "C" int rename(const char* from, const char* to) {
    // Copied first: the watcher may itself rename.
    if (auto watcher = file_faults::state().renames) watcher(from, to);
    static auto next = file_faults::real<int (*)(const char*, const char*)>("rename");
    return next(from, to);
}

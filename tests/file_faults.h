// Faults of the disk played to the code under test. The test programs that link
// tests/file_faults.cpp replace the C library's fsync() and rename() with versions that pass
// straight through unless a test asks for a fault, or to watch what lands on disk. A
// FileFaults object undoes everything it set when it goes.
#pragma once

#include <functional>
#include <string>

namespace file_faults {

enum class Sync { Works, FailsForFiles, FailsForDirectories };

class FileFaults {
public:
    FileFaults() = default;
    ~FileFaults();
    FileFaults(const FileFaults&) = delete;
    FileFaults& operator=(const FileFaults&) = delete;

    // fsync() of regular files or of directories fails with EIO from now on.
    void failSync(Sync which);
    // Called before every rename(from, to) with the file about to replace `to`.
    void watchRenames(std::function<void(const std::string& from, const std::string& to)> watcher);
};

// The descriptors this process has open (from /proc/self/fd).
int openDescriptors();

}  // namespace file_faults

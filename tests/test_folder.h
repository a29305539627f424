// A folder of the running test's own: made fresh under $TMPDIR (mkdtemp, named after the
// test), removed again when the test ends. Every file a test writes goes in one, so no test can
// find a file another test (or an earlier run) left behind, and parallel runs never meet.
//
// Pictures a test saves for people to look at go to picture(NAME): inside the folder (gone
// after the test) unless VELMORA_TEST_PICTURES names a directory, where they are kept.
//
// Also here: ScopedEnv and ScopedWorkingDir, which change the environment or the working
// directory for one test and put the old one back.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace velmora_test {

class TestFolder {
public:
    TestFolder() {
        std::string name = "velmora";
        if (const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info())
            name += std::string("-") + info->test_suite_name() + "." + info->name();
        for (char& c : name)
            if (c == '/' || c == ' ') c = '_';
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / (name + "-XXXXXX")).string();
        if (ec) pattern = "/tmp/" + name + "-XXXXXX";
        if (::mkdtemp(pattern.data())) path_ = pattern;
        else ADD_FAILURE() << "cannot make a test folder from " << pattern;
    }
    ~TestFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::string& path() const { return path_; }
    // `name` inside the folder (sub-folders are not made).
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // Writes `text` as `name` (making its sub-folders) and returns the path.
    std::string write(const std::string& name, const std::string& text) const {
        const std::string full = file(name);
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(full).parent_path(), ec);
        std::ofstream(full, std::ios::binary) << text;
        return full;
    }
    // Where a picture to look at goes: VELMORA_TEST_PICTURES/NAME when that is set, else
    // inside the folder.
    std::string picture(const std::string& name) const {
        if (const char* keep = std::getenv("VELMORA_TEST_PICTURES"); keep && *keep) {
            std::error_code ec;
            std::filesystem::create_directories(keep, ec);
            return (std::filesystem::path(keep) / name).string();
        }
        return file(name);
    }

private:
    std::string path_;
};

// Sets (or, with null, unsets) an environment variable and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (had_) ::setenv(name_.c_str(), old_.c_str(), 1);
        else ::unsetenv(name_.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_, old_;
    bool had_ = false;
};

// Works in `dir` and goes back to the old working directory after.
class ScopedWorkingDir {
public:
    explicit ScopedWorkingDir(const std::string& dir) : old_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~ScopedWorkingDir() {
        std::error_code ec;
        std::filesystem::current_path(old_, ec);
    }
    ScopedWorkingDir(const ScopedWorkingDir&) = delete;
    ScopedWorkingDir& operator=(const ScopedWorkingDir&) = delete;

private:
    std::filesystem::path old_;
};

}  // namespace velmora_test

// The desktop's folder policy (host/DesktopFolders.cpp): the XDG data folder for the progress,
// the pictures folder of the XDG user dirs for photos, its Screenshots folder for screenshots.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "host/DesktopFolders.h"
#include "tests/test_folder.h"

namespace {

using velmora_test::ScopedEnv;

TEST(DesktopFolders, TheProgressFollowsXdgDataHomeAndARelativeOneIsIgnored) {
    velmora_test::TestFolder dir;
    ScopedEnv home("HOME", dir.path().c_str());
    struct Case { const char* xdg; std::string expected; bool logged; };
    const Case cases[] = {
        {nullptr, dir.file(".local/share/velmora"), false},
        {"", dir.file(".local/share/velmora"), false},
        {"relative/share", dir.file(".local/share/velmora"), true},
        {"/srv/kid/share/", "/srv/kid/share/velmora", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "unset");
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        engine::LogCapture log;
        engine::Log::setEchoErrors(false);
        EXPECT_EQ(desktopDataDir(), c.expected);
        engine::Log::setEchoErrors(true);
        EXPECT_EQ(log.count("XDG_DATA_HOME"), c.logged ? 1 : 0);
    }
    // No home folder at all: a temporary folder, said in the log.
    ScopedEnv noHome("HOME", nullptr);
    ScopedEnv noXdg("XDG_DATA_HOME", nullptr);
    ScopedEnv tmp("TMPDIR", dir.path().c_str());
    engine::LogCapture log;
    engine::Log::setEchoErrors(false);
    EXPECT_EQ(desktopDataDir(), dir.file("velmora"));
    engine::Log::setEchoErrors(true);
    EXPECT_EQ(log.count("no home folder"), 1);
}

TEST(DesktopFolders, PhotosFollowTheDesktopsPicturesFolderAndScreenshotsLieWithin) {
    velmora_test::TestFolder dir;
    ScopedEnv home("HOME", "/home/kid");
    {
        ScopedEnv pictures("XDG_PICTURES_DIR", "/media/photos");
        EXPECT_EQ(desktopPicturesDir(), "/media/photos/Velmora");
    }
    ScopedEnv pictures("XDG_PICTURES_DIR", nullptr);
    ScopedEnv config("XDG_CONFIG_HOME", dir.path().c_str());
    EXPECT_EQ(desktopPicturesDir(), "/home/kid/Pictures/Velmora");  // no user-dirs.dirs
    dir.write("user-dirs.dirs", "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    EXPECT_EQ(desktopPicturesDir(), "/home/kid/Bilder/Velmora");
    {
        // A relative XDG_PICTURES_DIR is no folder of the user's: user-dirs.dirs decides.
        ScopedEnv relative("XDG_PICTURES_DIR", "Pictures");
        EXPECT_EQ(desktopPicturesDir(), "/home/kid/Bilder/Velmora");
    }
    EXPECT_EQ(screenshotsDirIn(desktopPicturesDir()), "/home/kid/Bilder/Velmora/Screenshots");
    EXPECT_EQ(screenshotsDirIn("/tmp/run/pictures/"), "/tmp/run/pictures/Screenshots");

    // No home folder: photos stay with the progress, said in the log.
    ScopedEnv noHome("HOME", nullptr);
    ScopedEnv noConfig("XDG_CONFIG_HOME", nullptr);
    engine::FileUtils::shared().setWritablePath(dir.file("data"));
    engine::LogCapture log;
    engine::Log::setEchoErrors(false);
    EXPECT_EQ(desktopPicturesDir(), dir.file("data/Pictures/Velmora"));
    engine::Log::setEchoErrors(true);
    EXPECT_EQ(log.count("no home folder"), 1);
    engine::FileUtils::destroy();
}

}  // namespace

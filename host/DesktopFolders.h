// Where the desktop program keeps what it writes, by the freedesktop.org rules (the XDG base
// directories and xdg-user-dirs). The engine only holds the folder it is given
// (FileUtils::setWritablePath); choosing it is the host's business, and other hosts (a
// browser, an app on a phone) choose differently. Each function reads the environment when it
// is called; the program calls them once, at the start, unless the command line names the
// folders (--data-dir, --pictures-dir).
#pragma once

#include <string>

// The progress and the game's other files: $XDG_DATA_HOME/velmora (a relative XDG_DATA_HOME is
// ignored, logged, as the XDG rules say: it would name another folder in every working
// directory, and the progress with it), else ~/.local/share/velmora, else (no home folder)
// velmora/ in the system's temporary folder, logged.
std::string desktopDataDir();

// The player's photos: $XDG_PICTURES_DIR/Velmora; else the pictures folder named in
// $XDG_CONFIG_HOME/user-dirs.dirs (~/.config/user-dirs.dirs); else ~/Pictures/Velmora; with no
// home folder, Pictures/Velmora in the writable folder, logged.
std::string desktopPicturesDir();

// Screenshots (F12, scripts) within a pictures folder: PICTURES/Screenshots.
std::string screenshotsDirIn(const std::string& picturesDir);

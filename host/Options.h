// The command line of the desktop host: one struct with defaults and a table-driven parser, so
// new options (the automation's --script, say) are one table row each.
#pragma once

#include <cstdint>
#include <string>

#include "HostServices.h"

struct HostOptions {
    int frameWidth = 384, frameHeight = 512;  // --frame WxH, pixels
    float zoom = 1;                           // --zoom Z, only the size on screen
    bool headless = false;                    // --headless: no window (SDL offscreen, or EGL directly)
    bool noRender = false;                    // --no-render: no GL at all
    bool drawShotsOnly = false;               // --draw-shots-only: draw only the frames saved as pictures
    bool stats = false;                       // --stats: one summary line at exit
    std::string frameTrace;                   // --frame-trace FILE: one line a frame
    bool decodeInline = false;                // --decode-inline: pictures decoded on the main thread
    std::string screenshotDir;                // --screenshot-dir DIR (default PICTURES/Screenshots)
    std::string screenshotAtExit;             // --screenshot-at-exit NAME: DIR/NAME.png of the last frame
    double maxSeconds = 0;                    // --max-seconds S: game seconds, 0 = no limit
    double fixedDt = 0;                       // --fixed-dt S: exactly S per frame, no sleeping
    bool hasSeed = false;                     // --seed N
    uint64_t seed = 0;
    std::string assetsDir;                    // --assets DIR (default: found beside the program)
    std::string logFile;                      // --log FILE: every log line, debug included
    std::string dataDir;                      // --data-dir DIR: the writable dir and the store's place
    std::string picturesDir;                  // --pictures-dir DIR: photos, and screenshots in DIR/Screenshots
    std::string scriptFile;                   // --script FILE: play an automation script
    long monkeyEvents = 0;                    // --monkey N: N random events, then a store check
    AdsMode ads = AdsMode::None;              // --ads none|demo
    std::string gallery;                      // --gallery engine|content|widgets: a gallery instead of the game
    bool help = false;                        // --help, -h
    bool version = false;                     // --version
    // Not on the command line: the web page's window follows the page's size, drawn at the
    // device's pixel ratio (the frame is the canvas's pixels, the window its size on the page).
    bool fillPage = false;
};

// Fills `out` from argv; false with a message in `error` for an unknown option or a bad value.
bool parseHostOptions(int argc, const char* const* argv, HostOptions& out, std::string& error);
// Like --data-dir, a relative --pictures-dir is taken from the working directory of the start.
void makePicturesDirAbsolute(HostOptions& options);
// The --help text, laid out as help2man reads it (the manual page is made from it).
std::string hostUsage();
// The --version text: name and version, then the copyright and licence.
std::string hostVersion();

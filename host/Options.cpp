/*
 * Turns the command line into a HostOptions and prints the texts for --help and --version. One
 * static table drives both parsing and help: each row holds an option's name, the placeholder of
 * its argument, its help line and a function that checks the value and stores it.
 * parseHostOptions() finds the row for each argument and lets it judge the value, while
 * hostUsage() walks the same rows in order, so a new row is accepted and documented at once. The
 * resource root is worked out from the program's own location before any argument is read.
 */
#include "Options.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

// Where the assets lie relative to the program's own folder, installed and in the build tree
// (host/CMakeLists.txt computes both from the install and build layouts).
#ifndef VELMORA_INSTALLED_ASSETS
#define VELMORA_INSTALLED_ASSETS "../share/velmora"
#endif
#ifndef VELMORA_BUILD_ASSETS
#define VELMORA_BUILD_ASSETS "../assets"
#endif
// The project's version and the year of its release (top CMakeLists.txt, packaging/CMakeLists.txt).
#ifndef VELMORA_VERSION
#define VELMORA_VERSION "unknown"
#endif
#ifndef VELMORA_COPYRIGHT_YEAR
#define VELMORA_COPYRIGHT_YEAR "2026"
#endif

namespace {

// The resource root when --assets names none: found beside the program, so an installed copy
// and a build folder both run from anywhere and nothing depends on where the build happened.
// The first place holding the configuration index wins; with none, the installed place (the
// game then logs what it cannot find there).
std::string defaultAssetsDir() {
    namespace fs = std::filesystem;
    char* base = SDL_GetBasePath();
    // SDL returns null when it cannot tell the folder; the empty path then makes both candidates
    // relative to the working directory. The text is copied into the path before SDL's buffer is
    // freed.
    const fs::path programDir = base ? fs::path(base) : fs::path();
    SDL_free(base);
    // Normalising works on the text alone: a program in /opt/velmora/bin with "../share/velmora"
    // gives /opt/velmora/share/velmora, whether or not that folder exists.
    const fs::path installed = (programDir / VELMORA_INSTALLED_ASSETS).lexically_normal();
    for (const fs::path& dir : {installed, (programDir / VELMORA_BUILD_ASSETS).lexically_normal()}) {
        // With an error code the test answers false for a folder that cannot be examined, where
        // the other overload would throw.
        std::error_code ec;
        if (fs::is_regular_file(dir / "data/config.json", ec)) return dir.string();
    }
    return installed.string();
}

// One row of the option table. The parser and the help text both read it, so the strings must
// outlive the table; literals do.
struct Option {
    const char* name;
    const char* arg;  // null: a flag
    const char* help;
    // Stores the value and returns true, or returns false to have the parser report a bad value.
    // Flags ignore the string and return the true they have just assigned.
    std::function<bool(HostOptions&, const std::string&)> apply;
    const char* shortName = nullptr;  // "-h": the same option in one letter
};

// Accepts a number only if it is the whole text and at least `minimum`: "1.5" passes, "1.5s" stops
// at the s and fails, and empty text fails because nothing was read. NaN fails too, as it compares
// false with everything. `out` is written even when the result is false.
bool toDouble(const std::string& s, double& out, double minimum) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end != s.c_str() && *end == 0 && out >= minimum;
}

// Built on the first call and shared afterwards. The order of the rows is the order of the options
// in the help.
const std::vector<Option>& table() {
    static const std::vector<Option> options = {
        {"--frame", "WxH", "frame size in pixels (default 384x512)",
         [](HostOptions& o, const std::string& v) {
             int w = 0, h = 0;
             char tail = 0;
             // The trailing %c catches leftovers: "384x512" fills two fields and passes,
             // "384x512p" fills three and is refused. Both sides must lie within 16 to 8192.
             if (std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 16 || h < 16 || w > 8192 || h > 8192) return false;
             o.frameWidth = w;
             o.frameHeight = h;
             return true;
         }},
        {"--zoom", "Z", "window size factor on screen (the frame keeps its pixels)",
         [](HostOptions& o, const std::string& v) {
             double z;
             // The factor must lie within 0.1 to 8, both ends included.
             if (!toDouble(v, z, 0.1) || z > 8) return false;
             o.zoom = static_cast<float>(z);
             return true;
         }},
        {"--headless", nullptr, "no window: SDL's offscreen driver (or EGL directly)",
         [](HostOptions& o, const std::string&) { return o.headless = true; }},
        {"--no-render", nullptr, "no window and no GL at all (logic only)",
         [](HostOptions& o, const std::string&) { return o.noRender = o.headless = true; }},
        {"--draw-shots-only", nullptr, "draw only the frames saved as screenshots (same pictures, far less work)",
         [](HostOptions& o, const std::string&) { return o.drawShotsOnly = true; }},
        {"--stats", nullptr, "print frame statistics at exit",
         [](HostOptions& o, const std::string&) { return o.stats = true; }},
        {"--frame-trace", "FILE", "write one line a frame to FILE: times, decodes, uploads, draw calls",
         [](HostOptions& o, const std::string& v) { o.frameTrace = v; return !v.empty(); }},
        {"--decode-inline", nullptr, "decode pictures on the main thread, as a build without threads does",
         [](HostOptions& o, const std::string&) { return o.decodeInline = true; }},
        {"--screenshot-dir", "DIR", "where screenshots go (default: Screenshots in the pictures folder)",
         [](HostOptions& o, const std::string& v) { o.screenshotDir = v; return !v.empty(); }},
        {"--screenshot-at-exit", "NAME", "save the last frame as DIR/NAME.png when the run ends",
         [](HostOptions& o, const std::string& v) { o.screenshotAtExit = v; return !v.empty(); }},
        {"--max-seconds", "S", "end after S seconds of game time",
         [](HostOptions& o, const std::string& v) { return toDouble(v, o.maxSeconds, 0); }},
        {"--fixed-dt", "S", "advance exactly S seconds per frame, without sleeping",
         [](HostOptions& o, const std::string& v) { return toDouble(v, o.fixedDt, 1e-6) && o.fixedDt <= 1; }},
        {"--seed", "N", "seed of the shared random engine",
         [](HostOptions& o, const std::string& v) {
             char* end = nullptr;
             o.seed = std::strtoull(v.c_str(), &end, 10);
             // strtoull would take "-1" and wrap it to a huge number, so a leading minus is
             // refused. Base 10 stops at the x of "0x10", which is refused as well.
             return o.hasSeed = !v.empty() && *end == 0 && v[0] != '-';
         }},
        {"--assets", "DIR", "resource root (default: share/velmora beside the program's folder)",
         [](HostOptions& o, const std::string& v) { o.assetsDir = v; return !v.empty(); }},
        {"--log", "FILE", "also write every log line to FILE",
         [](HostOptions& o, const std::string& v) { o.logFile = v; return !v.empty(); }},
        {"--data-dir", "DIR", "writable directory and key-value store (default $XDG_DATA_HOME/velmora)",
         [](HostOptions& o, const std::string& v) { o.dataDir = v; return !v.empty(); }},
        {"--pictures-dir", "DIR", "photos, and screenshots in DIR/Screenshots (default $XDG_PICTURES_DIR/Velmora)",
         [](HostOptions& o, const std::string& v) { o.picturesDir = v; return !v.empty(); }},
        {"--script", "FILE", "play an automation script; the exit code tells how it went",
         [](HostOptions& o, const std::string& v) { o.scriptFile = v; return !v.empty(); }},
        {"--monkey", "N", "play N random events over the whole screen, then check the store",
         [](HostOptions& o, const std::string& v) {
             char* end = nullptr;
             o.monkeyEvents = std::strtol(v.c_str(), &end, 10);
             // Zero is refused: it is the field's default, the value it has when no monkey was
             // asked for.
             return !v.empty() && *end == 0 && o.monkeyEvents >= 1;
         }},
        {"--ads", "none|demo", "no adverts (default), or demo adverts that complete by themselves",
         [](HostOptions& o, const std::string& v) { return parseAdsMode(v, o.ads); }},
        {"--gallery", "NAME", "show a gallery scene instead of the game: engine, content or widgets",
         [](HostOptions& o, const std::string& v) {
             o.gallery = v;
             return v == "engine" || v == "content" || v == "widgets";
         }},
        {"--help", nullptr, "show this help and exit", [](HostOptions& o, const std::string&) { return o.help = true; }, "-h"},
        {"--version", nullptr, "show the version and exit",
         [](HostOptions& o, const std::string&) { return o.version = true; }},
    };
    return options;
}

}  // namespace

// Reads the arguments from left to right, so a repeated option with a value ends up with its last
// one. On false, `out` keeps what the earlier arguments have set.
bool parseHostOptions(int argc, const char* const* argv, HostOptions& out, std::string& error) {
    // Done before the loop so that --assets simply replaces it; a root the caller has already set
    // is kept.
    if (out.assetsDir.empty()) out.assetsDir = defaultAssetsDir();
    for (int i = 1; i < argc; ++i) {
        std::string name = argv[i], value;
        // --name=value works as well as --name value.
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            // The value has to be cut out before `name` is shortened. Only the first "=" splits,
            // so "--log=a=b" gives the value "a=b".
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        const Option* opt = nullptr;
        for (const Option& o : table())
            if (name == o.name || (o.shortName && name == o.shortName)) opt = &o;
        if (!opt) {
            error = "unknown option " + name;
            return false;
        }
        // An option with an argument but no value after "=" takes the next word, and the increment
        // keeps the loop from reading that word as an option.
        if (opt->arg && value.empty()) {
            if (i + 1 >= argc) {
                error = name + " needs " + opt->arg;
                return false;
            }
            value = argv[++i];
        }
        if (!opt->apply(out, value)) {
            error = "bad value for " + name + ": \"" + value + "\"";
            return false;
        }
    }
    return true;
}

// Has to run before the working directory changes, since a relative path is resolved against the
// current one. An empty path stays empty, which stands for the default folder, and on an error the
// path is left as given.
void makePicturesDirAbsolute(HostOptions& options) {
    if (options.picturesDir.empty()) return;
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(options.picturesDir, ec);
    if (!ec) options.picturesDir = absolute.lexically_normal().string();
}

// help2man makes the manual page of this text: the lines before "Options:" are its description,
// the indented option lines its OPTIONS, the paragraph after "Files:" its FILES.
std::string hostUsage() {
    std::string s =
        "Usage: velmora [OPTION]...\n"
        "A touch game for young children: a princess is pampered in a spa, given a makeover,\n"
        "dressed up and photographed. The left mouse button is the touch, Escape the back key,\n"
        "S a shake and F12 a screenshot.\n"
        "\n"
        "Exit status: 0 every expectation held (or no script; with --monkey: the store check\n"
        "passed), 1 an expectation or the store check failed, 2 bad usage or a script error,\n"
        "3 --max-seconds reached before the script or the monkey ended, 4 no window or GL\n"
        "context could be made (try --no-render).\n"
        "\n"
        "Options:\n";
    for (const Option& o : table()) {
        // Builds the left column, such as "  -h, --help" (12 characters) or "  --seed N" (10),
        // each then padded to 30 so that the help texts line up.
        std::string left = std::string("  ") + (o.shortName ? std::string(o.shortName) + ", " : "") + o.name +
                           (o.arg ? std::string(" ") + o.arg : "");
        // Two spaces at least between an option and its text: how help2man tells them apart.
        if (left.size() < 30) left.resize(30, ' ');
        else left += "  ";
        s += left + o.help + "\n";
    }
    s += "\n"
         "Files:\n"
         "The progress is kept in $XDG_DATA_HOME/velmora (~/.local/share/velmora), photos go to\n"
         "$XDG_PICTURES_DIR/Velmora (the pictures folder of xdg-user-dirs, else ~/Pictures/Velmora)\n"
         "and screenshots to Screenshots in that folder.\n";
    return s;
}

std::string hostVersion() {
    // The pieces are joined at compile time, so both macros must be string literals. Without a
    // version from the build the first line reads "velmora unknown".
    return "velmora " VELMORA_VERSION "\n"
           "Copyright (C) " VELMORA_COPYRIGHT_YEAR " The Velmora developers\n"
           "License MIT: <https://opensource.org/licenses/MIT>\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

// velmora: the desktop program. Parses the command line, opens the host and runs the
// game's application object (or a feature gallery with --gallery).
#include <cstdio>

#include "Host.h"
#include "Options.h"
#include "TestApplication.h"
#include "AppDelegate.h"

int main(int argc, char** argv) {
    HostOptions options;
    std::string error;
    if (!parseHostOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "velmora: %s\n%s", error.c_str(), hostUsage().c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", hostUsage().c_str());
        return 0;
    }
    // The application dies first, like on a phone: its tear-down still finds the director and window.
    Host host(options);
    if (!options.gallery.empty()) {
        TestApplication gallery(options.gallery == "content" ? createContentGallery : createTestScene);
        if (!host.start(gallery)) return 1;
        return host.run();
    }
    AppDelegate app;
    if (!host.start(app)) return 1;
    return host.run();
}

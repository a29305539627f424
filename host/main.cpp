// velmora: the desktop program. Parses the command line, opens the host and runs the
// application (the test gallery until the game provides its own engine::Application).
#include <cstdio>

#include "Host.h"
#include "Options.h"
#include "TestApplication.h"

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
    TestApplication app;
    if (!host.start(app)) return 1;
    return host.run();
}

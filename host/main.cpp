// velmora: the desktop program. Parses the command line, opens the host and runs the game's
// application object (or a feature gallery with --gallery), with an automation script when
// --script names one, or monkey play with --monkey N.
//
// Exit codes: 0 every expectation held (or no script; with --monkey the store check passed),
// 1 an expectation or the store check failed, 2 bad usage or a script error, 3 --max-seconds
// reached before the script or the monkey ended, 4 no window or GL context.
#include <cstdio>
#include <string>
#include <memory>
#include <optional>

#include "AppDelegate.h"
#include "DesktopFolders.h"
#include "Host.h"
#include "HostServices.h"
#include "MonkeySession.h"
#include "Options.h"
#include "ScriptSession.h"
#include "TestApplication.h"
#include "WidgetGallery.h"
#include "automation/AutomationProbes.h"
#include "automation/ScriptParser.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

namespace {

std::unique_ptr<engine::Application> makeApplication(const std::string& gallery) {
    if (gallery.empty()) return std::make_unique<AppDelegate>();
    if (gallery == "content") return std::make_unique<TestApplication>(createContentGallery);
    if (gallery == "widgets") return std::make_unique<TestApplication>(createWidgetGallery);
    return std::make_unique<TestApplication>(createTestScene);
}

// One start of the program; `restart` asks for another (a monkey run the game ended early).
int run(const HostOptions& options, std::optional<automation::ParsedScript>& script, bool& restart) {
    // The folders the command line names, else the desktop's (DesktopFolders.h).
    engine::FileUtils::shared().setWritablePath(options.dataDir.empty() ? desktopDataDir() : options.dataDir);
    engine::UserDefault::setStorePath(engine::FileUtils::shared().getWritablePath() + "UserDefault.json");
    DesktopHostOptions services;
    services.ads = options.ads;
    services.picturesDir = options.picturesDir;
    installDesktopHostServices(services);
    automation::installRuntimeInfoProbes(automation::AutomationProbes::shared());

    // The application dies first, like on a phone: its tear-down still finds the director and window.
    Host host(options);
    if (options.fixedDt > 0) pinClockToGameTime(host);
    std::unique_ptr<ScriptSession> session;
    if (script) session = std::make_unique<ScriptSession>(host, options.scriptFile, std::move(script->commands));
    std::unique_ptr<MonkeySession> monkey;
    if (options.monkeyEvents > 0) monkey = std::make_unique<MonkeySession>(host, options.monkeyEvents, options.seed);
    std::unique_ptr<engine::Application> app = makeApplication(options.gallery);
    if (!host.start(*app)) return 4;
    int code = host.run();
    if (session) code = session->finish();
    // The store is checked once the tear-down has written what it writes.
    app.reset();
    if (monkey) code = monkey->finish(restart);
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    HostOptions options;
    std::string error;
    if (!parseHostOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "velmora: %s\nTry 'velmora --help' for more information.\n", error.c_str());
        return 2;
    }
    if (options.help || options.version) {
        std::printf("%s", (options.help ? hostUsage() : hostVersion()).c_str());
        return 0;
    }
    makePicturesDirAbsolute(options);
    if (options.monkeyEvents > 0 && !options.scriptFile.empty()) {
        std::fprintf(stderr, "velmora: --monkey and --script cannot be used together\n");
        return 2;
    }
    std::optional<automation::ParsedScript> script;
    if (!loadScriptFile(options.scriptFile, script)) return 2;
    bool restart = false;
    int code = run(options, script, restart);
    if (restart) {
        startAgain(argv);
        return 1;
    }
    return code;
}

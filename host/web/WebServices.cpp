#include "WebServices.h"

#include <emscripten.h>

#include <string>

#include "HostServices.h"
#include "MXData/MXHostMethods.h"
#include "engine/base/Log.h"
#include "engine/platform/HostBridge.h"

using engine::HostArgs;
using engine::HostBridge;
using engine::HostValue;

namespace {

// Where photos are kept (in memory, for this visit): each is handed to the page as it is saved,
// and again when it is shared.
constexpr char kOfferDir[] = "/photos";

std::string& LastOffered() {
    static std::string path;
    return path;
}

// The page shares or downloads the file under its own name (web/pre.js).
void Offer(const std::string& path) {
    EM_ASM({ Module.velmoraOfferPhoto(UTF8ToString($0)); }, path.c_str());
}

}  // namespace

void installWebHostServices() {
    DesktopHostOptions desktop;
    desktop.picturesDir = kOfferDir;
    installDesktopHostServices(desktop);
    HostBridge& bridge = HostBridge::shared();
    bridge.registerMethod(MXHost::kFlushCameraEnviroment.name, MXHost::kFlushCameraEnviroment.signature,
                          [](const HostArgs& args) {
                              const std::string* png = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
                              // The same checks and the same fresh name as a photo saved on the desktop.
                              std::string path = png ? publishPhoto(*png, kOfferDir) : std::string();
                              if (path.empty()) return HostValue{};
                              LastOffered() = path;
                              engine::Log::debug("host: photo offered as %s", path.c_str());
                              Offer(path);
                              return HostValue{};
                          });
    bridge.registerMethod(MXHost::kShare.name, MXHost::kShare.signature, [](const HostArgs&) {
        if (LastOffered().empty()) {
            engine::Log::debug("host: share: no photo to share yet");
            return HostValue{};
        }
        engine::Log::debug("host: share: %s", LastOffered().c_str());
        Offer(LastOffered());
        return HostValue{};
    });
}

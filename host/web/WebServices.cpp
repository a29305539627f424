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

// Where photos are kept (in memory, for this visit) by default: each is handed to the page as
// it is saved, and again when it is shared.
constexpr char kPhotosDir[] = "/photos";

std::string& LastOffered() {
    static std::string path;
    return path;
}

// The page shares or downloads the file under its own name (web/pre.js).
void Offer(const std::string& path) {
    EM_ASM({ Module.velmoraOfferPhoto(UTF8ToString($0)); }, path.c_str());
}

}  // namespace

void installWebHostServices(const std::string& picturesDir) {
    DesktopHostOptions desktop;
    desktop.picturesDir = picturesDir.empty() ? kPhotosDir : picturesDir;
    installDesktopHostServices(desktop);
    HostBridge& bridge = HostBridge::shared();
    // The game hands its picture over through whichever of the two it finds; both save and offer.
    auto publish = [dir = desktop.picturesDir](const HostArgs& args) {
        const std::string* png = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
        // The same checks and the same fresh name as a photo saved on the desktop.
        std::string path = png ? publishPhoto(*png, dir) : std::string();
        if (path.empty()) return false;
        LastOffered() = path;
        engine::Log::debug("host: photo saved to %s (offered by the page)", path.c_str());
        Offer(path);
        return true;
    };
    bridge.registerMethod(MXHost::kPublishCapturePicture.name, MXHost::kPublishCapturePicture.signature,
                          [publish](const HostArgs& args) { return HostValue(publish(args)); });
    bridge.registerMethod(MXHost::kFlushCameraEnviroment.name, MXHost::kFlushCameraEnviroment.signature,
                          [publish](const HostArgs& args) {
                              publish(args);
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

// The desktop host's services: what a phone's host activity offers the game (advertising,
// rating, sharing, the photo gallery, the exit flow) and the install-attribution stand-in,
// registered in engine::HostBridge under the names the game looks up (MXData/MXHostMethods.h).
//
// - Ads: none by default: no advert is ever ready, so the game's video offers (still listed, as
//   in a store build whose adverts have not loaded) say that no video is available and pay
//   nothing, and icon and native adverts stay hidden. With AdsMode::Demo the host answers as if
//   adverts existed and completes each requested video or gift `demoAdSeconds` later under a
//   full-screen stand-in, so every reward flow can be played.
// - Photos: the game saves to a staging file the host names, then asks for it to be published;
//   the host copies it into the pictures folder (`picturesDir`, by default desktopPicturesDir()
//   of DesktopFolders.h) under a new name, never overwriting a file, and answers whether it did
//   ("publishCapturePicture", (Ljava/lang/String;)Z), so the game says "saved" only when it is.
// - Share: the last published photo's path goes on the clipboard (when SDL video is up) and
//   into the log.
// - Attribution: the start (token and environment), pause and resume calls are recorded.
#pragma once

#include <string>

enum class AdsMode { None, Demo };

struct DesktopHostOptions {
    AdsMode ads = AdsMode::None;
    float demoAdSeconds = 1.5f;  // how long a demo video or gift "plays"
    std::string picturesDir;     // "" = desktopPicturesDir() (DesktopFolders.h)
    std::string captureDir;      // where the game writes its picture; "" = the writable path
};

// "none" or "demo" (the --ads option); false for anything else.
bool parseAdsMode(const std::string& text, AdsMode& mode);

// Registers every service for the given options (replacing an earlier installation and what
// it had recorded).
void installDesktopHostServices(const DesktopHostOptions& options);
// Removes them again and drops pending demo completions.
void uninstallDesktopHostServices();

// Copies a PNG into `dir` under a fresh "Velmora-YYYYMMDD-HHMMSS[-n].png" name, never replacing
// a file: written whole and synced under a hidden temporary name in `dir`, then linked under the
// photo's name (a kill leaves no empty or half photo; a failure leaves nothing). The new path,
// or "" (logged) when the source is missing or not a PNG or the folder cannot take it.
std::string publishPhoto(const std::string& png, const std::string& dir);

struct DesktopAttribution {
    bool started = false;
    std::string token, environment;
    int pauses = 0, resumes = 0;
};
const DesktopAttribution& desktopAttribution();
// The text the last share put on the clipboard ("" before any).
const std::string& desktopLastShared();

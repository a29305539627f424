// The web page's host services: the desktop's (no adverts, no rating page, the exit flow), with
// the photo handed to the page (web/pre.js): offered through the Web Share API with the PNG where
// the browser has it, else downloaded as Velmora-DATE-TIME.png.
#pragma once

#include <string>

// Photos are kept for the visit in `picturesDir` (in memory; "" = /photos).
void installWebHostServices(const std::string& picturesDir);

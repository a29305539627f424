// Back in the foreground: when the host has no icon advert (any more), the gift icons of the
// menu frame and then of the home page are hidden. Screens not built yet are skipped silently.
// Called by the application object when it returns to the foreground.
#pragma once

void HideGiftButtons();

/*
 * Hides the gift picture on whichever of the two menu screens exist, and leaves both alone while
 * an icon advert is available.
 */
#include "MXScene/MXMenu/GiftButtons.h"

#include "MXData/MXDataLevel.h"
#include "MXScene/MXLayoutManager.h"
#include "MXScene/MXMenu/MXHomePageScreen.h"
#include "MXScene/MXMenu/MXMenuFrameScreen.h"

namespace {
template <class Screen>
Screen* Existing(ELayoutId id) {
    MXLayout* layout = MXLayoutManager::SharedLayoutManager().GetLayout(id);
    // A missing layout gives null, which the callers' if skips.
    return layout ? layout->logic_cast<Screen>() : nullptr;
}
}  // namespace

void HideGiftButtons() {
    if (MXDataLevel::HasIconAD()) return;
    if (MXMenuFrame* frame = Existing<MXMenuFrame>(LAYOUT_MENU_FRAME)) frame->HideGiftBtn();
    if (MXHomePageScreen* home = Existing<MXHomePageScreen>(LAYOUT_HOME_PAGE)) home->HideGiftBtn();
}

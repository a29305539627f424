// What the monsters of the play content ask of the item menu (layout 7), as a small interface
// the menu implements beside MXLayoutLogic (as MXMenuPeers.h does for the menus):
//
//     class MXGameMenu : public MXLayoutLogic, public MXGameMenuMonsterApi { ... };
//
// Reached with MenuPeer(MXGameMenuMonsterApi, LAYOUT_GAME_MENU): null, with one assertion line,
// while the menu is missing; the monster then skips that step and goes on.
#pragma once

#include "MXData/MXDataEnums.h"

// Monsters and tools are passed by their EGameMonsterType / EGameItemType values.
class MXGameMenuMonsterApi {
public:
    // A monster came out: the tools that target it may hit it again.
    virtual void ResetItemTrigger(int monster) = 0;
    // A monster has no hits left: the tools that target it stop hitting it.
    virtual void RemoveItemTrigger(int monster) = 0;
    // The tool in hand (if any) now works on `monster`; false when no tool is in hand.
    virtual bool SetCurrentItemTarget(int monster) = 0;

protected:
    ~MXGameMenuMonsterApi() = default;
};

/*
 * Holds one fixed row per layout and answers lookups by id or by root name with a linear scan over
 * those rows.
 */
#include "MXScene/MXLayoutTable.h"

const std::vector<MXLayoutInfo>& MXLayoutTable::All() {
    // Built once, on the first call, and const from then on, so the pointers that Find hands out
    // stay valid while the program runs.
    static const std::vector<MXLayoutInfo> table = {
        {LAYOUT_LOADING, "LAYOUT_LOADING", 1001, false},
        {LAYOUT_HOME_PAGE, "LAYOUT_HOME_PAGE", 3, false},
        {LAYOUT_ROOM_SELECT, "LAYOUT_ROOM_SELECT", 3, false},
        {LAYOUT_GAME_BACKGROUND, "LAYOUT_GAME_BACKGROUND", 2, false},
        {LAYOUT_GAME_CONTENT, "LAYOUT_GAME_CONTENT", 3, false},
        {LAYOUT_GAME_MENU, "LAYOUT_GAME_MENU", 7, false},
        {LAYOUT_SNAPSHOT, "LAYOUT_SNAPSHOT", 8, false},
        {LAYOUT_GAME_PASS, "LAYOUT_GAME_PASS", 8, false},
        {LAYOUT_MESSAGE_BOX, "LAYOUT_MESSAGE_BOX", 1000, false},
        {LAYOUT_MENU_FRAME, "LAYOUT_MENU_FRAME", 7, false},
        {LAYOUT_SHOP, "LAYOUT_SHOP", 10, true},
        {LAYOUT_MESSAGE_BUY, "LAYOUT_MESSAGE_BUY", 11, false},
        {LAYOUT_SIGN, "LAYOUT_SIGN", 9, true},
        {LAYOUT_BUY_SUCCESS, "LAYOUT_BUY_SUCCESS", 1001, true},
        {LAYOUT_REWARD_MESS, "LAYOUT_REWARD_MESS", 1002, true},
    };
    return table;
}

const MXLayoutInfo* MXLayoutTable::Find(int id) {
    for (const MXLayoutInfo& info : All())
        if (info.id == id) return &info;
    return nullptr;
}

bool MXLayoutTable::IsNodeFile(int id) {
    const MXLayoutInfo* info = Find(id);
    // Also false for an id without a row, so false alone does not prove that the layout has a
    // widget file.
    return info && info->node_file;
}

std::string MXLayoutTable::RootName(int id) {
    const MXLayoutInfo* info = Find(id);
    return info ? info->name : "";
}

int MXLayoutTable::IdForRootName(const std::string& name) {
    // The whole name must match, case included: "LAYOUT_SHOP" gives its id, "layout_shop" gives
    // -1.
    for (const MXLayoutInfo& info : All())
        if (name == info.name) return info.id;
    return -1;
}

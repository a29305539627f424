/*
 * Holds the path of every table, read from the first record of the index. The names in kKeyNames
 * serve both as JSON members and as log text.
 */
#include "MXData/MXConfigTbl.h"

#include "MXData/MXJsonRecord.h"

namespace {
// Must stay in the order of Key, as both are matched by position: KEY_STRING is 11 and finds
// "String_ch".
const char* const kKeyNames[MXConfigTbl::KEY_COUNT] = {
    "Ani",   "StaticRole", "StaticItem", "StaticMonster", "StaticUI", "StaticUIBackground", "Particle",  "StaticIconRes",
    "StaticGameRes", "Audio", "Unlock", "String_ch", "Economy", "Shop", "RewardItem",
};
}

MXConfigTbl& MXConfigTbl::SharedConfigTbl() {
    static MXConfigTbl table;
    return table;
}

const char* MXConfigTbl::KeyName(Key key) { return (key >= 0 && key < KEY_COUNT) ? kKeyNames[key] : ""; }

void MXConfigTbl::Clear() {
    for (auto& p : paths_) p.clear();
}

bool MXConfigTbl::Load(const std::string& path) {
    if (!CreateJson() || !ParseJson(path)) return false;
    ForEachRecord(
        [this](const MXJsonRecord& in) {
            for (int k = 0; k < KEY_COUNT; ++k) paths_[k] = in.String(kKeyNames[k]);
        },
        1);
    return true;
}

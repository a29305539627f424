// The configuration index "data/config.json": a JSON array whose first element is an object
// naming the file of every table. Further elements are ignored.
#pragma once

#include <array>
#include <string>

#include "MXData/MXStaticData.h"

class MXConfigTbl : public MXStaticData {
public:
    // The index keys, in the order they are read.
    enum Key {
        KEY_ANI,
        KEY_STATIC_ROLE,
        KEY_STATIC_ITEM,
        KEY_STATIC_MONSTER,
        KEY_STATIC_UI,
        KEY_STATIC_UI_BACKGROUND,
        KEY_PARTICLE,
        KEY_STATIC_ICON_RES,
        KEY_STATIC_GAME_RES,
        KEY_AUDIO,
        KEY_UNLOCK,
        KEY_STRING,
        KEY_ECONOMY,
        KEY_SHOP,
        KEY_REWARD_ITEM,
        KEY_COUNT
    };

    static MXConfigTbl& SharedConfigTbl();
    // The member name of a key in the index ("Ani", "StaticRole", ... "RewardItem").
    static const char* KeyName(Key key);

    // True also for an index whose root is not an array (all paths stay empty).
    bool Load(const std::string& path);
    // Empties every path (the document stays until DestroyJson).
    void Clear();
    // The file of a table; "" until loaded.
    const std::string& path(Key key) const { return paths_[key]; }

private:
    MXConfigTbl() = default;

    std::array<std::string, KEY_COUNT> paths_;
};

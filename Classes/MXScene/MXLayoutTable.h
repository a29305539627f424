// What the code knows of every layout without reading the UI table.
//
// Per ELayoutId: its name, which is also the name of the root of its file (the automation tells
// screens apart by it: "LAYOUT_MESSAGE_BOX/Button_ok"), the z-order of its root on the world's
// game layer, and whether its file is a node file (ids 12, 17, 18 and 19) or a widget file. The
// UI table's "AddType" must agree with the last column; the file paths live in the table only.
#pragma once

#include <string>
#include <vector>

#include "MXData/MXDataEnums.h"

struct MXLayoutInfo {
    ELayoutId id;
    const char* name;
    int zorder;
    bool node_file;
};

class MXLayoutTable {
public:
    // Every layout, in id order.
    static const std::vector<MXLayoutInfo>& All();
    // Null for an id that is no layout.
    static const MXLayoutInfo* Find(int id);
    // Ids 12, 17, 18 and 19: their root is a node tree, not a widget tree.
    static bool IsNodeFile(int id);
    // "LAYOUT_MENU_FRAME" for 11; "" for an id that is no layout.
    static std::string RootName(int id);
    // The id whose root has that name; -1 when none has.
    static int IdForRootName(const std::string& name);
};

/*
 * Loads the roles from JSON, one object per record, and gives checked access to the resource ids
 * each role carries.
 */
#include "MXData/MXStaticRoleTbl.h"

#include "MXAssert.h"
#include "MXData/MXJsonRecord.h"

StaticRole* StaticRole::Create(int id) { return MXAutoreleased(new StaticRole(id)); }

int StaticRole::res_id(int slot) const {
    // Tested against the list as well as the enum, since "Res" may hold fewer than ROLE_RES_COUNT
    // ids.
    if (!MX_ASSERT_LOG(slot >= 0 && slot < ROLE_RES_COUNT && MXInRange(res_ids_, slot))) return -1;
    return res_ids_[static_cast<size_t>(slot)];
}

MXStaticRoleTbl& MXStaticRoleTbl::SharedStaticRoleTbl() {
    static MXStaticRoleTbl table;
    return table;
}

bool MXStaticRoleTbl::Load(const std::string& path) {
    return LoadRecords(path, [this](const MXJsonRecord& in) {
        StaticRole* role = StaticRole::Create(in.Int("ID"));
        Store(role->id(), role);
        role->name_ = in.String("Name");
        role->is_lock_ = in.Int("Lock") == 0;
        role->res_ids_ = in.IntList("Res");
    });
}

// The three princesses ("StaticRole" table), keyed by "ID" 1 to 3; EGameRoleType t is role
// id t + 1.
#pragma once

#include <string>
#include <vector>

#include "MXData/MXDataEnums.h"
#include "MXData/MXStaticData.h"

class StaticRole : public engine::Ref {
public:
    static StaticRole* Create(int id);

    int id() const { return id_; }
    const std::string& name() const { return name_; }
    // "Lock" 0: the role starts locked.
    bool is_lock() const { return is_lock_; }
    // Game resource ids by ERoleRes.
    const std::vector<int>& res_ids() const { return res_ids_; }
    // -1 (none) for a slot outside the list (asserted).
    int res_id(int slot) const;

private:
    friend class MXStaticRoleTbl;
    explicit StaticRole(int id) : id_(id) {}

    int id_;
    std::string name_;
    bool is_lock_ = false;
    std::vector<int> res_ids_;
};

class MXStaticRoleTbl : public MXRecordTable<StaticRole> {
public:
    static MXStaticRoleTbl& SharedStaticRoleTbl();

    bool Load(const std::string& path);
    const Map& static_roles() const { return records_; }
    StaticRole* static_role(int id) const { return Find(id); }

private:
    MXStaticRoleTbl() = default;
};

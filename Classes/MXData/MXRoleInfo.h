// Runtime state of one princess: her static record and whether she is locked.
#pragma once

#include "engine/base/Ref.h"

class StaticRole;

class MXRoleInfo : public engine::Ref {
public:
    // Null (after one error line) when the role table has no record `role_id`.
    static MXRoleInfo* Create(int role_id);
    bool Init(int role_id);

    // The lock flag back to the table's "Lock" column.
    void Reset();

    bool is_lock() const { return is_lock_; }
    void set_is_lock(bool lock) { is_lock_ = lock; }
    StaticRole* static_role() const { return static_role_; }

private:
    template <class T, class Id>
    friend T* MXCreateStateInfo(Id id);
    MXRoleInfo() = default;

    StaticRole* static_role_ = nullptr;  // owned by the role table
    bool is_lock_ = true;
};

// Unlock weights ("Unlock" table), keyed by "ID": the classes an icon's unlock id points at.
// Id 1 is free, id 2 is bought with coins; the weights are kept as given.
#pragma once

#include <string>

#include "MXData/MXStaticData.h"

class MXStaticUnlock : public engine::Ref {
public:
    enum { UNLOCK_FREE = 1, UNLOCK_COINS = 2 };

    static MXStaticUnlock* Create(int id);

    int id() const { return id_; }
    const std::string& name() const { return name_; }
    int weight_min() const { return weight_min_; }
    int weight_max() const { return weight_max_; }
    int weight_consume() const { return weight_consume_; }
    int weight_default() const { return weight_default_; }
    int trigger_weight() const { return trigger_weight_; }

private:
    friend class MXStaticUnlockTbl;
    explicit MXStaticUnlock(int id) : id_(id) {}

    int id_;
    std::string name_;
    int weight_min_ = 0;
    int weight_max_ = 0;
    int weight_consume_ = 0;
    int weight_default_ = 0;
    int trigger_weight_ = 0;
};

class MXStaticUnlockTbl : public MXRecordTable<MXStaticUnlock> {
public:
    static MXStaticUnlockTbl& SharedStaticUnlockTbl();

    bool Load(const std::string& path);
    const Map& unlocks() const { return records_; }
    MXStaticUnlock* static_unlock(int id) const { return Find(id); }

private:
    MXStaticUnlockTbl() = default;
};

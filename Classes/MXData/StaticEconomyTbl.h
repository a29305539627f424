// Economy entries ("Economy" table), keyed by "ClassID": the price and yield of shop entries.
// Kept as given; the document is freed after loading.
#pragma once

#include <string>

#include "MXData/MXStaticData.h"

// One economy entry, with a consume and a produce amount for each of coins, gems and crystals. The
// getters are public, while writing is left to the befriended table class during Load.
class StaticEconomy : public engine::Ref {
public:
    static StaticEconomy* Create(int class_id);

    int class_id() const { return class_id_; }
    const std::string& name() const { return name_; }
    int type() const { return type_; }
    int consume_coin() const { return consume_coin_; }
    int produce_coin() const { return produce_coin_; }
    int consume_gem() const { return consume_gem_; }
    int produce_gem() const { return produce_gem_; }
    int consume_crystal() const { return consume_crystal_; }
    int produce_crystal() const { return produce_crystal_; }

private:
    friend class StaticEconomyTbl;
    explicit StaticEconomy(int class_id) : class_id_(class_id) {}

    // Has no initializer because the constructor demands a value; Load passes "ClassID" and stores
    // the entry under the same number.
    int class_id_;
    std::string name_;
    // The numbers start at 0, so an entry made by Create alone is well defined before Load fills
    // it.
    int type_ = 0;
    int consume_coin_ = 0;
    int produce_coin_ = 0;
    int consume_gem_ = 0;
    int produce_gem_ = 0;
    int consume_crystal_ = 0;
    int produce_crystal_ = 0;
};

class StaticEconomyTbl : public MXRecordTable<StaticEconomy> {
public:
    static StaticEconomyTbl& SharedStaticEconomyTbl();

    bool Load(const std::string& path);
    const Map& static_economy_tbl() const { return records_; }
    StaticEconomy* static_economy(int class_id) const { return Find(class_id); }

private:
    StaticEconomyTbl() = default;
};

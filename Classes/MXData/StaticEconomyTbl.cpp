/*
 * Loads the economy entries from JSON, keyed by "ClassID" where most sibling tables use "ID". Each
 * entry is stored first and then filled through the same pointer. Passing Document::Free is
 * compatible with keeping the entries, because they hold plain ints and their own std::string and
 * do not point into the document.
 */
#include "MXData/StaticEconomyTbl.h"

#include "MXData/MXJsonRecord.h"

StaticEconomy* StaticEconomy::Create(int class_id) { return MXAutoreleased(new StaticEconomy(class_id)); }

StaticEconomyTbl& StaticEconomyTbl::SharedStaticEconomyTbl() {
    static StaticEconomyTbl table;
    return table;
}

bool StaticEconomyTbl::Load(const std::string& path) {
    return LoadRecords(
        path,
        [this](const MXJsonRecord& in) {
            StaticEconomy* entry = StaticEconomy::Create(in.Int("ClassID"));
            Store(entry->class_id(), entry);
            entry->name_ = in.String("Name");
            entry->type_ = in.Int("Type");
            entry->consume_coin_ = in.Int("ConsumeCoin");
            entry->produce_coin_ = in.Int("ProduceCoin");
            entry->consume_gem_ = in.Int("ConsumeGem");
            entry->produce_gem_ = in.Int("ProduceGem");
            entry->consume_crystal_ = in.Int("ConsumeCrystal");
            entry->produce_crystal_ = in.Int("ProduceCrystal");
        },
        Document::Free);
}

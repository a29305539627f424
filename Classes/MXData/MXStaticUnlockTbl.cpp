/*
 * Loads the unlock classes from JSON and stores each under its "ID". MXUnlockInfo looks its class
 * up here when it is created, so this table has to be loaded before the unlock states are built;
 * otherwise their ids are not found.
 */
#include "MXData/MXStaticUnlockTbl.h"

#include "MXData/MXJsonRecord.h"

MXStaticUnlock* MXStaticUnlock::Create(int id) { return MXAutoreleased(new MXStaticUnlock(id)); }

MXStaticUnlockTbl& MXStaticUnlockTbl::SharedStaticUnlockTbl() {
    static MXStaticUnlockTbl table;
    return table;
}

bool MXStaticUnlockTbl::Load(const std::string& path) {
    return LoadRecords(path, [this](const MXJsonRecord& in) {
        MXStaticUnlock* unlock = MXStaticUnlock::Create(in.Int("ID"));
        Store(unlock->id(), unlock);
        unlock->name_ = in.String("Name");
        unlock->weight_min_ = in.Int("WeightMin");
        unlock->weight_max_ = in.Int("WeightMax");
        unlock->weight_consume_ = in.Int("WeightConsume");
        unlock->weight_default_ = in.Int("WeightDefault");
        unlock->trigger_weight_ = in.Int("TriggerWeight");
    });
}

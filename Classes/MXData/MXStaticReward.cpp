/*
 * Builds the reward table by creating one item per JSON record, storing it under its "ID" and then
 * filling it through the same pointer.
 */
#include "MXData/MXStaticReward.h"

#include "MXData/MXJsonRecord.h"

StaticReward* StaticReward::Create(int id) { return MXAutoreleased(new StaticReward(id)); }

MXStaticReward& MXStaticReward::SharedStaticRewardTbl() {
    static MXStaticReward table;
    return table;
}

bool MXStaticReward::Load(const std::string& path) {
    return LoadRecords(path, [this](const MXJsonRecord& in) {
        StaticReward* reward = StaticReward::Create(in.Int("ID"));
        Store(reward->id(), reward);
        reward->name_ = in.String("Name");
        reward->file_ = in.String("File");
        // The fallback is -1 rather than 0, matching the member's initial value for a reward
        // without an icon.
        reward->item_icon_id_ = in.Int("ItemIconId", -1);
        reward->unlock_pool_ = in.IntList("UnlockPool");
        reward->unlock_pool2_ = in.IntList("UnlockPool2");
    });
}

// Reward items ("RewardItem" table), keyed by "ID", an ERewardItem: items 1 to 7 are the daily
// sign-in rewards (their "File" is shown, their "ItemIconId" unlocked for good); the coin
// picture is the item named by shop entry 1.
#pragma once

#include <string>
#include <vector>

#include "MXData/MXStaticData.h"

class StaticReward : public engine::Ref {
public:
    static StaticReward* Create(int id);

    int id() const { return id_; }
    const std::string& name() const { return name_; }
    // Picture file of the reward.
    const std::string& file() const { return file_; }
    // Icon resource unlocked by this reward; -1 for none.
    int item_icon_id() const { return item_icon_id_; }
    const std::vector<int>& unlock_pool() const { return unlock_pool_; }
    const std::vector<int>& unlock_pool2() const { return unlock_pool2_; }

private:
    friend class MXStaticReward;
    explicit StaticReward(int id) : id_(id) {}

    int id_;
    std::string name_;
    std::string file_;
    int item_icon_id_ = -1;
    std::vector<int> unlock_pool_;
    std::vector<int> unlock_pool2_;
};

class MXStaticReward : public MXRecordTable<StaticReward> {
public:
    static MXStaticReward& SharedStaticRewardTbl();

    bool Load(const std::string& path);
    // The accessors keep the names the game has always used for this table.
    const Map& static_ui_background_tbl() const { return records_; }
    StaticReward* static_ui_background(int id) const { return Find(id); }

private:
    MXStaticReward() = default;
};

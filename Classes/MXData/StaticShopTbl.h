// Shop entries ("Shop" table), keyed by "ClassID", an EShopItemId. Entry 1's "RewardItem"
// names the reward item whose picture every coin reward shows. The document is freed after
// loading.
#pragma once

#include "MXData/MXStaticData.h"

class StaticShopItem : public engine::Ref {
public:
    static StaticShopItem* Create(int class_id);

    int class_id() const { return class_id_; }
    int object_type() const { return object_type_; }
    // String id of its name.
    int name_id() const { return name_id_; }
    int object_id() const { return object_id_; }
    int object_index() const { return object_index_; }
    int object_overlap() const { return object_overlap_; }
    int unlock_type() const { return unlock_type_; }
    int limit_type() const { return limit_type_; }
    int economy_id() const { return economy_id_; }
    // Game resource of its icon; 0 for none.
    int icon_tex_id() const { return icon_tex_id_; }
    // The ERewardItem whose picture represents it.
    int reward_item() const { return reward_item_; }

private:
    friend class StaticShopTbl;
    explicit StaticShopItem(int class_id) : class_id_(class_id) {}

    int class_id_;
    int object_type_ = 0;
    int name_id_ = 0;
    int object_id_ = 0;
    int object_index_ = 0;
    int object_overlap_ = 0;
    int unlock_type_ = 0;
    int limit_type_ = 0;
    int economy_id_ = 0;
    int icon_tex_id_ = 0;
    int reward_item_ = 0;
};

class StaticShopTbl : public MXRecordTable<StaticShopItem> {
public:
    static StaticShopTbl& SharedStaticShopTbl();

    bool Load(const std::string& path);
    const Map& static_shop_tbl() const { return records_; }
    StaticShopItem* static_shop_item(int id) const { return Find(id); }

private:
    StaticShopTbl() = default;
};

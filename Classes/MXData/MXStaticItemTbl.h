// The salon's 63 tools ("StaticItem" table), keyed by "ClassID" 1 to 63; EGameItemType t is
// the item of class id t + 1.
#pragma once

#include <string>
#include <vector>

#include "MXData/MXEventRecord.h"
#include "MXData/MXStaticData.h"
#include "engine/base/Geometry.h"

class StaticItem : public MXEventRecord {
public:
    static StaticItem* Create(int cls_id);

    int cls_id() const { return cls_id_; }
    const std::string& name() const { return name_; }
    // "Lock" 0: the item starts locked.
    bool is_lock() const { return is_lock_; }
    // Class ids of the monsters this item acts on.
    const std::vector<int>& targets() const { return targets_; }
    const std::vector<int>& sound_ids() const { return sound_ids_; }
    const std::vector<int>& ani_ids() const { return ani_ids_; }
    const std::string& menu_icon() const { return menu_icon_; }
    const std::vector<int>& icon_res_ids() const { return icon_res_ids_; }
    const engine::Rect& trigger() const { return trigger_; }
    // A zero width or height has been stretched to the director's visible area at load.
    const engine::Rect& move_range() const { return move_range_; }
    const engine::Vec2& config_pos() const { return config_pos_; }
    int role_ani_type() const { return role_ani_type_; }
    int hit_process_id() const { return hit_process_id_; }
    const std::vector<float>& hit_process_parms() const { return hit_process_parms_; }
    int default_icon_index() const { return default_icon_index_; }

    int target_size() const { return static_cast<int>(targets_.size()); }
    // targets[i]; 0 (no target) when i is out of range (asserted).
    int target_cls_id(int i) const;
    // Position of the first target equal to `cls`, or -1.
    int target_index(int cls) const;
    // By EItemSoundType; -1 (none) when out of range (asserted).
    int sound_id(int type) const;
    // By EItemAniType; 0 (none) when out of range (asserted).
    int ani_id(int type) const;
    // icon_res_ids[i], or -1 past either end.
    int icon_res_id(int i) const;

    using MXEventRecord::GetEvents;
    using MXEventRecord::GetEventsParmsFromStart;

private:
    friend class MXStaticItemTbl;
    explicit StaticItem(int cls_id);

    int cls_id_;
    std::string name_;
    bool is_lock_ = false;
    std::vector<int> targets_;
    std::vector<int> sound_ids_;
    std::vector<int> ani_ids_;
    std::string menu_icon_;
    std::vector<int> icon_res_ids_;
    engine::Rect trigger_;
    engine::Rect move_range_;
    engine::Vec2 config_pos_;
    int role_ani_type_ = 0;
    int hit_process_id_ = 0;
    std::vector<float> hit_process_parms_;
    int default_icon_index_ = 0;
};

class MXStaticItemTbl : public MXRecordTable<StaticItem> {
public:
    static MXStaticItemTbl& SharedStaticItemTbl();

    bool Load(const std::string& path);
    const Map& static_items() const { return records_; }
    StaticItem* static_item(int cls_id) const { return Find(cls_id); }

private:
    MXStaticItemTbl() = default;
};

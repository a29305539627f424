// The 101 targets on the princess ("StaticMonster" table), keyed by "ClassID" 1 to 101;
// EGameMonsterType t is the monster of class id t + 1.
#pragma once

#include <string>
#include <vector>

#include "MXData/MXEventRecord.h"
#include "MXData/MXStaticData.h"

class StaticMonster : public MXEventRecord {
public:
    static StaticMonster* Create(int cls_id);

    int cls_id() const { return cls_id_; }
    const std::string& name() const { return name_; }
    // 1 straight back-and-forth motion, 2 circle, anything else none.
    int action_process_id() const { return action_process_id_; }
    const std::vector<float>& action_process_parms() const { return action_process_parms_; }
    const std::vector<int>& ani_ids() const { return ani_ids_; }
    const std::vector<int>& sound_ids() const { return sound_ids_; }
    const std::vector<float>& hit_process_parms() const { return hit_process_parms_; }

    bool action_process_parm_exist(int index) const;
    // 0 when the element does not exist (asserted).
    float action_process_parm(int index) const;
    bool hit_process_parm_exist(int index) const;
    float hit_process_parm(int index) const;
    // Hits the monster takes: element 0 of "HitProcessParm" truncated toward zero.
    int trigger_num() const;
    // By EMonsterSoundType; -1 (none) when out of range (asserted).
    int sound_id(int type) const;

    // Appends copies of every row of event `id` to `out`.
    void GetEventsParms(int id, std::vector<Row>& out) const;

private:
    friend class MXStaticMonsterTbl;
    explicit StaticMonster(int cls_id);

    int cls_id_;
    std::string name_;
    int action_process_id_ = 0;
    std::vector<float> action_process_parms_;
    std::vector<int> ani_ids_;
    std::vector<int> sound_ids_;
    std::vector<float> hit_process_parms_;
};

class MXStaticMonsterTbl : public MXRecordTable<StaticMonster> {
public:
    static MXStaticMonsterTbl& SharedStaticMonsterTbl();

    bool Load(const std::string& path);
    const Map& static_monsters() const { return records_; }
    StaticMonster* static_monster(int cls_id) const { return Find(cls_id); }

private:
    MXStaticMonsterTbl() = default;
};

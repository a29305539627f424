// Runtime state of one target on the princess: the hits it still takes and the game resource
// it shows. Nothing here is persisted.
#pragma once

#include "engine/base/Ref.h"

class StaticMonster;

class MXMonsterInfo : public engine::Ref {
public:
    // Null (after one error line) when the monster table has no class `cls_id`.
    static MXMonsterInfo* Create(int cls_id);
    bool Init(int cls_id);

    // One hit: the count goes down by one and never below 0.
    void TriggerOnce();
    bool IsTriggerDone() const { return trigger_count_ == 0; }
    // The count back to the table's trigger number.
    void Reset();

    int trigger_count() const { return trigger_count_; }
    // The game resource shown on the monster, -1 for none.
    int res_id() const { return res_id_; }
    void set_res_id(int id) { res_id_ = id; }
    StaticMonster* static_monster() const { return static_monster_; }

private:
    template <class T, class Id>
    friend T* MXCreateStateInfo(Id id);
    MXMonsterInfo() = default;

    int trigger_count_ = 0;
    int res_id_ = -1;
    StaticMonster* static_monster_ = nullptr;  // owned by the monster table
};

/*
 * Builds the monster records from their JSON table and gives checked access to their parameter and
 * sound lists. Load stores each record under its class id and then fills it in. The parameter
 * accessors share their bounds test with the matching exist methods, so a caller can ask first and
 * avoid the assertion line.
 */
#include "MXData/MXStaticMonsterTbl.h"

#include "MXAssert.h"
#include "MXData/MXJsonRecord.h"

StaticMonster::StaticMonster(int cls_id) : MXEventRecord(__FILE__), cls_id_(cls_id) {}

StaticMonster* StaticMonster::Create(int cls_id) { return MXAutoreleased(new StaticMonster(cls_id)); }

bool StaticMonster::action_process_parm_exist(int index) const {
    return MXInRange(action_process_parms_, index);
}

float StaticMonster::action_process_parm(int index) const {
    // The 0 returned here looks the same as a real parameter of 0; only action_process_parm_exist
    // tells the two apart.
    if (!MX_ASSERT_LOG(action_process_parm_exist(index))) return 0;
    return action_process_parms_[static_cast<size_t>(index)];
}

bool StaticMonster::hit_process_parm_exist(int index) const { return MXInRange(hit_process_parms_, index); }

float StaticMonster::hit_process_parm(int index) const {
    if (!MX_ASSERT_LOG(hit_process_parm_exist(index))) return 0;
    return hit_process_parms_[static_cast<size_t>(index)];
}

// A first element of 3.9 gives 3. An empty list gives 0, with the assertion line from
// hit_process_parm.
int StaticMonster::trigger_num() const { return static_cast<int>(hit_process_parm(0)); }

int StaticMonster::sound_id(int type) const {
    if (!MX_ASSERT_LOG(MXInRange(sound_ids_, type))) return -1;
    return sound_ids_[static_cast<size_t>(type)];
}

void StaticMonster::GetEventsParms(int id, std::vector<Row>& out) const {
    // Rows go after whatever out already holds, so a caller that reuses a vector must clear it
    // first.
    for (auto& row : GetEvents(id)) out.push_back(std::move(row));
}

MXStaticMonsterTbl& MXStaticMonsterTbl::SharedStaticMonsterTbl() {
    static MXStaticMonsterTbl table;
    return table;
}

bool MXStaticMonsterTbl::Load(const std::string& path) {
    return LoadRecords(path, [this](const MXJsonRecord& in) {
        StaticMonster* monster = StaticMonster::Create(in.Int("ClassID"));
        Store(monster->cls_id(), monster);
        monster->name_ = in.String("Name");
        monster->action_process_id_ = in.Int("ActionProcessID");
        monster->action_process_parms_ = in.FloatList("ActionProcessParm");
        monster->hit_process_parms_ = in.FloatList("HitProcessParm");
        monster->ani_ids_ = in.IntList("AniID");
        // Monsters take their event rows from "EventsParm", whereas items take theirs from
        // "HandleEvents"; both end up in the shared MXEventRecord base.
        monster->set_fsm_events(in.Rows("EventsParm"));
        monster->sound_ids_ = in.IntList("SoundID");
    });
}

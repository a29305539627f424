/*
 * Reads the animation records from a JSON document into one table, created at first use and shared
 * from then on.
 */
#include "MXData/MXAniTbl.h"

#include "MXData/MXJsonRecord.h"

MXAni* MXAni::Create(int id) { return MXAutoreleased(new MXAni(id)); }

MXAniTbl& MXAniTbl::SharedAniTbl() {
    static MXAniTbl table;
    return table;
}

bool MXAniTbl::Load(const std::string& path) {
    return LoadRecords(path, [this](const MXJsonRecord& in) {
        MXAni* ani = MXAni::Create(in.Int("AniID"));
        // The fields set below reach the stored record through this same pointer.
        Store(ani->id(), ani);
        ani->name_ = in.String("Name");
        ani->file_path_ = in.String("AniFilePath");
        ani->file_name_ = in.String("AniFileName");
        ani->ani_name_ = in.String("AniName");
    });
}

/*
 * Loads the particle rows into one shared table and looks them up by id; the lookup by type adds 1
 * and ends in the same check.
 */
#include "MXData/MXParticleTbl.h"

#include "MXAssert.h"
#include "MXData/MXJsonRecord.h"

MXParticle* MXParticle::Create(int id) { return MXAutoreleased(new MXParticle(id)); }

MXParticleTbl& MXParticleTbl::SharedParticalTbl() {
    static MXParticleTbl table;
    return table;
}

MXParticle* MXParticleTbl::particle(int id) const {
    if (!MX_ASSERT_LOG(id != 0)) return nullptr;
    return Find(id);
}

bool MXParticleTbl::Load(const std::string& path) {
    return LoadRecords(path, [this](const MXJsonRecord& in) {
        // A missing or mistyped ID reads as 0, an id that particle() refuses.
        MXParticle* particle = MXParticle::Create(in.Int("ID"));
        Store(particle->id(), particle);
        particle->name_ = in.String("Name");
        particle->res_file_path_ = in.String("ResFilePath");
    });
}

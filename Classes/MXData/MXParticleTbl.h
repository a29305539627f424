// Particle systems ("Particle" table), keyed by "ID"; EParticleType t is the row with id t + 1.
#pragma once

#include <string>

#include "MXData/MXDataEnums.h"
#include "MXData/MXStaticData.h"

class MXParticle : public engine::Ref {
public:
    static MXParticle* Create(int id);

    int id() const { return id_; }
    // Also the name of the particle node, by which it is found and removed again.
    const std::string& name() const { return name_; }
    // Particle description file.
    const std::string& res_file_path() const { return res_file_path_; }

private:
    friend class MXParticleTbl;
    explicit MXParticle(int id) : id_(id) {}

    int id_;
    std::string name_;
    std::string res_file_path_;
};

class MXParticleTbl : public MXRecordTable<MXParticle> {
public:
    static MXParticleTbl& SharedParticalTbl();

    bool Load(const std::string& path);
    const Map& particles() const { return records_; }
    // By table id; id 0 is asserted (an EParticleType passed as an id).
    MXParticle* particle(int id) const;
    MXParticle* particle(EParticleType type) const { return particle(static_cast<int>(type) + 1); }

private:
    MXParticleTbl() = default;
};

// Skeletal animations ("Ani" table), keyed by "AniID".
#pragma once

#include <string>

#include "MXData/MXStaticData.h"

class MXAni : public engine::Ref {
public:
    static MXAni* Create(int id);

    int id() const { return id_; }
    const std::string& name() const { return name_; }
    // Animation data file registered with the armature data manager before use.
    const std::string& file_path() const { return file_path_; }
    // Armature created from that data.
    const std::string& file_name() const { return file_name_; }
    // Movement played when the animation is added and played.
    const std::string& ani_name() const { return ani_name_; }

private:
    friend class MXAniTbl;
    explicit MXAni(int id) : id_(id) {}

    int id_;
    std::string name_;
    std::string file_path_;
    std::string file_name_;
    std::string ani_name_;
};

class MXAniTbl : public MXRecordTable<MXAni> {
public:
    static MXAniTbl& SharedAniTbl();

    bool Load(const std::string& path);
    const Map& anis() const { return records_; }
    MXAni* ani(int id) const { return Find(id); }

private:
    MXAniTbl() = default;
};

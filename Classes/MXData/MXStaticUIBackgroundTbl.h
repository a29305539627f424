// Full-screen backgrounds ("StaticUIBackground" table), keyed by "ID", an EUIBackgroundId.
#pragma once

#include <string>

#include "MXData/MXStaticData.h"

// One background record: any code may read it, but its fields are private and are filled by the
// table class while it loads.
class StaticUIBackground : public engine::Ref {
public:
    static StaticUIBackground* Create(int id);

    int id() const { return id_; }
    const std::string& name() const { return name_; }
    // Picture path (member "BackgroundFlie").
    const std::string& background_file() const { return background_file_; }

private:
    friend class MXStaticUIBackgroundTbl;
    explicit StaticUIBackground(int id) : id_(id) {}

    // Set by the constructor and also used by Load as the storage key, so changing it later would
    // break the match between the two.
    int id_;
    std::string name_;
    std::string background_file_;
};

class MXStaticUIBackgroundTbl : public MXRecordTable<StaticUIBackground> {
public:
    static MXStaticUIBackgroundTbl& SharedStaticUIBackgroundTbl();

    bool Load(const std::string& path);
    const Map& static_ui_background_tbl() const { return records_; }
    StaticUIBackground* static_ui_background(int id) const { return Find(id); }

private:
    // Private, so outside code cannot construct a second, unloaded table by mistake.
    MXStaticUIBackgroundTbl() = default;
};

// Screen layouts ("StaticUI" table), keyed by "ID", an ELayoutId. "AddType" 0 is a widget
// file, anything else a node file (exactly the layouts 12, 17, 18 and 19).
#pragma once

#include <string>

#include "MXData/MXStaticData.h"

class StaticUI : public engine::Ref {
public:
    static StaticUI* Create(int id);

    int id() const { return id_; }
    const std::string& name() const { return name_; }
    // Path of the layout file.
    const std::string& file() const { return file_; }
    int add_type() const { return add_type_; }

private:
    friend class MXStaticUITbl;
    explicit StaticUI(int id) : id_(id) {}

    int id_;
    std::string name_;
    std::string file_;
    int add_type_ = 0;
};

class MXStaticUITbl : public MXRecordTable<StaticUI> {
public:
    static MXStaticUITbl& SharedStaticUITbl();

    bool Load(const std::string& path);
    const Map& static_ui_tbl() const { return records_; }
    StaticUI* static_ui(int layout_id) const { return Find(layout_id); }

private:
    MXStaticUITbl() = default;
};

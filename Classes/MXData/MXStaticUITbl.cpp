/*
 * Loads the layout records from JSON: each becomes a StaticUI stored under its "ID" and then
 * filled through the same pointer, with "AddType" kept as a plain number.
 */
#include "MXData/MXStaticUITbl.h"

#include "MXData/MXJsonRecord.h"

StaticUI* StaticUI::Create(int id) { return MXAutoreleased(new StaticUI(id)); }

MXStaticUITbl& MXStaticUITbl::SharedStaticUITbl() {
    static MXStaticUITbl table;
    return table;
}

bool MXStaticUITbl::Load(const std::string& path) {
    return LoadRecords(path, [this](const MXJsonRecord& in) {
        StaticUI* ui = StaticUI::Create(in.Int("ID"));
        Store(ui->id(), ui);
        ui->name_ = in.String("Name");
        ui->file_ = in.String("File");
        ui->add_type_ = in.Int("AddType");
    });
}

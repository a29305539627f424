/*
 * Loads the background records from JSON and stores each under its "ID".
 */
#include "MXData/MXStaticUIBackgroundTbl.h"

#include "MXData/MXJsonRecord.h"

StaticUIBackground* StaticUIBackground::Create(int id) { return MXAutoreleased(new StaticUIBackground(id)); }

MXStaticUIBackgroundTbl& MXStaticUIBackgroundTbl::SharedStaticUIBackgroundTbl() {
    static MXStaticUIBackgroundTbl table;
    return table;
}

bool MXStaticUIBackgroundTbl::Load(const std::string& path) {
    return LoadRecords(path, [this](const MXJsonRecord& in) {
        StaticUIBackground* bg = StaticUIBackground::Create(in.Int("ID"));
        Store(bg->id(), bg);
        bg->name_ = in.String("Name");
        // The key must match the spelling in the data; correcting it here alone would leave the
        // path unread.
        bg->background_file_ = in.String("BackgroundFlie");
    });
}

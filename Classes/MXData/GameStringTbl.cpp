/*
 * Fills the shared text table from a JSON document and answers lookups with copies, which stay
 * valid whatever happens to the record.
 */
#include "MXData/GameStringTbl.h"

#include "MXData/MXJsonRecord.h"

GameString* GameString::Create(int id) { return MXAutoreleased(new GameString(id)); }

GameStringTbl& GameStringTbl::SharedGameStringTbl() {
    static GameStringTbl table;
    return table;
}

std::string GameStringTbl::str(int id) const {
    const GameString* s = Find(id);
    return s ? s->text() : std::string();
}

std::string GameStringTbl::strname(int id) const {
    const GameString* s = Find(id);
    return s ? s->name() : std::string();
}

bool GameStringTbl::Load(const std::string& path) {
    return LoadRecords(
        path,
        [this](const MXJsonRecord& in) {
            GameString* s = GameString::Create(in.Int("ID"));
            // The record is stored before it is filled; the table holds the same object, so the
            // texts set below reach it.
            Store(s->id(), s);
            s->text_ = in.String("Text");
            s->name_ = in.String("Name");
        },
        Document::Free);
}

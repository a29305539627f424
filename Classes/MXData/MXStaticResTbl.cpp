/*
 * Fills two id-keyed maps of picture resources from two JSON files and keeps the list of
 * permanently unlocked icons in the user defaults. Load takes the stored list first, because
 * building an icon consults it, then parses the icon file and the game file in turn. Additions to
 * the list are saved at once, but an icon object that is already loaded keeps its unlock id until
 * the next Load.
 */
#include "MXData/MXStaticResTbl.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "MXAssert.h"
#include "MXData/MXDataEnums.h"
#include "MXData/MXJsonRecord.h"
#include "MXData/Utils.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"

namespace {
const char* const kUnlockRecordKey = "unlock_icon_res_record";

bool IsIconId(int id) { return id >= 1 && id <= kIconResCount; }

// A whole decimal integer (surrounding blanks allowed); false for "", "x" or "12x".
bool ParseWholeInt(const std::string& piece, int& value) {
    const char* begin = piece.c_str();
    char* end = nullptr;
    // strtol sets errno on overflow but does not reset it on success, so a stale ERANGE would
    // reject a good number.
    errno = 0;
    long v = std::strtol(begin, &end, 10);
    if (end == begin || errno == ERANGE) return false;
    while (*end == ' ') ++end;
    if (*end != '\0') return false;
    value = static_cast<int>(v);
    // Where long is wider than int, 4294967301 narrows to 5 in value; comparing the two rejects it
    // instead of accepting icon 5.
    return v == value;
}

// Searches with find, so a missing id yields null; the pointer is borrowed from the map entry,
// which Clear removes.
StaticRes* FindIn(const MXStaticResTbl::Map& map, int id) {
    auto it = map.find(id);
    return it == map.end() ? nullptr : it->second.get();
}
}  // namespace

StaticRes* StaticRes::Create(int id) { return MXAutoreleased(new StaticRes(id)); }

MXStaticResTbl& MXStaticResTbl::SharedStaticResTbl() {
    static MXStaticResTbl table;
    return table;
}

StaticRes* MXStaticResTbl::static_icon_res(int id) const { return FindIn(icons_, id); }
StaticRes* MXStaticResTbl::static_game_res(int id) const { return FindIn(games_, id); }

void MXStaticResTbl::Clear() {
    icons_.clear();
    games_.clear();
    unlock_record_.clear();  // the stored copy stays; the next Load reads it again
}

// A false result can leave icons_ already filled, because the game file is parsed only after the
// icon records are stored.
bool MXStaticResTbl::Load(const std::string& icon_path, const std::string& game_path) {
    ReadUnlockRecord();
    if (!CreateJson() || !ParseJson(icon_path)) return false;
    ForEachRecord([this](const MXJsonRecord& in) {
        StaticRes* icon = StaticRes::Create(in.Int("ID"));
        icons_[icon->id()] = icon;
        icon->name_ = in.String("Name");
        icon->res_ = in.String("Res");
        icon->map_ = in.IntList("Map");
        // The record overrides the file: with 5 in the record, icon 5 gets unlock id 1 even if its
        // "UnlockID" is 2.
        icon->unlock_id_ = IsRecordUnlock(icon->id()) ? 1 : in.Int("UnlockID");
        icon->unlock_type_ = in.Int("UnlockType");
        icon->unlock_number_ = in.Int("UnlockNumber");
        icon->room_ = in.Int("room");
    });
    // The game file replaces the icon data in the same document.
    if (!ParseJson(game_path)) return false;
    ForEachRecord([this](const MXJsonRecord& in) {
        StaticRes* res = StaticRes::Create(in.Int("ID"));
        games_[res->id()] = res;
        res->name_ = in.String("Name");
        res->res_ = in.String("Res");
        res->texture_res_type_ = in.Int("TextureResType");
    });
    return true;
}

bool MXStaticResTbl::IsRecordUnlock(int id) const {
    return std::find(unlock_record_.begin(), unlock_record_.end(), id) != unlock_record_.end();
}

void MXStaticResTbl::AddUnlockRecord(int id) {
    if (!MX_ASSERT_LOG(IsIconId(id))) return;
    if (IsRecordUnlock(id)) return;
    unlock_record_.push_back(id);
    SaveUnlockRecord();
}

void MXStaticResTbl::SaveUnlockRecord() const {
    // Ids 5 and 9 give "{5,9}"; no ids give "{}", the same text ReadUnlockRecord uses as its
    // default.
    std::string text = "{";
    for (size_t i = 0; i < unlock_record_.size(); ++i) {
        if (i) text += ",";
        text += std::to_string(unlock_record_[i]);
    }
    text += "}";
    auto& store = engine::UserDefault::shared();
    store.setStringForKey(kUnlockRecordKey, text);
    store.flush();
}

void MXStaticResTbl::ReadUnlockRecord() {
    const std::string text = engine::UserDefault::shared().getStringForKey(kUnlockRecordKey, "{}");
    if (text == "{}") return;
    if (text.empty() || text.front() != '{' || text.find('}') == std::string::npos) {
        engine::Log::error("MXStaticResTbl: stored unlock record \"%s\" is not a brace list; read as empty",
                           text.c_str());
        unlock_record_.clear();
        return;
    }
    // Collected apart from unlock_record_, so the duplicate test sees just the ids of this text
    // and the member is replaced in one step.
    std::vector<int> record;
    bool dropped = false;
    for (const auto& piece : Utils::SplitString(text, ",")) {
        int id = 0;
        bool keep = ParseWholeInt(piece, id) && IsIconId(id) &&
                    std::find(record.begin(), record.end(), id) == record.end();
        if (keep)
            record.push_back(id);
        else
            dropped = true;
    }
    if (dropped)
        engine::Log::error("MXStaticResTbl: stored unlock record \"%s\" holds entries that are not icon ids 1-%d; "
                           "they are ignored",
                           text.c_str(), kIconResCount);
    unlock_record_ = std::move(record);
}

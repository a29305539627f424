// Picture resources: icon resources ("StaticIconRes", the variants shown in the item
// sub-menus, with their unlock data) and game resources ("StaticGameRes", pictures put on the
// princess, the tools and a few screens), both keyed by "ID".
//
// The table also owns the unlock record: the icon ids unlocked for good, persisted under
// "unlock_icon_res_record" as "{5,9}" ("{}" when empty). An icon in the record loads with
// unlock id 1 (free). Only ids 1 to 169, each once, are taken from the store; a stored text
// that is not a brace list reads as empty and stays stored until the next addition.
#pragma once

#include <string>
#include <vector>

#include "MXData/MXStaticData.h"

class StaticRes : public engine::Ref {
public:
    static StaticRes* Create(int id);

    int id() const { return id_; }
    const std::string& name() const { return name_; }
    // Picture file or sprite-frame name.
    const std::string& res() const { return res_; }
    // Icons: [0] the game resource given to the target, [1] the skin of the tool.
    const std::vector<int>& map() const { return map_; }
    // Icons: the unlock-weight record (1 free, 2 bought with coins).
    int unlock_id() const { return unlock_id_; }
    // Game resources: 0 a picture file, 1 a frame of a loaded sprite atlas.
    int texture_res_type() const { return texture_res_type_; }
    int unlock_type() const { return unlock_type_; }
    // Icons: the coin price.
    int unlock_number() const { return unlock_number_; }
    int room() const { return room_; }

private:
    friend class MXStaticResTbl;
    explicit StaticRes(int id) : id_(id) {}

    int id_ = -1;
    std::string name_;
    std::string res_;
    std::vector<int> map_;
    int unlock_id_ = 0;
    int texture_res_type_ = 0;
    int unlock_type_ = 0;
    int unlock_number_ = 0;
    int room_ = 0;
};

class MXStaticResTbl : public MXStaticData {
public:
    using Map = MXRecordTable<StaticRes>::Map;

    static MXStaticResTbl& SharedStaticResTbl();

    // Reads the unlock record, then the icon file and the game file into one document.
    bool Load(const std::string& icon_path, const std::string& game_path);
    // Releases both maps and forgets the unlock record (its stored copy stays).
    void Clear();

    const Map& static_icon_res_tbl() const { return icons_; }
    const Map& static_game_res_tbl() const { return games_; }
    StaticRes* static_icon_res(int id) const;
    StaticRes* static_game_res(int id) const;

    const std::vector<int>& unlock_icon_res_record() const { return unlock_record_; }
    bool IsRecordUnlock(int id) const;
    // Appends an icon id (1 to 169) when absent and saves; an id already there changes nothing.
    void AddUnlockRecord(int id);
    // Writes the record and flushes the store at once.
    void SaveUnlockRecord() const;
    void ReadUnlockRecord();

private:
    MXStaticResTbl() = default;

    Map icons_;
    Map games_;
    std::vector<int> unlock_record_;
};

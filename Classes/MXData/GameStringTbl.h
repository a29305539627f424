// Texts the game shows outside its layout files ("String_ch" table), keyed by "ID". An absent
// id is never an error: it reads as the empty text. The document is freed after loading.
#pragma once

#include <string>

#include "MXData/MXStaticData.h"

class GameString : public engine::Ref {
public:
    static GameString* Create(int id);

    int id() const { return id_; }
    // A short name, used where the game needs an item's name.
    const std::string& name() const { return name_; }
    const std::string& text() const { return text_; }

private:
    friend class GameStringTbl;
    explicit GameString(int id) : id_(id) {}

    int id_;
    std::string name_;
    std::string text_;
};

class GameStringTbl : public MXRecordTable<GameString> {
public:
    static GameStringTbl& SharedGameStringTbl();

    bool Load(const std::string& path);
    const Map& game_strings() const { return records_; }
    GameString* game_string(int id) const { return Find(id); }
    // Copies of the text and of the name; "" for an absent id.
    std::string str(int id) const;
    std::string strname(int id) const;

private:
    GameStringTbl() = default;
};

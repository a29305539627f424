// Typed reads of one record object of a table file.
//
// An absent member reads as its default without a word (the shipped tables always have them);
// a member of the wrong type (an id written as "5", a count written as 5.0) also reads as the
// default, with one error line naming the file, the element and the member. List cells are
// strings in the syntaxes of Utils.
#pragma once

#include <string>
#include <vector>

#include <rapidjson/fwd.h>

#include "engine/base/Geometry.h"

class MXJsonRecord {
public:
    MXJsonRecord(const rapidjson::Value& object, const std::string& path, int index)
        : object_(object), path_(path), index_(index) {}

    int Int(const char* member, int def = 0) const;
    std::string String(const char* member) const;

    // Brace list with "," between elements.
    std::vector<int> IntList(const char* member) const;
    std::vector<float> FloatList(const char* member) const;
    // Bracket list of brace rows with "." between rows.
    std::vector<std::vector<int>> Rows(const char* member) const;
    // "{x,y,w,h}" and "{x,y}"; absent members give zeros.
    engine::Rect Rect(const char* member) const;
    engine::Vec2 Point(const char* member) const;

private:
    const rapidjson::Value* Member(const char* member) const;
    void ReportType(const char* member, const char* expected) const;

    const rapidjson::Value& object_;
    const std::string& path_;
    int index_;
};

/*
 * Reads typed members of one JSON object, each through the Member lookup. Lists, rows, rectangles
 * and points first go through String, so a wrong type is reported there and the parser in Utils
 * then gets an empty string. The object and path are held by reference and must outlive the
 * record.
 */
#include "MXData/MXJsonRecord.h"

#include <rapidjson/document.h>

#include "MXData/Utils.h"
#include "engine/base/Log.h"

const rapidjson::Value* MXJsonRecord::Member(const char* member) const {
    // FindMember needs a JSON object; on another kind of value RapidJSON asserts.
    auto it = object_.FindMember(member);
    return it == object_.MemberEnd() ? nullptr : &it->value;
}

void MXJsonRecord::ReportType(const char* member, const char* expected) const {
    engine::Log::error("Table \"%s\" element %d: member \"%s\" is not %s; read as the default", path_.c_str(),
                       index_, member, expected);
}

int MXJsonRecord::Int(const char* member, int def) const {
    const rapidjson::Value* v = Member(member);
    if (!v) return def;
    // IsInt also refuses whole numbers outside the 32-bit range, so 3000000000 reads as the
    // default.
    if (!v->IsInt()) {
        ReportType(member, "an integer");
        return def;
    }
    return v->GetInt();
}

std::string MXJsonRecord::String(const char* member) const {
    const rapidjson::Value* v = Member(member);
    if (!v) return {};
    if (!v->IsString()) {
        ReportType(member, "a string");
        return {};
    }
    // The explicit length keeps text after an embedded null character.
    return std::string(v->GetString(), v->GetStringLength());
}

std::vector<int> MXJsonRecord::IntList(const char* member) const { return Utils::SplitStringToInt(String(member), ","); }

std::vector<float> MXJsonRecord::FloatList(const char* member) const {
    return Utils::SplitStringToFloat(String(member), ",");
}

std::vector<std::vector<int>> MXJsonRecord::Rows(const char* member) const {
    return Utils::SplitString2dToInt(String(member), ".");
}

engine::Rect MXJsonRecord::Rect(const char* member) const {
    return Member(member) ? Utils::toRect(String(member)) : engine::Rect();
}

engine::Vec2 MXJsonRecord::Point(const char* member) const {
    return Member(member) ? Utils::toPoint(String(member)) : engine::Vec2();
}

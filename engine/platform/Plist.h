// Property lists (XML plist): the atlas, animation and particle description files.
//
// A value is a dictionary, an array, a string, an integer, a real, a boolean (or a date/data
// kept as text). Dictionaries keep the order of their keys.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Numbers.h"

namespace engine {

class PlistValue {
public:
    enum class Type { None, Dict, Array, String, Integer, Real, Bool };

    Type type() const { return type_; }
    bool isDict() const { return type_ == Type::Dict; }
    bool isArray() const { return type_ == Type::Array; }
    // Null when absent (or this is not a dictionary).
    const PlistValue* find(const std::string& key) const;
    const std::vector<std::string>& keys() const { return keys_; }
    // Dictionary values in key order, or array items.
    const std::vector<PlistValue>& items() const { return items_; }

    // Conversions that accept the neighbouring types (a number written as a string and so on).
    std::string asString(const std::string& fallback = "") const;
    double asNumber(double fallback = 0) const;
    // Clamped into int's range (a broken file may say 1e300 or nan).
    int asInt(int fallback = 0) const { return clampToInt<int>(asNumber(fallback), fallback); }
    bool asBool(bool fallback = false) const;
    // Shortcuts for a dictionary member.
    std::string stringFor(const std::string& key, const std::string& fallback = "") const;
    double numberFor(const std::string& key, double fallback = 0) const;
    bool boolFor(const std::string& key, bool fallback = false) const;

    // Parses plist XML; false with a reason in `error` when it is not one.
    bool parse(const std::string& xml, std::string& error);
    // Reads and parses a file through FileUtils; logs one line and returns false when it fails.
    bool loadFile(const std::string& filename);

private:
    friend struct PlistBuilder;
    Type type_ = Type::None;
    std::string text_;
    double number_ = 0;
    bool bool_ = false;
    std::vector<std::string> keys_;
    std::vector<PlistValue> items_;
};

// "{x,y}" and "{{x,y},{w,h}}" as atlases write them; false when the text is not of that form.
bool parsePlistPoint(const std::string& text, float& x, float& y);
bool parsePlistRect(const std::string& text, float& x, float& y, float& w, float& h);

}  // namespace engine

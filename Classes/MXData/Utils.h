// Text helpers of the tables: the list syntaxes inside table cells, numbers with digit
// grouping and the 13-digit day stamps.
//
// Brace lists: "{1,2,3}" (pieces between separators, empty pieces kept). Bracket lists of brace
// groups: "[{1,2}.{3}]" with "." as the outer separator. Points "{x,y}" and rectangles
// "{x,y,w,h}" read with "%g"; values that do not match stay 0. Day stamps are local time
// "YYYYDDDhhmmss" with the day of the year counted from 000; they read engine::Clock, so tests
// and scripts can move time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

class Utils {
public:
    static std::vector<std::string> SplitString(const std::string& text, const std::string& separator);
    static std::vector<int> SplitStringToInt(const std::string& text, const std::string& separator);
    static std::vector<float> SplitStringToFloat(const std::string& text, const std::string& separator);
    static std::vector<std::vector<std::string>> SplitString2d(const std::string& text, const std::string& separator);
    static std::vector<std::vector<int>> SplitString2dToInt(const std::string& text, const std::string& separator);

    // A null text gives the zero rectangle / point / 0.
    static engine::Rect toRect(const char* text);
    static engine::Rect toRect(const std::string& text) { return toRect(text.c_str()); }
    static engine::Vec2 toPoint(const char* text);
    static engine::Vec2 toPoint(const std::string& text) { return toPoint(text.c_str()); }
    static int toInt(const char* text);
    static int toInt(const std::string& text) { return toInt(text.c_str()); }

    static std::string toStringFromInt(int n);
    // 1234567 with group 3 gives "1,234,567"; a group of 0 or less inserts nothing.
    static std::string toStringFromIntForDigits(int n, int group);
    static std::string toStringForTime00Int(int n);
    static std::string toStringForTime000Int(int n);
    static std::string toStringForTime0000Int(int n);

    // The stamp of the current local time (engine::Clock), e.g. "2024000000005".
    static std::string getSystemTimeFormatForDay();
    // The stamp of a given moment, seconds since the epoch, in local time.
    static std::string getTimeFormatForDay(int64_t epoch_seconds);
    // Seconds since `stamp`; with a non-zero `limit`, the seconds still to wait until `limit`
    // have passed (0 once they have). Years count 365 days.
    static int getSecondDistanceDate(const std::string& stamp, int limit);
    static int getSecondDistanceDate(const std::string& stamp, int limit, int64_t now_epoch_seconds);
};

/*
 * Turns table-cell text into vectors, rectangles, points and numbers, and turns numbers and times
 * back into text. The list readers are layered: ListBody strips the outer brackets, Cut splits
 * what is left, and the typed variants convert the pieces that the string variants return.
 * Malformed text does not throw; it gives an empty list or zeros. The stamp writer and
 * getSecondDistanceDate share one fixed field layout, so a change of width or order in one must be
 * made in the other.
 */
#include "MXData/Utils.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"

namespace {

// The text between `open` and the first `close`; false (and one log line) when the text does
// not start with `open`. A missing `close` takes the rest of the text.
bool ListBody(const std::string& text, char open, char close, std::string& body) {
    // An empty body also returns false, so "{}" and "[]" mean no pieces, not one empty piece.
    // Empty text is treated the same way and is not logged.
    body.clear();
    if (text.empty()) return false;
    if (text[0] != open) {
        engine::Log::error("Utils: list cell \"%s\" does not begin with '%c'; read as empty", text.c_str(), open);
        return false;
    }
    auto end = text.find(close, 1);
    if (end == std::string::npos) {
        engine::Log::error("Utils: list cell \"%s\" has no closing '%c'", text.c_str(), close);
        end = text.size();
    }
    // The body ends at the first closing character and anything after it is dropped: "{1,2}x"
    // gives "1,2".
    body = text.substr(1, end - 1);
    return !body.empty();
}

// Always gives at least one piece. "1,,3" becomes "1", "", "3", and a separator at the end adds a
// last empty piece, so positions in the cell stay positions in the result.
std::vector<std::string> Cut(const std::string& body, const std::string& separator) {
    std::vector<std::string> pieces;
    // An empty separator would be found at `from` every time without moving it on, and the loop
    // below would never end.
    if (separator.empty()) {
        pieces.push_back(body);
        return pieces;
    }
    std::string::size_type from = 0;
    for (;;) {
        auto at = body.find(separator, from);
        if (at == std::string::npos) {
            pieces.push_back(body.substr(from));
            return pieces;
        }
        pieces.push_back(body.substr(from, at - from));
        from = at + separator.size();
    }
}

int ReadInt(const std::string& piece) {
    int value = 0;
    // sscanf leaves `value` alone when no number is found, so an empty or non-numeric piece reads
    // as 0, and "12ab" reads as 12.
    std::sscanf(piece.c_str(), "%d", &value);
    return value;
}

std::string Padded(int n, int width) {
    // Zero and negative numbers both become all zeros, so no sign gets into a fixed-width field. A
    // number wider than `width` is not cut: 12345 at width 4 stays "12345".
    if (n <= 0) return std::string(static_cast<size_t>(width), '0');
    std::string digits = std::to_string(n);
    if (digits.size() < static_cast<size_t>(width)) digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
    return digits;
}

}  // namespace

std::vector<std::string> Utils::SplitString(const std::string& text, const std::string& separator) {
    std::string body;
    if (text == "{}" || !ListBody(text, '{', '}', body)) return {};
    return Cut(body, separator);
}

std::vector<int> Utils::SplitStringToInt(const std::string& text, const std::string& separator) {
    std::vector<int> values;
    for (const auto& piece : SplitString(text, separator)) values.push_back(ReadInt(piece));
    return values;
}

std::vector<float> Utils::SplitStringToFloat(const std::string& text, const std::string& separator) {
    std::vector<float> values;
    for (const auto& piece : SplitString(text, separator)) {
        float value = 0;
        std::sscanf(piece.c_str(), "%g", &value);
        values.push_back(value);
    }
    return values;
}

// The inner separator is fixed to a comma, so the outer one must not occur inside a group. With
// ".", "[{1,2}.{3}]" is cut into "{1,2}" and "{3}", then into {"1","2"} and {"3"}; with "," the
// first cut would break the groups apart.
std::vector<std::vector<std::string>> Utils::SplitString2d(const std::string& text, const std::string& separator) {
    std::string body;
    if (text == "[]" || !ListBody(text, '[', ']', body)) return {};
    std::vector<std::vector<std::string>> groups;
    // A group that is empty or malformed still adds an empty row, which keeps the later groups at
    // their index.
    for (const auto& piece : Cut(body, separator)) groups.push_back(SplitString(piece, ","));
    return groups;
}

std::vector<std::vector<int>> Utils::SplitString2dToInt(const std::string& text, const std::string& separator) {
    std::vector<std::vector<int>> groups;
    for (const auto& group : SplitString2d(text, separator)) {
        std::vector<int> row;
        for (const auto& piece : group) row.push_back(ReadInt(piece));
        groups.push_back(std::move(row));
    }
    return groups;
}

engine::Rect Utils::toRect(const char* text) {
    float x = 0, y = 0, w = 0, h = 0;
    // Reading stops at the first mismatch and keeps what was read before it: "{1,2}" gives x 1, y
    // 2 and a zero size.
    if (text) std::sscanf(text, "{%g,%g,%g,%g}", &x, &y, &w, &h);
    return {x, y, w, h};
}

engine::Vec2 Utils::toPoint(const char* text) {
    float x = 0, y = 0;
    if (text) std::sscanf(text, "{%g,%g}", &x, &y);
    return {x, y};
}

int Utils::toInt(const char* text) {
    int value = 0;
    if (text) std::sscanf(text, "%d", &value);
    return value;
}

std::string Utils::toStringFromInt(int n) { return std::to_string(n); }

std::string Utils::toStringFromIntForDigits(int n, int group) {
    const std::string digits = std::to_string(n);
    if (group <= 0) return digits;
    const size_t first = (n < 0) ? 1 : 0;  // the sign is never followed by a separator
    const size_t count = digits.size() - first;
    std::string out = digits.substr(0, first);
    for (size_t i = 0; i < count; ++i) {
        // A comma goes in where the digits left are a multiple of `group`. For -1234567 and 3,
        // count is 7, so commas precede i = 1 and i = 4: "-1,234,567". Without i > 0, 123456 would
        // begin with a comma.
        if (i > 0 && (count - i) % static_cast<size_t>(group) == 0) out += ',';
        out += digits[first + i];
    }
    return out;
}

std::string Utils::toStringForTime00Int(int n) { return Padded(n, 2); }
std::string Utils::toStringForTime000Int(int n) { return Padded(n, 3); }
std::string Utils::toStringForTime0000Int(int n) { return Padded(n, 4); }

std::string Utils::getSystemTimeFormatForDay() { return getTimeFormatForDay(engine::Clock::nowSeconds()); }

std::string Utils::getTimeFormatForDay(int64_t epoch_seconds) {
    std::time_t t = static_cast<std::time_t>(epoch_seconds);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_year counts from 1900 and tm_yday from 0, so five seconds into 1 February 2024 gives
    // "2024031000005".
    return toStringForTime0000Int(local.tm_year + 1900) + toStringForTime000Int(local.tm_yday) +
           toStringForTime00Int(local.tm_hour) + toStringForTime00Int(local.tm_min) +
           toStringForTime00Int(local.tm_sec);
}

int Utils::getSecondDistanceDate(const std::string& stamp, int limit) {
    return getSecondDistanceDate(stamp, limit, engine::Clock::nowSeconds());
}

int Utils::getSecondDistanceDate(const std::string& stamp, int limit, int64_t now_epoch_seconds) {
    // The length check keeps substr from throwing on a short stamp; fields that are absent count
    // as 0.
    auto part = [&stamp](std::string::size_type at, std::string::size_type n) {
        return at < stamp.size() ? toInt(stamp.substr(at, n)) : 0;
    };
    std::time_t t = static_cast<std::time_t>(now_epoch_seconds);
    std::tm now{};
    localtime_r(&t, &now);
    // 64-bit so that a stamp of another century cannot overflow; the result is clamped to int.
    int64_t elapsed = int64_t(now.tm_year + 1900 - part(0, 4)) * 31536000 + int64_t(now.tm_yday - part(4, 3)) * 86400 +
                      int64_t(now.tm_hour - part(7, 2)) * 3600 + int64_t(now.tm_min - part(9, 2)) * 60 +
                      int64_t(now.tm_sec - part(11, 2));
    // With 65 seconds elapsed, a limit of 100 gives 35 and a limit of 60 gives 0. A stamp later
    // than now makes `elapsed` negative, so the wait comes out longer than `limit`.
    if (limit != 0) elapsed = elapsed < limit ? limit - elapsed : 0;
    return static_cast<int>(std::clamp<int64_t>(elapsed, INT32_MIN, INT32_MAX));
}

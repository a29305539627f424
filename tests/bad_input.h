// Bad files shared by the robustness tests of the engine and the game.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace bad_input {

struct Input {
    const char* label;
    std::string bytes;
    bool logged = true;  // false: odd but acceptable, read without a word
};

inline std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::string repeat(const std::string& piece, int n) {
    std::string out;
    out.reserve(piece.size() * n);
    for (int i = 0; i < n; ++i) out += piece;
    return out;
}

// Nesting far deeper than any real file, enough to overflow a stack read recursively.
constexpr int kDeep = 200000;

inline std::string deepJson() { return repeat("[", kDeep); }
inline std::string deepPlist() { return "<plist>" + repeat("<array>", kDeep) + repeat("</array>", kDeep) + "</plist>"; }

// What no reader can take, whatever its format; `valid` is a good file to cut.
inline std::vector<Input> unreadable(const std::string& valid, const std::string& deep) {
    return {
        {"empty", ""},
        {"a few bytes", valid.substr(0, 5)},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe\0\x01", 20)},
        {"truncated", valid.substr(0, valid.size() / 2)},
        {"plain text", "just some words\n"},
        {"deeply nested", deep},
    };
}

}  // namespace bad_input

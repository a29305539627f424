// Every state the key-value store's file passes through on disk: each flush's new file, read as
// it is renamed into place (through tests/file_faults). A test then checks that no state a kill
// could leave behind is half of a change.
#pragma once

#include <rapidjson/document.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tests/file_faults.h"

class StoreStates {
public:
    using State = std::map<std::string, std::string>;  // key → value as text

    explicit StoreStates(std::string store_path) : path_(std::move(store_path)) {
        faults_.watchRenames([this](const std::string& from, const std::string& to) {
            if (to == path_) states_.push_back(Read(from));
        });
    }
    const std::vector<State>& states() const { return states_; }
    // The value of `key` in a state as text ("" when absent).
    static std::string Value(const State& state, const std::string& key) {
        auto it = state.find(key);
        return it == state.end() ? "" : it->second;
    }

private:
    static State Read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        rapidjson::Document doc;
        doc.Parse(text.c_str(), text.size());
        State state;
        if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("values")) return state;
        for (auto& m : doc["values"].GetObject()) {
            const auto& v = m.value.MemberBegin()->value;
            std::string value = v.IsBool() ? (v.GetBool() ? "true" : "false")
                                : v.IsInt() ? std::to_string(v.GetInt())
                                : v.IsString() ? v.GetString()
                                            : "?";
            state[m.name.GetString()] = value;
        }
        return state;
    }

    std::string path_;
    file_faults::FileFaults faults_;
    std::vector<State> states_;
};

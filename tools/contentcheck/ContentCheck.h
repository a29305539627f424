// The content check: every asset a shipped file names is shipped.
//
// It scans the resource root for JSON files (tables, layouts, animations) and plists (atlases,
// particles) without knowing their schemas. Every string value that looks like an asset path
// (it ends in one of the rule file's extensions; a brace or bracket list such as
// "{a.png,b.png}" counts element by element) must resolve to a file: relative to the root, to
// one of the search paths, or to the folder of the file naming it; or, for a picture, be the
// name of a frame in one of the shipped atlases. Strings with a printf pattern ("%02d") are
// names built by code and are skipped. On top of that: the files the code names directly must
// exist, and every audio id the code plays must have a record in the audio table (found through
// data/config.json) whose sound file exists. The rules live in content/contentcheck.json.
#pragma once

#include <string>
#include <vector>

namespace contentcheck {

struct Rules {
    std::vector<std::string> searchPaths;   // relative to the root, in lookup order
    std::vector<std::string> extensions;    // lower case, with the dot: ".png"
    std::vector<std::string> required;      // files the code names itself

    std::string configIndex = "data/config.json";
    std::string audioTableKey = "Audio";
    std::string audioFilePattern = "sound/android/{}.ogg";  // {} is the record's "File"
    std::vector<int> audioIds;                               // ids the code plays
    struct IdColumn {
        std::string tableKey;  // index key of the table ("StaticItem")
        std::string member;    // member holding a brace list of audio ids; negative means none
    };
    std::vector<IdColumn> audioIdColumns;
};

bool loadRules(const std::string& path, Rules& rules, std::string& error);

struct Report {
    std::vector<std::string> problems;  // one line each, naming the file and the value
    std::vector<std::string> notes;     // checks that could not run yet, and why
    int filesScanned = 0;
    int referencesChecked = 0;
};

Report check(const std::string& root, const Rules& rules);

}  // namespace contentcheck

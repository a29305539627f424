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
// data/config.json) whose sound file exists, and every sound file has a record; and every id a
// table row names in another table (a tool's targets, its event rows' monsters, boards and
// tools, an icon's pictures) has its record there, carrying the event the reference relies on
// when the rule says so. References of
// screens still to come are listed as pending (a pattern and why): while missing they are notes,
// and an entry whose references are all shipped is a problem, so the list stays honest. The
// rules live in content/contentcheck.json.
#pragma once

#include <map>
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

    // Ids one table names in another. `member` holds an int, a brace list ("{1,2}") or event
    // rows ("[{68,80,0,2025}.{72}]"); with `event` set, only the rows starting with that id
    // count, and of them the elements at `params` (1 = the first after the id). Negative
    // values and those in `none` name nothing. With `havingMember` set, the record named must
    // have a row of `havingEvent` in that member (a painting tool's monster has a board).
    struct Link {
        std::string table;  // index key of the table holding the reference ("StaticItem")
        std::string member;
        int event = -1;
        std::vector<int> params;
        std::string to;     // index key of the table named
        std::vector<int> none;
        std::string havingMember;
        int havingEvent = -1;
    };
    std::map<std::string, std::string> idMembers;  // index key -> the member holding a record's id
    std::vector<Link> links;

    // References allowed to be missing for now. `pattern` is matched against the reference as
    // written (an asset path or frame name, "./" and ".." folded): `*` matches any run of
    // characters, `/` included, `?` one character; no wildcard means the exact path.
    struct Pending {
        std::string pattern;
        std::string why;  // the screen or work that brings the files
    };
    std::vector<Pending> pending;
};

// `*` any run (across folders), `?` one character, everything else itself.
bool globMatch(const std::string& pattern, const std::string& text);

bool loadRules(const std::string& path, Rules& rules, std::string& error);

struct Report {
    std::vector<std::string> problems;  // one line each, naming the file and the value
    std::vector<std::string> notes;     // checks that could not run yet, pending entries still waiting
    struct PendingUse {
        size_t entry;        // index into Rules::pending
        std::string file;    // the file naming it (empty for files the code or the audio table names)
        std::string value;   // the reference as written
    };
    std::vector<PendingUse> pending;    // missing references a pending entry covers
    int filesScanned = 0;
    int referencesChecked = 0;
};

Report check(const std::string& root, const Rules& rules);

}  // namespace contentcheck

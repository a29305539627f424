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
// data/config.json) whose sound file exists, and every sound file has a record; every id a table
// row names in another table (a target monster, an animation, a game resource, the tool an event
// row names) has its record, and every animation record's armature and movement are in its file
// (a monster's hit movement ends with the frame event the game waits for). References of
// screens still to come are listed as pending (a pattern and why): while missing they are notes,
// and an entry whose references are all shipped is a problem, so the list stays honest. A
// screen's layout whose pictures come from more than a few textures (each draw call is one
// texture: pictures of one atlas batch, loose files do not) is a warning. The rules live in
// content/contentcheck.json.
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

    // Ids a table's rows name in another table (all through the configuration index). A member
    // is a brace list of ids ("{8,9}"), or, with `event`, an event-row cell ("[{60,46,0}.{5}]")
    // whose rows starting with `event` hold the id at `parameter` (0: every parameter). Ids of 0
    // or below mean none.
    struct IdReference {
        std::string tableKey, member;
        int event = -1;
        int parameter = 0;
        std::string namesKey;  // the table the id is a record of
        // When set, the record named must carry a row of `carriesEvent` in its event cell
        // `carriesMember`: a painting row's monster has a board (20), a palette's tool paints (68).
        std::string carriesMember = {};
        int carriesEvent = -1;
    };
    std::map<std::string, std::string> idMembers;  // table key -> its id member ("ClassID")
    std::vector<IdReference> idReferences;
    // The animation table: its file, armature and movement members; and slots of a row's
    // animation list whose movement must end with a frame event (a monster's hit: the game waits
    // for it).
    struct EndEvent {
        std::string tableKey, member;
        int slot = 0;
        std::string name;
    };
    struct Animations {
        std::string tableKey, file, armature, movement;
        std::vector<EndEvent> endEvents;
    };
    Animations animations;

    // References allowed to be missing for now. `pattern` is matched against the reference as
    // written (an asset path or frame name, "./" and ".." folded): `*` matches any run of
    // characters, `/` included, `?` one character; no wildcard means the exact path.
    struct Pending {
        std::string pattern;
        std::string why;  // the screen or work that brings the files
    };
    std::vector<Pending> pending;

    // Screens whose textures are counted: patterns (as for pending) of their layout files, the
    // most textures one may draw from (0: not counted), and the atlas build's index of pictures
    // packed into atlases under their own path (they count as their atlas).
    std::vector<std::string> screens;
    int maxTexturesPerScreen = 0;
    std::string pictureIndex = "data/atlas_pictures.json";
};

// `*` any run (across folders), `?` one character, everything else itself.
bool globMatch(const std::string& pattern, const std::string& text);

bool loadRules(const std::string& path, Rules& rules, std::string& error);

struct Report {
    std::vector<std::string> problems;  // one line each, naming the file and the value
    std::vector<std::string> notes;     // checks that could not run yet, pending entries still waiting
    std::vector<std::string> warnings;  // screens drawing from more textures than the rules allow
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

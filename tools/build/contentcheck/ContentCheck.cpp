/*
 * Checks a folder of game content for references that lead nowhere: strings naming assets that are
 * not there, ids without a record, and animations lacking the event their users wait for.
 * loadRules turns a JSON rules file into the settings, and check runs one Checker over the folder
 * with them. The Checker first lists the files, then parses them to collect strings and atlas
 * frame names, and only then resolves anything, because a reference may point at a frame defined
 * in a later file. The table checks that follow share parsed documents through caches, and
 * findings gather in one report. Missing assets pass through the list of pending entries, which is
 * summed up at the very end once its counters are final.
 */
#include "ContentCheck.h"

#include <pugixml.hpp>
#include <rapidjson/document.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace contentcheck {

namespace {

bool readText(const fs::path& path, std::string& out) {
    // Binary mode keeps the bytes as they are on disk, so the offset in a JSON error message
    // matches the file. An empty file still returns true with empty text and is then refused by
    // the parser.
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream text;
    text << file.rdbuf();
    out = text.str();
    return true;
}

std::string lower(std::string text) {
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool endsWith(const std::string& text, const std::string& suffix) {
    // The length test comes first: without it the subtraction would wrap around for a text shorter
    // than the suffix.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The message leaves out the file name, so callers put the path in front in their own form. Some
// drop the message on purpose where the scan of all files has reported the same file.
bool parseJson(const fs::path& path, rapidjson::Document& doc, std::string& error) {
    std::string text;
    if (!readText(path, text)) {
        error = "cannot be read";
        return false;
    }
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError()) {
        error = "is not valid JSON (at byte " + std::to_string(doc.GetErrorOffset()) + ")";
        return false;
    }
    return true;
}

// Collects every string value of a JSON document, members and array elements alike.
void jsonStrings(const rapidjson::Value& value, std::vector<std::string>& out) {
    if (value.IsString()) {
        out.emplace_back(value.GetString(), value.GetStringLength());
    } else if (value.IsArray()) {
        for (const auto& element : value.GetArray()) jsonStrings(element, out);
    } else if (value.IsObject()) {
        // Goes into member values but not member names, so a path used as a key does not count as
        // a reference.
        for (const auto& member : value.GetObject()) jsonStrings(member.value, out);
    }
}

// The value following a <key> in a plist dict.
pugi::xml_node plistValue(pugi::xml_node dict, const char* key) {
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
        if (std::string(k.text().get()) == key) return k.next_sibling();
    // An empty node is safe to query in pugixml: it tests false and its name is an empty string,
    // so callers can compare the name without checking first.
    return {};
}

// "a/./b/../c" -> "a/c"; empty when the path climbs above the root.
std::string normalised(const std::string& path) {
    std::vector<std::string> parts;
    std::stringstream stream(path);
    std::string part;
    while (std::getline(stream, part, '/')) {
        // Empty parts vanish as well, so "/a//b" becomes "a/b". A caller that cares about a
        // leading slash has to look at the text before it comes here.
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // There is nothing left to step out of, as in "a/../../b" at its second "..". The
            // empty result is the signal for a path outside the root.
            if (parts.empty()) return {};
            parts.pop_back();
        } else {
            parts.push_back(part);
        }
    }
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : "/") + p;
    return out;
}

// The rows of an event cell "[{60,46,0}.{5}]" (a single brace list is one row).
std::vector<std::vector<int>> eventRows(const std::string& text) {
    std::vector<std::vector<int>> rows;
    std::string body = text;
    // For "[{60,46,0}.{5}]" this leaves "{60,46,0}.{5}". Without a closing bracket, find_last_of
    // gives npos, and the huge length that follows makes substr take everything after the opening
    // one.
    if (!body.empty() && body.front() == '[') body = body.substr(1, body.find_last_of(']') - 1);
    std::stringstream stream(body);
    std::string row;
    // Rows are separated by dots, so the example gives "{60,46,0}" and "{5}", read in turn.
    while (std::getline(stream, row, '.')) {
        std::vector<int> values;
        std::string item;
        // The added comma closes the last number of a row that has no brace at its end, such as
        // "60,46".
        for (char c : row + ",") {
            if (c == ',' || c == '}') {
                if (!item.empty()) values.push_back(std::atoi(item.c_str()));
                item.clear();
            } else if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) {
                // Characters other than digits and minus signs are passed over, so spaces and the
                // opening brace do not end up in a number.
                item += c;
            }
        }
        // A row without numbers is dropped, which guarantees at least one value in each returned
        // row. Callers read row[0] without a check and rely on this.
        if (!values.empty()) rows.push_back(std::move(values));
    }
    return rows;
}

// Flattens a cell of nested lists into its items: "{{6,0},{4,4}}" gives 6, 0, 4 and 4. Whitespace
// is removed even inside an item, and empty items are left out, so "{1,,3}" gives two items with 3
// at index 1. Text without brackets or commas comes back as a single item.
std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> items;
    std::string item;
    for (char c : text) {
        if (c == '{' || c == '}' || c == '[' || c == ']' || c == ',') {
            if (!item.empty()) items.push_back(item);
            item.clear();
        } else if (!std::isspace(static_cast<unsigned char>(c))) {
            item += c;
        }
    }
    if (!item.empty()) items.push_back(item);
    return items;
}

// Holds the state of a single run. The report, counters and caches only grow and nothing resets
// them, so a second run needs a new object. The rules are kept by reference and must outlive it.
class Checker {
public:
    // The two counter lists have one slot for each pending entry, at the same index as in the
    // rules.
    Checker(const fs::path& root, const Rules& rules)
        : root_(root), rules_(rules), pendingWaiting_(rules.pending.size()), pendingShipped_(rules.pending.size()) {}

    Report run() {
        std::error_code ec;
        // The form with an error code does not throw, so a missing or unreadable root ends as one
        // plain problem, and the directory walk below is not started.
        if (!fs::is_directory(root_, ec)) {
            report_.problems.push_back(root_.string() + ": the resource root does not exist");
            return report_;
        }
        // Has to come before the rest, since resolving a path means looking it up in this list.
        listFiles();
        std::vector<std::pair<std::string, std::vector<std::string>>> references;
        // First pass: parse and collect, without judging. A JSON file that sorts ahead of the
        // atlas it draws from would otherwise have its frame names reported as missing.
        for (const std::string& file : files_) {
            std::string ext = lower(fs::path(file).extension().string());
            if (ext != ".json" && ext != ".plist") continue;
            // Counts files that were looked at, including those that then fail to parse.
            ++report_.filesScanned;
            std::vector<std::string> strings;
            if (ext == ".json" ? readJsonFile(file, strings) : readPlistFile(file, strings))
                references.emplace_back(file, std::move(strings));
        }
        // Second pass: the atlas frames are complete by now, so the order of files no longer
        // matters.
        for (const auto& [file, strings] : references)
            for (const std::string& value : strings) checkValue(file, value);
        countScreenTextures(references);
        // Paths named by the code belong to no content file, so the empty file name limits the
        // search to the root and the search paths.
        for (const std::string& path : rules_.required)
            if (!accounted("", path, !resolve("", path).empty()))
                report_.problems.push_back("the code names '" + path + "', which is not shipped");
        checkAudio();
        checkIds();
        checkAnimations();
        // Must stay last. The checks above feed the counters through accounted(), and an entry
        // judged too early could look unused or fully shipped.
        reportPending();
        return report_;
    }

private:
    void listFiles() {
        for (auto it = fs::recursive_directory_iterator(root_); it != fs::recursive_directory_iterator(); ++it) {
            std::string name = it->path().filename().string();
            if (!name.empty() && name[0] == '.') {
                // Skipping a hidden folder's own entry would not keep the walk out of it, so
                // descent is switched off as well.
                if (it->is_directory()) it.disable_recursion_pending();
                continue;
            }
            // Paths are stored relative to the root with forward slashes, the same form
            // normalised() produces, so the two compare directly. The set also keeps them sorted,
            // which gives the report a steady order.
            if (it->is_regular_file()) files_.insert(fs::relative(it->path(), root_).generic_string());
        }
    }

    bool readJsonFile(const std::string& file, std::vector<std::string>& strings) {
        rapidjson::Document doc;
        std::string error;
        if (!parseJson(root_ / file, doc, error)) {
            // A file that fails here yields no strings, so it brings one problem and not a string
            // of follow-ups.
            report_.problems.push_back(file + ": " + error);
            return false;
        }
        jsonStrings(doc, strings);
        return true;
    }

    bool readPlistFile(const std::string& file, std::vector<std::string>& strings) {
        pugi::xml_document doc;
        pugi::xml_parse_result parsed = doc.load_file((root_ / file).c_str());
        pugi::xml_node dict = doc.child("plist").child("dict");
        // Covers two failures: text that is not XML, and XML without the expected root. The
        // message tells which one it was.
        if (!parsed || !dict) {
            report_.problems.push_back(file + ": is not a plist with a root dict (" +
                                       std::string(parsed ? "no <plist><dict>" : parsed.description()) + ")");
            return false;
        }
        // An atlas: its frame names are keys, not references, and become known frames.
        pugi::xml_node frames = plistValue(dict, "frames");
        // emplace keeps the first entry, so when two atlases define the same frame name the one
        // whose path sorts first is taken as its source. A plist without frames gives an empty
        // node, whose name does not match.
        if (std::string(frames.name()) == "dict")
            for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key"))
                frames_.emplace(key.text().get(), file);
        // Finds string elements at any depth. That takes in an atlas's own texture name, which is
        // then resolved beside the plist, and coordinate texts, which checkValue later splits and
        // discards.
        for (const pugi::xpath_node& node : doc.select_nodes("//string")) strings.push_back(node.node().text().get());
        return true;
    }

    bool looksLikeAsset(const std::string& value) const {
        // A percent sign marks a format pattern whose final name is unknown here, and "://" marks
        // a web address. Neither can be looked up among the shipped files.
        if (value.find('%') != std::string::npos || value.find("://") != std::string::npos) return false;
        std::string l = lower(value);
        // The value must be longer than the ending, so a bare ".png" is not taken for a file. The
        // value is lowered here to match the endings, which loadRules stores in lower case.
        for (const std::string& ext : rules_.extensions)
            if (endsWith(l, ext) && l.size() > ext.size()) return true;
        return false;
    }

    // The shipped file `value` names from `file` (root, search paths, then the file's folder),
    // or empty.
    std::string resolve(const std::string& file, const std::string& value) const {
        // For "b.png" named from "ui/a.json" with search path "res", the order is "b.png",
        // "res/b.png", "ui/b.png", and the first one that is shipped wins.
        std::vector<std::string> candidates = {value};
        for (const std::string& search : rules_.searchPaths) candidates.push_back(search + "/" + value);
        std::string folder = fs::path(file).parent_path().generic_string();
        if (!folder.empty()) candidates.push_back(folder + "/" + value);
        for (const std::string& candidate : candidates) {
            std::string path = normalised(candidate);
            // A candidate that climbs above the root has become empty and is skipped. The lookup
            // is exact about letter case, although the test for asset endings is not.
            if (!path.empty() && files_.count(path)) return path;
        }
        return {};
    }

    void checkValue(const std::string& file, const std::string& value) {
        if (!value.empty() && (value.front() == '{' || value.front() == '[')) {
            // Lists are taken apart and their items checked one by one. The recursion stops after
            // one level, because splitList removes the brackets that would start another.
            for (const std::string& item : splitList(value)) checkValue(file, item);
            return;
        }
        if (!looksLikeAsset(value)) return;
        ++report_.referencesChecked;
        // normalised() drops leading slashes, so an absolute path might resolve by accident. It is
        // therefore refused before the lookup.
        if (value.front() == '/') {
            report_.problems.push_back(file + ": '" + value + "' is an absolute path; assets are named relative to the root");
            return;
        }
        std::string l = lower(value);
        bool picture = endsWith(l, ".png") || endsWith(l, ".jpg") || endsWith(l, ".jpeg");
        // A picture may also be the name of an atlas frame. Frame names are compared as written,
        // without search paths or clean-up.
        bool shipped = !resolve(file, value).empty() || (picture && frames_.count(value));
        // Asked even for shipped references, because pending entries need to learn that their
        // files have arrived.
        if (accounted(file, value, shipped)) return;
        report_.problems.push_back(file + ": '" + value + "' is " +
                                   (picture ? "neither a shipped file nor a frame of a shipped atlas"
                                            : "not a shipped file"));
    }

    // The texture a picture reference draws from: its atlas (a frame, or a file packed into an
    // atlas under its path), its own file, or empty when it is no picture.
    std::string textureOf(const std::string& file, const std::string& value, const std::map<std::string, std::string>& packed) const {
        std::string l = lower(value);
        if (!looksLikeAsset(value) || !(endsWith(l, ".png") || endsWith(l, ".jpg") || endsWith(l, ".jpeg"))) return {};
        // A frame name is tried before a file of the same path, so such a picture counts towards
        // its atlas.
        if (auto f = frames_.find(value); f != frames_.end()) return f->second;
        std::string path = resolve(file, value);
        if (path.empty()) return {};
        // A shipped file listed in the picture index is drawn from the atlas named there; an
        // unlisted one is a texture by itself.
        auto p = packed.find(path);
        return p == packed.end() ? path : p->second;
    }

    void countScreenTextures(const std::vector<std::pair<std::string, std::vector<std::string>>>& references) {
        // A limit of zero or less, or an empty list of screens, turns this check off.
        if (rules_.maxTexturesPerScreen <= 0 || rules_.screens.empty()) return;
        std::map<std::string, std::string> packed;  // shipped picture path -> its atlas
        rapidjson::Document index;
        std::string error;
        // If the index is not shipped or cannot be parsed, `packed` stays empty and a picture that
        // is no atlas frame counts as a texture of its own.
        if (!rules_.pictureIndex.empty() && files_.count(rules_.pictureIndex) && parseJson(root_ / rules_.pictureIndex, index, error) &&
            index.IsObject())
            for (const auto& m : index.GetObject())
                if (m.value.IsString()) packed[normalised(m.name.GetString())] = normalised(m.value.GetString());
        for (const auto& [file, strings] : references) {
            if (std::none_of(rules_.screens.begin(), rules_.screens.end(), [&](const std::string& p) { return globMatch(p, file); }))
                continue;
            // A set, so pictures sharing an atlas count once: three frames of one atlas and a
            // separate background make two textures.
            std::set<std::string> textures;
            for (const std::string& value : strings) {
                // Splits list cells the way checkValue does, so both look at the same references.
                std::vector<std::string> items = (!value.empty() && (value.front() == '{' || value.front() == '['))
                                                     ? splitList(value)
                                                     : std::vector<std::string>{value};
                for (const std::string& item : items)
                    if (std::string t = textureOf(file, item, packed); !t.empty()) textures.insert(t);
            }
            // Going over the limit affects drawing speed, not correctness, so it becomes a warning
            // and not a problem.
            if (static_cast<int>(textures.size()) <= rules_.maxTexturesPerScreen) continue;
            std::string list;
            for (const std::string& t : textures) list += (list.empty() ? "" : ", ") + t;
            report_.warnings.push_back(file + ": its pictures come from " + std::to_string(textures.size()) + " textures (at most " +
                                       std::to_string(rules_.maxTexturesPerScreen) + " batch well): " + list);
        }
    }

    // Reads the table the configuration index names under `key`; false with a note or problem.
    bool loadTable(const rapidjson::Value& index, const std::string& key, rapidjson::Document& table,
                   std::string& tablePath) {
        // FindMember needs a JSON object, which index() has made sure of before it hands out the
        // element.
        auto member = index.FindMember(key.c_str());
        if (member == index.MemberEnd() || !member->value.IsString()) {
            report_.problems.push_back(rules_.configIndex + ": no path for the table \"" + key + "\"");
            return false;
        }
        tablePath = resolve("", member->value.GetString());
        if (tablePath.empty()) return false;  // reported as a missing file by the generic check
        std::string error;
        if (!parseJson(root_ / tablePath, table, error)) return false;  // reported by the scan
        // Callers walk the table with GetArray without testing it again, so anything but an array
        // must stop here.
        if (!table.IsArray()) {
            report_.problems.push_back(tablePath + ": a table's root must be an array");
            return false;
        }
        return true;
    }

    // The configuration index's first element, read once; null (with a note or a problem the
    // first time) when there is none. `what` says which check waits for it.
    const rapidjson::Value* index(const std::string& what) {
        // Several checks ask for the index, but `configRead_` lets the note through once. It
        // therefore names just the first check that asked.
        if (!files_.count(rules_.configIndex)) {
            if (!configRead_) report_.notes.push_back("no " + rules_.configIndex + " yet: " + what + " wait for the tables");
            configRead_ = true;
            return nullptr;
        }
        if (!configRead_) {
            // Set before parsing, so a broken index is not read and reported again by the next
            // caller. Later calls see `configOk_` still false and return null.
            configRead_ = true;
            std::string error;
            if (!parseJson(root_ / rules_.configIndex, config_, error)) return nullptr;  // reported by the scan
            if (!config_.IsArray() || config_.Empty() || !config_[0].IsObject()) {
                report_.problems.push_back(rules_.configIndex +
                                           ": the index must be an array whose first element is an object");
                return nullptr;
            }
            configOk_ = true;
        }
        // The pointer leads into `config_`, which is not parsed a second time, so it stays valid
        // as long as the Checker.
        return configOk_ ? &config_[0] : nullptr;
    }

    void checkAudio() {
        // Without ids from the code or columns to follow there is nothing to compare the audio
        // table with, and the search for leftover sounds is skipped too.
        if (rules_.audioIds.empty() && rules_.audioIdColumns.empty()) return;
        const rapidjson::Value* found = index("the audio ids");
        if (!found) return;
        const rapidjson::Value& index = *found;
        rapidjson::Document audio;
        std::string audioPath;
        if (!loadTable(index, rules_.audioTableKey, audio, audioPath)) return;

        // Two views of the table: ids that can be played, for the id checks below, and file paths
        // with a record, for finding leftovers.
        std::set<int> playable;
        std::set<std::string> recorded;
        for (const auto& record : audio.GetArray()) {
            if (!record.IsObject() || !record.HasMember("ID") || !record["ID"].IsInt()) {
                report_.problems.push_back(audioPath + ": a record without an integer \"ID\"");
                // A faulty record is reported and skipped, so the rest of the table is still
                // checked. Its id stays out of `playable`, and uses of it are reported as well.
                continue;
            }
            int id = record["ID"].GetInt();
            if (!record.HasMember("File") || !record["File"].IsString()) {
                report_.problems.push_back(audioPath + ": audio " + std::to_string(id) + " has no \"File\"");
                continue;
            }
            std::string path = rules_.audioFilePattern;
            // With the pattern "sound/{}.mp3" and the file "click" this gives "sound/click.mp3".
            // The pattern must contain {}, which loadRules demands.
            path.replace(path.find("{}"), 2, record["File"].GetString());
            ++report_.referencesChecked;
            // Recorded before asking whether it is shipped, and in the same form as the file list,
            // so the leftover search below can compare the two.
            recorded.insert(normalised(path));
            // A pending sound still counts as a sound of its id: the id has its record.
            if (accounted("", path, !resolve("", path).empty()))
                playable.insert(id);
            else
                report_.problems.push_back(audioPath + ": audio " + std::to_string(id) + " plays '" + path +
                                           "', which is not shipped");
        }
        // Every rendered sound is one the table plays; a leftover means a recipe lost its record.
        size_t slot = rules_.audioFilePattern.find("{}");
        // Cuts the pattern at the braces: "sound/{}.mp3" gives "sound/" and ".mp3".
        std::string prefix = rules_.audioFilePattern.substr(0, slot), suffix = rules_.audioFilePattern.substr(slot + 2);
        for (const std::string& shipped : files_) {
            // The name must be longer than prefix and suffix together, so that the two cannot
            // overlap and something stands in place of the braces. Files in subfolders below the
            // prefix match too.
            bool sound = shipped.size() > prefix.size() + suffix.size() && shipped.compare(0, prefix.size(), prefix) == 0 &&
                         endsWith(shipped, suffix);
            if (sound && !recorded.count(shipped))
                report_.problems.push_back("'" + shipped + "' is shipped, but no record of " + audioPath +
                                           " plays it (a recipe without a record, or left by an earlier build)");
        }
        for (int id : rules_.audioIds)
            if (!playable.count(id))
                report_.problems.push_back("the code plays audio id " + std::to_string(id) + ", which has no sound in " +
                                           audioPath);
        for (const Rules::IdColumn& column : rules_.audioIdColumns) {
            rapidjson::Document table;
            std::string tablePath;
            if (!loadTable(index, column.tableKey, table, tablePath)) continue;
            for (const auto& record : table.GetArray()) {
                if (!record.IsObject() || !record.HasMember(column.member.c_str())) continue;
                const rapidjson::Value& cell = record[column.member.c_str()];
                if (!cell.IsString()) continue;
                for (const std::string& item : splitList(cell.GetString())) {
                    int id = std::atoi(item.c_str());
                    // Negative numbers mean no sound and are passed over. Zero is looked up like
                    // any other id, unlike in checkIds.
                    if (id >= 0 && !playable.count(id))
                        report_.problems.push_back(tablePath + ": " + column.member + " names audio id " + item +
                                                   ", which has no sound in " + audioPath);
                }
            }
        }
    }

    // A table of the index, read once (null when it cannot be: reported by the scan or the index).
    const rapidjson::Document* table(const std::string& key, std::string* path = nullptr) {
        // Failures are cached as well as successes, so a table that several rules name is read
        // once and its problem appears once.
        auto it = tables_.find(key);
        if (it == tables_.end()) {
            Table t;
            const rapidjson::Value* found = index("the ids between tables");
            t.ok = found && loadTable(*found, key, t.doc, t.path);
            // Moved into the map, whose entries keep their address when others are added. That is
            // why pointers handed out earlier remain usable.
            it = tables_.emplace(key, std::move(t)).first;
        }
        // Filled in even when the table failed, in which case it may be empty.
        if (path) *path = it->second.path;
        return it->second.ok ? &it->second.doc : nullptr;
    }

    // A table's id member from the rules ("ID" when not given) and a record's id (-1: none).
    std::string idMember(const std::string& key) const {
        auto member = rules_.idMembers.find(key);
        return member == rules_.idMembers.end() ? "ID" : member->second;
    }
    int idOf(const std::string& key, const rapidjson::Value& record) const {
        const std::string id = idMember(key);
        // Covers a record that is not an object, a missing member and a value that is not an
        // integer, so callers can pass any array element.
        return record.IsObject() && record.HasMember(id.c_str()) && record[id.c_str()].IsInt() ? record[id.c_str()].GetInt()
                                                                                             : -1;
    }
    std::string recordName(const std::string& key, const rapidjson::Value& record) const {
        // Used in messages, giving for instance "ID 12". A record without a usable id shows as -1.
        return idMember(key) + " " + std::to_string(idOf(key, record));
    }

    // The ids of a table's records.
    const std::set<int>& ids(const std::string& key) {
        auto it = ids_.find(key);
        if (it != ids_.end()) return it->second;
        // The set is created first and then filled in place, so the table is walked once and later
        // calls return the same set. The reference stays valid while other tables are added.
        std::set<int>& out = ids_[key];
        if (const rapidjson::Document* t = table(key))
            for (const auto& record : t->GetArray())
                if (int id = idOf(key, record); id >= 0) out.insert(id);
        return out;
    }

    // Whether record `id` of a table has a row of `event` in its event cell `member`.
    bool carries(const std::string& key, int id, const std::string& member, int event) {
        const rapidjson::Document* t = table(key);
        if (!t) return false;
        for (const auto& record : t->GetArray()) {
            if (idOf(key, record) != id) continue;
            // The first record with the id decides. If it has no text in that cell the answer is
            // no, without looking for another record of the same id.
            if (!record.HasMember(member.c_str()) || !record[member.c_str()].IsString()) return false;
            // Reading row[0] needs no check, because eventRows does not return empty rows.
            for (const std::vector<int>& row : eventRows(record[member.c_str()].GetString()))
                if (row[0] == event) return true;
            return false;
        }
        return false;
    }

    void checkIds() {
        for (const Rules::IdReference& ref : rules_.idReferences) {
            std::string path;
            const rapidjson::Document* t = table(ref.tableKey, &path);
            if (!t) continue;
            // Fetched once per rule, ahead of the records, as a sorted set that makes each lookup
            // cheap.
            const std::set<int>& known = ids(ref.namesKey);
            for (const auto& record : t->GetArray()) {
                if (!record.IsObject() || !record.HasMember(ref.member.c_str()) || !record[ref.member.c_str()].IsString())
                    continue;
                const std::string cell = record[ref.member.c_str()].GetString();
                std::vector<int> named;
                // A negative event means the cell is a plain list in which each item is an id.
                // Otherwise the cell holds event rows, and the ids sit among the numbers after the
                // event.
                if (ref.event < 0) {
                    for (const std::string& item : splitList(cell)) named.push_back(std::atoi(item.c_str()));
                } else {
                    for (const std::vector<int>& row : eventRows(cell)) {
                        if (row[0] != ref.event) continue;
                        // Parameters count from 1, since position 0 is the event itself, and a
                        // setting of 0 takes them all. For the row {60,46,0} and event 60,
                        // parameter 1 gives 46, while 0 gives 46 and 0.
                        for (size_t i = 1; i < row.size(); ++i)
                            if (ref.parameter == 0 || static_cast<int>(i) == ref.parameter) named.push_back(row[i]);
                    }
                }
                // Built once per record and completed with the id by the small function below, so
                // both problem texts start alike.
                const std::string where = path + ": " + recordName(ref.tableKey, record) + " " + ref.member +
                                          (ref.event < 0 ? "" : " (event " + std::to_string(ref.event) + ")") +
                                          " names " + ref.namesKey + " ";
                auto naming = [&](int id) { return where + std::to_string(id); };
                for (int id : named) {
                    // Zero and negative numbers stand for no reference, which also covers items
                    // that do not start with a number, since atoi turns those into 0.
                    if (id <= 0) continue;
                    // Existence is tested first, so an id without a record brings one problem and
                    // is not also blamed for a missing event row.
                    if (!known.count(id)) {
                        report_.problems.push_back(naming(id) + ", which has no record");
                    } else if (!ref.carriesMember.empty() && !carries(ref.namesKey, id, ref.carriesMember, ref.carriesEvent)) {
                        report_.problems.push_back(naming(id) + ", whose " + ref.carriesMember + " has no row of event " +
                                                   std::to_string(ref.carriesEvent));
                    }
                }
            }
        }
    }

    // The armature called `name` in a shipped animation file, or null.
    const rapidjson::Value* armatureIn(const std::string& file, const std::string& name) {
        // Documents are cached behind pointers, and a failed parse is stored as null so that it is
        // not tried again. The armatures returned point into these documents, so the cache has to
        // keep them while checkAnimations works.
        auto it = animationFiles_.find(file);
        if (it == animationFiles_.end()) {
            auto doc = std::make_unique<rapidjson::Document>();
            std::string error;
            if (!parseJson(root_ / file, *doc, error)) doc.reset();  // reported by the scan
            it = animationFiles_.emplace(file, std::move(doc)).first;
        }
        const rapidjson::Document* doc = it->second.get();
        // The null test must come first, as it stands for a file that could not be parsed.
        if (!doc || !doc->IsObject() || !doc->HasMember("armatures") || !(*doc)["armatures"].IsArray()) return nullptr;
        for (const auto& arm : (*doc)["armatures"].GetArray())
            if (arm.IsObject() && arm.HasMember("name") && arm["name"].IsString() && name == arm["name"].GetString())
                return &arm;
        return nullptr;
    }

    static const rapidjson::Value* movementIn(const rapidjson::Value& armature, const std::string& name) {
        // A missing or misshapen list gives the same answer as an unknown name, and the caller
        // reports both as a missing movement.
        if (!armature.HasMember("movements") || !armature["movements"].IsArray()) return nullptr;
        for (const auto& mv : armature["movements"].GetArray())
            if (mv.IsObject() && mv.HasMember("name") && mv["name"].IsString() && name == mv["name"].GetString()) return &mv;
        return nullptr;
    }

    // A movement's length in frames: its "duration", else its last key frame + 1.
    static int movementLength(const rapidjson::Value& mv) {
        if (mv.HasMember("duration") && mv["duration"].IsInt()) return mv["duration"].GetInt();
        // Starting at -1 makes a movement without key frames come out as length 0. Key frames at
        // 0, 5 and 12 give 13, whichever bone holds the last one.
        int last = -1;
        if (mv.HasMember("bones") && mv["bones"].IsObject())
            for (const auto& bone : mv["bones"].GetObject())
                if (bone.value.IsArray())
                    for (const auto& key : bone.value.GetArray())
                        if (key.IsObject() && key.HasMember("frame") && key["frame"].IsInt())
                            last = std::max(last, key["frame"].GetInt());
        return last + 1;
    }

    // The pointer does not own its movement: it leads into a document held by `animationFiles_`.
    struct Movement {
        std::string file;
        const rapidjson::Value* value = nullptr;  // null: not shipped (reported elsewhere)
    };

    // Works in two steps. The first ties each animation id to its movement and reports broken
    // names; the second looks at the cells that play an animation and checks that the movement
    // ends with the expected event.
    void checkAnimations() {
        const Rules::Animations& rules = rules_.animations;
        if (rules.tableKey.empty()) return;
        std::string path;
        const rapidjson::Document* t = table(rules.tableKey, &path);
        if (!t) return;
        std::map<int, Movement> movements;
        auto text = [](const rapidjson::Value& record, const std::string& member) {
            return record.HasMember(member.c_str()) && record[member.c_str()].IsString()
                       ? std::string(record[member.c_str()].GetString())
                       : std::string();
        };
        for (const auto& record : t->GetArray()) {
            if (!record.IsObject()) continue;
            const std::string name = recordName(rules.tableKey, record);
            // Creates the entry before anything can fail, so an animation that could not be found
            // stays in the map with a null value. Records without an id share the key -1, which
            // the second step does not look up.
            Movement& m = movements[idOf(rules.tableKey, record)];
            m.file = resolve("", text(record, rules.file));
            if (m.file.empty()) continue;  // a missing file is a problem or pending already
            const std::string armature = text(record, rules.armature), movement = text(record, rules.movement);
            const rapidjson::Value* arm = armatureIn(m.file, armature);
            if (!arm) {
                report_.problems.push_back(path + ": " + name + ": " + m.file + " has no armature '" + armature + "'");
                continue;
            }
            m.value = movementIn(*arm, movement);
            if (!m.value)
                report_.problems.push_back(path + ": " + name + ": armature '" + armature + "' of " + m.file +
                                           " has no movement '" + movement + "'");
        }
        for (const Rules::EndEvent& end : rules.endEvents) {
            std::string rowsPath;
            const rapidjson::Document* rows = table(end.tableKey, &rowsPath);
            if (!rows) continue;
            for (const auto& record : rows->GetArray()) {
                if (!record.IsObject() || !record.HasMember(end.member.c_str()) || !record[end.member.c_str()].IsString())
                    continue;
                // The slot counts from zero over the flattened items, so in "{5,301,2}" slot 1 is
                // animation 301. A cell too short for the slot is skipped.
                std::vector<std::string> slots = splitList(record[end.member.c_str()].GetString());
                if (end.slot >= static_cast<int>(slots.size())) continue;
                const int ani = std::atoi(slots[end.slot].c_str());
                auto m = movements.find(ani);
                // Passes over cells that play nothing, ids unknown to the animation table and
                // movements already reported, because the end event can be judged only on a
                // movement that was found.
                if (ani <= 0 || m == movements.end() || !m->second.value) continue;
                const rapidjson::Value& mv = *m->second.value;
                // Frames count from zero, so a movement of 13 frames ends on frame 12.
                const int last = movementLength(mv) - 1;
                // Any one event with the right name on the last frame is enough. The same event on
                // an earlier frame does not count.
                bool ends = false;
                if (mv.HasMember("events") && mv["events"].IsArray())
                    for (const auto& e : mv["events"].GetArray())
                        ends = ends || (e.IsObject() && e.HasMember("name") && e["name"].IsString() &&
                                        end.name == e["name"].GetString() && e.HasMember("frame") && e["frame"].IsInt() &&
                                        e["frame"].GetInt() == last);
                if (!ends)
                    report_.problems.push_back(rowsPath + ": " + recordName(end.tableKey, record) + " plays animation " +
                                               std::to_string(ani) + " (" + m->second.file + "), which does not end with the frame event '" +
                                               end.name + "' on its last frame (" + std::to_string(last) + ")");
            }
        }
    }

    // The first pending entry covering a reference as written, or -1.
    int pendingEntry(const std::string& value) const {
        std::string path = normalised(value);
        if (path.empty()) path = value;
        // The first match wins, so a narrow pattern placed after a broader one gets no references
        // that both cover.
        for (size_t i = 0; i < rules_.pending.size(); ++i)
            if (globMatch(rules_.pending[i].pattern, path)) return static_cast<int>(i);
        return -1;
    }

    // True when the reference needs no problem line: it is shipped, or a pending entry covers it
    // (then it is noted as waiting). Shipped references are counted for their entry too, so an
    // entry whose files have all arrived is found.
    bool accounted(const std::string& file, const std::string& value, bool shipped) {
        int entry = pendingEntry(value);
        // Without a pending entry the answer is simply whether the file is there, and the caller
        // writes the problem.
        if (entry < 0) return shipped;
        if (shipped) {
            ++pendingShipped_[entry];
        } else {
            ++pendingWaiting_[entry];
            // Remembers which file made the reference, so reportPending can quote an example.
            report_.pending.push_back({static_cast<size_t>(entry), file, value});
        }
        return true;
    }

    void reportPending() {
        for (size_t i = 0; i < rules_.pending.size(); ++i) {
            const Rules::Pending& entry = rules_.pending[i];
            // One missing file keeps the entry alive, even if others it covers have arrived. Once
            // nothing is missing, the entry becomes a problem, which keeps the list from hiding
            // later losses.
            if (pendingWaiting_[i] > 0) {
                // The search always finds something here, because accounted() adds a use to the
                // report whenever it raises this counter.
                auto first = std::find_if(report_.pending.begin(), report_.pending.end(),
                                          [&](const Report::PendingUse& use) { return use.entry == i; });
                report_.notes.push_back("pending '" + entry.pattern + "' (" + entry.why + "): " +
                                        std::to_string(pendingWaiting_[i]) + " not shipped yet, such as " +
                                        (first->file.empty() ? "" : first->file + ": ") + "'" + first->value + "'");
            } else if (pendingShipped_[i] > 0) {
                report_.problems.push_back("pending entry '" + entry.pattern + "' is shipped now: remove it");
            } else {
                report_.problems.push_back("pending entry '" + entry.pattern +
                                           "' matches nothing the content names: remove it");
            }
        }
    }

    struct Table {
        rapidjson::Document doc;
        std::string path;
        // Stays false until the document is loaded and known to be an array, and table() then
        // returns null for it.
        bool ok = false;
    };

    fs::path root_;
    const Rules& rules_;
    rapidjson::Document config_;
    bool configRead_ = false, configOk_ = false;
    std::map<std::string, Table> tables_;
    std::map<std::string, std::set<int>> ids_;
    std::map<std::string, std::unique_ptr<rapidjson::Document>> animationFiles_;
    std::set<std::string> files_;
    std::map<std::string, std::string> frames_;  // frame name -> the atlas plist defining it
    std::vector<int> pendingWaiting_;
    std::vector<int> pendingShipped_;
    Report report_;
};

// Returns an empty list for a missing key or a value that is not an array, and passes over
// elements that are not strings. The caller must have checked that `doc` is an object.
std::vector<std::string> stringList(const rapidjson::Value& doc, const char* key) {
    std::vector<std::string> out;
    if (doc.HasMember(key) && doc[key].IsArray())
        for (const auto& v : doc[key].GetArray())
            if (v.IsString()) out.emplace_back(v.GetString());
    return out;
}

}  // namespace

bool globMatch(const std::string& pattern, const std::string& text) {
    // Iterative match with one backtrack point: the last `*` and where its run ended.
    size_t p = 0, t = 0, star = std::string::npos, resume = 0;
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
            ++p;
            ++t;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // The star first stands for nothing. Its position and the current place in the text
            // are saved, to come back to if the rest does not fit.
            star = p++;
            resume = t;
        } else if (star != std::string::npos) {
            // Lets the last star swallow one more character and tries again from there. For "a*bc"
            // on "abbc", the star takes nothing at first, "c" fails against the second "b", and
            // the retry with the star holding "b" succeeds.
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // The text is used up, so what is left of the pattern must have been stars, which can stand
    // for nothing. Any other leftover means that the text was too short.
    return p == pattern.size();
}

// Fills `rules` as it goes, so after a failure they may be half set. Some lists are replaced and
// others, such as the audio ids and pending entries, are added to, which is why a fresh object
// should be passed in.
bool loadRules(const std::string& path, Rules& rules, std::string& error) {
    rapidjson::Document doc;
    if (!parseJson(path, doc, error)) {
        error = path + " " + error;
        return false;
    }
    if (!doc.IsObject()) {
        error = path + ": the rules must be a JSON object";
        return false;
    }
    rules.searchPaths = stringList(doc, "searchPaths");
    rules.screens = stringList(doc, "screens");
    // An optional setting of the wrong type is treated like an absent one and leaves the value
    // already in `rules`.
    if (doc.HasMember("maxTexturesPerScreen") && doc["maxTexturesPerScreen"].IsInt())
        rules.maxTexturesPerScreen = doc["maxTexturesPerScreen"].GetInt();
    if (doc.HasMember("pictureIndex") && doc["pictureIndex"].IsString()) rules.pictureIndex = doc["pictureIndex"].GetString();
    rules.required = stringList(doc, "required");
    rules.extensions.clear();
    for (const std::string& ext : stringList(doc, "extensions")) rules.extensions.push_back(lower(ext));
    // Without endings no string would look like an asset, and the check would find nothing wrong
    // in any content. That is why an empty list is an error and not a default.
    if (rules.extensions.empty()) {
        error = path + ": \"extensions\" must list the endings of asset paths";
        return false;
    }
    if (doc.HasMember("audio") && doc["audio"].IsObject()) {
        const rapidjson::Value& audio = doc["audio"];
        if (audio.HasMember("index") && audio["index"].IsString()) rules.configIndex = audio["index"].GetString();
        if (audio.HasMember("tableKey") && audio["tableKey"].IsString()) rules.audioTableKey = audio["tableKey"].GetString();
        if (audio.HasMember("filePattern") && audio["filePattern"].IsString())
            rules.audioFilePattern = audio["filePattern"].GetString();
        // checkAudio replaces and cuts at the braces without testing for them, so a pattern that
        // lacks them has to be refused here.
        if (rules.audioFilePattern.find("{}") == std::string::npos) {
            error = path + ": audio.filePattern needs {} where the file name goes";
            return false;
        }
        // Ids as numbers or "first-last" ranges.
        if (audio.HasMember("ids") && audio["ids"].IsArray()) {
            for (const auto& v : audio["ids"].GetArray()) {
                // For a text, the condition itself fills both bounds, so its branch has nothing
                // left to do. "10-12" adds 10, 11 and 12, while "12-10" and "12" in quotes are
                // refused.
                int first = 0, last = 0;
                if (v.IsInt()) {
                    first = last = v.GetInt();
                } else if (v.IsString() && std::sscanf(v.GetString(), "%d-%d", &first, &last) == 2 && first <= last) {
                } else {
                    error = path + ": audio.ids holds numbers or \"first-last\" ranges";
                    return false;
                }
                for (int id = first; id <= last; ++id) rules.audioIds.push_back(id);
            }
        }
        // Incomplete entries in this list are skipped, whereas an incomplete entry of
        // ids.references below stops the loading.
        if (audio.HasMember("idColumns") && audio["idColumns"].IsArray())
            for (const auto& v : audio["idColumns"].GetArray())
                if (v.IsObject() && v.HasMember("table") && v["table"].IsString() && v.HasMember("member") &&
                    v["member"].IsString())
                    rules.audioIdColumns.push_back({v["table"].GetString(), v["member"].GetString()});
    }
    if (doc.HasMember("ids") && doc["ids"].IsObject()) {
        const rapidjson::Value& ids = doc["ids"];
        auto text = [](const rapidjson::Value& v, const char* key) {
            return v.IsObject() && v.HasMember(key) && v[key].IsString() ? std::string(v[key].GetString()) : std::string();
        };
        auto number = [](const rapidjson::Value& v, const char* key, int fallback) {
            return v.IsObject() && v.HasMember(key) && v[key].IsInt() ? v[key].GetInt() : fallback;
        };
        if (ids.HasMember("members") && ids["members"].IsObject())
            for (const auto& m : ids["members"].GetObject())
                if (m.value.IsString()) rules.idMembers[m.name.GetString()] = m.value.GetString();
        if (ids.HasMember("references") && ids["references"].IsArray())
            for (const auto& v : ids["references"].GetArray()) {
                // The fallbacks have a meaning in checkIds: event -1 reads the cell as a plain
                // list, and parameter 0 takes the numbers after the event.
                Rules::IdReference ref{text(v, "table"), text(v, "member"), number(v, "event", -1),
                                       number(v, "parameter", 0), text(v, "names")};
                if (v.HasMember("carries") && v["carries"].IsObject()) {
                    ref.carriesMember = text(v["carries"], "member");
                    ref.carriesEvent = number(v["carries"], "event", -1);
                    // A row's first number is compared with this event, and -1 is the mark for a
                    // value not given, so the two members must come together.
                    if (ref.carriesMember.empty() || ref.carriesEvent < 0) {
                        error = path + ": \"carries\" names the event cell (\"member\") and the \"event\" its row starts with";
                        return false;
                    }
                }
                if (ref.tableKey.empty() || ref.member.empty() || ref.namesKey.empty()) {
                    error = path + ": every ids.references entry needs a \"table\", a \"member\" and what it \"names\"";
                    return false;
                }
                rules.idReferences.push_back(std::move(ref));
            }
        if (ids.HasMember("animations") && ids["animations"].IsObject()) {
            const rapidjson::Value& a = ids["animations"];
            // Members that are not given become empty texts. An empty table key is what switches
            // the animation check off.
            rules.animations = {text(a, "table"), text(a, "file"), text(a, "armature"), text(a, "movement"), {}};
            if (a.HasMember("endEvents") && a["endEvents"].IsArray())
                for (const auto& e : a["endEvents"].GetArray())
                    rules.animations.endEvents.push_back({text(e, "table"), text(e, "member"), number(e, "slot", 0),
                                                          text(e, "name")});
        }
    }
    if (doc.HasMember("pending")) {
        if (!doc["pending"].IsArray()) {
            error = path + ": \"pending\" must be a list of {\"pattern\", \"why\"} objects";
            return false;
        }
        for (const auto& v : doc["pending"].GetArray()) {
            auto text = [&](const char* key) {
                return v.IsObject() && v.HasMember(key) && v[key].IsString() ? std::string(v[key].GetString()) : std::string();
            };
            Rules::Pending entry{text("pattern"), text("why")};
            // The reason is required because it is printed in the note on files still waited for.
            // A leading slash is refused since cleaned paths do not have one and the pattern would
            // not match them.
            if (entry.pattern.empty() || entry.why.empty() || entry.pattern.front() == '/') {
                error = path + ": every pending entry needs a relative \"pattern\" and a \"why\"";
                return false;
            }
            rules.pending.push_back(std::move(entry));
        }
    }
    return true;
}

// The Checker lives just for this call, so `rules` need not outlast it, and the report is returned
// by value.
Report check(const std::string& root, const Rules& rules) {
    return Checker(root, rules).run();
}

}  // namespace contentcheck

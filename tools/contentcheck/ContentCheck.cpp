/*
 * Collects the paths of the shipped files and the frame names of the atlases, then tests each
 * reference found in content, rules and tables against those two sets. loadRules turns the rule
 * file into a Rules object, and check hands it to a Checker that is used for one run. Checker::run
 * fixes the order: list the files, read every JSON file and plist, and only then judge values,
 * required files, audio and table links. Asset paths pass through resolve and accounted, which
 * finds the file and keeps the tally of pending entries; reportPending reads that tally at the
 * very end.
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

// Binary mode leaves the bytes as they are on disk, so a parse error's byte offset fits the file.
// An empty file counts as read and gives an empty text, which the JSON parser then refuses.
bool readText(const fs::path& path, std::string& out) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream text;
    text << file.rdbuf();
    out = text.str();
    return true;
}

// The characters go through unsigned char because std::tolower is undefined for negative values,
// which the bytes of UTF-8 text can be.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The length is compared first, since the subtraction would wrap around for a text shorter than
// the suffix.
bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The error says only what is wrong; callers put the file name in front. A caller that gets false
// must not use doc.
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
    // Member names are not collected, so an asset path used as a key is not a reference. The
    // length is passed along, which keeps a string with an embedded null whole.
    if (value.IsString()) {
        out.emplace_back(value.GetString(), value.GetStringLength());
    } else if (value.IsArray()) {
        for (const auto& element : value.GetArray()) jsonStrings(element, out);
    } else if (value.IsObject()) {
        for (const auto& member : value.GetObject()) jsonStrings(member.value, out);
    }
}

// The value following a <key> in a plist dict.
pugi::xml_node plistValue(pugi::xml_node dict, const char* key) {
    // A plist dict holds key and value as neighbours, so the value is simply the next sibling.
    // When the key is absent the result is a null node, whose name is empty; callers can test the
    // name without a separate check.
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
        if (std::string(k.text().get()) == key) return k.next_sibling();
    return {};
}

// "a/./b/../c" -> "a/c"; empty when the path climbs above the root.
std::string normalised(const std::string& path) {
    // Works on the text alone and never touches the disk, so folders in the path need not exist.
    // Empty parts are dropped, which also removes a leading slash: "/ui/a.png" becomes "ui/a.png".
    // A caller that cares about absolute paths has to look before folding.
    std::vector<std::string> parts;
    std::stringstream stream(path);
    std::string part;
    while (std::getline(stream, part, '/')) {
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // Nothing is left to climb out of, so the path leaves the root. "../a.png" ends here,
            // while "ui/fx/../a.png" becomes "ui/a.png".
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

// Brackets and commas all act as separators, so nesting is flattened: "{{0,0},{4,4}}" gives 0, 0,
// 4, 4. Empty items vanish and whitespace is dropped, so "{ui/a.png, btn_ok.png}" gives two clean
// names. A text without any separator comes back as one item.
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

// The event rows of a text such as "[{68,80,0,2025}.{72}]": the numbers of each brace group.
std::vector<std::vector<int>> eventRows(const std::string& text) {
    // "[{68,80,0,2025}.{72}]" gives two rows, {68,80,0,2025} and {72}. An empty group "{}" gives
    // an empty row, so callers must check for that before reading row[0].
    std::vector<std::vector<int>> rows;
    std::string number;
    bool open = false;
    // Numbers outside a brace group are thrown away. The test of `open` also guarantees that a row
    // exists before rows.back() is used.
    auto flush = [&] {
        if (!number.empty() && open) rows.back().push_back(std::atoi(number.c_str()));
        number.clear();
    };
    for (char c : text) {
        if (c == '{') {
            rows.emplace_back();
            open = true;
        } else if (c == '}' || c == ',') {
            // The number has to be flushed while the group is still open; closing first would lose
            // the last number of each row.
            flush();
            if (c == '}') open = false;
        } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '-') {
            number += c;
        }
    }
    return rows;
}

// The ids a member holds: an int, or the numbers of a brace list.
std::vector<int> idsOf(const rapidjson::Value& value) {
    // A string without braces works as well: "7" gives the single id 7. A value that is neither an
    // int nor a string holds no ids. Text that is not a number becomes 0.
    std::vector<int> ids;
    if (value.IsInt()) {
        ids.push_back(value.GetInt());
    } else if (value.IsString()) {
        for (const std::string& item : splitList(value.GetString())) ids.push_back(std::atoi(item.c_str()));
    }
    return ids;
}

// Writes a row back in the form the tables use, such as {60,8,1}, so that a problem line can be
// searched for in the table.
std::string rowText(const std::vector<int>& row) {
    std::string text = "{";
    for (size_t i = 0; i < row.size(); ++i) text += (i ? "," : "") + std::to_string(row[i]);
    return text + "}";
}

// Good for one run: the report and the pending counters only ever grow. It keeps a reference to
// the rules, which must outlive it; check() meets both conditions by making a new one for each
// call.
class Checker {
public:
    // Both counters get one slot per pending entry and share its index with rules_.pending.
    Checker(const fs::path& root, const Rules& rules)
        : root_(root), rules_(rules), pendingWaiting_(rules.pending.size()), pendingShipped_(rules.pending.size()) {}

    Report run() {
        std::error_code ec;
        // The error_code form turns a root that is missing or cannot be examined into a problem
        // line instead of an exception.
        if (!fs::is_directory(root_, ec)) {
            report_.problems.push_back(root_.string() + ": the resource root does not exist");
            return report_;
        }
        // Has to come first, as resolve() answers from the list built here.
        listFiles();
        // References are held back until every file is read. A layout early in the order may name
        // a frame of an atlas read later, and judging it at once would report a missing picture.
        std::vector<std::pair<std::string, std::vector<std::string>>> references;
        for (const std::string& file : files_) {
            std::string ext = lower(fs::path(file).extension().string());
            if (ext != ".json" && ext != ".plist") continue;
            ++report_.filesScanned;
            std::vector<std::string> strings;
            // A file that does not parse has added its own problem, and none of its strings are
            // checked.
            if (ext == ".json" ? readJsonFile(file, strings) : readPlistFile(file, strings))
                references.emplace_back(file, std::move(strings));
        }
        for (const auto& [file, strings] : references)
            for (const std::string& value : strings) checkValue(file, value);
        // The empty file name means there is no naming folder, so only the root and the search
        // paths are tried. It also marks a pending use as named by the code.
        for (const std::string& path : rules_.required)
            if (!accounted("", path, !resolve("", path).empty()))
                report_.problems.push_back("the code names '" + path + "', which is not shipped");
        checkAudio();
        checkLinks();
        // Must follow the checks that call accounted(); run any earlier, it would call an entry
        // unmatched whose reference had not been looked at yet.
        reportPending();
        return report_;
    }

private:
    // Paths are stored relative to the root with forward slashes on every platform, the form in
    // which assets are named. The set keeps them sorted, so the report comes out in the same order
    // on each run.
    void listFiles() {
        for (auto it = fs::recursive_directory_iterator(root_); it != fs::recursive_directory_iterator(); ++it) {
            std::string name = it->path().filename().string();
            if (!name.empty() && name[0] == '.') {
                // Skipping the entry alone would still descend into the folder and list what lies
                // beneath a hidden one.
                if (it->is_directory()) it.disable_recursion_pending();
                continue;
            }
            if (it->is_regular_file()) files_.insert(fs::relative(it->path(), root_).generic_string());
        }
    }

    // The strings are copied out, so they stay valid after the document is gone.
    bool readJsonFile(const std::string& file, std::vector<std::string>& strings) {
        rapidjson::Document doc;
        std::string error;
        if (!parseJson(root_ / file, doc, error)) {
            report_.problems.push_back(file + ": " + error);
            return false;
        }
        jsonStrings(doc, strings);
        return true;
    }

    // Handles atlases and particle files alike: both need a root dict, and only an atlas has
    // frames to add to frames_.
    bool readPlistFile(const std::string& file, std::vector<std::string>& strings) {
        pugi::xml_document doc;
        pugi::xml_parse_result parsed = doc.load_file((root_ / file).c_str());
        pugi::xml_node dict = doc.child("plist").child("dict");
        // Two failures meet here: text that is not well-formed XML, reported with the parser's own
        // description, and sound XML without the <plist><dict> frame.
        if (!parsed || !dict) {
            report_.problems.push_back(file + ": is not a plist with a root dict (" +
                                       std::string(parsed ? "no <plist><dict>" : parsed.description()) + ")");
            return false;
        }
        // An atlas: its frame names are keys, not references, and become known frames.
        pugi::xml_node frames = plistValue(dict, "frames");
        // A plist without "frames" gives a null node with an empty name, and so adds none.
        if (std::string(frames.name()) == "dict")
            for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key"))
                frames_.insert(key.text().get());
        // Takes string elements at any depth. Frame rectangles come along too, but their numbers
        // are sorted out later because they do not end in an asset extension.
        for (const pugi::xpath_node& node : doc.select_nodes("//string")) strings.push_back(node.node().text().get());
        return true;
    }

    // Names with a printf pattern and URLs are turned away first. The value must be longer than
    // the extension, so a bare ".png" is not a reference. Only the comparison is in lower case;
    // "fonts/handsean.TTF" matches ".ttf" and is still looked up as written.
    bool looksLikeAsset(const std::string& value) const {
        if (value.find('%') != std::string::npos || value.find("://") != std::string::npos) return false;
        std::string l = lower(value);
        for (const std::string& ext : rules_.extensions)
            if (endsWith(l, ext) && l.size() > ext.size()) return true;
        return false;
    }

    // The shipped file `value` names from `file` (root, search paths, then the file's folder),
    // or empty.
    std::string resolve(const std::string& file, const std::string& value) const {
        // The first candidate that exists wins. With search paths ui/bg640x1136, data and ui,
        // "a.png" is tried as a.png, ui/bg640x1136/a.png, data/a.png and ui/a.png. The match is
        // exact in case, even where the file system would be more forgiving.
        std::vector<std::string> candidates = {value};
        for (const std::string& search : rules_.searchPaths) candidates.push_back(search + "/" + value);
        std::string folder = fs::path(file).parent_path().generic_string();
        if (!folder.empty()) candidates.push_back(folder + "/" + value);
        for (const std::string& candidate : candidates) {
            std::string path = normalised(candidate);
            // An empty path is a candidate that climbed above the root; another one may still fold
            // to a shipped file, so the search goes on.
            if (!path.empty() && files_.count(path)) return path;
        }
        return {};
    }

    // The recursion goes one level deep at most, because splitList leaves no bracket in its items.
    // Each element is then counted and reported as a reference of its own.
    void checkValue(const std::string& file, const std::string& value) {
        if (!value.empty() && (value.front() == '{' || value.front() == '[')) {
            for (const std::string& item : splitList(value)) checkValue(file, item);
            return;
        }
        if (!looksLikeAsset(value)) return;
        ++report_.referencesChecked;
        // Has to come before resolve(), which would fold the leading slash away and accept
        // "/ui/a.png" as ui/a.png. Returning here also means that no pending entry can excuse an
        // absolute path.
        if (value.front() == '/') {
            report_.problems.push_back(file + ": '" + value + "' is an absolute path; assets are named relative to the root");
            return;
        }
        std::string l = lower(value);
        // Only pictures may be frame names. A frame is looked up exactly as written, without
        // search paths or folding.
        bool picture = endsWith(l, ".png") || endsWith(l, ".jpg") || endsWith(l, ".jpeg");
        bool shipped = !resolve(file, value).empty() || (picture && frames_.count(value));
        // Called for shipped references too, since that is how an entry with nothing left to wait
        // for is noticed.
        if (accounted(file, value, shipped)) return;
        report_.problems.push_back(file + ": '" + value + "' is " +
                                   (picture ? "neither a shipped file nor a frame of a shipped atlas"
                                            : "not a shipped file"));
    }

    // Reads the table the configuration index names under `key`; false with a note or problem.
    bool loadTable(const rapidjson::Value& index, const std::string& key, rapidjson::Document& table,
                   std::string& tablePath) {
        // FindMember needs an object, so callers must have checked the index. A key that is absent
        // or holds no string is reported here because no other check would see it.
        auto member = index.FindMember(key.c_str());
        if (member == index.MemberEnd() || !member->value.IsString()) {
            report_.problems.push_back(rules_.configIndex + ": no path for the table \"" + key + "\"");
            return false;
        }
        // The index may leave out the folder: "item.json" becomes data/item.json when "data" is a
        // search path.
        tablePath = resolve("", member->value.GetString());
        if (tablePath.empty()) return false;  // reported as a missing file by the generic check
        std::string error;
        if (!parseJson(root_ / tablePath, table, error)) return false;  // reported by the scan
        if (!table.IsArray()) {
            report_.problems.push_back(tablePath + ": a table's root must be an array");
            return false;
        }
        return true;
    }

    // With neither ids nor columns in the rules the audio table is not examined at all. The steps
    // build on each other: the records fill `playable` and `recorded`, and the leftover files, the
    // code's ids and the table columns are then compared with those sets.
    void checkAudio() {
        if (rules_.audioIds.empty() && rules_.audioIdColumns.empty()) return;
        // Tables that do not exist yet are a note and not a problem, so the check can pass before
        // the first table is written.
        if (!files_.count(rules_.configIndex)) {
            report_.notes.push_back("no " + rules_.configIndex + " yet: the audio ids wait for the tables");
            return;
        }
        rapidjson::Document config;
        std::string error;
        if (!parseJson(root_ / rules_.configIndex, config, error)) return;  // reported by the scan
        if (!config.IsArray() || config.Empty() || !config[0].IsObject()) {
            report_.problems.push_back(rules_.configIndex + ": the index must be an array whose first element is an object");
            return;
        }
        const rapidjson::Value& index = config[0];
        rapidjson::Document audio;
        std::string audioPath;
        if (!loadTable(index, rules_.audioTableKey, audio, audioPath)) return;

        // Ids that have a sound, shipped or pending.
        std::set<int> playable;
        // The path of each record with a file, whether or not it is shipped.
        std::set<std::string> recorded;
        for (const auto& record : audio.GetArray()) {
            if (!record.IsObject() || !record.HasMember("ID") || !record["ID"].IsInt()) {
                report_.problems.push_back(audioPath + ": a record without an integer \"ID\"");
                continue;
            }
            int id = record["ID"].GetInt();
            if (!record.HasMember("File") || !record["File"].IsString()) {
                report_.problems.push_back(audioPath + ": audio " + std::to_string(id) + " has no \"File\"");
                continue;
            }
            // "click" with the pattern "sound/android/{}.ogg" gives sound/android/click.ogg. The
            // pattern must contain {}: loadRules refuses one without it, and replace would throw
            // here if find came back empty-handed.
            std::string path = rules_.audioFilePattern;
            path.replace(path.find("{}"), 2, record["File"].GetString());
            ++report_.referencesChecked;
            // Folded in the same way as the paths in files_, so the two can be compared below.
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
        // The text around {} tells which shipped files are sounds: with the default pattern, those
        // that start with sound/android/ and end in .ogg.
        std::string prefix = rules_.audioFilePattern.substr(0, slot), suffix = rules_.audioFilePattern.substr(slot + 2);
        for (const std::string& shipped : files_) {
            // The strict length comparison leaves room for at least one character of a name and
            // keeps prefix and suffix from overlapping.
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
            // Skips this column only; the remaining ones are still checked.
            if (!loadTable(index, column.tableKey, table, tablePath)) continue;
            for (const auto& record : table.GetArray()) {
                if (!record.IsObject() || !record.HasMember(column.member.c_str())) continue;
                const rapidjson::Value& cell = record[column.member.c_str()];
                if (!cell.IsString()) continue;
                for (const std::string& item : splitList(cell.GetString())) {
                    int id = std::atoi(item.c_str());
                    // Negative numbers mean no sound, but 0 is looked up like any other id. In
                    // "{1,-1,14,9}" the ids 1, 14 and 9 are looked up.
                    if (id >= 0 && !playable.count(id))
                        report_.problems.push_back(tablePath + ": " + column.member + " names audio id " + item +
                                                   ", which has no sound in " + audioPath);
                }
            }
        }
    }

    // One table of the index, its records by id.
    struct Table {
        std::string path;
        rapidjson::Document doc;
        // The pointers lead into doc, so they hold only while doc lives and is not changed. When
        // two records share an id, the later one takes the place of the earlier.
        std::map<int, const rapidjson::Value*> records;
    };

    // Follows each link from the records of one table to those of another. Per record it first
    // gathers the ids the member names, then tests each against the target table and, where the
    // link asks for it, against the event rows of the record found.
    void checkLinks() {
        if (rules_.links.empty()) return;
        if (!files_.count(rules_.configIndex)) {
            report_.notes.push_back("no " + rules_.configIndex + " yet: the table links wait for the tables");
            return;
        }
        rapidjson::Document config;
        std::string error;
        if (!parseJson(root_ / rules_.configIndex, config, error)) return;  // reported by the scan
        if (!config.IsArray() || config.Empty() || !config[0].IsObject()) return;  // reported by the audio check
        std::map<std::string, std::unique_ptr<Table>> tables;
        // Loads a table on first use and keeps the result. A failed load is kept as a null
        // pointer, so a table that several links share is parsed once and its failure reported
        // once.
        auto table = [&](const std::string& key) -> Table* {
            auto found = tables.find(key);
            if (found != tables.end()) return found->second.get();
            auto loaded = std::make_unique<Table>();
            auto idMember = rules_.idMembers.find(key);
            if (idMember == rules_.idMembers.end()) {
                report_.problems.push_back("the links name the table \"" + key + "\", which has no id member in the rules");
                loaded.reset();
            } else if (!loadTable(config[0], key, loaded->doc, loaded->path)) {
                loaded.reset();
            } else {
                // A record whose id is missing or no integer stays out of the map, so a link that
                // names it finds no record.
                for (const auto& record : loaded->doc.GetArray()) {
                    auto id = record.IsObject() ? record.FindMember(idMember->second.c_str()) : record.MemberEnd();
                    if (record.IsObject() && id != record.MemberEnd() && id->value.IsInt())
                        loaded->records[id->value.GetInt()] = &record;
                }
            }
            return (tables[key] = std::move(loaded)).get();
        };
        for (const Rules::Link& link : rules_.links) {
            Table* from = table(link.table);
            Table* to = table(link.to);
            // The failure has been reported already when the table was loaded, so the link is
            // passed over without another line.
            if (!from || !to) continue;
            for (const auto& [id, record] : from->records) {
                auto member = record->FindMember(link.member.c_str());
                // A record without the member names nothing, which is not a problem.
                if (member == record->MemberEnd()) continue;
                const std::string where = from->path + ": " + link.table + " " + std::to_string(id) + ": " + link.member;
                std::vector<std::pair<int, std::string>> named;  // id, and the row naming it
                // Without an event the member is an id or a plain list of ids. With one it is an
                // event-row cell, and the ids sit at fixed positions of the matching rows.
                if (link.event < 0) {
                    for (int value : idsOf(member->value)) named.emplace_back(value, "");
                } else if (member->value.IsString()) {
                    for (const std::vector<int>& row : eventRows(member->value.GetString())) {
                        if (row.empty() || row[0] != link.event) continue;
                        // The positions count from the event number at 0, so for {60,8,1} position
                        // 1 is the id 8. A row too short for the position is reported, and the
                        // other positions are still read.
                        for (int param : link.params) {
                            if (param < static_cast<int>(row.size()))
                                named.emplace_back(row[param], " " + rowText(row));
                            else
                                report_.problems.push_back(where + " " + rowText(row) + " has no element " +
                                                           std::to_string(param));
                        }
                    }
                }
                for (const auto& [value, row] : named) {
                    // Negative values mean no reference. Any other number with that meaning, such
                    // as 0, has to be listed in the link's `none`; otherwise it is looked up as an
                    // id.
                    if (value < 0 || std::find(link.none.begin(), link.none.end(), value) != link.none.end()) continue;
                    ++report_.referencesChecked;
                    auto target = to->records.find(value);
                    if (target == to->records.end()) {
                        report_.problems.push_back(where + row + " names " + link.to + " " + std::to_string(value) +
                                                   ", which has no record in " + to->path);
                        continue;
                    }
                    // The last step is only for links that also demand something of the record
                    // they name.
                    if (link.havingMember.empty()) continue;
                    auto having = target->second->FindMember(link.havingMember.c_str());
                    bool has = false;
                    // A member that is missing or holds no string counts as having no such row, so
                    // the link is reported. Otherwise one row that starts with the wanted event is
                    // enough.
                    if (having != target->second->MemberEnd() && having->value.IsString())
                        for (const std::vector<int>& r : eventRows(having->value.GetString()))
                            has = has || (!r.empty() && r[0] == link.havingEvent);
                    if (!has)
                        report_.problems.push_back(where + row + " names " + link.to + " " + std::to_string(value) +
                                                   ", whose " + link.havingMember + " has no {" +
                                                   std::to_string(link.havingEvent) + "} row");
                }
            }
        }
    }

    // The first pending entry covering a reference as written, or -1.
    int pendingEntry(const std::string& value) const {
        std::string path = normalised(value);
        if (path.empty()) path = value;
        // The first match takes the reference. Where two patterns overlap, the later one gets no
        // count for it and may end up reported as matching nothing.
        for (size_t i = 0; i < rules_.pending.size(); ++i)
            if (globMatch(rules_.pending[i].pattern, path)) return static_cast<int>(i);
        return -1;
    }

    // True when the reference needs no problem line: it is shipped, or a pending entry covers it
    // (then it is noted as waiting). Shipped references are counted for their entry too, so an
    // entry whose files have all arrived is found.
    bool accounted(const std::string& file, const std::string& value, bool shipped) {
        // Call it once per reference: each call raises a counter, and for a missing file also adds
        // a line to the pending list.
        int entry = pendingEntry(value);
        // Without an entry the answer is simply whether the reference is shipped.
        if (entry < 0) return shipped;
        if (shipped) {
            ++pendingShipped_[entry];
        } else {
            ++pendingWaiting_[entry];
            report_.pending.push_back({static_cast<size_t>(entry), file, value});
        }
        return true;
    }

    // Each entry ends in exactly one of three ways: waiting, fully shipped, or never matched.
    // Waiting wins: with five references shipped and one missing the entry stays a note, and only
    // when the last one arrives does it become a problem.
    void reportPending() {
        for (size_t i = 0; i < rules_.pending.size(); ++i) {
            const Rules::Pending& entry = rules_.pending[i];
            if (pendingWaiting_[i] > 0) {
                // The search finds an element whenever the counter is above zero, because
                // accounted() raises the counter and stores the use together. That is why `first`
                // is used without a check.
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

    fs::path root_;
    const Rules& rules_;
    // Relative to the root, with forward slashes.
    std::set<std::string> files_;
    // Frame names from all atlases together, so a name counts wherever its atlas lies.
    std::set<std::string> frames_;
    // Missing references per pending entry; the vector below counts the shipped ones.
    std::vector<int> pendingWaiting_;
    std::vector<int> pendingShipped_;
    Report report_;
};

// A missing key or a value that is no list gives an empty list, and elements that are not strings
// are passed over. The document must be an object, which loadRules checks before the first call.
std::vector<std::string> stringList(const rapidjson::Value& doc, const char* key) {
    std::vector<std::string> out;
    if (doc.HasMember(key) && doc[key].IsArray())
        for (const auto& v : doc[key].GetArray())
            if (v.IsString()) out.emplace_back(v.GetString());
    return out;
}

}  // namespace

// "a*b*c" on "abxbc": the first star takes nothing and "b" matches, then the second star grows
// over "xb" until "c" fits. Going back to the last star only is enough, since an earlier star with
// the shortest possible run leaves the most text for the rest.
bool globMatch(const std::string& pattern, const std::string& text) {
    // Iterative match with one backtrack point: the last `*` and where its run ended.
    size_t p = 0, t = 0, star = std::string::npos, resume = 0;
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
            ++p;
            ++t;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = t;
        } else if (star != std::string::npos) {
            // Lets the last star take one more character and tries the rest of the pattern again
            // from there.
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // The text is used up, so the pattern matches only if nothing but stars was left; this is how
    // "*" matches the empty text.
    return p == pattern.size();
}

// Keys that are absent leave the defaults of Rules in place, while ids, columns, links and pending
// entries are appended, so pass a fresh object. On false the object may be partly filled and
// should not be used.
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
    rules.required = stringList(doc, "required");
    rules.extensions.clear();
    // Stored in lower case because looksLikeAsset compares them with a lowered value; ".PNG" left
    // as it is would match nothing.
    for (const std::string& ext : stringList(doc, "extensions")) rules.extensions.push_back(lower(ext));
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
        // Tests the pattern in force, default or given, so that checkAudio can rely on finding the
        // braces.
        if (rules.audioFilePattern.find("{}") == std::string::npos) {
            error = path + ": audio.filePattern needs {} where the file name goes";
            return false;
        }
        // Ids as numbers or "first-last" ranges.
        if (audio.HasMember("ids") && audio["ids"].IsArray()) {
            for (const auto& v : audio["ids"].GetArray()) {
                int first = 0, last = 0;
                // The branch for a range is empty because sscanf has already set both ends:
                // "200-202" gives 200, 201 and 202. "9-3" fails the order test, and a lone number
                // in quotes fails because only one value is read.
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
        // Unlike a bad id, an entry without both strings is passed over without an error.
        if (audio.HasMember("idColumns") && audio["idColumns"].IsArray())
            for (const auto& v : audio["idColumns"].GetArray())
                if (v.IsObject() && v.HasMember("table") && v["table"].IsString() && v.HasMember("member") &&
                    v["member"].IsString())
                    rules.audioIdColumns.push_back({v["table"].GetString(), v["member"].GetString()});
    }
    if (doc.HasMember("links")) {
        const rapidjson::Value& links = doc["links"];
        // Returns false so that a caller can set the message and leave in one statement.
        auto bad = [&](const std::string& why) {
            error = path + ": links: " + why;
            return false;
        };
        if (!links.IsObject() || !links.HasMember("ids") || !links["ids"].IsObject() || !links.HasMember("refs") ||
            !links["refs"].IsArray())
            return bad("an object with \"ids\" (table -> id member) and \"refs\" (a list)");
        // Read before the refs, each of which is tested against this map.
        for (const auto& m : links["ids"].GetObject()) {
            if (!m.value.IsString()) return bad("every id member is a string");
            rules.idMembers[m.name.GetString()] = m.value.GetString();
        }
        for (const auto& v : links["refs"].GetArray()) {
            // Gives an empty string for an absent key, a wrong type or an entry that is no object,
            // so a single test for emptiness covers all three.
            auto text = [&](const char* key) {
                return v.IsObject() && v.HasMember(key) && v[key].IsString() ? std::string(v[key].GetString()) : std::string();
            };
            auto ints = [&](const char* key) {
                std::vector<int> out;
                if (v.IsObject() && v.HasMember(key) && v[key].IsArray())
                    for (const auto& n : v[key].GetArray())
                        if (n.IsInt()) out.push_back(n.GetInt());
                return out;
            };
            Rules::Link link;
            link.table = text("table");
            link.member = text("member");
            link.to = text("to");
            link.params = ints("params");
            link.none = ints("none");
            link.havingMember = text("havingMember");
            if (v.IsObject() && v.HasMember("event") && v["event"].IsInt()) link.event = v["event"].GetInt();
            if (v.IsObject() && v.HasMember("havingEvent") && v["havingEvent"].IsInt())
                link.havingEvent = v["havingEvent"].GetInt();
            if (link.table.empty() || link.member.empty() || link.to.empty())
                return bad("every ref needs \"table\", \"member\" and \"to\"");
            // True in the two bad cases: an event without positions to read, and positions without
            // an event. The member then could not be read as either form.
            if ((link.event >= 0) == link.params.empty())
                return bad(link.table + "." + link.member + ": \"event\" and \"params\" go together");
            // The same for the second pair: the member to look in and the event to look for are
            // given together or not at all.
            if (link.havingMember.empty() != (link.havingEvent < 0))
                return bad(link.table + "." + link.member + ": \"havingMember\" and \"havingEvent\" go together");
            // Finding a typo in a table key here stops the run with a rules error before any
            // content is looked at.
            if (!rules.idMembers.count(link.table) || !rules.idMembers.count(link.to))
                return bad(link.table + "." + link.member + ": both tables need an id member in \"ids\"");
            rules.links.push_back(std::move(link));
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
            // A leading slash is refused because patterns are compared with folded paths, which
            // have none, so such an entry would wait for nothing. An empty `why` is refused too,
            // as the note shows it as the reason.
            if (entry.pattern.empty() || entry.why.empty() || entry.pattern.front() == '/') {
                error = path + ": every pending entry needs a relative \"pattern\" and a \"why\"";
                return false;
            }
            rules.pending.push_back(std::move(entry));
        }
    }
    return true;
}

// The Checker lives only for this statement, so its reference to the rules cannot outlast them;
// the report is returned by value.
Report check(const std::string& root, const Rules& rules) {
    return Checker(root, rules).run();
}

}  // namespace contentcheck

/*
 * Reads an XML property list into a tree of PlistValue and answers typed questions about it.
 * loadFile finds and reads the file, parse has pugixml build the XML tree and picks the first
 * element under <plist>, and PlistBuilder converts that element recursively. In a dictionary keys_
 * and items_ run in step, the key at an index belonging to the item at the same index. The lookups
 * by key go through find and then the matching conversion, with one fallback for both.
 */
#include "engine/platform/Plist.h"

#include <cstdio>
#include <cstdlib>

#include <pugixml.hpp>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
// Real files nest a few levels; a broken one must not recurse through the whole stack.
constexpr int kMaxDepth = 64;
}  // namespace

// Fills `out` by appending, so it must start as an empty value. When build returns false, `out`
// may hold the part read before the failure, and `error` says why.
struct PlistBuilder {
    static bool build(const pugi::xml_node& n, PlistValue& out, std::string& error, int depth = 0) {
        std::string tag = n.name();
        // The outermost element has depth 0, so a container at depth 64 is accepted and one at 65
        // refused. Plain values do not recurse and need no limit.
        if (depth > kMaxDepth && (tag == "dict" || tag == "array")) {
            error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
            return false;
        }
        if (tag == "dict") {
            out.type_ = PlistValue::Type::Dict;
            for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
                // Passes over comments and other nodes that are not elements.
                if (c.type() != pugi::node_element) continue;
                if (std::string(c.name()) != "key") {
                    error = "a dictionary entry without a <key>";
                    return false;
                }
                // The value is the next element after the key, whatever non-element nodes stand
                // between them.
                pugi::xml_node v = c.next_sibling();
                while (v && v.type() != pugi::node_element) v = v.next_sibling();
                if (!v) {
                    error = std::string("key \"") + c.text().get() + "\" without a value";
                    return false;
                }
                PlistValue item;
                // The item is complete before either list grows, so a failure cannot leave a key
                // without its item.
                if (!build(v, item, error, depth + 1)) return false;
                out.keys_.push_back(c.text().get());
                out.items_.push_back(std::move(item));
                // Moves onto the value, so the loop's own step goes to the next key; otherwise the
                // value would be taken for an entry without a key.
                c = v;
            }
        } else if (tag == "array") {
            out.type_ = PlistValue::Type::Array;
            for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
                if (c.type() != pugi::node_element) continue;
                PlistValue item;
                if (!build(c, item, error, depth + 1)) return false;
                out.items_.push_back(std::move(item));
            }
        } else if (tag == "string" || tag == "date" || tag == "data") {
            // Dates and data stay as the text in the file; data is not decoded.
            out.type_ = PlistValue::Type::String;
            out.text_ = n.text().get();
        } else if (tag == "integer" || tag == "real") {
            out.type_ = tag == "integer" ? PlistValue::Type::Integer : PlistValue::Type::Real;
            out.text_ = n.text().get();
            char* end = nullptr;
            // The text is kept beside the number, so asString gives "1.50" as written. If strtod
            // consumes nothing, as with "abc" or an empty element, the whole parse fails.
            out.number_ = std::strtod(out.text_.c_str(), &end);
            if (end == out.text_.c_str()) {
                error = "<" + tag + "> \"" + out.text_ + "\" is not a number";
                return false;
            }
        } else if (tag == "true" || tag == "false") {
            out.type_ = PlistValue::Type::Bool;
            out.bool_ = tag == "true";
        } else {
            error = "unknown element <" + tag + ">";
            return false;
        }
        return true;
    }
};

// Searches in file order, so the first of two equal keys wins. The pointer leads into items_ and
// is valid only while this value is neither changed nor destroyed.
const PlistValue* PlistValue::find(const std::string& key) const {
    if (type_ != Type::Dict) return nullptr;
    for (size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == key) return &items_[i];
    return nullptr;
}

std::string PlistValue::asString(const std::string& fallback) const {
    switch (type_) {
        case Type::String: case Type::Integer: case Type::Real: return text_;
        case Type::Bool: return bool_ ? "true" : "false";
        // Dictionaries, arrays and a value never filled have no text form.
        default: return fallback;
    }
}

double PlistValue::asNumber(double fallback) const {
    switch (type_) {
        case Type::Integer: case Type::Real: return number_;
        case Type::Bool: return bool_ ? 1 : 0;
        case Type::String: {
            char* end = nullptr;
            double v = std::strtod(text_.c_str(), &end);
            // "3.5" gives 3.5, while text that does not begin with a number gives the fallback.
            return end == text_.c_str() ? fallback : v;
        }
        default: return fallback;
    }
}

bool PlistValue::asBool(bool fallback) const {
    switch (type_) {
        case Type::Bool: return bool_;
        case Type::Integer: case Type::Real: return number_ != 0;
        // Other text, including "yes" in small letters, is false; the fallback is not used for
        // strings.
        case Type::String: return text_ == "true" || text_ == "1" || text_ == "YES";
        default: return fallback;
    }
}

// The fallback covers both a missing key and an entry that has no text form.
std::string PlistValue::stringFor(const std::string& key, const std::string& fallback) const {
    const PlistValue* v = find(key);
    return v ? v->asString(fallback) : fallback;
}

double PlistValue::numberFor(const std::string& key, double fallback) const {
    const PlistValue* v = find(key);
    return v ? v->asNumber(fallback) : fallback;
}

bool PlistValue::boolFor(const std::string& key, bool fallback) const {
    const PlistValue* v = find(key);
    return v ? v->asBool(fallback) : fallback;
}

// Starts from an empty value, so nothing of an earlier parse survives, even on failure. `error` is
// written only when the result is false.
bool PlistValue::parse(const std::string& xml, std::string& error) {
    *this = PlistValue();
    pugi::xml_document doc;
    pugi::xml_parse_result r = doc.load_buffer(xml.data(), xml.size());
    if (!r) {
        error = std::string("XML error at byte ") + std::to_string(r.offset) + ": " + r.description();
        return false;
    }
    pugi::xml_node root = doc.child("plist");
    if (!root) {
        error = "no <plist> element";
        return false;
    }
    pugi::xml_node first = root.first_child();
    while (first && first.type() != pugi::node_element) first = first.next_sibling();
    if (!first) {
        error = "empty <plist>";
        return false;
    }
    return PlistBuilder::build(first, *this, error);
}

bool PlistValue::loadFile(const std::string& filename) {
    std::string xml;
    std::string full = FileUtils::shared().fullPathForFilename(filename);
    // readFile logs nothing itself, so a missing file gives just the line below, with the name as
    // the caller wrote it.
    if (full.empty() || !FileUtils::shared().readFile(full, xml)) {
        Log::error("Plist: file \"%s\" not found", filename.c_str());
        return false;
    }
    std::string error;
    if (!parse(xml, error)) {
        Log::error("Plist: \"%s\" is broken: %s", filename.c_str(), error.c_str());
        return false;
    }
    return true;
}

// "{12, 34}" gives 12 and 34, with spaces optional. On false, x may already be overwritten: "{12}"
// sets it before the match fails.
bool parsePlistPoint(const std::string& text, float& x, float& y) {
    return std::sscanf(text.c_str(), " { %f , %f }", &x, &y) == 2;
}

// "{{2,4},{30,40}}" gives x 2, y 4, w 30 and h 40; fewer than four numbers is a failure, with the
// earlier ones already stored.
bool parsePlistRect(const std::string& text, float& x, float& y, float& w, float& h) {
    return std::sscanf(text.c_str(), " { { %f , %f } , { %f , %f } }", &x, &y, &w, &h) == 4;
}

}  // namespace engine

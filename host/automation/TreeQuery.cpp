/*
 * Finds nodes by path, tells their state, writes a subtree as JSON and compares a live subtree
 * with a recorded dump. One path walker serves both live nodes and parsed JSON, so a path picks
 * its node by the same rule on either side. For a comparison the live subtree is itself dumped and
 * parsed back, and two JSON trees are then walked in step until the first difference.
 */
#include "TreeQuery.h"

#include <algorithm>

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/text/LabelAtlas.h"
#include "engine/text/BMFont.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/Widget.h"

namespace automation {

using engine::Node;

namespace {

// Starts at the children, so `parent` itself is not a match even when it bears the name.
// `findByName` tests the child and what lies below it, which makes the search depth-first in child
// order.
Node* findBelow(Node* parent, const std::string& name) {
    for (Node* child : parent->getChildren())
        if (Node* match = child->findByName(name)) return match;
    return nullptr;
}

using JsonWriter = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

// Returns a pointer to the node's own string, not a copy, so it is good only while the node lives
// and keeps that string.
template <class T>
const std::string* stringOf(const Node* n) {
    auto* t = dynamic_cast<const T*>(n);
    return t ? &t->getString() : nullptr;
}

}  // namespace

const std::string* textOf(const Node* n) {
    if (!n) return nullptr;
    // The first type that fits wins. A text node with an empty string still gives a non-null
    // pointer, so "no text" and "not a text node" stay distinct, and the dump writes `"text": ""`
    // for the former.
    for (auto get : {stringOf<engine::ui::Text>, stringOf<engine::ui::TextAtlas>, stringOf<engine::ui::TextBMFont>,
                     stringOf<engine::Label>, stringOf<engine::LabelAtlas>, stringOf<engine::BMFontLabel>})
        if (const std::string* s = get(n)) return s;
    return nullptr;
}

namespace {

// Recurses without passing `frame`, so only the node the dump starts at carries that key.
void writeNode(JsonWriter& w, const Node* n, const engine::Size* frame = nullptr) {
    w.StartObject();
    if (frame) {
        w.Key("frame");
        w.StartArray();
        w.Double(frame->width);
        w.Double(frame->height);
        w.EndArray();
    }
    w.Key("name");
    w.String(n->getName().c_str());
    w.Key("type");
    w.String(n->typeName());
    w.Key("visible");
    w.Bool(n->isVisible());
    w.Key("opacity");
    w.Int(n->getOpacity());
    if (const std::string* text = textOf(n)) {
        w.Key("text");
        // The length is passed along so that a zero byte inside the text does not cut it short.
        w.String(text->c_str(), static_cast<rapidjson::SizeType>(text->size()));
    }
    w.Key("position");
    w.StartArray();
    w.Double(n->getPosition().x);
    w.Double(n->getPosition().y);
    w.EndArray();
    engine::Rect r = n->getWorldBoundingBox();
    w.Key("rect");
    w.StartArray();
    for (float v : {r.origin.x, r.origin.y, r.size.width, r.size.height}) w.Double(v);
    w.EndArray();
    // What a child can tap (as tap-widget checks it), and whether children are cut to the rect.
    if (auto* widget = dynamic_cast<const engine::ui::Widget*>(n)) {
        w.Key("touch");
        w.Bool(whyNotTouchable(n).empty());
        if (widget->clipsChildren()) {
            w.Key("clip");
            w.Bool(true);
        }
    }
    w.Key("children");
    w.StartArray();
    for (const Node* c : n->getChildren()) writeNode(w, c);
    w.EndArray();
    w.EndObject();
}

}  // namespace

namespace {

// Follows `path` from `root` one segment at a time, `below(at, segment)` finding the next match:
// the last match, or null with the segment not found and the path up to it in `miss`.
template <class N, class Below>
N* walkPath(N* root, std::string_view path, Below below, PathMatch* miss = nullptr) {
    // For "A/B" with no B under A, the second round has `start` = 2, so `missing` is "B" and
    // `foundPrefix` is the first `start - 1` = 1 characters, "A". If A itself is not found,
    // `start` is 0 and the prefix stays empty. An empty path, or one ending in a slash, still
    // looks up an empty segment.
    N* at = root;
    size_t start = 0;
    while (at) {
        size_t slash = path.find('/', start);
        std::string segment(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        N* next = below(*at, segment);
        if (!next && miss) {
            miss->missing = segment;
            miss->foundPrefix = start ? std::string(path.substr(0, start - 1)) : "";
        }
        at = next;
        // A missing slash marks the last segment; otherwise `start` moves past the slash and is at
        // most the path's length, which `substr` accepts.
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return at;
}

}  // namespace

PathMatch findPath(Node* root, std::string_view path) {
    PathMatch m;
    m.node = walkPath(root, path, [](Node& at, const std::string& segment) { return findBelow(&at, segment); }, &m);
    return m;
}

bool isShown(const Node* node) { return node && node->isVisibleInTree(); }

// The reasons are tested in a fixed order and the first is returned, so a hidden and disabled
// widget is "hidden". Null counts as hidden too, while a node that is no widget needs only to be
// shown.
std::string whyNotTouchable(const Node* node) {
    if (!isShown(node)) return "hidden";
    if (auto* w = dynamic_cast<const engine::ui::Widget*>(node)) {
        if (!w->isTouchEnabled()) return "not touch-enabled";
        if (!w->isEnabledInTree()) return "disabled";
    }
    return "";
}

// Unlike the queries above, this needs a non-null node.
engine::Vec2 worldCentre(const Node* node) {
    engine::Rect r = node->getWorldBoundingBox();
    return engine::Vec2(r.midX(), r.midY());
}

std::string dumpTree(const Node* root, const engine::Size* frame) {
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.SetIndent(' ', 2);
    // The writer cuts further decimals off rather than rounding, so 1.239 becomes 1.23.
    w.SetMaxDecimalPlaces(2);
    w.SetFormatOptions(rapidjson::kFormatSingleLineArray);
    writeNode(w, root, frame);
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

namespace {

using JsonNode = rapidjson::Value;

// Null stands for a missing key as well as for a value that is no array; callers treat both as a
// node without children.
const JsonNode* jsonChildren(const JsonNode& node) {
    auto it = node.FindMember("children");
    return it != node.MemberEnd() && it->value.IsArray() ? &it->value : nullptr;
}

bool jsonNamed(const JsonNode& node, const std::string& name) {
    auto it = node.FindMember("name");
    return it != node.MemberEnd() && it->value.IsString() && name == it->value.GetString();
}

// findByName's walk over a dump: the node itself, then its descendants depth-first.
const JsonNode* jsonFindByName(const JsonNode& node, const std::string& name) {
    if (jsonNamed(node, name)) return &node;
    if (const JsonNode* children = jsonChildren(node))
        for (const JsonNode& child : children->GetArray())
            if (const JsonNode* match = jsonFindByName(child, name)) return match;
    return nullptr;
}

// findPath over a dump (the same segments, the same depth-first rule).
const JsonNode* jsonFindPath(const JsonNode& root, std::string_view path) {
    // No `miss` is passed, so a failed lookup gives just null. The result points into the document
    // that `root` belongs to.
    return walkPath(&root, path, [](const JsonNode& at, const std::string& segment) -> const JsonNode* {
        if (const JsonNode* children = jsonChildren(at))
            for (const JsonNode& child : children->GetArray())
                if (const JsonNode* match = jsonFindByName(child, segment)) return match;
        return nullptr;
    });
}

// Uses the compact writer, so an array stays on one line inside a message.
std::string jsonText(const JsonNode& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.SetMaxDecimalPlaces(2);
    value.Accept(w);
    return std::string(buffer.GetString(), buffer.GetSize());
}

// The first difference below `where` (the path of `now` and `was`), or "".
std::string firstDifference(const JsonNode& now, const JsonNode& was, const std::string& where) {
    // The order decides which difference is reported when a node has several. A field absent on
    // both sides, such as `text` on a plain node, counts as equal; one present on a single side is
    // shown as "none" on the other.
    for (const char* field : {"name", "type", "visible", "opacity", "position", "rect", "text"}) {
        auto a = now.FindMember(field);
        auto b = was.FindMember(field);
        const bool hasA = a != now.MemberEnd(), hasB = b != was.MemberEnd();
        if (hasA != hasB || (hasA && a->value != b->value))
            return where + ": " + field + " " + (hasA ? jsonText(a->value) : "none") + ", recorded " +
                   (hasB ? jsonText(b->value) : "none");
    }
    const JsonNode* kidsA = jsonChildren(now);
    const JsonNode* kidsB = jsonChildren(was);
    const rapidjson::SizeType countA = kidsA ? kidsA->Size() : 0, countB = kidsB ? kidsB->Size() : 0;
    for (rapidjson::SizeType i = 0; i < std::min(countA, countB); ++i) {
        const JsonNode& child = (*kidsA)[i];
        auto name = child.FindMember("name");
        // The label comes from the live child, since children are paired by place and not by name.
        // A child whose name changed is thus reported under its new name, and an unnamed third
        // child as "#2".
        std::string label = name != child.MemberEnd() && name->value.IsString() ? name->value.GetString() : "";
        if (label.empty()) label = "#" + std::to_string(i);
        if (std::string d = firstDifference(child, (*kidsB)[i], where + "/" + label); !d.empty()) return d;
    }
    // Checked after the shared children, so a difference inside one of those is reported first.
    // With three children now, four recorded and the first three equal, the message ends in "3
    // children, recorded 4".
    if (countA != countB)
        return where + ": " + std::to_string(countA) + " children, recorded " + std::to_string(countB);
    return "";
}

}  // namespace

std::string compareTree(Node* root, const std::string& recorded, std::string_view path) {
    rapidjson::Document was;
    // The iterative flag keeps the parser from recursing on nested input, so the depth of the
    // recording does not use up the call stack while parsing.
    if (was.Parse<rapidjson::kParseIterativeFlag>(recorded.c_str()).HasParseError() || !was.IsObject())
        return "the recorded tree is not a tree dump";
    PathMatch m = findPath(root, path);
    if (!m.node) return std::string(path) + " is " + describe(m);
    // `old` points into `was`, which must stay alive and unchanged until the comparison is done.
    const JsonNode* old = jsonFindPath(was, path);
    if (!old) return std::string(path) + " is not in the recorded tree";
    rapidjson::Document now;
    // Going through the dump gives the live numbers the same two-decimal cut as the recorded ones;
    // comparing raw floats would report digits the recording does not hold.
    now.Parse(dumpTree(m.node).c_str());
    return firstDifference(now, *old, std::string(path));
}

// Relies on `missing` and `foundPrefix` as `findPath` fills them on a miss; an empty prefix means
// the first segment failed, hence "in the scene".
std::string describe(const PathMatch& match) {
    if (!match.node) {
        std::string where = match.foundPrefix.empty() ? "in the scene" : "under \"" + match.foundPrefix + "\"";
        return "missing (no \"" + match.missing + "\" " + where + ")";
    }
    return isShown(match.node) ? "visible" : "hidden";
}

}  // namespace automation

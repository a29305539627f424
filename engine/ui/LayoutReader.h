// LayoutReader: widget files, node files and their timelines, all in one JSON schema
// (docs/formats.md, "Layout and node files").
//
// A file is recognised by what it holds, whatever its extension (".json", ".csb" ...): a JSON
// object with a "root" object. A widget file's root is a widget (a panel as a rule); a node
// file's root is a plain node, and it may carry a "timeline". Files are read through FileUtils.
//
// Bad input: a missing or broken file (not JSON, binary, no root) is logged with the file name
// and yields null; an unknown type is logged and read as a plain widget; a property of the
// wrong kind is logged and its default kept. After reading, the layout pass resolves percent
// sizes and positions against the root's size.
//
// Other modules (particles, skeletal animation) add node types with registerNodeType.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

namespace engine::ui {

class ActionTimeline;
class Widget;
struct TimelineData;

// Read access to one object of a layout file, for registered node types. Missing keys and
// values of another kind give the default (the latter logged with the file name).
class NodeProps {
public:
    bool has(const char* key) const;
    std::string getString(const char* key, const std::string& fallback = "") const;
    float getFloat(const char* key, float fallback = 0) const;
    int getInt(const char* key, int fallback = 0) const;
    bool getBool(const char* key, bool fallback = false) const;
    Vec2 getVec2(const char* key, Vec2 fallback = Vec2()) const;
    Color3B getColor(const char* key, Color3B fallback = Color3B::WHITE) const;
    // The file being read, for the type's own log lines.
    const std::string& fileName() const;

    // Internal: wraps the reader's JSON value.
    NodeProps(const void* value, const void* context) : value_(value), context_(context) {}

private:
    const void* value_;
    const void* context_;
};

class LayoutReader {
public:
    // The root must be a widget; null otherwise (logged). Autoreleased.
    static Widget* loadWidget(const std::string& path);
    // Any root. Autoreleased.
    static Node* loadNode(const std::string& path);
    // Starts decoding, on the picture decoder's worker, every picture file (not atlas frame) the
    // file names, so that loading it later only uploads them (TextureCache::preloadImage). Says
    // nothing about a missing or broken file: loading it will.
    static void preloadPictures(const std::string& path);
    // The file's timeline as a fresh action to run on a node loaded from the same file; null
    // (logged) when the file has none or cannot be read. Parsed once per file and kept.
    static ActionTimeline* loadTimeline(const std::string& path);

    // The same from text already in memory; `nameForLog` stands for the file in log lines.
    static Widget* loadWidgetFromString(const std::string& text, const std::string& nameForLog);
    static Node* loadNodeFromString(const std::string& text, const std::string& nameForLog);
    static ActionTimeline* loadTimelineFromString(const std::string& text, const std::string& nameForLog);

    // A node type the reader does not know itself. The factory makes the node (autoreleased)
    // from the object's own properties; the common ones (name, position, children ...) are
    // then applied by the reader. A factory returning null is logged and the object skipped.
    using NodeFactory = std::function<Node*(const NodeProps& props)>;
    static void registerNodeType(const std::string& type, NodeFactory factory);
    static void unregisterNodeType(const std::string& type);
    // Forgets the kept timelines.
    static void purgeCache();
};

}  // namespace engine::ui

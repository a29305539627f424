// Base of every table: one parsed JSON document, and the common shape of a table of records.
//
// A table file is strict JSON whose root is an array of objects, one record each, read through
// engine::FileUtils (so paths resolve against the search paths). Loading a table: CreateJson
// (refused while a document exists, so a table loads once), ParseJson, then every object of the
// root array becomes a record keyed by its id; a later record with the same id replaces the
// earlier one. A root that is not an array loads as an empty table. Missing or broken files are
// logged once and make Load return false; lookups of absent ids return null.
#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>

#include <rapidjson/fwd.h>

#include "engine/base/Ref.h"

class MXJsonRecord;

class MXStaticData : public engine::Ref {
public:
    ~MXStaticData() override;

    // Creates an empty document; false (nothing changes) when one exists already.
    bool CreateJson();
    // Reads and parses the whole file into the document; false without a document, or when
    // the file is missing, empty or not valid JSON (one error line).
    bool ParseJson(const std::string& path);
    // Frees the document; false when there was none.
    bool DestroyJson();
    bool HasJson() const { return document_ != nullptr; }

protected:
    MXStaticData();

    using RecordReader = std::function<void(const MXJsonRecord&)>;
    enum class Document { Keep, Free };
    // CreateJson, ParseJson, then ForEachRecord; false only when one of the first two fails.
    // Tables that are never parsed again free their document after a successful load.
    bool LoadRecords(const std::string& path, const RecordReader& each, Document after = Document::Keep);
    // Hands the objects among the first `limit` elements of the root array to `each`, in file
    // order (other elements are logged and skipped); false when the root is not an array.
    bool ForEachRecord(const RecordReader& each, std::size_t limit = std::numeric_limits<std::size_t>::max()) const;

private:
    std::unique_ptr<rapidjson::MemoryPoolAllocator<rapidjson::CrtAllocator>> pool_;
    std::unique_ptr<rapidjson::Document> document_;
    std::string path_;  // of the last parse, for log lines
};

// A table of records of type T keyed by id; the map holds one reference to each record.
template <class T>
class MXRecordTable : public MXStaticData {
public:
    using Map = std::map<int, engine::RefPtr<T>>;

    // Releases every record; the document stays until DestroyJson or destruction.
    void Clear() { records_.clear(); }

protected:
    T* Find(int id) const {
        auto it = records_.find(id);
        return it == records_.end() ? nullptr : it->second.get();
    }
    // The later record wins when an id repeats.
    void Store(int id, T* record) { records_[id] = record; }

    Map records_;
};

// Whether i indexes an element of a record's list.
template <class List>
bool MXInRange(const List& list, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < list.size();
}

// Hands a freshly allocated record to the autorelease pool, as every record's Create does.
template <class T>
T* MXAutoreleased(T* record) {
    record->autorelease();
    return record;
}

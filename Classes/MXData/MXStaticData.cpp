/*
 * Loads a table file into a rapidjson document and walks its root array, handing each object to a
 * callback supplied by the derived table. LoadRecords runs the steps in their required order:
 * create the document, parse, read the records, then free the document if asked. The existence of
 * document_ doubles as the "already loaded" mark, so freeing it also allows the table to be loaded
 * again.
 */
#include "MXData/MXStaticData.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "MXData/MXJsonRecord.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {
constexpr std::size_t kPoolChunkBytes = 65536;
}

// Constructor and destructor are defined here because the header only forward-declares the
// rapidjson types, and unique_ptr needs the complete types to destroy them.
MXStaticData::MXStaticData() = default;
MXStaticData::~MXStaticData() = default;

bool MXStaticData::CreateJson() {
    if (document_) return false;
    pool_ = std::make_unique<rapidjson::MemoryPoolAllocator<rapidjson::CrtAllocator>>(kPoolChunkBytes);
    // The document takes its memory from pool_ and keeps a raw pointer to it, so the pool must
    // outlive it. DestroyJson resets the document first for that reason, and the member order in
    // the header gives the same order on destruction.
    document_ = std::make_unique<rapidjson::Document>(pool_.get());
    return true;
}

bool MXStaticData::ParseJson(const std::string& path) {
    if (!document_) {
        engine::Log::debug("MXStaticData: ParseJson(\"%s\") without a document", path.c_str());
        return false;
    }
    path_ = path;
    std::string text;
    if (path.empty() || !engine::FileUtils::shared().readFile(path, text)) {
        engine::Log::error("Table file \"%s\" is missing", path.c_str());
        return false;
    }
    document_->Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());  // deep nesting must not blow the stack
    if (document_->HasParseError()) {
        engine::Log::error("Table file \"%s\" is not valid JSON: %s (at byte %zu)", path.c_str(),
                           rapidjson::GetParseError_En(document_->GetParseError()), document_->GetErrorOffset());
        return false;
    }
    return true;
}

bool MXStaticData::DestroyJson() {
    if (!document_) return false;
    document_.reset();
    pool_.reset();
    return true;
}

bool MXStaticData::LoadRecords(const std::string& path, const RecordReader& each, Document after) {
    if (!CreateJson()) {
        engine::Log::debug("MXStaticData: \"%s\" not loaded again: the table holds a document already", path.c_str());
        return false;
    }
    // After a failed parse the document still exists, so another LoadRecords is refused until
    // DestroyJson has run.
    if (!ParseJson(path)) return false;
    ForEachRecord(each);
    if (after == Document::Free) DestroyJson();
    return true;
}

bool MXStaticData::ForEachRecord(const RecordReader& each, std::size_t limit) const {
    if (!document_ || !document_->IsArray()) return false;
    const auto& root = *document_;
    // The limit counts array elements, not records: with a limit of 3 and a number at index 1, the
    // callback runs at most twice.
    for (rapidjson::SizeType i = 0; i < root.Size() && i < limit; ++i) {
        if (!root[i].IsObject()) {
            engine::Log::error("Table \"%s\" element %u is not an object; skipped", path_.c_str(), i);
            continue;
        }
        each(MXJsonRecord(root[i], path_, static_cast<int>(i)));
    }
    return true;
}

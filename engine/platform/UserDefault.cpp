/*
 * Keeps the game's settings as typed values in memory and saves them as one JSON file. load()
 * fills the map from the store, or from its backup when the store is missing or damaged, and the
 * getters answer from the map alone. Setters change only memory; flush(), the end of a batch or
 * saveIfChanged() brings the map to disk through write(), which then tells the listeners. A store
 * path set before the first shared() avoids reading the default file first. Nothing here takes a
 * lock.
 */
#include "engine/platform/UserDefault.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/platform/FileUtils.h"

namespace engine {

// Store file: {"version":1,"values":{"key":{"bool":true}|{"int":3}|{"float":0.5}|{"string":"x"}}}
namespace {
std::unique_ptr<UserDefault>& instance() {
    static std::unique_ptr<UserDefault> p;
    return p;
}
// Kept apart from the instance, so the chosen path outlives destroy() and the next shared() opens
// the same file.
std::string& configuredPath() {
    static std::string p;
    return p;
}

// Made absolute once, against the working directory of this moment.
std::string absolutePath(const std::string& path) {
    if (path.empty() || path[0] == '/') return path;
    std::error_code ec;
    std::filesystem::path base = std::filesystem::current_path(ec);
    return ec ? path : (base / path).lexically_normal().string();
}

// Moves a file aside under the first free name of "<file><suffix>", "<file><suffix>.2", …, so
// an earlier copy is never replaced; the name used, or "" when it could not be moved.
std::string keepAside(const std::string& path, const char* suffix) {
    for (int n = 1; n <= 1000; ++n) {
        // For "s.json" and ".corrupt" the names tried are "s.json.corrupt", "s.json.corrupt.2",
        // "s.json.corrupt.3" and so on.
        std::string aside = path + suffix + (n > 1 ? "." + std::to_string(n) : "");
        // link() never replaces an existing name, whoever made it in the meantime.
        if (::link(path.c_str(), aside.c_str()) == 0) {
            ::unlink(path.c_str());
            return aside;
        }
        if (errno == EEXIST) continue;
        // A file system without hard links: take the free name by checking first.
        std::error_code ec;
        if (std::filesystem::exists(aside, ec)) continue;
        std::filesystem::rename(path, aside, ec);
        return ec ? std::string() : aside;
    }
    // All 1000 names are taken; the file stays where it is.
    return {};
}

std::string backupPath(const std::string& path) { return path + ".backup"; }

// Temporary files of the store's own writes (and of its backup's) that a kill left behind. The
// store is opened once per process, before it writes, so none of them is a write under way.
void removeStaleTemps(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path file(path);
    // Must match the names writeFileAtomically makes, which are the target's path followed by
    // ".tmp-" and six characters. A change there has to be followed here, or leftovers pile up.
    const std::string prefixes[] = {file.filename().string() + ".tmp-", file.filename().string() + ".backup.tmp-"};
    std::error_code ec;
    // When the folder cannot be opened, `ec` is set and the loop has nothing to visit.
    for (const auto& entry : fs::directory_iterator(file.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        for (const std::string& prefix : prefixes) {
            // Searching backwards from position 0 can match only at the start, so this is a
            // "starts with" test.
            if (name.rfind(prefix, 0) != 0) continue;
            std::error_code rm;
            if (fs::remove(entry.path(), rm))
                Log::debug("UserDefault: removed \"%s\", left by a write that did not finish", entry.path().c_str());
            break;
        }
    }
}

// Missing and Unreadable are kept apart because load() takes two missing files for a first run,
// but sets an unreadable one aside.
enum class FileState { Missing, Unreadable, Read };

FileState readWhole(const std::string& path, std::string& text) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return ec ? FileState::Unreadable : FileState::Missing;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    if (in) ss << in.rdbuf();
    text = ss.str();
    // An empty file counts as Read. parseStore then refuses its text, so load() treats it as
    // corrupt and not as a first run.
    return in && !in.bad() ? FileState::Read : FileState::Unreadable;
}

using Values = std::map<std::string, std::variant<bool, int64_t, float, std::string>>;

// Reads one store text into `out`. False when the text is not a store at all; an entry it
// refuses drops or clamps that key alone, with a log line. `large` tells that values over the
// size limit were dropped.
bool parseStore(const std::string& text, const std::string& path, Values& out, bool& large) {
    large = false;
    rapidjson::Document doc;
    // Iterative: deep nesting must not blow the stack. NaN and Infinity are read so that one such
    // value costs its key, not the whole store.
    doc.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseNanAndInfFlag>(text.c_str(), text.size());
    // Nothing has been put into `out` yet at this point. The "version" member is not consulted.
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("values") || !doc["values"].IsObject()) return false;
    const bool big = text.size() > UserDefault::kLargeStoreBytes;
    if (big)
        Log::error("UserDefault: store \"%s\" is %zu bytes, over %zu: values over %zu bytes are dropped", path.c_str(),
                   text.size(), UserDefault::kLargeStoreBytes, UserDefault::kLargeValueBytes);
    for (auto& m : doc["values"].GetObject()) {
        const std::string key(m.name.GetString(), m.name.GetStringLength());
        auto refuse = [&](const char* why) { Log::error("UserDefault: \"%s\" in \"%s\" dropped: %s", key.c_str(), path.c_str(), why); };
        // A value has the form {"int":3}: one member whose name tells the kind. With two members
        // the kind would be ambiguous, so the key is dropped.
        if (!m.value.IsObject() || m.value.MemberCount() != 1) {
            refuse("not one typed value");
            continue;
        }
        const auto& kv = *m.value.MemberBegin();
        const std::string type = kv.name.GetString();
        const auto& v = kv.value;
        if (type == "bool" && v.IsBool()) {
            // Assignment by key: when the file holds a key twice, the later valid entry wins.
            out[key] = v.GetBool();
        } else if (type == "int" && v.IsInt64()) {
            out[key] = static_cast<int64_t>(v.GetInt64());
        } else if (type == "int" && v.IsNumber() && !v.IsDouble()) {  // above the 64-bit range
            Log::error("UserDefault: \"%s\" in \"%s\": %s is outside 64 bits; using %lld", key.c_str(), path.c_str(),
                       std::to_string(v.GetUint64()).c_str(), static_cast<long long>(INT64_MAX));
            // Reached by whole numbers that fit only an unsigned 64-bit integer:
            // 9223372036854775808 is one too large and becomes 9223372036854775807.
            out[key] = INT64_MAX;
        } else if (type == "int" && v.IsNumber()) {
            // RapidJSON holds these as doubles: 2.5, but also 3.0 and whole numbers too long for
            // 64 bits.
            refuse("not a whole number");
        } else if (type == "float" && v.IsNumber() && fitsFloat(v.GetDouble())) {
            // A whole number is accepted too, so {"float":1} reads as 1.0.
            out[key] = static_cast<float>(v.GetDouble());
        } else if (type == "float" && v.IsNumber()) {
            refuse("not a finite number a float can hold");
        } else if (type == "string" && v.IsString()) {
            // The limit on one value applies only when the whole file is over its own limit; a
            // long string in a store of normal size is kept.
            if (big && v.GetStringLength() > UserDefault::kLargeValueBytes) {
                refuse("too big");
                large = true;
            } else {
                out[key] = std::string(v.GetString(), v.GetStringLength());
            }
        } else {
            refuse("unknown kind or kind and value do not agree");
        }
    }
    return true;
}
}  // namespace

UserDefault& UserDefault::shared() {
    auto& p = instance();
    if (!p) p.reset(new UserDefault());
    return *p;
}

void UserDefault::destroy() { instance().reset(); }

void UserDefault::setStorePath(const std::string& path) {
    configuredPath() = absolutePath(path);
    // An instance that already exists switches over at once. load() clears the map first, so
    // changes not yet written to the old path are dropped.
    if (instance()) instance()->path_ = configuredPath(), instance()->load();
}

std::string UserDefault::storePath() {
    // Without a configured path the file lies in the writable folder, so the host should set that
    // folder before the first shared().
    if (!configuredPath().empty()) return configuredPath();
    return FileUtils::shared().getWritablePath() + "UserDefault.json";
}

UserDefault::UserDefault() : path_(storePath()) { load(); }

void UserDefault::reload() {
    // The values the flush was owed for are about to be replaced by those on disk. An open batch
    // stays open, but its end no longer writes unless flush() is called again.
    flush_owed_ = false;
    load();
}

// Ties a batch to a scope: however the scope is left, the destructor ends it. The result of the
// write is not available this way; a caller that needs it calls endBatch() itself.
UserDefault::Batch::Batch() { UserDefault::shared().beginBatch(); }
UserDefault::Batch::~Batch() { UserDefault::shared().endBatch(); }

bool UserDefault::endBatch() {
    if (batch_depth_ == 0) {
        Log::error("UserDefault: endBatch without a batch");
        return false;
    }
    // Batches nest. With depth 2 and a flush owed, the inner end lowers it to 1 and returns true
    // without writing; the outer end reaches 0 and writes. True can therefore mean that nothing
    // was written yet.
    if (--batch_depth_ > 0 || !flush_owed_) return true;
    flush_owed_ = false;
    return write();
}

// Rebuilds the map in this order: the store, then its backup, then empty. A file that was there
// but could not be used is moved aside under a new name where possible, so what it held can still
// be looked at.
void UserDefault::load() {
    values_.clear();
    unsaved_ = false;
    changed_ = false;
    removeStaleTemps(path_);
    std::string text;
    const FileState main = readWhole(path_, text);
    bool large = false;
    // Single refused entries do not make this fail; only a text that is no store at all leads on
    // to the backup.
    if (main == FileState::Read && parseStore(text, path_, values_, large)) {
        if (large) {
            // The file as it was stays on disk; from now on the store is small.
            const std::string aside = keepAside(path_, ".large");
            Log::error("UserDefault: the store as it was is kept as \"%s\"", aside.c_str());
            // Has to come after keepAside: writing first would replace the original, and the
            // dropped values would be gone.
            write();
        }
        // Reached only after the store was read and parsed, so a damaged store does not overwrite
        // the good backup.
        keepBackup();
        return;
    }
    values_.clear();
    const std::string backup = backupPath(path_);
    std::string saved;
    const FileState copy = readWhole(backup, saved);
    if (main == FileState::Missing && copy == FileState::Missing) return;  // first run: defaults, nothing to say
    if (main == FileState::Missing) {
        Log::error("UserDefault: store \"%s\" is missing but its backup is there", path_.c_str());
    } else {
        const char* what = main == FileState::Read ? "corrupt" : "unreadable";
        const std::string aside = keepAside(path_, ".corrupt");
        if (aside.empty())
            Log::error("UserDefault: store \"%s\" is %s and cannot be moved aside", path_.c_str(), what);
        else
            Log::error("UserDefault: store \"%s\" is %s; kept as \"%s\"", path_.c_str(), what, aside.c_str());
    }
    if (copy == FileState::Read && parseStore(saved, backup, values_, large)) {
        Log::error("UserDefault: read the backup \"%s\" instead (%zu values) and wrote it back", backup.c_str(),
                   values_.size());
        // Puts the store back right away, so the next start does not depend on the backup again.
        // The backup itself is left as it is on this path.
        write();
        return;
    }
    values_.clear();
    if (copy != FileState::Missing) {
        // Moved out of the way so that the backup made at a later start does not replace it.
        const std::string aside = keepAside(backup, ".corrupt");
        Log::error("UserDefault: the backup \"%s\" cannot be read either (kept as \"%s\")", backup.c_str(), aside.c_str());
    }
    // The map is empty and nothing is written here; getters return their callers' defaults until
    // something is set.
    Log::error("UserDefault: starting from defaults");
}

// Called from load() only, so the backup holds the values as of the last good start, not those of
// later writes.
void UserDefault::keepBackup() {
    // The store as it was read; written only when the copy on disk differs, so a start that
    // changes nothing writes nothing.
    const std::string text = serialize();
    std::string old;
    const std::string backup = backupPath(path_);
    if (readWhole(backup, old) == FileState::Read && old == text) return;
    if (!FileUtils::shared().writeFileAtomically(backup, text))
        Log::error("UserDefault: no backup of the store could be written to \"%s\"", backup.c_str());
}

// Null both for a missing key and for a key stored as another kind. A key saved as an int and read
// with getBoolForKey therefore gives the caller's default, with no conversion.
template <class T>
static const T* lookup(const Values& values, const std::string& key) {
    auto it = values.find(key);
    if (it == values.end()) return nullptr;
    return std::get_if<T>(&it->second);
}

bool UserDefault::getBoolForKey(const std::string& key, bool def) const {
    const bool* v = lookup<bool>(values_, key);
    return v ? *v : def;
}
int UserDefault::getIntegerForKey(const std::string& key, int def) const {
    const int64_t* v = lookup<int64_t>(values_, key);
    if (!v) return def;
    if (*v >= INT32_MIN && *v <= INT32_MAX) return static_cast<int>(*v);
    // Out-of-range values go to the nearer limit: 3000000000 reads as 2147483647. The stored value
    // is unchanged, and getInteger64ForKey still returns it whole.
    const int kept = *v < 0 ? INT32_MIN : INT32_MAX;
    Log::error("UserDefault: \"%s\" is %lld, outside 32 bits; read as %d", key.c_str(), static_cast<long long>(*v), kept);
    return kept;
}
int64_t UserDefault::getInteger64ForKey(const std::string& key, int64_t def) const {
    const int64_t* v = lookup<int64_t>(values_, key);
    return v ? *v : def;
}
float UserDefault::getFloatForKey(const std::string& key, float def) const {
    const float* v = lookup<float>(values_, key);
    return v ? *v : def;
}
std::string UserDefault::getStringForKey(const std::string& key, const std::string& def) const {
    const std::string* v = lookup<std::string>(values_, key);
    return v ? *v : def;
}

void UserDefault::set(const std::string& key, Value value) {
    auto it = values_.find(key);
    // Setting the same value again does not mark the store as changed, so saveIfChanged() has
    // nothing to write for it. Values of different kinds are unequal: int 1 replaced by true
    // counts as a change.
    if (it != values_.end() && it->second == value) return;
    values_[key] = std::move(value);
    changed_ = true;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { set(key, value); }
// Widened so that both integer getters find the same kind; a separate 32-bit kind would be
// invisible to the 64-bit getter.
void UserDefault::setIntegerForKey(const std::string& key, int value) { set(key, static_cast<int64_t>(value)); }
void UserDefault::setInteger64ForKey(const std::string& key, int64_t value) { set(key, value); }
void UserDefault::setFloatForKey(const std::string& key, float value) {
    // JSON has no NaN or infinity: such a value would make the whole file unreadable.
    if (!std::isfinite(value)) {
        Log::error("UserDefault: \"%s\" not stored: %g is not a finite number", key.c_str(), static_cast<double>(value));
        return;
    }
    set(key, value);
}
void UserDefault::setStringForKey(const std::string& key, const std::string& value) { set(key, value); }
void UserDefault::deleteValueForKey(const std::string& key) {
    // Removing a key that is not there leaves the store unchanged.
    if (values_.erase(key)) changed_ = true;
}

namespace {
std::string textOf(const Values::mapped_type& value) {
    struct V {
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int64_t i) const { return std::to_string(i); }
        // Six significant digits, so 0.1234567 becomes "0.123457": fit for showing, not for
        // reading the exact value back.
        std::string operator()(float f) const { return formatString("%g", f); }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(V{}, value);
}
}  // namespace

std::string UserDefault::valueAsText(const std::string& key) const {
    auto it = values_.find(key);
    // A missing key and a stored empty string look the same here.
    return it == values_.end() ? std::string() : textOf(it->second);
}

std::map<std::string, std::string> UserDefault::allAsText() const {
    std::map<std::string, std::string> all;
    // The source map is already in key order, so each entry belongs at the end and the hint saves
    // the search.
    for (const auto& [key, value] : values_) all.emplace_hint(all.end(), key, textOf(value));
    return all;
}

// Inside a batch this only notes that a write is wanted and returns true; whether it succeeds is
// known when the outermost batch ends.
bool UserDefault::flush() {
    if (batch_depth_ > 0) {
        flush_owed_ = true;
        return true;
    }
    return write();
}

// Each writer call reports success, and `ok` chains them, so after the first failure nothing more
// is written. The result is then "", which write() takes as a failure; even an empty store gives a
// non-empty text.
std::string UserDefault::serialize() const {
    rapidjson::StringBuffer buf;
    rapidjson::Writer<rapidjson::StringBuffer> w(buf);
    bool ok = w.StartObject() && w.Key("version") && w.Int(1) && w.Key("values") && w.StartObject();
    for (auto& [key, value] : values_) {
        if (!ok) break;
        // The length is passed along, so a key containing a zero byte is written whole.
        ok = w.Key(key.c_str(), static_cast<rapidjson::SizeType>(key.size())) && w.StartObject();
        if (auto b = std::get_if<bool>(&value)) ok = ok && w.Key("bool") && w.Bool(*b);
        else if (auto i = std::get_if<int64_t>(&value)) ok = ok && w.Key("int") && w.Int64(*i);
        else if (auto f = std::get_if<float>(&value)) ok = ok && w.Key("float") && w.Double(*f);
        else if (auto s = std::get_if<std::string>(&value)) ok = ok && w.Key("string") && w.String(s->c_str(), static_cast<rapidjson::SizeType>(s->size()));
        ok = ok && w.EndObject();
        if (!ok) Log::error("UserDefault: \"%s\" cannot be written", key.c_str());
    }
    ok = ok && w.EndObject() && w.EndObject();
    // A half-written document is never put on disk: the old store stays.
    return ok ? std::string(buf.GetString(), buf.GetSize()) : std::string();
}

bool UserDefault::write() {
    const std::string text = serialize();
    const bool written = !text.empty() && FileUtils::shared().writeFileAtomically(path_, text);
    // Logged only on the first failure in a row: while `unsaved_` is set, further failures stay
    // quiet, and a success makes the next one speak again.
    if (!written && !unsaved_)
        Log::error("UserDefault: the store could not be written; the game keeps its values and tries again at the "
                   "next change and at exit");
    unsaved_ = !written;
    // After a failure the mark stays, so saveIfChanged() tries again.
    if (written) changed_ = false;
    // A copy: a listener may add or remove listeners.
    const auto listeners = listeners_;
    // Listeners hear of failures too, with `false`. The flags are already up to date when they
    // run.
    for (const auto& entry : listeners) entry.second(written);
    return written;
}

// True when there is nothing to save or the write succeeded. It goes straight to write(), so it
// saves even while a batch is open.
bool UserDefault::saveIfChanged() {
    return !(unsaved_ || changed_) || write();
}

int UserDefault::addWriteListener(WriteListener listener) {
    listeners_.emplace_back(next_listener_, std::move(listener));
    // Returns the id just stored and then raises the counter, so the id of a removed listener is
    // not handed out again.
    return next_listener_++;
}

void UserDefault::removeWriteListener(int id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
        if (it->first == id) {
            // Erasing invalidates `it`, so the loop must end here. An unknown id runs through
            // without effect.
            listeners_.erase(it);
            return;
        }
}

}  // namespace engine

#include "engine/platform/UserDefault.h"

#include <unistd.h>

#include <cerrno>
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

// Moves the store aside under the first free name of "<file>.corrupt", "<file>.corrupt.2", …,
// so an earlier copy is never replaced; the name used, or "" when it could not be moved.
std::string keepAside(const std::string& path) {
    for (int n = 1; n <= 1000; ++n) {
        std::string aside = path + ".corrupt" + (n > 1 ? "." + std::to_string(n) : "");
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
    return {};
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
    if (instance()) instance()->path_ = configuredPath(), instance()->load();
}

std::string UserDefault::storePath() {
    if (!configuredPath().empty()) return configuredPath();
    return FileUtils::shared().getWritablePath() + "UserDefault.json";
}

UserDefault::UserDefault() : path_(storePath()) { load(); }

void UserDefault::reload() {
    flush_owed_ = false;
    load();
}

UserDefault::Batch::Batch() { UserDefault::shared().beginBatch(); }
UserDefault::Batch::~Batch() { UserDefault::shared().endBatch(); }

bool UserDefault::endBatch() {
    if (batch_depth_ == 0) {
        Log::error("UserDefault: endBatch without a batch");
        return false;
    }
    if (--batch_depth_ > 0 || !flush_owed_) return true;
    flush_owed_ = false;
    return write();
}

void UserDefault::load() {
    values_.clear();
    // Straight from the file system: the store is never looked up through the asset search paths.
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) return;  // first run: defaults, nothing to say
    std::string text;
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream ss;
    if (in) ss << in.rdbuf();
    bool readable = in && !in.bad();
    text = ss.str();
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());  // deep nesting must not blow the stack
    bool ok = readable && !doc.HasParseError() && doc.IsObject() && doc.HasMember("values") && doc["values"].IsObject();
    if (ok) {
        for (auto& m : doc["values"].GetObject()) {
            if (!m.value.IsObject() || m.value.MemberCount() != 1) { ok = false; break; }
            auto& kv = *m.value.MemberBegin();
            std::string type = kv.name.GetString();
            std::string key = m.name.GetString();
            if (type == "bool" && kv.value.IsBool()) values_[key] = kv.value.GetBool();
            else if (type == "int" && kv.value.IsInt()) values_[key] = kv.value.GetInt();
            else if (type == "float" && kv.value.IsNumber() && fitsFloat(kv.value.GetDouble())) values_[key] = static_cast<float>(kv.value.GetDouble());
            else if (type == "string" && kv.value.IsString()) values_[key] = std::string(kv.value.GetString(), kv.value.GetStringLength());
            else { ok = false; break; }
        }
    }
    if (!ok) {
        values_.clear();
        std::string aside = keepAside(path_);
        if (aside.empty())
            Log::error("UserDefault: store \"%s\" is %s and cannot be moved aside; starting from defaults", path_.c_str(),
                       readable ? "corrupt" : "unreadable");
        else
            Log::error("UserDefault: store \"%s\" is %s; kept as \"%s\", starting from defaults", path_.c_str(),
                       readable ? "corrupt" : "unreadable", aside.c_str());
    }
}

template <class T>
static const T* lookup(const std::map<std::string, std::variant<bool, int, float, std::string>>& values, const std::string& key) {
    auto it = values.find(key);
    if (it == values.end()) return nullptr;
    return std::get_if<T>(&it->second);
}

bool UserDefault::getBoolForKey(const std::string& key, bool def) const {
    const bool* v = lookup<bool>(values_, key);
    return v ? *v : def;
}
int UserDefault::getIntegerForKey(const std::string& key, int def) const {
    const int* v = lookup<int>(values_, key);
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

void UserDefault::setBoolForKey(const std::string& key, bool value) { values_[key] = value; }
void UserDefault::setIntegerForKey(const std::string& key, int value) { values_[key] = value; }
void UserDefault::setFloatForKey(const std::string& key, float value) {
    // JSON has no NaN or infinity: such a value would make the whole file unreadable.
    if (!std::isfinite(value)) {
        Log::error("UserDefault: \"%s\" not stored: %g is not a finite number", key.c_str(), static_cast<double>(value));
        return;
    }
    values_[key] = value;
}
void UserDefault::setStringForKey(const std::string& key, const std::string& value) { values_[key] = value; }
void UserDefault::deleteValueForKey(const std::string& key) { values_.erase(key); }

std::string UserDefault::valueAsText(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return {};
    struct V {
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const { return formatString("%g", f); }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(V{}, it->second);
}

bool UserDefault::flush() {
    if (batch_depth_ > 0) {
        flush_owed_ = true;
        return true;
    }
    return write();
}

bool UserDefault::write() {
    rapidjson::StringBuffer buf;
    rapidjson::Writer<rapidjson::StringBuffer> w(buf);
    bool ok = w.StartObject() && w.Key("version") && w.Int(1) && w.Key("values") && w.StartObject();
    for (auto& [key, value] : values_) {
        if (!ok) break;
        ok = w.Key(key.c_str(), static_cast<rapidjson::SizeType>(key.size())) && w.StartObject();
        if (auto b = std::get_if<bool>(&value)) ok = ok && w.Key("bool") && w.Bool(*b);
        else if (auto i = std::get_if<int>(&value)) ok = ok && w.Key("int") && w.Int(*i);
        else if (auto f = std::get_if<float>(&value)) ok = ok && w.Key("float") && w.Double(*f);
        else if (auto s = std::get_if<std::string>(&value)) ok = ok && w.Key("string") && w.String(s->c_str(), static_cast<rapidjson::SizeType>(s->size()));
        ok = ok && w.EndObject();
        if (!ok) Log::error("UserDefault: \"%s\" cannot be written", key.c_str());
    }
    ok = ok && w.EndObject() && w.EndObject();
    // A half-written document is never put on disk: the old store stays.
    if (!ok) return false;
    if (!FileUtils::shared().writeFileAtomically(path_, std::string(buf.GetString(), buf.GetSize()))) return false;
    if (writeListener()) writeListener()();
    return true;
}

std::function<void()>& UserDefault::writeListener() {
    static std::function<void()> listener;
    return listener;
}

void UserDefault::setWriteListener(std::function<void()> listener) { writeListener() = std::move(listener); }

}  // namespace engine

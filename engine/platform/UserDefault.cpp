#include "engine/platform/UserDefault.h"

#include <filesystem>
#include <memory>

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
}  // namespace

UserDefault& UserDefault::shared() {
    auto& p = instance();
    if (!p) p.reset(new UserDefault());
    return *p;
}

void UserDefault::destroy() { instance().reset(); }

void UserDefault::setStorePath(const std::string& path) {
    configuredPath() = path;
    if (instance()) instance()->path_ = path, instance()->load();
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
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) return;  // first run: defaults, nothing to say
    std::string text;
    FileUtils::shared().readFile(path_, text);
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());  // deep nesting must not blow the stack
    bool ok = !doc.HasParseError() && doc.IsObject() && doc.HasMember("values") && doc["values"].IsObject();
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
        std::string aside = path_ + ".corrupt";
        std::filesystem::rename(path_, aside, ec);
        Log::error("UserDefault: store \"%s\" is corrupt; kept as \"%s\", starting from defaults", path_.c_str(), aside.c_str());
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
void UserDefault::setFloatForKey(const std::string& key, float value) { values_[key] = value; }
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
    w.StartObject();
    w.Key("version");
    w.Int(1);
    w.Key("values");
    w.StartObject();
    for (auto& [key, value] : values_) {
        w.Key(key.c_str(), static_cast<rapidjson::SizeType>(key.size()));
        w.StartObject();
        if (auto b = std::get_if<bool>(&value)) { w.Key("bool"); w.Bool(*b); }
        else if (auto i = std::get_if<int>(&value)) { w.Key("int"); w.Int(*i); }
        else if (auto f = std::get_if<float>(&value)) { w.Key("float"); w.Double(*f); }
        else if (auto s = std::get_if<std::string>(&value)) { w.Key("string"); w.String(s->c_str(), static_cast<rapidjson::SizeType>(s->size())); }
        w.EndObject();
    }
    w.EndObject();
    w.EndObject();
    return FileUtils::shared().writeFileAtomically(path_, std::string(buf.GetString(), buf.GetSize()));
}

}  // namespace engine

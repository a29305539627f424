/*
 * Carries calls between the game and its host in both directions, by name. Game to host, call()
 * parses the signature, checks the arguments against it, hands them to the forwarder or to a
 * registered method, and checks the kind of the answer. Host to game, callNative() looks up a
 * callback and runs it. Only the callback table is guarded by the mutex; the method table and the
 * forwarder have no lock and must not change while calls run.
 */
#include "engine/platform/HostBridge.h"

#include "engine/base/Log.h"

namespace engine {

namespace {

enum class Kind { Void, Bool, Int, Text };

constexpr std::string_view kStringType = "Ljava/lang/String;";

// Reads one type at `at`; advances past it. Void only where `allowVoid`.
bool readKind(const std::string& s, size_t& at, bool allowVoid, Kind& kind) {
    if (at >= s.size()) return false;
    switch (s[at]) {
        case 'Z': kind = Kind::Bool; ++at; return true;
        case 'I': kind = Kind::Int; ++at; return true;
        case 'V':
            if (!allowVoid) return false;
            kind = Kind::Void;
            ++at;
            return true;
        case 'L':
            // The whole 18-character type must stand here; another class name is refused.
            if (s.compare(at, kStringType.size(), kStringType) != 0) return false;
            kind = Kind::Text;
            at += kStringType.size();
            return true;
        default: return false;
    }
}

// "(ILjava/lang/String;)Z" gives the arguments Int, Text and the result Bool; "()V" gives no
// arguments and Void.
bool parseSignature(const std::string& s, std::vector<Kind>& args, Kind& result) {
    args.clear();
    if (s.empty() || s[0] != '(') return false;
    size_t at = 1;
    while (at < s.size() && s[at] != ')') {
        Kind k;
        if (!readKind(s, at, false, k)) return false;
        args.push_back(k);
    }
    // The text ended before a closing parenthesis, as in "(I".
    if (at >= s.size()) return false;
    ++at;  // ')'
    // Exactly one result type must use up the rest, so "()VZ" is refused.
    return readKind(s, at, true, result) && at == s.size();
}

// Compares the stored alternative exactly: an int is not accepted for a bool, nor the other way
// round.
bool matches(const HostValue& v, Kind k) {
    switch (k) {
        case Kind::Void: return std::holds_alternative<std::monostate>(v);
        case Kind::Bool: return std::holds_alternative<bool>(v);
        case Kind::Int: return std::holds_alternative<int>(v);
        case Kind::Text: return std::holds_alternative<std::string>(v);
    }
    return false;
}

HostValue neutralOf(Kind k) {
    switch (k) {
        case Kind::Bool: return false;
        case Kind::Int: return 0;
        case Kind::Text: return std::string();
        case Kind::Void: break;
    }
    return std::monostate{};
}

}  // namespace

HostBridge& HostBridge::shared() {
    static HostBridge bridge;
    return bridge;
}

bool HostBridge::isValidSignature(const std::string& signature) {
    std::vector<Kind> args;
    Kind result;
    return parseSignature(signature, args, result);
}

HostValue HostBridge::neutralResult(const std::string& signature) {
    std::vector<Kind> args;
    Kind result;
    if (!parseSignature(signature, args, result)) return std::monostate{};
    return neutralOf(result);
}

bool HostBridge::registerMethod(const std::string& name, const std::string& signature, Method method) {
    if (name.empty() || !isValidSignature(signature) || !method) {
        Log::error("HostBridge: refused host method \"%s\" with signature \"%s\"", name.c_str(), signature.c_str());
        return false;
    }
    // The signature begins with '(', so the two parts stay readable in one key: "open" with "(I)V"
    // is stored as "open(I)V".
    methods_[name + signature] = std::move(method);
    return true;
}

void HostBridge::unregisterMethod(const std::string& name, const std::string& signature) {
    methods_.erase(name + signature);
}

// Looks at the registered table only; a forwarder is not asked.
bool HostBridge::hasMethod(const std::string& name, const std::string& signature) const {
    return methods_.count(name + signature) != 0;
}

void HostBridge::clearMethods() { methods_.clear(); }

// The result's `found` stays false for a malformed signature, a missing method, refused arguments
// and a forwarder that says no. After the signature is parsed, `value` holds at least the neutral
// result, so a caller may use it without looking at `found`.
HostBridge::Result HostBridge::call(const std::string& name, const std::string& signature, const HostArgs& args) const {
    Result r;
    std::vector<Kind> kinds;
    Kind resultKind;
    if (!parseSignature(signature, kinds, resultKind)) {
        Log::error("HostBridge: malformed signature \"%s\" for \"%s\"", signature.c_str(), name.c_str());
        return r;
    }
    r.value = neutralOf(resultKind);
    auto it = methods_.find(name + signature);
    // A service the host lacks is an ordinary case, so it returns without a log line and before
    // the arguments are checked.
    if (!forwarder_ && it == methods_.end()) return r;
    bool argsOk = args.size() == kinds.size();
    for (size_t i = 0; argsOk && i < args.size(); ++i) argsOk = matches(args[i], kinds[i]);
    if (!argsOk) {
        Log::error("HostBridge: arguments do not match \"%s%s\"; not called", name.c_str(), signature.c_str());
        return r;
    }
    // Starts as the neutral result, so a forwarder that returns true without setting a value still
    // passes the kind check below.
    HostValue v = r.value;
    if (forwarder_) {
        // When the forwarder lacks the method, the registered table is not tried as a second
        // choice.
        if (!forwarder_(name, signature, args, v)) return r;
    } else {
        v = it->second(args);
    }
    // Set before the kind check: the method did run, even when its answer is thrown away.
    r.found = true;
    if (matches(v, resultKind)) {
        r.value = std::move(v);
    } else {
        Log::error("HostBridge: \"%s%s\" answered with a value of the wrong kind", name.c_str(), signature.c_str());
    }
    return r;
}

void HostBridge::registerNative(const std::string& name, Native callback) {
    if (name.empty() || !callback) {
        Log::error("HostBridge: refused native callback \"%s\"", name.c_str());
        return;
    }
    std::lock_guard<std::mutex> lock(nativesMutex_);
    natives_[name] = std::move(callback);
}

void HostBridge::unregisterNative(const std::string& name) {
    std::lock_guard<std::mutex> lock(nativesMutex_);
    natives_.erase(name);
}

bool HostBridge::hasNative(const std::string& name) const {
    std::lock_guard<std::mutex> lock(nativesMutex_);
    return natives_.count(name) != 0;
}

bool HostBridge::callNative(const std::string& name) const {
    Native cb;
    {
        std::lock_guard<std::mutex> lock(nativesMutex_);
        auto it = natives_.find(name);
        if (it != natives_.end()) cb = it->second;  // a copy, so the callback may unregister itself
    }
    if (!cb) {
        Log::error("HostBridge: the game has no native callback \"%s\"", name.c_str());
        return false;
    }
    // Runs after the lock is released. The mutex is not recursive, so a callback that registers or
    // removes callbacks would otherwise deadlock.
    cb();
    return true;
}

void HostBridge::clearNatives() {
    std::lock_guard<std::mutex> lock(nativesMutex_);
    natives_.clear();
}

}  // namespace engine

// HostBridge: the services the host program offers the game, and the game's callbacks the host
// calls back.
//
// A phone host answers through static methods of its activity class; a desktop host registers
// plain functions under the same names and JNI-style signatures, e.g. "(Ljava/lang/String;)V".
// Argument and result kinds are Z (bool), I (int) and Ljava/lang/String; (text); results may
// also be V (nothing). Callers look a method up at every call: a host without the method simply
// lacks that service, and the call reports not found with the neutral result of its signature
// (nothing, false, 0, ""). The other direction is a table of native callbacks by name.
//
// A host that looks its methods up itself (a Java activity reached through JNI, a web page)
// installs a forwarder instead: while one is set, every call goes to it, with the arguments
// already checked against the signature, and it answers whether it had the method.
//
// The methods are filled before the game runs and only read afterwards. Calls run on the
// caller's thread. Native callbacks may be called from any thread (a host's completion comes on
// its own); one that needs the main thread hops there itself.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// std::monostate stands for "no value" (a void result).
using HostValue = std::variant<std::monostate, bool, int, std::string>;
using HostArgs = std::vector<HostValue>;

class HostBridge {
public:
    using Method = std::function<HostValue(const HostArgs& args)>;
    using Native = std::function<void()>;
    // Calls `name` with `signature`; false when the host lacks it (then `result` is untouched).
    using Forwarder = std::function<bool(const std::string& name, const std::string& signature,
                                         const HostArgs& args, HostValue& result)>;

    struct Result {
        bool found = false;  // the host has the method and it was called
        HostValue value;     // its result, or the neutral result of the signature
    };

    static HostBridge& shared();

    // False (logged) for a signature outside the kinds above. Replaces a method registered under
    // the same name and signature; the same name with another signature is another method.
    bool registerMethod(const std::string& name, const std::string& signature, Method method);
    void unregisterMethod(const std::string& name, const std::string& signature);
    bool hasMethod(const std::string& name, const std::string& signature) const;
    void clearMethods();

    // Replaces the registered methods for as long as it is set (an empty one unsets it).
    void setForwarder(Forwarder forwarder) { forwarder_ = std::move(forwarder); }
    bool hasForwarder() const { return static_cast<bool>(forwarder_); }

    // Calls the method when the host has it. Arguments that do not match the signature are
    // logged and the method is not called; a result of the wrong kind is logged and replaced by
    // the neutral result.
    Result call(const std::string& name, const std::string& signature, const HostArgs& args = {}) const;

    void registerNative(const std::string& name, Native callback);
    void unregisterNative(const std::string& name);
    bool hasNative(const std::string& name) const;
    // The host reports back; false (logged) when the game registered no callback of that name.
    bool callNative(const std::string& name) const;
    void clearNatives();

    // Nothing for V, false for Z, 0 for I, "" for a string; nothing for a malformed signature.
    static HostValue neutralResult(const std::string& signature);
    static bool isValidSignature(const std::string& signature);

private:
    HostBridge() = default;
    std::map<std::string, Method> methods_;  // keyed by name + signature
    mutable std::mutex nativesMutex_;  // natives_ only
    std::map<std::string, Native> natives_;
    Forwarder forwarder_;
};

}  // namespace engine

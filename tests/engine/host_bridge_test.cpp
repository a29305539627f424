/*
 * Tests the bridge that runs host methods and native callbacks by name. A host method is matched
 * on its name plus a JNI-style signature string, which also decides what arguments are accepted
 * and what kind of value comes back. The bridge is a single shared object, so the fixture empties
 * it around each test. Several tests count logged errors, because a service the host lacks stays
 * quiet while misuse is logged.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/platform/HostBridge.h"

using engine::HostArgs;
using engine::HostBridge;
using engine::HostValue;

namespace {

class HostBridgeTest : public ::testing::Test {
protected:
    void SetUp() override { clear(); }
    // The lambdas registered by the tests capture locals by reference, so none may stay in the
    // shared bridge once its test has returned.
    void TearDown() override { clear(); }
    static void clear() {
        HostBridge::shared().clearMethods();
        HostBridge::shared().clearNatives();
        HostBridge::shared().setForwarder(nullptr);
    }
    HostBridge& bridge = HostBridge::shared();
};

TEST_F(HostBridgeTest, SignaturesAndTheirNeutralResults) {
    struct Case { const char* signature; bool valid; HostValue neutral; };
    // V is accepted only as a return kind, so "(V)V" fails, and "()VV" fails on the text after the
    // return kind. A malformed signature has the same neutral result as a void one, so that value
    // alone does not tell them apart.
    const Case cases[] = {
        {"()V", true, std::monostate{}},
        {"()Z", true, false},
        {"()I", true, 0},
        {"()Ljava/lang/String;", true, std::string()},
        {"(Ljava/lang/String;)V", true, std::monostate{}},
        {"(IIII)V", true, std::monostate{}},
        {"(ZILjava/lang/String;)Z", true, false},
        {"", false, std::monostate{}},
        {"V", false, std::monostate{}},
        {"(V)V", false, std::monostate{}},
        {"(I", false, std::monostate{}},
        {"()", false, std::monostate{}},
        {"()VV", false, std::monostate{}},
        {"(Ljava/lang/Object;)V", false, std::monostate{}},
        {"(F)V", false, std::monostate{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signature);
        EXPECT_EQ(HostBridge::isValidSignature(c.signature), c.valid);
        EXPECT_EQ(HostBridge::neutralResult(c.signature), c.neutral);
    }
}

TEST_F(HostBridgeTest, MethodsAreFoundByNameAndSignature) {
    HostArgs seen;
    ASSERT_TRUE(bridge.registerMethod("flush", "(Ljava/lang/String;)V", [&](const HostArgs& a) {
        seen = a;
        return HostValue{};
    }));
    auto r = bridge.call("flush", "(Ljava/lang/String;)V", {std::string("/tmp/a.png")});
    EXPECT_TRUE(r.found);
    // Stops the test here if nothing arrived, since the next line indexes the first argument.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(std::get<std::string>(seen[0]), "/tmp/a.png");

    // Same name, other signature: another method, which the host lacks.
    engine::LogCapture log;
    auto missing = bridge.call("flush", "()Z");
    EXPECT_FALSE(missing.found);
    // The neutral value follows the signature asked for, here Z and so false, although no such
    // method is registered.
    EXPECT_EQ(missing.value, HostValue(false));
    EXPECT_EQ(log.errorCount(), 0);  // a missing service is normal, not an error

    bridge.unregisterMethod("flush", "(Ljava/lang/String;)V");
    EXPECT_FALSE(bridge.hasMethod("flush", "(Ljava/lang/String;)V"));
}

TEST_F(HostBridgeTest, BadRegistrationsArgumentsAndResultsAreLogged) {
    engine::LogCapture log;
    // Three refusals, one error each: an unknown kind, an empty name and an empty callable.
    EXPECT_FALSE(bridge.registerMethod("x", "(Q)V", [](const HostArgs&) { return HostValue{}; }));
    EXPECT_FALSE(bridge.registerMethod("", "()V", [](const HostArgs&) { return HostValue{}; }));
    EXPECT_FALSE(bridge.registerMethod("x", "()V", nullptr));
    EXPECT_EQ(log.errorCount(), 3);

    int calls = 0;
    bridge.registerMethod("size", "(II)V", [&](const HostArgs&) { ++calls; return HostValue{}; });
    log.clear();
    // One argument for two parameters, then text where an int is due. Both are turned down before
    // the handler runs, and found is false although the method is registered.
    EXPECT_FALSE(bridge.call("size", "(II)V", {1}).found);
    EXPECT_FALSE(bridge.call("size", "(II)V", {1, std::string("2")}).found);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(log.errorCount(), 2);

    // Registration cannot see what a handler will return, so the int is caught at the call: found
    // stays true because the method ran, and the value becomes the empty string.
    bridge.registerMethod("path", "()Ljava/lang/String;", [](const HostArgs&) { return HostValue(7); });
    log.clear();
    auto r = bridge.call("path", "()Ljava/lang/String;");
    EXPECT_TRUE(r.found);
    EXPECT_EQ(r.value, HostValue(std::string()));
    EXPECT_EQ(log.errorCount(), 1);
}

// A host that looks its methods up itself (a Java activity): every call goes to it, with
// arguments already checked, and what it lacks answers the neutral result.
TEST_F(HostBridgeTest, AForwarderTakesEveryCallInsteadOfTheRegisteredMethods) {
    bool registeredRan = false;
    bridge.registerMethod("hasIconAD", "()Z", [&](const HostArgs&) {
        registeredRan = true;
        return HostValue(true);
    });
    std::vector<std::string> asked;
    // Returning false means the host lacks the method. Reading args[0] as an int relies on the
    // bridge's check: the case passing "x" would throw here if it were forwarded.
    bridge.setForwarder([&](const std::string& name, const std::string& sig, const HostArgs& args, HostValue& out) {
        asked.push_back(name + sig);
        if (name == "getCaptureImgPath") out = std::string("/pics/é.png");
        else if (name == "showIconAD") out = std::get<int>(args[0]) == 180 ? HostValue{} : HostValue(7);
        else if (name == "isShowRate") out = 3;  // a faulty host: the wrong kind
        else return false;
        return true;
    });
    ASSERT_TRUE(bridge.hasForwarder());

    struct Case { const char* name; const char* sig; HostArgs args; bool found; HostValue value; bool forwarded; };
    const Case cases[] = {
        {"getCaptureImgPath", "()Ljava/lang/String;", {}, true, std::string("/pics/é.png"), true},
        {"showIconAD", "(IIII)V", {180, 390, 120, 60}, true, std::monostate{}, true},
        {"hasIconAD", "()Z", {}, false, false, true},  // the forwarder lacks it: registered ones do not count
        {"isShowRate", "()Z", {}, true, false, true},  // wrong kind: neutral
        {"showIconAD", "(IIII)V", {std::string("x")}, false, std::monostate{}, false},  // bad arguments: not forwarded
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + c.sig);
        // Emptied for each case, so the size checked below is 1 or 0 for this call alone.
        asked.clear();
        auto r = bridge.call(c.name, c.sig, c.args);
        EXPECT_EQ(r.found, c.found);
        EXPECT_EQ(r.value, c.value);
        EXPECT_EQ(asked.size(), c.forwarded ? 1u : 0u);
    }
    EXPECT_FALSE(registeredRan);

    // Registrations outlive the forwarder: the method passed over above answers again once it is
    // gone.
    bridge.setForwarder(nullptr);
    EXPECT_TRUE(bridge.call("hasIconAD", "()Z").found);
    EXPECT_TRUE(registeredRan);
}

TEST_F(HostBridgeTest, NativeCallbacksByName) {
    int runs = 0;
    bridge.registerNative("done", [&] { ++runs; });
    EXPECT_TRUE(bridge.callNative("done"));
    EXPECT_EQ(runs, 1);

    // A callback may remove itself while it runs.
    bridge.registerNative("once", [&] { ++runs; HostBridge::shared().unregisterNative("once"); });
    EXPECT_TRUE(bridge.callNative("once"));
    EXPECT_FALSE(bridge.hasNative("once"));

    engine::LogCapture log;
    // Unlike a missing host method, a missing native callback is logged. The count stays at 2, one
    // run each from "done" and "once".
    EXPECT_FALSE(bridge.callNative("once"));
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(log.contains("no native callback \"once\""));
}

}  // namespace

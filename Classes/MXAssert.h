// Assertion lines for broken preconditions, shared by every game module.
//
// The game never throws and never returns error codes across modules: when a precondition
// breaks (a missing widget, table row, layout, logic of the wrong class ...) it writes one line
// at error priority and then skips the step or returns null. The line reads
//     "Classes/StateMachine/NestedState function:AddState line:42"
// i.e. "%s function:%s line:%d" with the source path cut to begin at `Classes` and without its
// extension, so a line points at the same place whatever directory the game was built in.
//
// Use:
//     if (!MX_ASSERT_LOG(widget)) return nullptr;   // logs when the condition is false
//     MXLogAssert();                                // logs unconditionally (already-failed branch)
#pragma once

#include <string>

namespace MX {

// "/any/where/Classes/MXData/MXSaveManage.cpp" -> "Classes/MXData/MXSaveManage". A path without a
// `Classes` directory is kept whole (only the extension goes).
std::string AssertSourceName(const char* file);

// Writes the assertion line for the given place to engine::Log::error.
void LogAssert(const char* file, const char* function, int line);

}  // namespace MX

// Evaluates to the condition's truth; logs one assertion line when it is false.
#define MX_ASSERT_LOG(...) \
    (static_cast<bool>(__VA_ARGS__) ? true : (::MX::LogAssert(__FILE__, __func__, __LINE__), false))

#define MXLogAssert() ::MX::LogAssert(__FILE__, __func__, __LINE__)

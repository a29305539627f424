// Assertion lines of the data layer.
//
// A broken precondition writes one line at error priority, "<source> function:<name> line:<n>",
// with the source path cut to begin at "Classes" and without its extension, and execution goes
// on: the caller returns its neutral value. Kept private to the data layer until the game-wide
// assertion header is in place; the line format is the same.
#pragma once

#include <cstddef>
#include <string>

namespace mxdata {

void ReportAssert(const char* file, const char* function, int line);
// "/any/where/Classes/MXData/Utils.cpp" -> "Classes/MXData/Utils".
std::string SourcePathForLog(const char* file);

// Whether i indexes an element of the list.
template <class List>
bool InRange(const List& list, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < list.size();
}

}  // namespace mxdata

// Evaluates to the condition, so it reads as `if (!MXDATA_ASSERT(ok)) return fallback;`.
#define MXDATA_ASSERT(cond) \
    (static_cast<bool>(cond) || (::mxdata::ReportAssert(__FILE__, __func__, __LINE__), false))

/*
 * Checks how a failed condition is logged: the source path is shortened to a stable name, and a
 * single error line gives that name, the function and the line.
 */
#include <gtest/gtest.h>

#include <string>

#include "MXAssert.h"
#include "engine/base/Log.h"

using engine::LogCapture;

namespace {

TEST(MXAssert, SourceNameStartsAtClassesWithoutExtension) {
    // The last Classes directory starts the name; without one the path is kept, minus its
    // extension.
    const struct { const char* file; const char* name; } cases[] = {
        {"/work/velmora/Classes/StateMachine/Fsm.cpp", "Classes/StateMachine/Fsm"},
        {"/home/Classes/velmora/Classes/MXData/MXSaveManage.h", "Classes/MXData/MXSaveManage"},
        {"Classes/MXAssert.cpp", "Classes/MXAssert"},
        {"/src/v1.2/Classes/MXScene/Layout", "Classes/MXScene/Layout"},
        {"/src/tests/game/x_test.cpp", "/src/tests/game/x_test"},
    };
    for (const auto& c : cases) EXPECT_EQ(MX::AssertSourceName(c.file), c.name) << c.file;
}

TEST(MXAssert, LogsOneErrorLineOnlyWhenTheConditionFails) {
    LogCapture log;
    int* missing = nullptr;
    int present = 1;
    EXPECT_TRUE(MX_ASSERT_LOG(&present));
    EXPECT_TRUE(log.lines().empty());
    // Must stay directly above the failing check, whose line number it works out.
    const int line = __LINE__ + 1;
    EXPECT_FALSE(MX_ASSERT_LOG(missing));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.lines()[0].text,
              MX::AssertSourceName(__FILE__) + " function:TestBody line:" + std::to_string(line));
}

}  // namespace

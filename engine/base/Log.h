// The platform log: debug and error priority, printf-style, with pluggable sinks.
//
// Lines go to stderr (errors always, debug lines when echo is on) and to every sink added,
// so tests and the automation can read what was logged.
#pragma once

#include <cstdarg>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void debug(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void error(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void write(LogLevel level, std::string_view line);

    // Returns a token for removeSink.
    static int addSink(Sink sink);
    static void removeSink(int token);
    // Whether debug lines are also printed on stderr (errors always are). Off by default.
    static void setEchoDebug(bool on);
    static void setEchoErrors(bool on);
};

// Collects every line logged while it lives; for tests.
class LogCapture {
public:
    struct Line { LogLevel level; std::string text; };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    int count(std::string_view fragment) const;
    int errorCount() const;
    void clear() { lines_.clear(); }

private:
    int token_;
    std::vector<Line> lines_;
};

std::string formatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string formatStringV(const char* format, va_list args);

}  // namespace engine

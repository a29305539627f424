/*
 * Turns printf-style arguments into one string and delivers it to stderr and the registered sinks.
 * debug() and error() format through formatStringV() and then call write(), which reads the sinks
 * and echo switches from a single shared state. LogCapture is itself a sink, registered for as
 * long as it lives, and its queries scan the lines it has gathered.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <map>

namespace engine {

namespace {
struct LogState {
    std::map<int, Log::Sink> sinks;
    int nextToken = 1;
    bool echoDebug = false;
    bool echoErrors = true;
};
LogState& state() {
    // Built on first use, so code that runs during static initialisation can already log.
    static LogState s;
    return s;
}
}  // namespace

std::string formatStringV(const char* format, va_list args) {
    va_list copy;
    // vsnprintf uses up the list it is given, and long text needs args again for a second pass.
    va_copy(copy, args);
    char small[512];
    int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0) return {};
    // n leaves out the terminator, so 511 characters still fit in the buffer and 512 take the
    // second pass.
    if (n < static_cast<int>(sizeof small)) return std::string(small, n);
    std::string out(n, '\0');
    std::vsnprintf(out.data(), n + 1, format, args);
    return out;
}

std::string formatString(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string s = formatStringV(format, args);
    va_end(args);
    return s;
}

void Log::write(LogLevel level, std::string_view line) {
    auto& s = state();
    if ((level == LogLevel::Error && s.echoErrors) || (level == LogLevel::Debug && s.echoDebug))
        std::fprintf(stderr, "%s %.*s\n", level == LogLevel::Error ? "E" : "D", static_cast<int>(line.size()), line.data());
    // Copy: a sink may add or remove sinks while it runs.
    auto sinks = s.sinks;
    for (auto& [token, sink] : sinks) sink(level, line);
}

void Log::debug(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string s = formatStringV(format, args);
    va_end(args);
    write(LogLevel::Debug, s);
}

void Log::error(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string s = formatStringV(format, args);
    va_end(args);
    write(LogLevel::Error, s);
}

int Log::addSink(Sink sink) {
    auto& s = state();
    // Tokens only go up and the map is ordered by them, so sinks are called in the order they were
    // added.
    int token = s.nextToken++;
    s.sinks.emplace(token, std::move(sink));
    return token;
}

void Log::removeSink(int token) { state().sinks.erase(token); }
void Log::setEchoDebug(bool on) { state().echoDebug = on; }
void Log::setEchoErrors(bool on) { state().echoErrors = on; }

LogCapture::LogCapture() {
    token_ = Log::addSink([this](LogLevel level, std::string_view line) { lines_.push_back({level, std::string(line)}); });
}

LogCapture::~LogCapture() { Log::removeSink(token_); }

bool LogCapture::contains(std::string_view fragment) const { return count(fragment) > 0; }

int LogCapture::count(std::string_view fragment) const {
    int n = 0;
    for (auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

int LogCapture::errorCount() const {
    int n = 0;
    for (auto& l : lines_)
        if (l.level == LogLevel::Error) ++n;
    return n;
}

}  // namespace engine

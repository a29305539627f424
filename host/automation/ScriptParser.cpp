/*
 * Turns the text of an automation script into a list of checked commands and a list of errors.
 * Each line is trimmed, has its ${NAME} parameters filled in and is split into words; the first
 * word picks a row of the syntax table, and the rest is checked against that command's rules. An
 * include line is replaced by the commands of its file, read by the same parser object, so the
 * record of a held touch carries across files. A bad line adds an error and reading goes on, so
 * one pass gathers the problems of the whole script, and a result can hold commands and errors
 * together.
 */
#include "ScriptParser.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace automation {

namespace {

// Ties a command word to its kind. The usage text only goes into error messages: what is really
// accepted is decided in parseArguments, so the two have to be changed together.
struct Syntax {
    const char* name;
    CommandKind kind;
    const char* usage;  // the arguments, for messages
};

// A new command needs a row here and a case in parseArguments, and one in checkTouch if it uses
// the touch. "include" has no row because the parser handles it before looking here.
constexpr Syntax kSyntax[] = {
    {"wait", CommandKind::Wait, "S"},
    {"wait-until-visible", CommandKind::WaitUntilVisible, "PATH [TIMEOUT]"},
    {"wait-until-hidden", CommandKind::WaitUntilHidden, "PATH [TIMEOUT]"},
    {"tap", CommandKind::Tap, "X Y"},
    {"tap-widget", CommandKind::TapWidget, "PATH"},
    {"drag", CommandKind::Drag, "X1 Y1 X2 Y2 [S]"},
    {"drag-widget", CommandKind::DragWidget, "FROM TO [S] (TO a PATH or X Y)"},
    {"touch-down", CommandKind::TouchDown, "X Y"},
    {"touch-move", CommandKind::TouchMove, "X Y"},
    {"touch-up", CommandKind::TouchUp, "X Y"},
    {"origin", CommandKind::Origin, "PATH X Y | none"},
    {"key", CommandKind::Key, "back|f12"},
    {"shake", CommandKind::Shake, ""},
    {"background", CommandKind::Background, ""},
    {"resize", CommandKind::Resize, "WxH"},
    {"foreground", CommandKind::Foreground, ""},
    {"clock", CommandKind::Clock, "+SECONDS"},
    {"set-store", CommandKind::SetStore, "KEY int|bool|string VALUE"},
    {"screenshot", CommandKind::Screenshot, "NAME"},
    {"dump-tree", CommandKind::DumpTree, "NAME"},
    {"expect-tree", CommandKind::ExpectTree, "NAME PATH"},
    {"expect-visible", CommandKind::ExpectVisible, "PATH"},
    {"expect-hidden", CommandKind::ExpectHidden, "PATH"},
    {"expect-on-screen", CommandKind::ExpectOnScreen, "PATH"},
    {"expect-off-screen", CommandKind::ExpectOffScreen, "PATH"},
    {"expect-apart", CommandKind::ExpectApart, "PATH OTHER"},
    {"expect-store", CommandKind::ExpectStore, "KEY VALUE"},
    {"expect-log", CommandKind::ExpectLog, "REGEX"},
    {"expect-text", CommandKind::ExpectText, "PATH REGEX"},
    {"expect-state", CommandKind::ExpectState, "game|item N"},
    {"reset-stats", CommandKind::ResetStats, ""},
    {"mark", CommandKind::Mark, "play|panel|switch NAME"},
    {"quit", CommandKind::Quit, ""},
};

// Counting '\r' as blank lets files with CRLF line ends parse the same, since lines are cut at
// '\n' alone.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The words of `s` and, for each, where the text after it starts.
struct Words {
    std::vector<std::string_view> words;
    std::vector<size_t> ends;
};

// The words are views into `s`, so the text must outlive the result. For "tap 10 20" the words are
// "tap", "10" and "20" and the ends are 3, 6 and 9.
Words split(std::string_view s) {
    Words out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && isBlank(s[i])) ++i;
        size_t start = i;
        while (i < s.size() && !isBlank(s[i])) ++i;
        // Blanks at the end of the text leave start equal to i, which must not count as an empty
        // word.
        if (i > start) {
            out.words.push_back(s.substr(start, i - start));
            out.ends.push_back(i);
        }
    }
    return out;
}

// True only when the whole word is a finite number: "1.5" passes, while "1.5x" stops short of the
// end, and "nan" and "1e999" are not finite. `out` is written even when the answer is false.
bool toNumber(std::string_view word, double& out) {
    std::string s(word);
    char* end = nullptr;
    // strtod needs a terminated string, which a view into the middle of a line is not; hence the
    // copy.
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}

// Neither a '/' nor a leading dot passes, so a name cannot be ".." or lead into another directory.
bool isValidName(std::string_view name) {
    if (name.empty() || name.front() == '.') return false;
    // The cast matters: isalnum is undefined for the negative values a plain char can have for
    // bytes above 127.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
    return true;
}

// One line's arguments, read one by one; the first problem is kept.
class Args {
public:
    // Keeps references and views only: the syntax row and the line must outlive this object.
    Args(const Syntax& syntax, std::string_view line, Words words) : syntax_(syntax), line_(line), words_(std::move(words)) {}

    // Word 0 is the command itself, so argument i is word i + 1 here and in the accessors below.
    size_t size() const { return words_.words.size() - 1; }
    // The index is not checked. A case in parseArguments therefore calls count() or size() before
    // it reads an argument.
    std::string_view operator[](size_t i) const { return words_.words[i + 1]; }
    // Everything after the command word, and everything after argument i, trimmed.
    std::string_view all() const { return trim(line_.substr(words_.ends[0])); }
    std::string_view restAfter(size_t i) const { return trim(line_.substr(words_.ends[i + 1])); }
    // Unlike operator[], this may be asked about an argument that is not there, which counts as
    // not numeric. drag-widget relies on that to look ahead.
    bool numeric(size_t i) const {
        double d;
        return i < size() && toNumber((*this)[i], d);
    }

    // Both bounds are inclusive. Commands that take the rest of the line as text pass a high upper
    // bound, because each word of that text counts as an argument.
    bool count(size_t lo, size_t hi) {
        if (size() >= lo && size() <= hi) return true;
        return fail(std::string(size() < lo ? "too few" : "too many") + " arguments");
    }
    // `what` names the argument in the message: "wait -1" gives "S must not be below 0". Without a
    // minimum given, every finite number passes.
    bool number(size_t i, const char* what, double& out, double minimum = -INFINITY) {
        if (!toNumber((*this)[i], out)) return fail(std::string(what) + " must be a number, not \"" + std::string((*this)[i]) + "\"");
        if (out < minimum) return fail(std::string(what) + " must not be below " + formatMinimum(minimum));
        return true;
    }
    bool point(size_t i, engine::Vec2& out) {
        double x, y;
        if (!number(i, "X", x) || !number(i + 1, "Y", y)) return false;
        out = engine::Vec2(static_cast<float>(x), static_cast<float>(y));
        return true;
    }
    bool path(size_t i, std::string& out) {
        out = std::string((*this)[i]);
        return isValidPath(out) || fail("bad path \"" + out + "\" (names separated by single '/')");
    }
    bool name(size_t i, std::string& out) {
        out = std::string((*this)[i]);
        return isValidName(out) || fail("bad name \"" + out + "\" (letters, digits, '_', '-', '.')");
    }
    // Returns false in every case so that checks can end in "|| fail(...)". Later messages are
    // dropped, as the first problem is the one to report.
    bool fail(const std::string& message) {
        if (error_.empty()) error_ = message;
        return false;
    }
    // Adds the usage to the kept message, as in "too few arguments (usage: tap X Y)"; a command
    // without arguments shows just its name.
    std::string error() const {
        std::string usage = syntax_.usage;
        return error_ + " (usage: " + syntax_.name + (usage.empty() ? "" : " " + usage) + ")";
    }

private:
    // A stream prints 0 as "0", where std::to_string would give "0.000000".
    static std::string formatMinimum(double m) {
        std::ostringstream s;
        s << m;
        return s.str();
    }
    const Syntax& syntax_;
    std::string_view line_;
    Words words_;
    std::string error_;
};

// The standard library compiles and matches patterns recursively: a long or deeply nested one
// would overflow the stack instead of failing the script.
bool checkPattern(Args& a, const std::string& pattern) {
    // The length is tested before the pattern is compiled, because a stack overflow inside
    // std::regex could not be caught as a regex_error.
    if (pattern.size() > 256) return a.fail("regular expression longer than 256 characters");
    try {
        // Built only to see whether it throws; the command keeps the pattern as text.
        std::regex check(pattern);
    } catch (const std::regex_error& e) {
        return a.fail("bad regular expression \"" + pattern + "\": " + e.what());
    }
    return true;
}

// Fills in the fields of `c` that its kind uses and returns false with the problem kept in `a`. On
// false, `c` may be half filled and must be dropped.
bool parseArguments(Args& a, Command& c) {
    // There is no default case, so compilers can warn when a new CommandKind is not handled.
    switch (c.kind) {
        case CommandKind::Wait: return a.count(1, 1) && a.number(0, "S", c.seconds, 0);
        case CommandKind::WaitUntilVisible:
        case CommandKind::WaitUntilHidden:
            c.seconds = kDefaultWaitTimeout;
            if (!a.count(1, 2) || !a.path(0, c.subject)) return false;
            // The timeout is optional and keeps the default set above. Negative values fail in
            // number(), and zero passes there, so it needs the extra test with its own message.
            return a.size() < 2 || (a.number(1, "TIMEOUT", c.seconds, 0) && (c.seconds > 0 || a.fail("TIMEOUT must be above 0")));
        case CommandKind::Tap:
        case CommandKind::TouchDown:
        case CommandKind::TouchMove:
        case CommandKind::TouchUp: return a.count(2, 2) && a.point(0, c.from);
        case CommandKind::TapWidget:
        case CommandKind::ExpectVisible:
        case CommandKind::ExpectHidden:
        case CommandKind::ExpectOnScreen:
        case CommandKind::ExpectOffScreen: return a.count(1, 1) && a.path(0, c.subject);
        case CommandKind::ExpectApart: return a.count(2, 2) && a.path(0, c.subject) && a.path(1, c.object);
        case CommandKind::Drag:
            c.seconds = kDefaultDragSeconds;
            if (!a.count(4, 5) || !a.point(0, c.from) || !a.point(2, c.to)) return false;
            return a.size() < 5 || (a.number(4, "S", c.seconds, 0) && (c.seconds > 0 || a.fail("S must be above 0")));
        case CommandKind::DragWidget: {
            c.seconds = kDefaultDragSeconds;
            if (!a.count(2, 4) || !a.path(0, c.subject)) return false;
            // TO is a point when the two words after FROM are numbers.
            size_t next;
            // "drag-widget a 100 200 0.5" has a point as TO and S as argument 3; "drag-widget a b
            // 0.5" has a path and S as argument 2. A TO whose name is itself a number, followed by
            // S, is read as a point.
            if (a.numeric(1) && a.numeric(2)) {
                c.toIsPoint = true;
                if (!a.point(1, c.to)) return false;
                next = 3;
            } else {
                if (!a.path(1, c.object)) return false;
                next = 2;
            }
            // count() let up to four arguments through, which only the point form may use. With a
            // path as TO, next is 2 and a fourth argument is refused here.
            if (a.size() > next + 1) return a.fail("too many arguments");
            return a.size() <= next || (a.number(next, "S", c.seconds, 0) && (c.seconds > 0 || a.fail("S must be above 0")));
        }
        case CommandKind::Resize: {
            if (!a.count(1, 1)) return false;
            int w = 0, h = 0;
            char tail = 0;
            const std::string size(a[0]);
            // The extra %c catches trailing text: "800x600" converts two fields, "800x600px" three
            // and "800" one, and only two is accepted.
            if (std::sscanf(size.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 16 || h < 16 || w > 8192 || h > 8192)
                return a.fail("bad size \"" + size + "\" (WxH, 16 to 8192 pixels each)");
            // Width and height travel in `from`, as Command has no fields of its own for a size.
            c.from = engine::Vec2(static_cast<float>(w), static_cast<float>(h));
            return true;
        }
        case CommandKind::Origin:
            // The point is where PATH's origin was when the coordinates after it were written.
            if (a.size() == 1 && a[0] == "none") return true;
            // "origin none" returned above with the subject left empty, which no valid path can
            // be, so the two forms stay distinct. A node called "none" can still be named, because
            // this form has three arguments.
            return a.count(3, 3) && a.path(0, c.subject) && a.point(1, c.from);
        case CommandKind::Key:
            if (!a.count(1, 1)) return false;
            c.subject = std::string(a[0]);
            return c.subject == "back" || c.subject == "f12" || a.fail("unknown key \"" + c.subject + "\"");
        case CommandKind::Shake:
        case CommandKind::Background:
        case CommandKind::Foreground:
        case CommandKind::ResetStats:
        case CommandKind::Quit: return a.count(0, 0);
        case CommandKind::Clock:
            if (!a.count(1, 1)) return false;
            // The sign is required so that the number reads as a change and not as a time to set;
            // strtod then takes the sign as part of the number.
            if (a[0].empty() || (a[0][0] != '+' && a[0][0] != '-')) return a.fail("the change needs a sign, e.g. +86400");
            return a.number(0, "SECONDS", c.seconds);
        case CommandKind::Screenshot:
        case CommandKind::DumpTree: return a.count(1, 1) && a.name(0, c.subject);
        case CommandKind::ExpectTree: return a.count(2, 2) && a.name(0, c.subject) && a.path(1, c.object);
        case CommandKind::Mark:
            if (!a.count(2, 2)) return false;
            if (a[0] != "play" && a[0] != "panel" && a[0] != "switch")
                return a.fail("unknown kind \"" + std::string(a[0]) + "\" (play, panel or switch)");
            c.subject = std::string(a[0]);
            return a.name(1, c.object);
        case CommandKind::ExpectStore: {
            if (!a.count(2, 1000)) return false;
            c.subject = std::string(a[0]);
            // The value is the rest of the line; quotes keep spaces at its ends or make it empty.
            std::string_view v = a.restAfter(0);
            // In expect-store K " a " the value is " a " with its spaces, and "" gives an empty
            // value, which could not be written otherwise since count() wants a second word. A
            // single quote character is kept as it is.
            if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
            c.object = std::string(v);
            return true;
        }
        case CommandKind::SetStore: {
            if (!a.count(3, 1000)) return false;
            c.subject = std::string(a[0]);
            std::string_view v = a.restAfter(1);
            if (a[1] == "int") {
                double n;
                if (!a.count(3, 3) || !a.number(2, "VALUE", n)) return false;
                // The value was read as a double, which holds every 32-bit integer exactly, so
                // these comparisons do not round.
                if (n != std::floor(n) || n < INT_MIN || n > INT_MAX) return a.fail("an int VALUE must be a whole 32-bit number");
                c.storeType = StoreType::Int;
            } else if (a[1] == "bool") {
                if (!a.count(3, 3)) return false;
                if (v != "true" && v != "false") return a.fail("a bool VALUE is true or false");
                c.storeType = StoreType::Bool;
            } else if (a[1] == "string") {
                // The rest of the line, as for expect-store.
                if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
                c.storeType = StoreType::String;
            } else {
                return a.fail("unknown value kind \"" + std::string(a[1]) + "\" (int, bool or string)");
            }
            // All three kinds are passed on as text, with storeType telling how to read it.
            c.object = std::string(v);
            return true;
        }
        case CommandKind::ExpectLog:
            if (!a.count(1, 1000)) return false;
            // The pattern is the rest of the line with its inner spaces kept. Quotes are not
            // removed here as they are for store values; they are part of the pattern.
            c.subject = std::string(a.all());
            return checkPattern(a, c.subject);
        case CommandKind::ExpectText:
            if (!a.count(2, 1000) || !a.path(0, c.subject)) return false;
            c.object = std::string(a.restAfter(0));
            return checkPattern(a, c.object);
        case CommandKind::ExpectState: {
            if (!a.count(2, 2)) return false;
            if (a[0] == "game") c.machine = Machine::Game;
            else if (a[0] == "item") c.machine = Machine::Item;
            else return a.fail("unknown machine \"" + std::string(a[0]) + "\"");
            double n;
            if (!a.number(1, "N", n)) return false;
            // The limit keeps the cast to int below in range; converting a double that does not
            // fit is undefined.
            if (n != std::floor(n) || std::fabs(n) > 1e9) return a.fail("N must be a whole number");
            c.state = static_cast<int>(n);
            return true;
        }
    }
    // Reached only by a kind that has a row in the syntax table but no case above.
    return a.fail("unknown command");
}

// A script has no branches, so whether a touch is held is known at every line.
std::string checkTouch(CommandKind kind, bool& held) {
    // Returns the problem, or an empty text when the command fits. `held` changes only on an
    // accepted touch-down or touch-up, so it follows the script line by line in the order the
    // commands will run.
    switch (kind) {
        case CommandKind::TouchDown:
            if (held) return "touch-down while a touch is held (touch-up first)";
            held = true;
            return "";
        case CommandKind::TouchMove: return held ? "" : "touch-move without a touch held (touch-down first)";
        case CommandKind::TouchUp:
            if (!held) return "touch-up without a touch held (touch-down first)";
            held = false;
            return "";
        // These need the touch free but do not change `held`, as each is a touch of its own from
        // start to end.
        case CommandKind::Tap:
        case CommandKind::TapWidget:
        case CommandKind::Drag:
        case CommandKind::DragWidget: return held ? "a new touch while one is held (touch-up first)" : "";
        default: return "";
    }
}

}  // namespace

// Refuses empty parts: "A/B" and "A" pass, while "", "/A", "A/" and "A//B" do not.
bool isValidPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    return path.find("//") == std::string_view::npos;
}

namespace {

// Also what ends a file that includes itself, since there is no other check for cycles.
constexpr int kMaxIncludeDepth = 8;

// Where the lines being read come from.
struct Source {
    std::string label;  // the file as the include named it (empty: the script run itself)
    // Includes are looked up relative to the file that names them, not to the main script or the
    // working directory.
    std::filesystem::path dir;
    // The std::less<> comparator lets find() take a string_view without building a string.
    std::map<std::string, std::string, std::less<>> params;
    // Stays the same at every depth, so a command from a nested include still points at a line of
    // the main script.
    int includeLine = 0;  // the include's line in the script run
    int depth = 0;
};

// False only when the file cannot be opened. An empty file gives an empty text and true, and so a
// script without commands or errors.
bool readFile(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

// `line` with every ${NAME} replaced; false (with `error`) for an unknown or unclosed one.
bool fillParams(std::string_view line, const Source& src, std::string& out, std::string& error) {
    // For "tap ${X} 20" with X=10, open is 4 and close is 7: "tap " and "10" are appended, i
    // becomes 8 and the tail " 20" follows. On false, `out` is incomplete.
    out.clear();
    size_t i = 0;
    while (i < line.size()) {
        size_t open = line.find("${", i);
        if (open == std::string_view::npos) break;
        size_t close = line.find('}', open + 2);
        if (close == std::string_view::npos) {
            error = "an unclosed ${ (a parameter is written ${NAME})";
            return false;
        }
        std::string_view name = line.substr(open + 2, close - open - 2);
        auto it = src.params.find(name);
        if (it == src.params.end()) {
            error = "unknown parameter ${" + std::string(name) + "} (give it with include FILE " + std::string(name) +
                    "=VALUE)";
            return false;
        }
        out.append(line.substr(i, open - i));
        out.append(it->second);
        // Goes on after the closing brace in the original line, so a "${" inside a value is not
        // expanded again and the loop must end.
        i = close + 1;
    }
    out.append(line.substr(i));
    return true;
}

class Parser {
public:
    explicit Parser(ParsedScript& out) : out_(out) {}

    void parse(std::string_view text, const Source& src) {
        int number = 0;
        size_t pos = 0;
        // With <= a text without a final newline still gets its last line read. A text that ends
        // in a newline gets one more, empty line, which is skipped below.
        while (pos <= text.size()) {
            size_t eol = text.find('\n', pos);
            if (eol == std::string_view::npos) eol = text.size();
            std::string_view raw = trim(text.substr(pos, eol - pos));
            pos = eol + 1;
            ++number;
            // Tested before the parameters are filled in, so a comment may mention an unknown
            // ${NAME} without causing an error.
            if (raw.empty() || raw.front() == '#') continue;
            std::string filled, problem;
            if (!fillParams(raw, src, filled, problem)) {
                error(src, number, problem);
                continue;
            }
            // `words` and `args` view into `filled`, which lasts for this turn of the loop only;
            // whatever a command keeps is copied into its own strings.
            std::string_view line = filled;
            Words words = split(line);
            // Handled after filling, so an include can pass on its own parameters, as in "include
            // b.txt W=${W}".
            if (words.words[0] == "include") {
                include(src, number, words);
                continue;
            }
            const Syntax* syntax = nullptr;
            for (const Syntax& s : kSyntax)
                if (words.words[0] == s.name) syntax = &s;
            if (!syntax) {
                error(src, number, "unknown command \"" + std::string(words.words[0]) + "\"");
                continue;
            }
            Command c;
            c.kind = syntax->kind;
            c.line = src.depth == 0 ? number : src.includeLine;
            if (src.depth > 0) c.origin = src.label + ":" + std::to_string(number);
            c.source = std::string(line);
            Args args(*syntax, line, std::move(words));
            if (!parseArguments(args, c)) {
                error(src, number, args.error());
                continue;
            }
            // Comes after the argument check, so a line that was refused does not change whether a
            // touch is held.
            if (std::string touch = checkTouch(c.kind, held_); !touch.empty()) {
                error(src, number, touch);
                continue;
            }
            out_.commands.push_back(std::move(c));
        }
    }

private:
    // A problem in an included file is listed under the include's line in the main script, with
    // the file and its own line put in front of the message.
    void error(const Source& src, int number, const std::string& message) {
        if (src.depth == 0)
            out_.errors.push_back({number, message});
        else
            out_.errors.push_back({src.includeLine, src.label + ":" + std::to_string(number) + ": " + message});
    }

    // Parses the named file in place, so its commands land between those before and after the
    // include. Any problem with the include itself is reported at this line, and the caller goes
    // on with the next one.
    void include(const Source& src, int number, const Words& words) {
        if (words.words.size() < 2) return error(src, number, "include needs a FILE: include FILE [NAME=VALUE]...");
        // The main script has depth 0, so files down to depth 8 are read and an include inside one
        // of those is refused.
        if (src.depth >= kMaxIncludeDepth)
            return error(src, number, "includes nested more than " + std::to_string(kMaxIncludeDepth) + " deep");
        Source inner;
        inner.label = std::string(words.words[1]);
        // Must use the label as written. Further down it gets the including file's directory in
        // front, which src.dir already contains.
        const std::filesystem::path file = src.dir / inner.label;
        inner.dir = file.parent_path();
        // An included file sees the parameters of the file that includes it; the NAME=VALUE words
        // below add to this copy or override it, without changing the outer file's values.
        inner.params = src.params;
        inner.includeLine = src.depth == 0 ? number : src.includeLine;
        inner.depth = src.depth + 1;
        // Makes the label relative to the main script: when lib/a.txt includes b.txt, messages say
        // lib/b.txt.
        if (src.depth > 0) inner.label = (std::filesystem::path(src.label).parent_path() / inner.label).string();
        for (size_t k = 2; k < words.words.size(); ++k) {
            std::string_view param = words.words[k];
            // The first '=' splits, so a value may contain more of them: A=b=c sets A to "b=c". A
            // value cannot contain blanks, because the line was already split into words.
            const size_t eq = param.find('=');
            if (eq == 0 || eq == std::string_view::npos)
                return error(src, number, "a parameter is NAME=VALUE, not \"" + std::string(param) + "\"");
            inner.params[std::string(param.substr(0, eq))] = std::string(param.substr(eq + 1));
        }
        std::string text;
        if (!readFile(file, text)) return error(src, number, "cannot read the included file " + inner.label);
        parse(text, inner);
    }

    ParsedScript& out_;
    // Belongs to the parser and not to a Source, so a touch-down in one file can be ended by a
    // touch-up in another.
    bool held_ = false;
};

}  // namespace

// `dir` is where includes of the main script are looked up. Callers have to look at the errors
// before using the commands, since the lines that parsed are returned even when others failed.
ParsedScript parseScript(std::string_view text, const std::string& dir) {
    ParsedScript out;
    Source main;
    main.dir = dir;
    Parser(out).parse(text, main);
    return out;
}

ParsedScript loadScript(const std::string& path) {
    std::string text;
    if (!readFile(path, text)) {
        ParsedScript out;
        out.errors.push_back({0, "cannot read the script file"});
        return out;
    }
    const std::filesystem::path dir = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent path, so "." stands for the working directory.
    return parseScript(text, dir.empty() ? "." : dir.string());
}

}  // namespace automation

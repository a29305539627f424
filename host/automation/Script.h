// Automation scripts: the commands a parsed script is made of.
//
// One command a line; coordinates in design units; a PATH names a node by its name or by a
// `/`-separated name path (TreeQuery.h). The parser (ScriptParser.h) checks everything that can
// be checked before the run (arguments, regular expressions, the touch held or not), so a
// script that starts only fails on what the game does.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace automation {

enum class CommandKind {
    Wait,              // wait S
    WaitUntilVisible,  // wait-until-visible PATH [TIMEOUT]
    WaitUntilHidden,   // wait-until-hidden PATH [TIMEOUT]
    Tap,               // tap X Y
    TapWidget,         // tap-widget PATH
    Drag,              // drag X1 Y1 X2 Y2 [S]
    DragWidget,        // drag-widget FROM (TO | X Y) [S]
    TouchDown,         // touch-down X Y
    TouchMove,         // touch-move X Y
    TouchUp,           // touch-up X Y
    Origin,            // origin PATH X Y | origin none
    Key,               // key back|f12 (subject: the key)
    Shake,             // shake
    Background,        // background (the application goes to the background)
    Foreground,        // foreground (and comes back)
    Resize,            // resize WxH (the frame changes size, as a resized window or a turned phone)
    Clock,             // clock +SECONDS (or -SECONDS)
    SetStore,          // set-store KEY int|bool|string VALUE
    Screenshot,        // screenshot NAME
    DumpTree,          // dump-tree NAME
    ExpectTree,        // expect-tree NAME PATH
    ExpectVisible,     // expect-visible PATH
    ExpectHidden,      // expect-hidden PATH
    ExpectOnScreen,    // expect-on-screen PATH (shown, its rectangle wholly on the screen)
    ExpectOffScreen,   // expect-off-screen PATH (no part of its rectangle on the screen)
    ExpectApart,       // expect-apart PATH OTHER (shown, and their rectangles do not overlap)
    ExpectStore,       // expect-store KEY VALUE
    ExpectLog,         // expect-log REGEX
    ExpectText,        // expect-text PATH REGEX
    ExpectState,       // expect-state game|item N
    ResetStats,        // reset-stats
    Mark,              // mark play|panel|switch NAME (labels the frame trace from here on)
    Quit,              // quit
};

// The machines expect-state can ask about.
enum class Machine { Game, Item };

// The kinds of value set-store writes.
enum class StoreType { Int, Bool, String };

struct Command {
    CommandKind kind = CommandKind::Quit;
    int line = 0;        // in the script run (for a line of an included file: the include's)
    std::string source;  // the line as written, trimmed, parameters filled in (for messages)
    // For a line of an included file: "FILE:LINE" of the line itself (empty otherwise).
    std::string origin;
    // PATH, FROM; the store key; the screenshot or dump name; the regular expression.
    std::string subject;
    // TO as a path (drag-widget), the expected or written store value as text, or the PATH of
    // expect-tree.
    std::string object;
    engine::Vec2 from, to;  // tap / touch point in `from`; drag ends; drag-widget's TO point
    bool toIsPoint = false;  // drag-widget: TO given as X Y
    double seconds = 0;      // wait, timeout, drag duration, clock change
    Machine machine = Machine::Game;
    int state = 0;
    StoreType storeType = StoreType::Int;  // set-store
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// Defaults of the optional arguments.
constexpr double kDefaultWaitTimeout = 10.0;
constexpr double kDefaultDragSeconds = 0.5;

}  // namespace automation

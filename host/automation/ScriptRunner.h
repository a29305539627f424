// ScriptRunner: plays parsed commands (Script.h) one frame at a time.
//
// The host calls beforeFrame() before each frame's update and afterDraw() once the frame is
// drawn. In one beforeFrame the runner goes through commands until one has to wait:
//   - expectations, clock, dump-tree and a finished wait go on at once in the same frame;
//   - input (tap, touch-*, key, shake, background, foreground) is sent, and the next command waits for the next
//     frame, so the game sees every input in a frame of its own; a tap's down and up are one
//     frame apart; a drag moves once a frame;
//   - wait and wait-until-* keep their command until done; screenshot asks for the frame being
//     drawn (without GL it is skipped with a notice, but still takes its frame);
//   - tap-widget and drag-widget first wait while touches are blocked (a scene transition), up
//     to the default wait timeout: they mean the widget, not whatever the fade lets through.
// The first expectation that does not hold ends the run with "SCRIPT:LINE: what"; so does
// the end of the script (passed) and quit.
//
// Lines logged (debug included) are recorded from construction on, for expect-log.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "AutomationProbes.h"
#include "Script.h"

namespace engine {
class Node;
}

namespace automation {

// What the runner drives: the host's input, frames and exit.
class ScriptDriver {
public:
    virtual ~ScriptDriver() = default;
    // The running scene (null between scenes).
    virtual engine::Node* scene() = 0;
    virtual void touchBegan(engine::Vec2 design) = 0;
    virtual void touchMoved(engine::Vec2 design) = 0;
    virtual void touchEnded(engine::Vec2 design) = 0;
    virtual void backKey() = 0;
    // F12: a screenshot of the next frame drawn, under a fresh name in the screenshot folder.
    virtual void screenshotKey() = 0;
    virtual void shake() = 0;
    // The application goes to the background (frames stop, the script's clock goes on) and
    // comes back, as when a phone's home button is pressed and the game is opened again.
    virtual void background() = 0;
    virtual void foreground() = 0;
    // The frame becomes w x h pixels, as when a window is resized or a phone turned.
    virtual void resizeFrame(int w, int h) {}
    // Whether touches are not dispatched now (during a scene transition, say).
    virtual bool inputBlocked() const = 0;
    // Whether frames are drawn, so screenshots can be taken.
    virtual bool canCapture() const = 0;
    // Saves the frame just drawn as NAME.png; the path written, or "" when it could not be.
    virtual std::string saveScreenshot(const std::string& name) = 0;
    // Where dump-tree files go.
    virtual std::string outputDir() const = 0;
    // Ends the frame loop after the current frame.
    virtual void quit(int exitCode) = 0;
    // A line for the person running the script (stdout).
    virtual void notice(const std::string& line) = 0;
    // Starts the frame statistics afresh (the --stats line covers the frames after this).
    virtual void resetStats() {}
    // Labels the frames from here on in the frame trace (mark KIND NAME): "KIND:NAME".
    virtual void markTrace(const std::string& label) { (void)label; }
};

class ScriptRunner {
public:
    enum class Outcome { Running, Passed, Failed, TimedOut };

    // `scriptName` starts every message ("tests/integration/tap.script:12: ...").
    ScriptRunner(std::string scriptName, std::vector<Command> commands, ScriptDriver& driver,
                 const AutomationProbes& probes = AutomationProbes::shared());
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // `now`: game seconds at the start of the frame.
    void beforeFrame(double now);
    void afterDraw();
    // The frame loop ended while the script was still running: the time bound (`bound`
    // seconds) cut it, or the program ended by itself.
    void interrupted(bool timeBound, double bound);

    Outcome outcome() const { return outcome_; }
    // 0 passed, 1 an expectation failed (or the program ended first), 3 the time bound.
    int exitCode() const;
    // The failure ("SCRIPT:LINE: what"), or "" while running or passed.
    const std::string& message() const { return message_; }
    // The line of the command running now (0 when none is).
    int currentLine() const;

private:
    enum class Step { Next, NextFrame, Again };
    struct Progress {
        int phase = 0;
        double start = 0;
        engine::Vec2 from, to;
        bool shotTaken = false;
        bool blocked = false;  // waiting for touches since `start`
    };

    Step step(const Command& c);
    Step tapWidget(const Command& c);
    Step drag(const Command& c);
    Step waitFor(const Command& c, bool visible);
    Step screenshot(const Command& c);
    // True while the command has to wait for touches to be dispatched again (or has failed).
    bool waitForInput(const Command& c);
    Step dumpTreeFile(const Command& c);
    void expect(const Command& c);
    // expect-on-screen, expect-off-screen, expect-apart.
    void expectPlace(const Command& c);
    // Writes the value and flushes the store, as the game's own writes are.
    void setStore(const Command& c);
    // Sets or clears the shift of raw coordinates (origin PATH X Y / origin none).
    void setOrigin(const Command& c);
    // A raw coordinate of the script, shifted by the current origin.
    engine::Vec2 placed(engine::Vec2 p) const { return p + originShift_; }
    // The node at c.subject, touchable, or a failure (null).
    engine::Node* touchableTarget(const Command& c);
    void fail(const Command& c, const std::string& what);
    // "SCRIPT:LINE", and the included file's own line for a line of an included file.
    std::string where(const Command& c) const;
    void pass();

    std::string name_;
    std::vector<Command> commands_;
    ScriptDriver& driver_;
    const AutomationProbes& probes_;
    size_t index_ = 0;
    Progress progress_;
    double now_ = 0;
    bool wantShot_ = false;
    engine::Vec2 originShift_;
    Outcome outcome_ = Outcome::Running;
    std::string message_;
    struct LogRecord;
    std::unique_ptr<LogRecord> log_;
};

}  // namespace automation

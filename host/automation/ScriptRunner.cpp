/*
 * Plays a list of parsed commands against the running game, a few per frame, and turns the result
 * into an outcome, an exit code and a message. beforeFrame() feeds the command at index_ to
 * step(), whose answer says whether to go on at once, go on next frame or call the same command
 * again. Commands that last several frames keep their state in progress_, which is cleared
 * whenever index_ moves on. A screenshot also needs afterDraw() in between, since the picture
 * exists only once the frame is drawn. Failures meet in fail(), which ends the run by changing
 * outcome_, so the loop tests outcome_ after every step.
 */
#include "ScriptRunner.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "TreeQuery.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/GLView.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Node.h"

namespace automation {

namespace {
// Game time is summed from float steps: compare with some room.
constexpr double kTimeSlack = 1e-6;

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

std::string seconds(double s) { return engine::formatString("%g s", s); }

// Layout rounding leaves edges a fraction of a unit out: a unit of room either way.
constexpr float kEdgeSlack = 1.0f;

// Shrinks the shared width and height by the slack, so edges that cross by up to one unit still
// count as apart: spans 0..100 and 99.5..200 give 100 - 99.5 - 1 = -0.5, hence 0. Both sides must
// be positive before multiplying, or two negative ones would make a positive area. The result is a
// little below the true area; callers only test it against 0.
float overlapArea(const engine::Rect& a, const engine::Rect& b) {
    const float w = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX()) - kEdgeSlack;
    const float h = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY()) - kEdgeSlack;
    return w > 0 && h > 0 ? w * h : 0;
}

std::string rectText(const engine::Rect& r) {
    return engine::formatString("[%g, %g, %g x %g]", r.origin.x, r.origin.y, r.size.width, r.size.height);
}

// Each edge of `inner` is tested on its own and may stick out by up to one unit.
bool within(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.minX() >= outer.minX() - kEdgeSlack && inner.minY() >= outer.minY() - kEdgeSlack &&
           inner.maxX() <= outer.maxX() + kEdgeSlack && inner.maxY() <= outer.maxY() + kEdgeSlack;
}
}  // namespace

// Lives on the heap so that the log sink can hold a plain pointer to it.
struct ScriptRunner::LogRecord {
    int token = -1;
    std::vector<std::string> lines;
};

ScriptRunner::ScriptRunner(std::string scriptName, std::vector<Command> commands, ScriptDriver& driver,
                           const AutomationProbes& probes)
    : name_(std::move(scriptName)), commands_(std::move(commands)), driver_(driver), probes_(probes),
      log_(std::make_unique<LogRecord>()) {
    LogRecord* record = log_.get();
    // The sink takes lines of every level it is handed and copies each into a string, so the
    // record does not depend on the logger's buffer.
    record->token = engine::Log::addSink([record](engine::LogLevel, std::string_view line) { record->lines.emplace_back(line); });
}

// The body runs before the members are destroyed, so the sink is gone by the time the record it
// writes to is freed.
ScriptRunner::~ScriptRunner() { engine::Log::removeSink(log_->token); }

int ScriptRunner::exitCode() const {
    // A run that is still going also gives 1; only an explicit pass gives 0.
    switch (outcome_) {
        case Outcome::Passed: return 0;
        case Outcome::TimedOut: return 3;
        default: return 1;
    }
}

// index_ stays on a command that failed or quit, so its line is still reported after the run has
// ended.
int ScriptRunner::currentLine() const { return index_ < commands_.size() ? commands_[index_].line : 0; }

void ScriptRunner::beforeFrame(double now) {
    now_ = now;
    while (outcome_ == Outcome::Running) {
        if (index_ >= commands_.size()) {
            pass();
            return;
        }
        Step s = step(commands_[index_]);
        // The outcome is tested before index_ moves: a failing command may well return Next, and
        // interrupted() and currentLine() rely on index_ still naming it.
        if (s == Step::Again || outcome_ != Outcome::Running) return;
        ++index_;
        // Each command must start at phase 0 with no shot taken and no blocked wait left over from
        // the one before.
        progress_ = {};
        if (s == Step::NextFrame) return;
    }
}

void ScriptRunner::afterDraw() {
    // wantShot_ is set only by screenshot(), which then answers Again, so index_ still points at
    // the screenshot command here.
    if (!wantShot_ || outcome_ != Outcome::Running) return;
    wantShot_ = false;
    const Command& c = commands_[index_];
    // Set before the outcome of the save is known: a skipped shot must let the script go on, and a
    // failed save ends the run through fail() anyway.
    progress_.shotTaken = true;
    // Without GL the shot is skipped but still takes its frame, so both runs keep one pace.
    if (!driver_.canCapture()) {
        driver_.notice(where(c) + ": screenshot " + c.subject + " skipped (nothing is drawn without GL)");
        return;
    }
    std::string path = driver_.saveScreenshot(c.subject);
    if (path.empty()) return fail(c, "the screenshot could not be saved");
    driver_.notice("screenshot: " + path);
}

void ScriptRunner::interrupted(bool timeBound, double bound) {
    if (outcome_ != Outcome::Running) return;
    if (index_ >= commands_.size()) return pass();  // only the end of the script was still to come
    const Command& c = commands_[index_];
    if (timeBound) {
        // Unlike fail() and pass(), this does not call quit(): the frame loop has already ended.
        outcome_ = Outcome::TimedOut;
        message_ = where(c) + ": time bound of " + seconds(bound) + " reached during `" + c.source + "`";
    } else {
        fail(c, "the program ended before the script did");
    }
}

std::string ScriptRunner::where(const Command& c) const {
    std::string at = name_ + ":" + std::to_string(c.line);
    if (!c.origin.empty()) at += " (" + c.origin + ")";
    return at;
}

// Only records the failure and asks the driver to quit; it does not leave the caller. Callers have
// to return by themselves, and a second call would overwrite the first message.
void ScriptRunner::fail(const Command& c, const std::string& what) {
    outcome_ = Outcome::Failed;
    message_ = where(c) + ": `" + c.source + "`: " + what;
    driver_.quit(1);
}

void ScriptRunner::pass() {
    outcome_ = Outcome::Passed;
    driver_.quit(0);
}

void ScriptRunner::setStore(const Command& c) {
    engine::UserDefault& store = engine::UserDefault::shared();
    switch (c.storeType) {
        // The text must already be a number that fits an int, as stoi throws on anything else.
        case StoreType::Int: store.setIntegerForKey(c.subject, std::stoi(c.object)); break;
        // Any text other than "true" is stored as false.
        case StoreType::Bool: store.setBoolForKey(c.subject, c.object == "true"); break;
        case StoreType::String: store.setStringForKey(c.subject, c.object); break;
    }
    store.flush();
}

// Next lets the following command run in the same frame, NextFrame finishes this one but ends the
// frame's work, and Again keeps it current with its progress_. After a failure the value returned
// makes no difference, because beforeFrame() sees the changed outcome first.
ScriptRunner::Step ScriptRunner::step(const Command& c) {
    switch (c.kind) {
        case CommandKind::Wait:
            // Time counts from the first frame that reaches the command. A wait of 0.5 begun at
            // 2.0 ends in the first frame at 2.5 or later, and the slack keeps a sum such as
            // 2.4999999 from costing one more frame.
            if (progress_.phase == 0) {
                progress_.phase = 1;
                progress_.start = now_;
            }
            return now_ + kTimeSlack >= progress_.start + c.seconds ? Step::Next : Step::Again;
        case CommandKind::WaitUntilVisible: return waitFor(c, true);
        case CommandKind::WaitUntilHidden: return waitFor(c, false);
        case CommandKind::Tap:
            // Again, rather than NextFrame, keeps phase 1 alive so that the release comes from
            // this same command a frame later.
            if (progress_.phase == 0) {
                driver_.touchBegan(placed(c.from));
                progress_.phase = 1;
                return Step::Again;
            }
            driver_.touchEnded(placed(c.from));
            return Step::NextFrame;
        case CommandKind::TapWidget: return tapWidget(c);
        case CommandKind::Drag:
        case CommandKind::DragWidget: return drag(c);
        case CommandKind::TouchDown: driver_.touchBegan(placed(c.from)); return Step::NextFrame;
        case CommandKind::TouchMove: driver_.touchMoved(placed(c.from)); return Step::NextFrame;
        case CommandKind::TouchUp: driver_.touchEnded(placed(c.from)); return Step::NextFrame;
        case CommandKind::Origin: setOrigin(c); return Step::Next;
        case CommandKind::Resize:
            driver_.resizeFrame(static_cast<int>(c.from.x), static_cast<int>(c.from.y));
            return Step::NextFrame;
        case CommandKind::Key:
            // Every key but f12 is sent as the back key.
            if (c.subject == "f12") driver_.screenshotKey();
            else driver_.backKey();
            return Step::NextFrame;
        case CommandKind::Shake: driver_.shake(); return Step::NextFrame;
        case CommandKind::Background: driver_.background(); return Step::NextFrame;
        case CommandKind::Foreground: driver_.foreground(); return Step::NextFrame;
        // now_ is not touched here, so a wait later in this frame still starts from the time the
        // frame began with.
        case CommandKind::Clock: engine::Clock::advance(c.seconds); return Step::Next;
        case CommandKind::SetStore: setStore(c); return Step::Next;
        case CommandKind::ResetStats: driver_.resetStats(); return Step::Next;
        case CommandKind::Mark: driver_.markTrace(c.subject + ":" + c.object); return Step::Next;
        case CommandKind::Screenshot: return screenshot(c);
        case CommandKind::DumpTree: return dumpTreeFile(c);
        // pass() changes the outcome, which stops the loop even though Next is returned.
        case CommandKind::Quit: pass(); return Step::Next;
        // The expectations all land here. They take no time, so Next is right whether they hold or
        // fail.
        default: expect(c); return Step::Next;
    }
}

void ScriptRunner::setOrigin(const Command& c) {
    if (c.subject.empty()) {
        originShift_ = engine::Vec2();
        return;
    }
    PathMatch m = findPath(driver_.scene(), c.subject);
    if (!m.node) return fail(c, inQuotes(c.subject) + " is " + describe(m));
    // The shift makes the script's point c.from fall on the node's own origin. With that origin at
    // (300, 200) and c.from (100, 50) the shift is (200, 150), so a later tap at (120, 60) lands
    // on (320, 210). It is worked out once and does not follow the node if it moves.
    originShift_ = m.node->convertToWorldSpace(engine::Vec2(0, 0)) - c.from;
}

// A null result means the failure is already recorded, so callers just return.
engine::Node* ScriptRunner::touchableTarget(const Command& c) {
    PathMatch m = findPath(driver_.scene(), c.subject);
    if (!m.node) {
        fail(c, inQuotes(c.subject) + " is " + describe(m));
        return nullptr;
    }
    if (std::string why = whyNotTouchable(m.node); !why.empty()) {
        fail(c, "expected " + inQuotes(c.subject) + " touchable, found it " + why);
        return nullptr;
    }
    return m.node;
}

bool ScriptRunner::waitForInput(const Command& c) {
    if (!driver_.inputBlocked()) return false;
    // The flag makes `start` the first blocked frame; setting it on each call would keep the
    // timeout from ever being reached.
    if (!progress_.blocked) {
        progress_.blocked = true;
        progress_.start = now_;
    }
    if (now_ + kTimeSlack >= progress_.start + kDefaultWaitTimeout)
        fail(c, "touches stayed blocked (a scene transition?) for " + seconds(kDefaultWaitTimeout));
    // Also returned after the timeout failed the run, so the caller sends no touch.
    return true;
}

ScriptRunner::Step ScriptRunner::tapWidget(const Command& c) {
    if (progress_.phase == 0) {
        if (waitForInput(c)) return Step::Again;
        engine::Node* target = touchableTarget(c);
        if (!target) return Step::Next;
        // The point is kept for the release, which then lands where the press did even if the
        // widget has moved or gone in between.
        progress_.from = worldCentre(target);
        driver_.touchBegan(progress_.from);
        progress_.phase = 1;
        return Step::Again;
    }
    driver_.touchEnded(progress_.from);
    return Step::NextFrame;
}

// Phase 0 presses, phase 1 moves once a frame, phase 2 releases. While touches are blocked phase 0
// is run again from the top, so the widgets are looked up only when the press can really be sent.
ScriptRunner::Step ScriptRunner::drag(const Command& c) {
    Progress& p = progress_;
    if (p.phase == 0) {
        p.from = placed(c.from);
        p.to = placed(c.to);
        if (c.kind == CommandKind::DragWidget) {
            if (waitForInput(c)) return Step::Again;
            engine::Node* source = touchableTarget(c);
            if (!source) return Step::Next;
            p.from = worldCentre(source);
            // With a point as the target, p.to keeps the shifted coordinate set above. A target
            // widget only has to be found; unlike the source it need not be touchable.
            if (!c.toIsPoint) {
                PathMatch target = findPath(driver_.scene(), c.object);
                if (!target.node) {
                    fail(c, "the target " + inQuotes(c.object) + " is " + describe(target));
                    return Step::Next;
                }
                p.to = worldCentre(target.node);
            }
        }
        driver_.touchBegan(p.from);
        // Replaces the start time waitForInput() may have left, so time spent blocked does not
        // shorten the drag.
        p.start = now_;
        p.phase = 1;
        return Step::Again;
    }
    if (p.phase == 1) {
        // The share of the way covered: 0.25 s into a 0.5 s drag from (100, 100) to (300, 100), f
        // is 0.5 and the touch moves to (200, 100).
        float f = static_cast<float>(std::min(1.0, (now_ - p.start) / c.seconds));
        // Within the slack f becomes exactly 1, so the last move hits the target itself. This also
        // settles a drag of zero seconds, which gets there on its first move.
        if (now_ + kTimeSlack >= p.start + c.seconds) f = 1;
        driver_.touchMoved(p.from + (p.to - p.from) * f);
        // The release waits for the next frame, so the game handles the final move before the
        // touch ends.
        if (f >= 1) p.phase = 2;
        return Step::Again;
    }
    driver_.touchEnded(p.to);
    return Step::NextFrame;
}

ScriptRunner::Step ScriptRunner::waitFor(const Command& c, bool visible) {
    if (progress_.phase == 0) {
        progress_.phase = 1;
        progress_.start = now_;
    }
    // The path is looked up afresh each frame, as the node may be created, removed or replaced
    // while waiting.
    PathMatch m = findPath(driver_.scene(), c.subject);
    // Tested before the time limit, so a change that comes in the very last frame still counts,
    // and a limit of 0 checks once.
    if (isShown(m.node) == visible) return Step::Next;
    if (now_ + kTimeSlack >= progress_.start + c.seconds)
        fail(c, "expected " + inQuotes(c.subject) + (visible ? " visible" : " hidden") + " within " + seconds(c.seconds) + ", found it " +
                    describe(m));
    return Step::Again;
}

// The first call asks for the shot, afterDraw() of the same frame takes it, and the next
// beforeFrame() finds shotTaken and goes on.
ScriptRunner::Step ScriptRunner::screenshot(const Command& c) {
    if (progress_.phase == 1) return progress_.shotTaken ? Step::Next : Step::Again;
    wantShot_ = true;
    progress_.phase = 1;
    return Step::Again;
}

ScriptRunner::Step ScriptRunner::dumpTreeFile(const Command& c) {
    engine::Node* scene = driver_.scene();
    if (!scene) {
        fail(c, "no scene is running");
        return Step::Next;
    }
    std::string dir = driver_.outputDir();
    std::error_code ec;
    // The error code is not looked at: if the folder is missing, the write below fails and is
    // reported there.
    std::filesystem::create_directories(dir, ec);
    std::string path = dir + "/" + c.subject + ".json";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    engine::GLView* view = engine::Director::peekInstance() ? engine::Director::peekInstance()->getOpenGLView() : nullptr;
    const engine::Size frame = view ? view->getFrameSize() : engine::Size();
    out << dumpTree(scene, view ? &frame : nullptr);
    // A stream that could not be opened or written stays failed, so this one test after the flush
    // covers both.
    if (!out.flush()) {
        fail(c, "cannot write " + path);
        return Step::Next;
    }
    driver_.notice("tree: " + path);
    return Step::Next;
}

void ScriptRunner::expectPlace(const Command& c) {
    engine::Node* scene = driver_.scene();
    PathMatch m = findPath(scene, c.subject);
    // Holds for all three kinds: expect-off-screen too fails for a node that is missing or hidden,
    // rather than passing because nothing is seen.
    if (!isShown(m.node)) return fail(c, "expected " + inQuotes(c.subject) + " shown, found it " + describe(m));
    const engine::Rect r = m.node->getWorldBoundingBox();
    const std::string where = rectText(r);
    if (c.kind == CommandKind::ExpectApart) {
        PathMatch other = findPath(scene, c.object);
        if (!isShown(other.node)) return fail(c, "expected " + inQuotes(c.object) + " shown, found it " + describe(other));
        const engine::Rect o = other.node->getWorldBoundingBox();
        if (overlapArea(r, o) > 0)
            fail(c, "expected " + inQuotes(c.subject) + " " + where + " apart from " + inQuotes(c.object) +
                        " " + rectText(o) + ", found them overlapping");
        return;
    }
    const engine::Rect screen = scene->getWorldBoundingBox();
    const bool on = c.kind == CommandKind::ExpectOnScreen;
    // On means wholly inside and off means no overlap, so a widget across the edge fails both: at
    // x 940 to 980 on a screen 960 wide it passes 961, yet still overlaps by 20 - 1 = 19.
    if (on && !within(r, screen)) fail(c, "expected " + inQuotes(c.subject) + " wholly on the screen, found it at " + where);
    if (!on && overlapArea(r, screen) > 0) fail(c, "expected " + inQuotes(c.subject) + " off the screen, found it at " + where);
}

void ScriptRunner::expect(const Command& c) {
    switch (c.kind) {
        case CommandKind::ExpectVisible:
        case CommandKind::ExpectHidden: {
            // A node that is not there at all counts as hidden: closed dialogs are removed.
            PathMatch m = findPath(driver_.scene(), c.subject);
            bool wantVisible = c.kind == CommandKind::ExpectVisible;
            if (isShown(m.node) != wantVisible)
                fail(c, "expected " + inQuotes(c.subject) + (wantVisible ? " visible" : " hidden") + ", found it " + describe(m));
            return;
        }
        case CommandKind::ExpectOnScreen:
        case CommandKind::ExpectOffScreen:
        case CommandKind::ExpectApart: return expectPlace(c);
        case CommandKind::ExpectStore: {
            engine::UserDefault& store = engine::UserDefault::shared();
            if (!store.hasKey(c.subject)) {
                // `expect-store KEY ""` also holds for a key never stored.
                if (!c.object.empty()) fail(c, "expected " + inQuotes(c.object) + ", found no value stored");
                return;
            }
            std::string actual = store.valueAsText(c.subject);
            // Compared as exact text, whatever type the value was stored with.
            if (actual != c.object) fail(c, "expected " + inQuotes(c.object) + ", found " + inQuotes(actual));
            return;
        }
        case CommandKind::ExpectLog: {
            // The search covers every line since the runner was built, not just those since the
            // last command, and the pattern may match anywhere in a line. std::regex throws if the
            // pattern is malformed.
            std::regex re(c.subject);
            for (const std::string& line : log_->lines)
                if (std::regex_search(line, re)) return;
            fail(c, "expected a log line matching /" + c.subject + "/, found none in " + std::to_string(log_->lines.size()) + " lines");
            return;
        }
        case CommandKind::ExpectTree: {
            // The dump an earlier dump-tree NAME wrote (in this run or an earlier one on the
            // same folders).
            std::string path = driver_.outputDir() + "/" + c.subject + ".json";
            std::ifstream in(path, std::ios::binary);
            if (!in.is_open()) {
                fail(c, "no tree dump " + path + " (dump-tree " + c.subject + " first)");
                return;
            }
            std::stringstream text;
            text << in.rdbuf();
            if (!driver_.scene()) {
                fail(c, "no scene is running");
                return;
            }
            // An empty result means no difference; otherwise the text says what differs and goes
            // into the message.
            if (std::string d = compareTree(driver_.scene(), text.str(), c.object); !d.empty())
                fail(c, "expected the tree of " + c.subject + ", found " + d);
            return;
        }
        case CommandKind::ExpectText: {
            PathMatch m = findPath(driver_.scene(), c.subject);
            const std::string* text = textOf(m.node);
            // The missing node has to be ruled out first, as the next branch calls typeName() on
            // it.
            if (!m.node) fail(c, inQuotes(c.subject) + " is " + describe(m));
            else if (!text) fail(c, "expected " + inQuotes(c.subject) + " to be a text, found a " + m.node->typeName());
            else if (!std::regex_search(*text, std::regex(c.object)))
                fail(c, "expected the text of " + inQuotes(c.subject) + " to match /" + c.object + "/, found " + inQuotes(*text));
            return;
        }
        case CommandKind::ExpectState: {
            std::optional<int> state = probes_.state(c.machine);
            std::string found = state ? std::to_string(*state) : "unavailable";
            // A state that cannot be read fails the expectation, whatever number was asked for.
            if (!state || *state != c.state)
                fail(c, std::string("expected ") + machineName(c.machine) + " state " + std::to_string(c.state) + ", found " + found);
            return;
        }
        default: return;
    }
}

}  // namespace automation

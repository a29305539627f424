// Monkey play: a number of random events over the whole screen, as a small child plays.
//
// The events are taps (on a control that is on screen and takes touches, or anywhere), drags
// (from a control or anywhere, to anywhere), long presses, the back key, a shake, going to the
// background and back, jumps of the wall clock, and purchases (a tap on a locked variant of the
// tool bar, or on the price dialog's OK, whenever one is on screen: children tap what glitters). What to touch is read from the running scene
// at each event (every ui widget that is shown, touch-enabled and enabled in the tree, found the
// way `tap-widget` checks it), never from a list of screens, so the monkey reaches every world
// the game has, including ones added later. Between events it lets a few frames pass, now and
// then a few seconds, so animations, fades and timed steps complete.
//
// It is driven like the script runner: beforeFrame() once a frame, before the update; each
// input goes out in a frame of its own. The same seed gives the same events against the same
// game. It does not decide what a run found: the host checks the store at the end (see
// docs/automation.md), and the sanitizers stop the program on a fault.
#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

namespace automation {

// What the monkey drives: the host's input and clock.
class MonkeyDriver {
public:
    virtual ~MonkeyDriver() = default;
    // The running scene (null between scenes).
    virtual engine::Node* scene() = 0;
    // The whole screen in design units (the frame's corners, letterbox bars included).
    virtual engine::Rect screen() const = 0;
    virtual void touchBegan(engine::Vec2 design) = 0;
    virtual void touchMoved(engine::Vec2 design) = 0;
    virtual void touchEnded(engine::Vec2 design) = 0;
    virtual void backKey() = 0;
    virtual void shake() = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
    // Moves the wall clock (engine::Clock) by `seconds`.
    virtual void moveClock(double seconds) = 0;
};

class Monkey {
public:
    enum class Kind { TapControl, TapAnywhere, DragFromControl, DragAnywhere, LongPress, Back, Shake, Background, Clock, Purchase };
    static const char* kindName(Kind kind);

    // `events` to play, from `seed`; `done` events are counted as played already (a run that
    // goes on after the game was started again).
    Monkey(MonkeyDriver& driver, long events, uint64_t seed, long done = 0);

    void beforeFrame();
    bool finished() const { return done_ >= events_ && steps_.empty() && idle_ == 0; }
    long eventsDone() const { return done_; }
    const std::map<Kind, long>& counts() const { return counts_; }
    // Names of the layout roots ("LAYOUT_…") seen on screen, for the summary.
    const std::set<std::string>& screensSeen() const { return screens_; }
    // One line: the events of this start by kind, and the screens seen.
    std::string summary() const;

private:
    // One input of an event, sent in a frame of its own.
    struct Step {
        enum Op { Down, Move, Up, BackKey, ShakeIt, ToBackground, ToForeground, MoveClock, Nothing } op;
        engine::Vec2 at;
        double seconds = 0;
    };

    void plan();
    void run(const Step& step);
    // The controls a tap can reach now.
    std::vector<engine::Rect> controls(engine::Node* scene);
    // What buys something now: the price dialog's OK while it shows, else the tool bar's locked
    // variants (cells whose "Image_lock" shows). A locked variant scrolled out of its list's
    // view is brought in with a drag along the list (`scroll`, from `from` to `to`).
    struct Purchases {
        std::vector<engine::Rect> taps;
        bool scroll = false;
        engine::Vec2 from, to;
    };
    Purchases purchases(engine::Node* scene);
    void noteScreens(engine::Node* scene);
    engine::Vec2 anywhere();
    engine::Vec2 inside(const engine::Rect& r);
    void planDrag(engine::Vec2 from, engine::Vec2 to);
    int frames(int lo, int hi);
    double uniform(double lo, double hi);

    MonkeyDriver& driver_;
    long events_;
    long done_;
    long first_;  // events played before this start
    std::mt19937_64 random_;
    std::vector<Step> steps_;  // in reverse: the next one at the back
    int idle_ = 0;
    std::map<Kind, long> counts_;
    std::set<std::string> screens_;
};

}  // namespace automation

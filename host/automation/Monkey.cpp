#include "Monkey.h"

#include <algorithm>
#include <functional>

#include "TreeQuery.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace automation {

namespace {

struct Weighted {
    Monkey::Kind kind;
    int weight;
};

// Mostly taps on what is there, as a child plays; the rest keeps every other way in use.
constexpr Weighted kMix[] = {
    {Monkey::Kind::TapControl, 44},   {Monkey::Kind::TapAnywhere, 18}, {Monkey::Kind::DragFromControl, 10},
    {Monkey::Kind::DragAnywhere, 6},  {Monkey::Kind::LongPress, 5},    {Monkey::Kind::Back, 6},
    {Monkey::Kind::Shake, 3},         {Monkey::Kind::Background, 3},   {Monkey::Kind::Clock, 5},
};

// How often the monkey goes for something to buy when there is one (a locked variant in view or
// a scroll away, the price dialog's OK): otherwise the dialog, a few taps deep, is never reached.
constexpr double kPurchaseBias = 0.4;

// The weights add up to 100, so each reads as a percentage. The sum is computed, so changing a
// weight needs no second edit.
constexpr int kTotalWeight = [] {
    int sum = 0;
    for (const Weighted& w : kMix) sum += w.weight;
    return sum;
}();

constexpr const char kLayoutPrefix[] = "LAYOUT_";
// The price dialog and its OK; the lock a tool bar cell shows over a variant bought with coins.
constexpr const char kPriceDialog[] = "LAYOUT_MESSAGE_BUY";
constexpr const char kPriceOk[] = "Button_ok";
constexpr const char kLockMark[] = "Image_lock";

}  // namespace

const char* Monkey::kindName(Kind kind) {
    switch (kind) {
        case Kind::TapControl: return "control taps";
        case Kind::TapAnywhere: return "taps";
        case Kind::DragFromControl: return "control drags";
        case Kind::DragAnywhere: return "drags";
        case Kind::LongPress: return "long presses";
        case Kind::Back: return "back keys";
        case Kind::Shake: return "shakes";
        case Kind::Background: return "backgrounds";
        case Kind::Clock: return "clock jumps";
        case Kind::Purchase: return "purchase taps";
    }
    return "?";
}

// `done` is kept within 0 and `events`: 50 done of 40 becomes 40, and the run is finished at once.
// `first_` and `random_` are initialised from `done_`, so it has to be declared before them.
Monkey::Monkey(MonkeyDriver& driver, long events, uint64_t seed, long done)
    : driver_(driver),
      events_(events),
      done_(std::clamp(done, 0L, events)),
      first_(done_),
      // A run that goes on after a new start plays other events than the first start did.
      random_(seed + 0x9E3779B97F4A7C15ull * static_cast<uint64_t>(done_)) {}

int Monkey::frames(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

double Monkey::uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random_); }

engine::Vec2 Monkey::inside(const engine::Rect& r) {
    return engine::Vec2(static_cast<float>(uniform(r.minX(), r.maxX())), static_cast<float>(uniform(r.minY(), r.maxY())));
}

engine::Vec2 Monkey::anywhere() { return inside(driver_.screen()); }

std::vector<engine::Rect> Monkey::controls(engine::Node* scene) {
    std::vector<engine::Rect> found;
    if (!scene) return found;
    const engine::Rect screen = driver_.screen();
    std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
        // Ends the walk for the whole subtree: children of a hidden node are not shown either.
        if (!node->isVisible()) return;
        if (dynamic_cast<engine::ui::Widget*>(node) && whyNotTouchable(node).empty()) {
            // The part of it on the screen; a control wholly off screen cannot be touched.
            const engine::Rect r = node->getWorldBoundingBox().intersection(screen);
            if (r.size.width > 0 && r.size.height > 0) found.push_back(r);
        }
        for (engine::Node* child : node->getChildren()) walk(child);
    };
    walk(scene);
    return found;
}

Monkey::Purchases Monkey::purchases(engine::Node* scene) {
    Purchases found;
    if (!scene) return found;
    const engine::Rect screen = driver_.screen();
    auto onScreen = [&](engine::Node* node, engine::Rect& r) {
        r = node->getWorldBoundingBox().intersection(screen);
        return r.size.width > 0 && r.size.height > 0;
    };
    // The dialog is modal: while it shows, its OK is the purchase.
    const PathMatch ok = findPath(scene, std::string(kPriceDialog) + "/" + kPriceOk);
    engine::Rect r;
    if (ok.node && isShown(ok.node)) {
        if (whyNotTouchable(ok.node).empty() && onScreen(ok.node, r)) found.taps.push_back(r);
        return found;
    }
    std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
        if (!node->isVisible()) return;
        engine::Node* cell = node->getParent();
        if (node->getName() == kLockMark && cell && dynamic_cast<engine::ui::Widget*>(cell) &&
            whyNotTouchable(cell).empty()) {
            // Within its list's view, or reached by scrolling the list.
            engine::Node* list = cell->getParent();
            while (list && !dynamic_cast<engine::ui::ScrollView*>(list)) list = list->getParent();
            const engine::Rect cell_box = cell->getWorldBoundingBox();
            engine::Rect view;
            if (!list || !onScreen(list, view)) {
                if (onScreen(cell, r)) found.taps.push_back(r);
            } else if (engine::Rect in = cell_box.intersection(view); in.size.width > 0 && in.size.height > 0) {
                found.taps.push_back(in);
            } else if (!found.scroll) {
                found.scroll = true;
                const float x = view.midX();
                const float low = view.minY() + view.size.height * 0.15f, high = view.maxY() - view.size.height * 0.15f;
                // Below the view: the content goes up; above it: down.
                found.from = engine::Vec2(x, cell_box.maxY() < view.minY() ? low : high);
                found.to = engine::Vec2(x, cell_box.maxY() < view.minY() ? high : low);
            }
        }
        for (engine::Node* child : node->getChildren()) walk(child);
    };
    walk(scene);
    return found;
}

void Monkey::noteScreens(engine::Node* scene) {
    if (!scene) return;
    std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
        if (!node->isVisible()) return;
        // Searching back from position 0 can match only at the start, so this tests for the
        // prefix.
        if (node->getName().rfind(kLayoutPrefix, 0) == 0) screens_.insert(node->getName());
        for (engine::Node* child : node->getChildren()) walk(child);
    };
    walk(scene);
}

void Monkey::planDrag(engine::Vec2 from, engine::Vec2 to) {
    const int moves = frames(3, 40);
    // With 3 moves the list is Up, then Move at 3/4, 1/2 and 1/4 of the way, then Down. Taken from
    // the back, it plays as a press, three even steps and a release at `to`.
    steps_.push_back({Step::Up, to});
    for (int i = moves; i >= 1; --i) {
        const float t = static_cast<float>(i) / static_cast<float>(moves + 1);
        steps_.push_back({Step::Move, from + (to - from) * t});
    }
    steps_.push_back({Step::Down, from});
}

// Chooses the next event and lays out its inputs, last first.
void Monkey::plan() {
    engine::Node* scene = driver_.scene();
    noteScreens(scene);
    int pick = std::uniform_int_distribution<int>(0, kTotalWeight - 1)(random_);
    Kind kind = kMix[0].kind;
    for (const Weighted& w : kMix) {
        if (pick < w.weight) {
            kind = w.kind;
            break;
        }
        pick -= w.weight;
    }
    std::vector<engine::Rect> targets;
    Purchases buy = purchases(scene);
    const bool scroll = buy.taps.empty() && buy.scroll;
    if ((!buy.taps.empty() || scroll) && uniform(0, 1) < kPurchaseBias) {
        kind = Kind::Purchase;
        targets = std::move(buy.taps);
    }
    if (kind == Kind::TapControl || kind == Kind::DragFromControl) {
        targets = controls(scene);
        // Nothing to touch on this screen: a tap or drag anywhere instead.
        if (targets.empty()) kind = kind == Kind::TapControl ? Kind::TapAnywhere : Kind::DragAnywhere;
    }
    auto target = [&] { return targets[std::uniform_int_distribution<size_t>(0, targets.size() - 1)(random_)]; };
    switch (kind) {
        case Kind::Purchase:
            if (scroll) {
                planDrag(buy.from, buy.to);
                break;
            }
            [[fallthrough]];
        case Kind::TapControl:
        case Kind::TapAnywhere: {
            const engine::Vec2 at = kind == Kind::TapAnywhere ? anywhere() : inside(target());
            steps_.push_back({Step::Up, at});
            steps_.push_back({Step::Down, at});
            break;
        }
        case Kind::DragFromControl: planDrag(inside(target()), anywhere()); break;
        case Kind::DragAnywhere: planDrag(anywhere(), anywhere()); break;
        case Kind::LongPress: {
            const engine::Vec2 at = anywhere();
            steps_.push_back({Step::Up, at});
            for (int i = frames(20, 90); i > 0; --i) steps_.push_back({Step::Nothing, at});
            steps_.push_back({Step::Down, at});
            break;
        }
        case Kind::Back: steps_.push_back({Step::BackKey, {}}); break;
        case Kind::Shake: steps_.push_back({Step::ShakeIt, {}}); break;
        case Kind::Background:
            steps_.push_back({Step::ToForeground, {}});
            for (int i = frames(1, 30); i > 0; --i) steps_.push_back({Step::Nothing, {}});
            steps_.push_back({Step::ToBackground, {}});
            break;
        case Kind::Clock: {
            // Mostly forward by minutes to days (the daily rewards, the online timer); now and
            // then backwards, as a clock set by hand goes.
            double seconds = uniform(60, 3 * 86400);
            if (uniform(0, 1) < 0.1) seconds = -uniform(60, 86400);
            steps_.push_back({Step::MoveClock, {}, seconds});
            break;
        }
    }
    ++counts_[kind];
    ++done_;
}

void Monkey::run(const Step& step) {
    switch (step.op) {
        case Step::Down: driver_.touchBegan(step.at); break;
        case Step::Move: driver_.touchMoved(step.at); break;
        case Step::Up: driver_.touchEnded(step.at); break;
        case Step::BackKey: driver_.backKey(); break;
        case Step::ShakeIt: driver_.shake(); break;
        case Step::ToBackground: driver_.enterBackground(); break;
        case Step::ToForeground: driver_.enterForeground(); break;
        case Step::MoveClock: driver_.moveClock(step.seconds); break;
        case Step::Nothing: break;
    }
}

void Monkey::beforeFrame() {
    if (idle_ > 0) {
        --idle_;
        return;
    }
    if (steps_.empty()) {
        if (done_ >= events_) return;
        plan();
    }
    // A copy, because pop_back destroys the element before it is run.
    const Step step = steps_.back();
    steps_.pop_back();
    run(step);
    if (steps_.empty()) {
        // After the event: mostly a moment, sometimes long enough for a fade, a squash or a
        // timed reward, now and then a few seconds.
        const double r = uniform(0, 1);
        // About 80 % of the pauses are 0 to 3 frames, 17 % are 5 to 40 and 3 % are 60 to 240. A
        // pause of 3 skips three calls, and the fourth plans the next event.
        idle_ = r < 0.8 ? frames(0, 3) : r < 0.97 ? frames(5, 40) : frames(60, 240);
    }
}

std::string Monkey::summary() const {
    // A run of 100 that went on after 40 reads "events 41 to 100 of 100". The counts by kind start
    // empty, so they cover these 60 alone.
    std::string s = "events " + std::to_string(first_ + 1) + " to " + std::to_string(done_) + " of " +
                    std::to_string(events_) + " (";
    bool first = true;
    for (const auto& [kind, n] : counts_) {
        s += (first ? "" : ", ") + std::to_string(n) + " " + kindName(kind);
        first = false;
    }
    s += "), " + std::to_string(screens_.size()) + " screens seen:";
    for (const std::string& name : screens_) s += " " + name;
    return s;
}

}  // namespace automation

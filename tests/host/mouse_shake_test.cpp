// The desktop's mouse shake: quick left-right swings count, ordinary moves do not.
#include <gtest/gtest.h>

#include <vector>

#include "../../host/MouseShake.h"

namespace {

struct Move {
    float x;
    double t;
};

// Feeds the moves; the index of the move that completed a shake, or -1.
int ShakeAt(const std::vector<Move>& moves) {
    // A fresh detector for each list, so no turn from one case carries into the next.
    MouseShake shake;
    for (size_t i = 0; i < moves.size(); ++i)
        if (shake.feed(moves[i].x, moves[i].t)) return static_cast<int>(i);
    return -1;
}

TEST(MouseShake, ThreeTurnsOfLongSwingsWithinTheWindowAreAShake) {
    struct Case {
        const char* what;
        std::vector<Move> moves;
        int shake_at;
    };
    // A turn shows only once the next move goes back. In the first case the turns at moves 1, 2
    // and 3 are seen at moves 2, 3 and 4, so the third one completes the shake at index 4. In the
    // last case the step from 140 to 130 is too short to count, which puts the shake one move
    // later, at index 5.
    const std::vector<Case> cases = {
        {"four quick swings", {{100, 0}, {140, 0.05}, {100, 0.1}, {140, 0.15}, {100, 0.2}}, 4},
        {"a drag one way", {{100, 0}, {200, 0.1}, {300, 0.2}, {400, 0.3}, {500, 0.4}}, -1},
        {"jitter under the travel", {{100, 0}, {110, 0.05}, {100, 0.1}, {110, 0.15}, {100, 0.2}, {110, 0.25}}, -1},
        {"swings too slow", {{100, 0}, {140, 0.5}, {100, 1.0}, {140, 1.5}, {100, 2.0}}, -1},
        {"a short swing between does not count", {{100, 0}, {140, 0.05}, {130, 0.1}, {170, 0.15}, {130, 0.2}, {170, 0.25}}, 5},
    };
    for (const Case& c : cases) EXPECT_EQ(ShakeAt(c.moves), c.shake_at) << c.what;
}

TEST(MouseShake, StartsOverAfterAShakeAndAfterAReset) {
    MouseShake shake;
    const std::vector<Move> swings = {{100, 0}, {140, 0.05}, {100, 0.1}, {140, 0.15}, {100, 0.2}};
    int shakes = 0;
    // The bool from feed() adds 0 or 1, so the sum counts completed shakes over both passes.
    for (const Move& m : swings) shakes += shake.feed(m.x, m.t);
    for (const Move& m : swings) shakes += shake.feed(m.x, m.t + 1);
    EXPECT_EQ(shakes, 2);
    // Leaves out the last swing, which would complete a shake at 2.2 if reset() kept the earlier
    // turns.
    for (size_t i = 0; i + 1 < swings.size(); ++i) shake.feed(swings[i].x, swings[i].t + 2);
    shake.reset();
    EXPECT_FALSE(shake.feed(swings.back().x, 2.2));
}

}  // namespace

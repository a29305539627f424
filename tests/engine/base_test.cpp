/*
 * Checks the base layer: reference counting, random numbers, the clock, the log and geometry. The
 * tests share no fixture, yet the autorelease pool, the shared generator, the clock and the log's
 * echo setting belong to the whole process. Tests that change the clock or the echo therefore put
 * them back at their end, and the reference tests finish with no object alive.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <limits>

#include "engine/base/Clock.h"
#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"

using namespace engine;

namespace {
// Counts its living instances, so a test can see when an object is really destroyed.
struct Probe : Ref {
    static int alive;
    Probe() { ++alive; }
    ~Probe() override { --alive; }
    bool init() { return true; }
};
int Probe::alive = 0;
}  // namespace

TEST(Ref, AutoreleasedObjectDiesAtDrainUnlessRetained) {
    Probe* kept = createAutoreleased<Probe>();
    Probe* dropped = createAutoreleased<Probe>();
    // The pool holds one reference to each object and this adds a second to kept. Draining takes
    // one from both: kept stays at 1, dropped reaches 0 and dies.
    RefPtr<Probe> owner(kept);
    EXPECT_EQ(Probe::alive, 2);
    AutoreleasePool::shared().drain();
    EXPECT_EQ(Probe::alive, 1);
    EXPECT_EQ(owner->referenceCount(), 1u);
    (void)dropped;
    owner.reset();
    EXPECT_EQ(Probe::alive, 0);
}

TEST(Ref, RefPtrCopyMoveAndSelfAssignKeepCountsRight) {
    // adopt takes over the reference a new object is born with instead of adding one, so the copy
    // below makes 2, not 3.
    RefPtr<Probe> a = RefPtr<Probe>::adopt(new Probe());
    RefPtr<Probe> b = a;
    EXPECT_EQ(a->referenceCount(), 2u);
    RefPtr<Probe> c = std::move(b);
    EXPECT_FALSE(b);
    EXPECT_EQ(a->referenceCount(), 2u);
    // Releasing the old value before retaining the new one could destroy the object here; the
    // count must stay at 2.
    c = c;
    EXPECT_EQ(a->referenceCount(), 2u);
    c = nullptr;
    EXPECT_EQ(a->referenceCount(), 1u);
    a.reset();
    EXPECT_EQ(Probe::alive, 0);
}

TEST(Random, Rand48MatchesThePosixGenerator) {
    Rand48 ours(12345);
    ::srand48(12345);
    // Stops at the first difference, since each draw follows from the state before it.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(ours.lrand48(), ::lrand48());
}

TEST(Random, SeededDrawsRepeatAndStayInRange) {
    auto& r = Random::shared();
    r.seed(7);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(r.uniformInt(-3, 3));
    r.seed(7);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(r.uniformInt(-3, 3), first[i]);
    for (int i = 0; i < 1000; ++i) {
        // Bounds given in reverse are accepted and still mean 1 to 5.
        int v = r.uniformInt(5, 1);
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 5);
        float f = r.uniformFloat(0.5f, 1.5f);
        EXPECT_GE(f, 0.5f);
        EXPECT_LT(f, 1.5f);
    }
}

TEST(Clock, OffsetMovesTimeForward) {
    Clock::setOffset(0);
    int64_t before = Clock::nowSeconds();
    Clock::advance(86400);
    // Not an exact match, because the system clock may pass a second between the two readings.
    EXPECT_GE(Clock::nowSeconds() - before, 86400);
    Clock::setOffset(0);
}

TEST(Clock, AnOffsetBeyondRangeClampsTheSeconds) {
    // Converting a double this large to int64_t is undefined in C++, so the clock has to clamp
    // first.
    Clock::setOffset(1e300);
    EXPECT_EQ(Clock::nowSeconds(), std::numeric_limits<int64_t>::max());
    Clock::setOffset(-1e300);
    EXPECT_EQ(Clock::nowSeconds(), std::numeric_limits<int64_t>::min());
    Clock::setOffset(0);
}

TEST(Clock, PinnedTimeIgnoresTheSystemClockButKeepsTheOffset) {
    Clock::setOffset(0);
    Clock::pin(1000.5);
    EXPECT_TRUE(Clock::isPinned());
    EXPECT_DOUBLE_EQ(Clock::now(), 1000.5);
    Clock::advance(86400);
    // 1000.5 + 86400 is 87400.5, cut to whole seconds. Pinning anew at 2000 keeps the offset and
    // gives 88400.
    EXPECT_EQ(Clock::nowSeconds(), 87400);
    Clock::pin(2000);
    EXPECT_DOUBLE_EQ(Clock::now(), 88400);
    Clock::unpin();
    Clock::setOffset(0);
    EXPECT_FALSE(Clock::isPinned());
    EXPECT_GT(Clock::nowSeconds(), 1600000000);  // the system's time again
}

TEST(Log, SinksSeeLinesWithTheirLevel) {
    LogCapture cap;
    // Keeps the deliberate error below from being echoed; the capture still receives it.
    Log::setEchoErrors(false);
    Log::debug("hello %d", 3);
    Log::error("bad %s", "thing");
    Log::setEchoErrors(true);
    ASSERT_EQ(cap.lines().size(), 2u);
    EXPECT_EQ(cap.lines()[0].level, LogLevel::Debug);
    EXPECT_EQ(cap.lines()[0].text, "hello 3");
    EXPECT_EQ(cap.errorCount(), 1);
}

TEST(Geometry, InverseUndoesTransformAndRectIntersection) {
    Mat4 t = Mat4::translation(10, 20) * Mat4::rotationZ(0.5f) * Mat4::scale(2, 3);
    Vec2 p{3, 4};
    Vec2 back = t.inverse().transformPoint(t.transformPoint(p));
    EXPECT_NEAR(back.x, 3, 1e-4);
    EXPECT_NEAR(back.y, 4, 1e-4);
    Rect a(0, 0, 10, 10), b(5, 5, 10, 10);
    // Rects are given as origin and size: a spans 0 to 10 and b 5 to 15, so they share 5 to 10, a
    // size of 5. Rects that do not meet give the default one.
    EXPECT_EQ(a.intersection(b), Rect(5, 5, 5, 5));
    EXPECT_EQ(a.intersection(Rect(20, 20, 1, 1)), Rect());
}

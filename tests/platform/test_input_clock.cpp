// The input clock's times compare across its wrap: the X server's clock counts milliseconds in 32
// bits and wraps after 49 days, and a program may run across it.
#include "InputClock.h"

#include <gtest/gtest.h>

namespace {

TEST(InputClock, TimesCompareAcrossTheClocksWrap)
{
    struct TCase {
        const char *what;
        quint32 a, b;
        bool before;
    };
    const TCase cases[] = {
        {"a moment earlier", 1000, 1001, true},
        {"the same moment", 1000, 1000, false},
        {"a moment later", 1001, 1000, false},
        {"just before the wrap, against just after it", 0xFFFFFF00u, 0x100, true},
        {"just after the wrap, against just before it", 0x100, 0xFFFFFF00u, false},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(TimeBefore(c.a, c.b), c.before) << c.what;
}

TEST(InputClock, WithoutTheWindowSystemInputCountsAsGivenInTheOrderItIsSeen)
{
    TInputOrderClock clock;
    const quint32 screen = clock.now();
    // An event stamped long ago by its sender is still given when it is first seen.
    const quint32 given = clock.given(1);
    EXPECT_TRUE(TimeBefore(screen, given));
    EXPECT_TRUE(TimeBefore(given, clock.now()));
}

} // namespace

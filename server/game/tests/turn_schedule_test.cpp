// When the next turn is due, weekends included, and how the time until then reads.
#include "server/game/turn_schedule.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// 2024-03-06 was a Wednesday; its midnight, UTC.
constexpr std::int64_t kWednesday = 1709683200;
// Counted from kWednesday, + 2 * kDay is Friday 00:00, + 3 * kDay Saturday, + 4 * kDay Sunday and
// + 5 * kDay Monday.
constexpr std::int64_t kHour = 3600, kDay = 86400;

TEST(TurnSchedule, TurnsComeAfterTheHoursUnlessAWeekendRuleMovesThem) {
    struct Case {
        const char* what;
        int type, hours;
        bool noWeekend, weekendsOnly;
        // Both are seconds since 1970, UTC, and may be negative: the last case starts at -6 * kDay
        // + 10 * kHour and is due 24 hours later on day -5, a Saturday, so it moves two days on to
        // -3 * kDay.
        std::int64_t started, due;
    };
    // NextTurnDue reads only hours and the two weekend flags, so type changes no result here; each
    // due is started plus hours, moved to a midnight when its weekday breaks the rule that is set.
    for (const Case& c : {
             // Wednesday 05:00 plus 24 hours is Thursday 05:00, a weekday, so the due time is kept
             // as it is.
             Case{"classic", 0, 24, false, false, kWednesday + 5 * kHour, kWednesday + 29 * kHour},
             Case{"quick at the latest", 1, 18, false, false, kWednesday, kWednesday + 18 * kHour},
             Case{"on a weekday no weekend rule moves it", 0, 24, true, false, kWednesday, kWednesday + kDay},
             Case{"Saturday moves to Monday", 0, 24, true, false, kWednesday + 2 * kDay + 10 * kHour,
                  kWednesday + 5 * kDay},
             Case{"Sunday moves to Monday", 0, 48, true, false, kWednesday + 2 * kDay + 10 * kHour,
                  kWednesday + 5 * kDay},
             Case{"Monday 00:00 itself stays", 0, 24, true, false, kWednesday + 4 * kDay,
                  kWednesday + 5 * kDay},
             Case{"weekends only: a Thursday moves to Saturday", 1, 24, false, true, kWednesday,
                  kWednesday + 3 * kDay},
             Case{"weekends only: Sunday stays", 0, 24, false, true, kWednesday + 3 * kDay + kHour,
                  kWednesday + 4 * kDay + kHour},
             Case{"before 1970 the days still count", 0, 24, true, false, -6 * kDay + 10 * kHour, -3 * kDay},
         }) {
        NewGameOptions o;
        o.type = c.type;
        o.hours = c.hours;
        o.noWeekendTurns = c.noWeekend;
        o.weekendsOnly = c.weekendsOnly;
        EXPECT_EQ(NextTurnDue(o, c.started), c.due) << c.what;
    }
}

TEST(TurnSchedule, TimeUntilTheNextTurnInWholeMinutes) {
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    for (const Case& c : {
             // 3 hours 11 minutes 1 second is 11461 seconds, which rounds up to 192 minutes and so
             // reads as 3 hours 12; -30 and 0 both read as no minutes.
             Case{3 * 3600 + 12 * 60, "3 Stunden und 12 Minuten"},
             Case{3 * 3600 + 11 * 60 + 1, "3 Stunden und 12 Minuten"},
             Case{3600 + 60, "1 Stunde und 1 Minute"},
             Case{7200, "2 Stunden"},
             Case{45 * 60, "45 Minuten"},
             Case{1, "1 Minute"},
             Case{0, "0 Minuten"},
             Case{-30, "0 Minuten"},
         })
        EXPECT_EQ(TimeUntilText(c.seconds), c.text) << c.seconds;
}

} // namespace
} // namespace corvane

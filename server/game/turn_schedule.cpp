// The turn schedule.
#include "server/game/turn_schedule.h"

namespace corvane {
namespace {

constexpr std::int64_t kDay = 86400;
constexpr int kSunday = 0, kSaturday = 6;

// Counts days from 1970-01-01 and rounds down for times before it: t = -1 gives (-1 - 86400 + 1) /
// 86400 = -1, where plain division would give 0.
std::int64_t DayOf(std::int64_t t) {
    return t >= 0 ? t / kDay : (t - kDay + 1) / kDay;
}

// 1970-01-01 was a Thursday.
int WeekdayOf(std::int64_t day) {
    // The second modulo lifts a negative remainder: day -5 gives (-1 % 7 + 7) % 7 = 6, a Saturday.
    return static_cast<int>(((day + 4) % 7 + 7) % 7);
}

std::string Counted(std::int64_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

} // namespace

std::int64_t NextTurnDue(const NewGameOptions& options, std::int64_t turnStarted) {
    const std::int64_t due = turnStarted + std::int64_t(options.hours) * 3600;
    const std::int64_t day = DayOf(due);
    const int weekday = WeekdayOf(day);
    // The no-weekend rule is checked first. Both rules return a midnight and drop the time of day:
    // under weekends only, a time due on a Friday moves 6 - 5 = 1 day on.
    if (options.noWeekendTurns && (weekday == kSaturday || weekday == kSunday))
        return (day + (weekday == kSaturday ? 2 : 1)) * kDay;
    if (options.weekendsOnly && weekday != kSaturday && weekday != kSunday)
        return (day + (kSaturday - weekday)) * kDay;
    return due;
}

std::string TimeUntilText(std::int64_t seconds) {
    const std::int64_t minutes = seconds > 0 ? (seconds + 59) / 60 : 0;
    const std::int64_t h = minutes / 60, m = minutes % 60;
    if (h == 0)
        return Counted(m, "Minute", "Minuten");
    if (m == 0)
        return Counted(h, "Stunde", "Stunden");
    return Counted(h, "Stunde", "Stunden") + " und " + Counted(m, "Minute", "Minuten");
}

} // namespace corvane

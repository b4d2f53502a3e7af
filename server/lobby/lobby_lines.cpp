/*
 * Formats the lobby's texts: durations and server time in German, comma-separated game list lines,
 * and the detail block of one game. GameListLine and DetailLines both use Field to keep commas out
 * of a field. Ages come from DurationText, measured against the caller's now. Nothing here keeps
 * state.
 */
#include "server/lobby/lobby_lines.h"

#include <algorithm>
#include <ctime>

namespace corvane::server {

std::string DurationText(std::int64_t seconds) {
    // A negative span, such as a start time after now, comes out as "0 Min." instead of negative
    // numbers.
    seconds = std::max<std::int64_t>(seconds, 0);
    // Example: 93784 s gives days 1, hours 7384/3600 = 2, minutes 184/60 = 3, so the result is "1
    // Tag 2 Std."; the minutes are dropped once days show.
    const std::int64_t days = seconds / 86400, hours = seconds % 86400 / 3600, minutes = seconds % 3600 / 60;
    // Exactly one day takes the singular "Tag"; any other count takes "Tage".
    if (days > 0)
        return std::to_string(days) + (days == 1 ? " Tag " : " Tage ") + std::to_string(hours) + " Std.";
    if (hours > 0)
        return std::to_string(hours) + " Std. " + std::to_string(minutes) + " Min.";
    return std::to_string(minutes) + " Min.";
}

// The buffer of 40 holds the 23 characters of the day.month.year time text plus its terminator.
std::string ServerTimeText(std::int64_t now) {
    const std::time_t t = static_cast<std::time_t>(now);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[40];
    std::strftime(buf, sizeof buf, "%d.%m.%Y %H:%M:%S UTC", &tm);
    return buf;
}

// Commas become semicolons, so a field can never add a column to the line it stands in.
std::string Field(std::string_view text) {
    std::string out(text);
    std::replace(out.begin(), out.end(), ',', ';');
    return out;
}

std::string GameListLine(const GameRow& game, const NewGameOptions& options) {
    return Field(game.name) + "," + std::to_string(game.players) + "/" + std::to_string(game.maxPlayers) +
           "," + Field(game.battlefield) + "," + std::to_string(game.turnNumber) + "," + TypeText(options);
}

std::vector<std::string> DetailLines(const GameRow& game, const NewGameOptions& options, int width,
                                     int height, const std::vector<DetailPlayer>& players,
                                     const std::vector<std::string>& specialSettings, std::int64_t now) {
    std::vector<std::string> lines;
    // These header lines stand alone, so only the comma-separated player lines pass names through
    // Field.
    lines.push_back(game.name);
    lines.push_back(std::to_string(game.players) + "/" + std::to_string(game.maxPlayers));
    // The client cuts the battlefield's name at the '[', so nothing may stand between them.
    lines.push_back(game.battlefield + "[" + std::to_string(width) + "x" + std::to_string(height) + "]");
    lines.push_back(std::to_string(game.turnNumber));
    lines.push_back(TypeText(options));
    lines.push_back(std::to_string(options.minPlayers));
    // Style 1 shows the player range as "min x max"; any other style shows "None".
    lines.push_back(options.style == 1
                        ? std::to_string(options.minPlayers) + "x" + std::to_string(options.maxPlayers)
                        : std::string("None"));
    // A turnStarted of zero means the turn clock has not started yet.
    lines.push_back(game.turnStarted ? DurationText(now - game.turnStarted)
                                     : std::string("Wartet auf Spieler"));
    // Each player line holds the name, the icon, a fixed "-", and either the time since last
    // played or "nie" when lastPlayed is zero.
    for (const DetailPlayer& p : players)
        lines.push_back(Field(p.name) + "," + std::to_string(p.icon) + ",-," +
                        (p.lastPlayed ? "vor " + DurationText(now - p.lastPlayed) : std::string("nie")));
    // The first "[END]" closes the player lines and the second closes the special settings; both
    // are written even when a list is empty.
    lines.push_back("[END]");
    for (const std::string& s : specialSettings)
        lines.push_back(s);
    lines.push_back("[END]");
    return lines;
}

} // namespace corvane::server

// The lines the lobby's lists and details are made of, from the stored games and their members.
// Texts here are UTF-8; the session turns them into the wire's code page.
#pragma once

#include "server/game/new_game_options.h"
#include "server/storage/storage.h"

#include <cstdint>
#include <string>
#include <vector>

namespace corvane::server {

// "3 Std. 12 Min.", "12 Min.", "2 Tage 4 Std."
std::string DurationText(std::int64_t seconds);
// "13.12.2026 14:05:09" in UTC.
std::string ServerTimeText(std::int64_t now);

// A field of a comma-separated line: commas would split it, so they become semicolons.
std::string Field(std::string_view text);

// "name,players,battlefield,turns,type"
std::string GameListLine(const GameRow& game, const NewGameOptions& options);

// The details block after "OK": eight lines, player lines, "[END]", special settings, "[END]".
struct DetailPlayer {
    std::string name;
    int icon = 0; // 0 playing, 1 ended the turn, 2 dead
    std::int64_t lastPlayed = 0;
};
std::vector<std::string> DetailLines(const GameRow& game, const NewGameOptions& options, int width,
                                     int height, const std::vector<DetailPlayer>& players,
                                     const std::vector<std::string>& specialSettings, std::int64_t now);

} // namespace corvane::server
